#pragma once
// Pixel loops of the text engine: blending 8-bit coverage in the text colour over the surface.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "surface.h"

namespace w32::text {

// A point in surface coordinates, fractional.
struct PointF {
  double x = 0, y = 0;
};

// Blends a coverage bitmap (`width` bytes a row) whose top-left lies at (left, top) in
// surface coordinates, clipped to `clip`. Positions far outside the surface are fine.
void blend_coverage(const Surface& surface, const RECT& clip, int64_t left, int64_t top,
                    const uint8_t* coverage, int width, int height, uint32_t color);

// Fills a convex quadrilateral with anti-aliased edges, clipped to `clip`. Corners may lie
// anywhere; only what falls inside the clip rectangle reaches the rasterizer.
void fill_quad(FT_Library library, const Surface& surface, const RECT& clip,
               const PointF (&corners)[4], uint32_t color);

}  // namespace w32::text
