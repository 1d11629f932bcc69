#pragma once
// The lines drawn along text (underline, strike-out) as smoothing levels: a band turned with
// the text has anti-aliased edges, which FreeType works out as coverage. The raster room
// blends them as it blends glyphs.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <vector>

#include "base/rect.h"

namespace w32::text {

// A point in surface coordinates, fractional.
struct PointF {
  double x = 0, y = 0;
};

// Smoothing levels over `area`, `area`'s width a row, top row first.
struct LevelMap {
  Rect area;
  std::vector<uint8_t> levels;
};

// The levels of a convex quadrilateral inside `clip`; an empty area when it covers none of
// it. Corners may lie anywhere: only what falls inside the clip reaches the rasterizer.
LevelMap quad_levels(FT_Library library, const Rect& clip, const PointF (&corners)[4]);

}  // namespace w32::text
