#pragma once
// Block transfers: ternary raster operations over destination, source and pattern, with
// nearest-pixel stretching and mirroring.
#include <cstdint>

#include "raster/mix.h"
#include "base/rect.h"
#include "base/surface.h"

namespace w32::raster {

// How source pixels become destination pixels when the two differ in depth.
struct Conversion {
  enum Kind : uint8_t { none, mono_to_color, color_to_mono } kind = none;
  uint32_t zero = 0;  // mono_to_color: what a black (0) source pixel becomes
  uint32_t one = 0;   // mono_to_color: what a white source pixel becomes
  uint32_t key = 0;   // color_to_mono: the source colour that becomes white
};

struct Blit {
  // Destination rectangle in device coordinates, already normalized, and the part of it
  // that may be written (inside the destination surface).
  int64_t x, y, width, height;
  Rect clip;
  // Source rectangle on the source surface, normalized; unused when the ROP reads no source.
  int64_t src_x = 0, src_y = 0, src_width = 0, src_height = 0;
  Rect src_bounds;  // the readable part of the source surface
  // Negative extents: a mirrored destination is walked from its far side, a mirrored source
  // is read from its far side. Both together cancel out.
  bool dst_mirror_x = false, dst_mirror_y = false;
  bool src_mirror_x = false, src_mirror_y = false;
  Conversion convert;
  uint32_t pattern = 0;  // brush pixel
  uint8_t rop = 0xCC;    // the ternary ROP index (bits 16..23 of the Win32 code)
};

inline bool rop_uses_source(uint8_t rop) { return ((rop >> 2) ^ rop) & 0x33; }
inline bool rop_uses_pattern(uint8_t rop) { return ((rop >> 4) ^ rop) & 0x0F; }

enum class Axis { x, y };

// Source pixel index for destination pixel i of n, the source being n_src long: GDI's
// nearest-pixel mapping. Enlarging rounds alike on both axes; shrinking rounds differently
// across and down, and once more for a single destination column of an unmirrored copy.
// Extents come from ints, so n and n_src are at most 2^31 and every product fits in 64 bits.
inline int64_t source_index(int64_t i, int64_t n, int64_t n_src, Axis axis, bool mirrored) {
  if (n == n_src) return i;
  if (n > n_src) return (i * n_src + (n_src - 1) / 2) / n;
  if (axis == Axis::y) return (2 * i * n_src + n) / (2 * n);
  int64_t bias = n == 1 && !mirrored ? 1 : (n - 1) / 2;
  return ((i + 1) * n_src - 1 - bias) / n;
}

// Applies `b`. `src` may be the destination surface itself; overlapping unstretched copies
// come out as if the source had been read first.
void blit(const Surface& dst, const Surface& src, const Blit& b);

}  // namespace w32::raster
