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
// Window DCs are kept for reuse, as Win32 keeps a cache of them. A parked DC draws nothing,
// holds only stock objects, is not counted as a live object and cannot be deleted; taken back,
// it draws through `target` in the state of a new DC. Both are false for a handle that is not
// a DC of a target, parked or in use as asked.
bool park_target_dc(HDC dc);
bool reuse_target_dc(HDC dc, DrawTarget* target);
// The target a DC draws through, or nullptr for memory DCs and invalid handles.
DrawTarget* target_of_dc(HDC dc);

}  // namespace w32
