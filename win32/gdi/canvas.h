#pragma once
// Where a DC's drawing lands right now: a surface, the DC's origin on it and the clip
// rectangle, resolved afresh for every drawing call.
#include <cstdint>

#include "base/rect.h"
#include "objects.h"

namespace w32::gdi {

struct Canvas {
  Surface surface;
  POINT origin{};  // device position of the DC's (0, 0)
  Rect clip;       // device coordinates, inside the surface, not empty
  bool monochrome = false;
  bool reports_damage = false;  // a window DC, whose target is told what each call drew

  // A rectangle in the DC's coordinates, in device coordinates.
  Rect to_device(const Rect& r) const { return r.translated(origin.x, origin.y); }
};

// The pixels one GDI call drew, gathered as it goes and reported once when it ends.
struct Damage {
  Rect area;  // device coordinates; empty until something is drawn

  void add(const Rect& r) { area = area.united(r); }
};

// Where a window DC draws, or a memory DC whose bitmap or clip region is to be looked at.
bool find_canvas(Dc& dc, Canvas& canvas, bool clip_region);

// False when the DC draws nothing now (invalid handle, detached target, nothing visible).
// A DC read from as a source is not limited by its clip region. Most calls come from a
// memory DC without a clip region that draws again on the bitmap it drew on last: that stays
// inline.
inline bool open_canvas(Dc& dc, Canvas& canvas, bool clip_region = true) {
  if (dc.target || dc.surface_of != dc.bitmap || (dc.clipped && clip_region))
    return find_canvas(dc, canvas, clip_region);
  canvas.surface = dc.surface;
  canvas.origin = {0, 0};
  canvas.clip = dc.surface.bounds();
  canvas.monochrome = dc.monochrome;
  return true;
}
void report_damage(Dc& dc, const Damage& damage);
// Tells a window DC's target which pixels the call drew; once per GDI call.
inline void close_canvas(Dc& dc, const Damage& damage) {
  if (dc.target) report_damage(dc, damage);
}

// The pixel value a colour becomes on the canvas: monochrome surfaces take the nearer of
// black and white.
inline uint32_t pixel_for(const Canvas& c, COLORREF color) {
  uint32_t p = pixel_from_colorref(color & 0xFFFFFF);
  if (!c.monochrome) return p;
  int sum = static_cast<int>((p >> 16) & 0xFF) + static_cast<int>((p >> 8) & 0xFF) +
            static_cast<int>(p & 0xFF);
  return sum * 2 > 3 * 255 ? 0xFFFFFF : 0;
}

}  // namespace w32::gdi
