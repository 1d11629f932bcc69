#pragma once
// The pixel primitives. They take a surface, device coordinates already translated and
// clipped by the caller (see contract.h) and a mix; they know nothing of handles or DCs.
#include <cstdint>
#include <vector>

#include "raster/mix.h"
#include "base/surface.h"
#include "win32/gdi.h"

namespace w32::raster {

// `r` lies inside the surface.
void fill_rect(const Surface& s, const Rect& r, const Mix& mix);

// A one-pixel line by GDI's line rule, from (x0, y0) up to but not including (x1, y1), cut
// to `clip` (inside the surface).
void thin_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               const Mix& mix);

// A geometric line `width` pixels wide with round caps, cut to `clip` (inside the surface)
// row by row before any pixel is written.
void wide_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, int width, const Mix& mix);

// Which pixels a flood fill spreads over: those of `color` (surface), or those not of
// `color` (border).
struct FloodRule {
  uint32_t color = 0;
  bool surface = true;
};

// Fills the 4-connected area around the seed that `rule` admits with `pixel`, staying inside
// `clip` (inside the surface). False when the seed lies outside `clip` or is not admitted.
bool flood_fill(const Surface& s, const Rect& clip, int64_t x, int64_t y, const FloodRule& rule,
                uint32_t pixel);

// Smoothing levels say how much of a pixel a glyph or a shape covers, from 0 to full ink;
// levels 0 and 1 leave the pixel alone.
constexpr uint8_t kFullInk = 16;

// The smoothing level of an 8-bit coverage (0..255), as FreeType renders outlines.
constexpr uint8_t level_of_coverage(unsigned coverage) {
  return static_cast<uint8_t>(coverage * (kFullInk + 1) / 256);
}

// One channel of a pixel with `level` (0..kFullInk) of ink of text channel `text` over `dst`.
uint32_t blend_channel(uint32_t dst, uint32_t text, int level);

// Blends smoothing levels (0..kFullInk) in `color` over the pixels of `r` (inside the
// surface); `levels` is the level of r's top-left pixel, rows `levels_stride` apart. Glyphs
// and the anti-aliased lines of text are all drawn through here.
void blend_levels(const Surface& s, const Rect& r, const uint8_t* levels, ptrdiff_t levels_stride,
                  uint32_t color);

// Where a map of levels holds ink, a bit a pixel: a drawing of the map visits only its inked
// pixels, and finds them by the word. Bit x % 64 of word x / 64 of a row stands for column x.
struct InkBits {
  int64_t words_per_row = 0;
  std::vector<uint64_t> full;     // the pixels at full ink, row after row
  std::vector<uint64_t> between;  // those between blank and full ink; empty when there are none
};
// The ink of a map of levels `width` a row and `height` rows high: a map drawn many times (a
// glyph) is looked through once, and its blank pixels never again.
InkBits find_ink(const uint8_t* levels, int64_t width, int64_t height);
// Blends a map of levels whose top-left pixel lies at (left, top) over the pixels of `r`
// (inside the surface and the map), visiting only those that `ink` marks: full ink takes
// `color`, the levels between are read from `levels`, the map's top-left level, with rows
// `levels_stride` apart.
void blend_ink(const Surface& s, const Rect& r, int64_t left, int64_t top, const InkBits& ink,
               const uint8_t* levels, ptrdiff_t levels_stride, uint32_t color);

}  // namespace w32::raster
