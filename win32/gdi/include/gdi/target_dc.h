#pragma once
// Device contexts that draw on something other than a bitmap: the window layer hands GDI a
// DrawTarget, and GDI asks it, at every drawing call, where the pixels go. A window may move,
// resize or be re-composited between calls, so nothing of this is cached in the DC.
#include "base/surface.h"

namespace w32 {

class DrawTarget {
 public:
  virtual ~DrawTarget() = default;
  // The surface to draw on, where the DC's (0, 0) lies on it, and the clip rectangle in
  // surface coordinates. False when nothing can be drawn now (hidden, destroyed, empty).
  virtual bool resolve(Surface& surface, POINT& origin, RECT& clip) = 0;
  // Pixels inside `area` (surface coordinates) were just drawn; the display may show them.
  virtual void drawn(const RECT& area) = 0;
};

// A new DC drawing through `target`. DeleteDC (or ReleaseDC in the window layer) frees it.
HDC create_target_dc(DrawTarget* target);
// The target is going away: the DC stays a valid handle but draws nothing from now on.
void detach_target_dc(HDC dc);
// The target a DC draws through, or nullptr for memory DCs and invalid handles.
DrawTarget* target_of_dc(HDC dc);

}  // namespace w32
