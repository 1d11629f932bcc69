#pragma once
// A 32-bit pixel surface as every pixel loop of the subset sees it.
// Pixels are laid out as in a 32-bit DIB: one uint32_t 0x00RRGGBB per pixel, rows `stride`
// pixels apart (negative for a bottom-up DIB walked from its top row).
#include <cstddef>
#include <cstdint>

#include "base/rect.h"
#include "win32/types.h"

namespace w32 {

struct Surface {
  uint32_t* pixels = nullptr;  // top-left pixel
  int width = 0;
  int height = 0;
  ptrdiff_t stride = 0;  // in pixels

  uint32_t* row(int64_t y) const { return pixels + y * stride; }
  bool empty() const { return pixels == nullptr || width <= 0 || height <= 0; }
  Rect bounds() const { return {0, 0, width, height}; }
};

// COLORREF (0x00BBGGRR) to the surface's pixel value (0x00RRGGBB) and back.
inline uint32_t pixel_from_colorref(COLORREF c) {
  return ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
inline COLORREF colorref_from_pixel(uint32_t p) {
  return ((p & 0xFFu) << 16) | (p & 0xFF00u) | ((p >> 16) & 0xFFu);
}

}  // namespace w32
