#pragma once
// The active top-level window and the keyboard focus.
#include "window.h"

namespace w32::user {

HWND focus_window();
HWND active_window();
// Makes `top` the active window (WM_ACTIVATE to the old and the new one); `how` is WA_ACTIVE
// or WA_CLICKACTIVE.
void activate(HWND top, WORD how);
// `w` is going away or hiding: the focus and activation leave it and everything inside it.
void move_focus_out_of(Window& w);

}  // namespace w32::user
