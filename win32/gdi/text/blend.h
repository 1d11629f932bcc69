#pragma once
// Fills of the text engine: the background of opaque text and the anti-aliased bands of
// underlines and strike-outs. Glyphs are blended by the raster room.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdint>

#include "base/surface.h"

namespace w32::text {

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
