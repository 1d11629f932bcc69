#pragma once
// Where a DC's drawing lands right now: a surface, the DC's origin on it and the clip
// rectangle, resolved afresh for every drawing call.
#include <algorithm>
#include <cstdint>

#include "objects.h"

namespace w32::gdi {

struct Canvas {
  Surface surface;
  POINT origin{};  // device position of the DC's (0, 0)
  RECT clip{};     // device coordinates, inside the surface, not empty
  bool monochrome = false;
};

// The pixels one GDI call drew, gathered as it goes and reported once when it ends.
struct Damage {
  RECT area{};  // device coordinates; empty until something is drawn

  void add(const RECT& r) {
    if (r.left >= r.right || r.top >= r.bottom) return;
    if (area.left >= area.right || area.top >= area.bottom) {
      area = r;
      return;
    }
    area = {std::min(area.left, r.left), std::min(area.top, r.top), std::max(area.right, r.right),
            std::max(area.bottom, r.bottom)};
  }
};

// False when the DC draws nothing now (invalid handle, detached target, nothing visible).
// A DC read from as a source is not limited by its clip region.
bool open_canvas(Dc& dc, Canvas& canvas, bool clip_region = true);
// Tells a window DC's target which pixels the call drew; once per GDI call.
void close_canvas(Dc& dc, const Damage& damage);

// The pixel value a colour becomes on the canvas: monochrome surfaces take the nearer of
// black and white.
inline uint32_t pixel_for(const Canvas& c, COLORREF color) {
  uint32_t p = pixel_from_colorref(color & 0xFFFFFF);
  if (!c.monochrome) return p;
  int sum = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
            static_cast<int>(p & 0xFF);
  return sum * 2 > 3 * 255 ? 0xFFFFFF : 0;
}

// A rectangle in 64-bit device coordinates, so any 32-bit input translates without overflow.
struct Box {
  int64_t left, top, right, bottom;
};

inline Box to_device(const Canvas& c, int64_t l, int64_t t, int64_t r, int64_t b) {
  return {l + c.origin.x, t + c.origin.y, r + c.origin.x, b + c.origin.y};
}

// `box` cut to the clip; false when nothing is left.
inline bool clip_box(const Canvas& c, const Box& box, RECT& out) {
  int64_t l = std::max<int64_t>(box.left, c.clip.left);
  int64_t t = std::max<int64_t>(box.top, c.clip.top);
  int64_t r = std::min<int64_t>(box.right, c.clip.right);
  int64_t b = std::min<int64_t>(box.bottom, c.clip.bottom);
  if (l >= r || t >= b) return false;
  out = {static_cast<LONG>(l), static_cast<LONG>(t), static_cast<LONG>(r), static_cast<LONG>(b)};
  return true;
}

}  // namespace w32::gdi
