#pragma once
// Update regions (kept as bounding rectangles) and the device contexts that draw on windows.
#include "window.h"

namespace w32::user {

// Adds `area` (client coordinates) to the window's update region and to the children it
// covers. Windows that are not on screen collect nothing: showing them repaints them whole.
void invalidate(Window& w, const Rect& area, bool erase);
void invalidate_all(Window& w, bool erase);

// Erases at once, parents before children, whatever inside `root` waits for erasing, as
// Win32 does when windows appear, move or change size: the paint that follows finds it done.
void erase_now(Window& root);

// The first window, parents before children, with something to paint, or nullptr.
HWND window_needing_paint(HWND filter);
// The windows' painting order changed: the next search for a window to paint starts from the
// top. (Invalidating restarts it too.)
void restart_paint_search();

// The window is going away: its device contexts stay valid handles but draw nothing more.
void detach_dcs_of(HWND hwnd);

}  // namespace w32::user
