#pragma once
// Pixel loops of the text engine: a glyph's smoothing levels blended in the text colour
// over the surface, and the filled background of opaque text.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "surface.h"

namespace w32::text {

// One channel of a pixel with `level` (0..16) of ink of text channel `text` over `dst`.
uint32_t blend_channel(uint32_t dst, uint32_t text, int level);

// Blends a glyph's levels (`width` a row) whose top-left lies at (left, top) in surface
// coordinates, clipped to `clip`. Positions far outside the surface are fine.
void blend_levels(const Surface& surface, const RECT& clip, int64_t left, int64_t top,
                  const uint8_t* levels, int width, int height, uint32_t color);

// Fills the rectangle [left, right) x [top, bottom), clipped to `clip`; nothing when it is
// empty or inside out.
void fill_rect(const Surface& surface, const RECT& clip, int64_t left, int64_t top, int64_t right,
               int64_t bottom, uint32_t color);

// A point in surface coordinates, fractional.
struct PointF {
  double x = 0, y = 0;
};

// Fills a convex quadrilateral with anti-aliased edges, clipped to `clip`. Corners may lie
// anywhere; only what falls inside the clip rectangle reaches the rasterizer.
void fill_quad(FT_Library library, const Surface& surface, const RECT& clip,
               const PointF (&corners)[4], uint32_t color);

}  // namespace w32::text
