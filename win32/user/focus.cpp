/*
 * Keeps the active top-level window and the keyboard focus, and sends the messages that announce a
 * change of either. SetFocus first activates the target's top-level window, and a procedure that
 * answers WM_ACTIVATE may call SetFocus again from inside. So the new state is stored before the
 * messages go out, and it is checked again after each handler that could have changed it.
 */
#include "focus.h"

#include <algorithm>

namespace w32::user {

namespace {

HWND focus = nullptr;
HWND active = nullptr;

// Moves one window to the front and keeps the order of the rest: A, B, C with C raised becomes C,
// A, B.
void bring_to_front(Window& top) {
  auto& list = top_levels();
  auto it = std::find(list.begin(), list.end(), &top);
  if (it != list.end()) std::rotate(list.begin(), it, it + 1);
}

// The topmost visible, enabled top-level window other than `leaving`, to activate next.
HWND next_to_activate(const Window& leaving) {
  for (Window* w : top_levels())
    if (w != &leaving && w->visible() && w->enabled() && !w->destroying) return w->handle;
  return nullptr;
}

}  // namespace

HWND focus_window() {
  // A handle whose window is gone is cleared on reading, so callers get a live window or null.
  if (!find_window(focus)) focus = nullptr;
  return focus;
}

HWND active_window() {
  if (!find_window(active)) active = nullptr;
  return active;
}

void activate(HWND top, WORD how) {
  Window* w = find_window(top);
  if (!w || w->parent || active_window() == top) return;
  const HWND previous = active;
  active = top;
  bring_to_front(*w);
  if (previous) SendMessageW(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(top));
  // The handler of the deactivated window may have activated another one; then this message would
  // be stale and is left out.
  if (active == top) SendMessageW(top, WM_ACTIVATE, MAKEWPARAM(how, 0), reinterpret_cast<LPARAM>(previous));
}

void move_focus_out_of(Window& w) {
  const HWND root = w.handle;
  // Deactivation comes first: the focus leaves with it, or afterwards.
  if (active_window() == root) {
    const HWND next = next_to_activate(w);
    if (next) {
      activate(next, WA_ACTIVE);
    } else {
      // With nothing left to activate, the state is cleared by hand and the window is still told.
      active = nullptr;
      SendMessageW(root, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0);
    }
  }
  // Looked up again after the activation messages. Focus still inside the window goes to a visible
  // parent, or to no window.
  Window* still = find_window(root);
  if (Window* f = find_window(focus_window()); still && f && is_descendant(*still, *f)) {
    Window* parent = still->parent;
    if (parent && !parent->destroying && visible_on_screen(*parent))
      SetFocus(parent->handle);
    else
      SetFocus(nullptr);
  }
}

}  // namespace w32::user

using namespace w32::user;

HWND SetFocus(HWND hwnd) {
  const HWND previous = focus_window();
  if (hwnd == nullptr) {
    focus = nullptr;
    if (previous) SendMessageW(previous, WM_KILLFOCUS, 0, 0);
    return previous;
  }
  Window* w = find_window(hwnd);
  if (!w || !enabled_for_input(*w) || w->destroying) return nullptr;
  if (hwnd == previous) return previous;
  const HWND top = top_level_of(*w).handle;
  if (active_window() != top) {
    activate(top, WA_ACTIVE);
    if (!find_window(hwnd)) return nullptr;
  }
  // If activation already put the focus on this window, WM_SETFOCUS has been sent and must not be
  // repeated.
  const HWND before = focus_window();  // activation may have moved the focus already
  if (before == hwnd) return previous;
  focus = hwnd;
  if (before) SendMessageW(before, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
  if (focus == hwnd) SendMessageW(hwnd, WM_SETFOCUS, reinterpret_cast<WPARAM>(before), 0);
  return previous;
}

HWND GetFocus(void) { return focus_window(); }
HWND GetActiveWindow(void) { return active_window(); }
HWND GetForegroundWindow(void) { return active_window(); }

HWND SetActiveWindow(HWND hwnd) {
  const HWND previous = active_window();
  Window* w = find_window(hwnd);
  if (!w) return nullptr;
  activate(top_level_of(*w).handle, WA_ACTIVE);
  return previous;
}

BOOL SetForegroundWindow(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  activate(top_level_of(*w).handle, WA_ACTIVE);
  return TRUE;
}
