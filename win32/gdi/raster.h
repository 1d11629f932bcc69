#pragma once
// The pixel loops. They take a surface, device coordinates already translated by the caller,
// a clip rectangle inside the surface and a colour; they know nothing of handles or DCs.
#include <algorithm>
#include <cstdint>

#include "surface.h"
#include "win32/gdi.h"

namespace w32::raster {

// A pixel value and the SetROP2 mix that puts it on the destination.
struct Paint {
  uint32_t pixel = 0;
  int mix = R2_COPYPEN;
};

// The R2_* mixes are the 16 functions of pen P and destination D: bit (P * 2 + D) of
// (mix - 1) is the result for that combination.
inline uint32_t mix_pixel(int mix, uint32_t pen, uint32_t dst) {
  unsigned table = static_cast<unsigned>(mix - 1);
  uint32_t r = 0;
  if (table & 1) r |= ~pen & ~dst;
  if (table & 2) r |= ~pen & dst;
  if (table & 4) r |= pen & ~dst;
  if (table & 8) r |= pen & dst;
  return r & 0xFFFFFF;
}

// Pixels [x0, x1) of one row.
inline void fill_span(uint32_t* row, int x0, int x1, uint32_t pixel) {
  std::fill(row + x0, row + x1, pixel);
}

inline void paint_span(uint32_t* row, int x0, int x1, const Paint& paint) {
  switch (paint.mix) {
    case R2_COPYPEN: fill_span(row, x0, x1, paint.pixel); return;
    case R2_NOP: return;
    default:
      for (int x = x0; x < x1; ++x) row[x] = mix_pixel(paint.mix, paint.pixel, row[x]);
  }
}

// `r` must lie inside the surface.
void fill_rect(const Surface& s, const RECT& r, const Paint& paint);

// A one-pixel line by GDI's line rule from (x0, y0) up to but not including (x1, y1).
void walk_line(const Surface& s, const RECT& clip, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, const Paint& paint);

// A geometric line `width` pixels wide with round caps.
void wide_line(const Surface& s, const RECT& clip, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, int width, const Paint& paint);

// Which pixels a flood fill spreads over: those of `color` (surface), or those not of
// `color` (border).
struct FloodRule {
  uint32_t color = 0;
  bool surface = true;
};

// Fills the 4-connected area around the seed that `rule` admits with `pixel`. False when the
// seed lies outside `clip` or is not admitted.
bool flood_fill(const Surface& s, const RECT& clip, int x, int y, const FloodRule& rule,
                uint32_t pixel);

}  // namespace w32::raster
