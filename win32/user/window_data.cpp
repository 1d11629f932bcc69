// Reading and changing what a window holds: family, text, long values, enabled state.
#include <algorithm>
#include <cstring>

#include "focus.h"
#include "input.h"
#include "window.h"

using namespace w32::user;

BOOL IsWindow(HWND hwnd) { return hwnd == desktop_handle() || find_window(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  Window* w = find_window(hwnd);
  return w && visible_on_screen(*w) ? TRUE : FALSE;
}

// is_descendant counts a window as inside itself, so that case is ruled out first. Deeper
// descendants count as children too.
BOOL IsChild(HWND parent, HWND hwnd) {
  Window* p = find_window(parent);
  Window* w = find_window(hwnd);
  return p && w && w != p && is_descendant(*p, *w) ? TRUE : FALSE;
}

// A child answers with its parent, a pop-up with its owner while that owner still exists. Any
// other unparented window gets nullptr even if it has an owner, which GetWindow with GW_OWNER does
// report.
HWND GetParent(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (!w) return nullptr;
  if (w->parent) return w->parent->handle;
  return (w->style & WS_POPUP) && find_window(w->owner) ? w->owner : nullptr;
}

HWND GetDesktopWindow(void) { return desktop_handle(); }

HWND GetWindow(HWND hwnd, UINT relation) {
  // find_window knows no desktop record, so the desktop is handled ahead of the look-up and
  // answers GW_CHILD alone.
  if (hwnd == desktop_handle())
    return relation == GW_CHILD && !top_levels().empty() ? top_levels().front()->handle : nullptr;
  Window* w = find_window(hwnd);
  if (!w) return nullptr;
  if (relation == GW_CHILD) return w->children.empty() ? nullptr : w->children.front()->handle;
  if (relation == GW_OWNER) return find_window(w->owner) ? w->owner : nullptr;
  const auto& list = siblings_of(*w);
  auto it = std::find(list.begin(), list.end(), w);
  switch (relation) {
    case GW_HWNDFIRST: return list.front()->handle;
    case GW_HWNDLAST: return list.back()->handle;
    case GW_HWNDNEXT: return it + 1 == list.end() ? nullptr : (*(it + 1))->handle;
    case GW_HWNDPREV: return it == list.begin() ? nullptr : (*(it - 1))->handle;
    default: return nullptr;
  }
}

HWND GetTopWindow(HWND hwnd) { return GetWindow(hwnd ? hwnd : desktop_handle(), GW_CHILD); }

BOOL EnumChildWindows(HWND parent, WNDENUMPROC proc, LPARAM param) {
  if (!proc) return FALSE;
  // The walk runs over copied handles, not the live tree, because the callback may create, destroy
  // or restack windows. Windows created during the walk are not visited.
  std::vector<HWND> all;
  if (parent == nullptr || parent == desktop_handle()) {
    // Every top-level window and everything inside it, as EnumWindows would go.
    for (Window* top : top_levels()) {
      std::vector<HWND> tree = tree_handles(*top);
      all.insert(all.end(), tree.begin(), tree.end());
    }
  } else {
    Window* p = find_window(parent);
    if (!p) return FALSE;
    all = tree_handles(*p);
    all.erase(all.begin());
  }
  // Each handle is looked up again, so a window destroyed by an earlier callback is skipped. A
  // callback returning zero ends the walk, yet the result is still TRUE.
  for (HWND h : all)
    if (find_window(h) && !proc(h, param)) break;
  return TRUE;
}

HWND WindowFromPoint(POINT point) {
  Window* w = window_at(point, true);
  return w ? w->handle : nullptr;
}

BOOL SetWindowTextW(HWND hwnd, LPCWSTR text) {
  if (!find_window(hwnd)) return FALSE;
  return SendMessageW(hwnd, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text)) ? TRUE : FALSE;
}

int GetWindowTextW(HWND hwnd, LPWSTR buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Terminated before the look-up, so a stale handle leaves an empty string in the buffer.
  buffer[0] = 0;
  if (!find_window(hwnd)) return 0;
  return static_cast<int>(
      SendMessageW(hwnd, WM_GETTEXT, static_cast<WPARAM>(size), reinterpret_cast<LPARAM>(buffer)));
}

int GetWindowTextLengthW(HWND hwnd) {
  return static_cast<int>(SendMessageW(hwnd, WM_GETTEXTLENGTH, 0, 0));
}

namespace {

// A value of the window's extra bytes (cbWndExtra) at byte `index`, as wide as T: 4 bytes for
// the Long calls, a pointer's size for the LongPtr calls. Out of range reads 0 and writes
// nothing, as Win32 answers ERROR_INVALID_INDEX.
template <typename T>
bool extra_fits(const Window& w, int index) {
  // The sign is tested first, as the cast would turn a negative index into a huge offset. With 8
  // extra bytes a 4-byte value fits at index 4 (4 + 4 <= 8) but not at 5.
  return index >= 0 && static_cast<size_t>(index) + sizeof(T) <= w.extra.size();
}

template <typename T>
T read_extra(const Window& w, int index) {
  T value = 0;
  if (extra_fits<T>(w, index)) std::memcpy(&value, w.extra.data() + index, sizeof value);
  return value;
}

// Writes `value` and gives back what was there before.
template <typename T>
T write_extra(Window& w, int index, T value) {
  if (!extra_fits<T>(w, index)) return 0;
  const T previous = read_extra<T>(w, index);
  std::memcpy(w.extra.data() + index, &value, sizeof value);
  return previous;
}

}  // namespace

LONG_PTR GetWindowLongPtrW(HWND hwnd, int index) {
  Window* w = find_window(hwnd);
  if (!w) return 0;
  if (index >= 0) return read_extra<LONG_PTR>(*w, index);
  switch (index) {
    case GWLP_WNDPROC: return reinterpret_cast<LONG_PTR>(w->proc);
    case GWLP_HINSTANCE: return reinterpret_cast<LONG_PTR>(w->instance);
    case GWLP_HWNDPARENT: return reinterpret_cast<LONG_PTR>(w->parent ? w->parent->handle : w->owner);
    case GWLP_ID: return w->id;
    // Going through LONG sign-extends: where LONG_PTR has 64 bits, a style of 0x80000000 comes
    // back as 0xFFFFFFFF80000000.
    case GWL_STYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->style));
    case GWL_EXSTYLE: return static_cast<LONG_PTR>(static_cast<LONG>(w->ex_style));
    case GWLP_USERDATA: return w->user_data;
    default: return 0;
  }
}

// The handle must be live, as the first look-up goes unchecked; SetWindowLongPtrW has tested it.
// The receiver of WM_STYLECHANGING can edit styleNew through the pointer, and the edited value is
// the one stored.
static void change_style(HWND hwnd, int which, DWORD value) {
  Window* w = find_window(hwnd);
  DWORD& field = which == GWL_STYLE ? w->style : w->ex_style;
  STYLESTRUCT change{field, value};
  SendMessageW(hwnd, WM_STYLECHANGING, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&change));
  // The handler may have destroyed the window, leaving both w and field dangling, so the target is
  // picked afresh.
  if (!(w = find_window(hwnd))) return;
  (which == GWL_STYLE ? w->style : w->ex_style) = change.styleNew;
  SendMessageW(hwnd, WM_STYLECHANGED, static_cast<WPARAM>(which), reinterpret_cast<LPARAM>(&change));
}

LONG_PTR SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
  Window* w = find_window(hwnd);
  if (!w) return 0;
  if (index >= 0) return write_extra<LONG_PTR>(*w, index, value);
  // Read before the switch, so a style change returns the old style whatever its messages do.
  const LONG_PTR previous = GetWindowLongPtrW(hwnd, index);
  switch (index) {
    case GWLP_WNDPROC: w->proc = reinterpret_cast<WNDPROC>(value); break;
    case GWLP_HINSTANCE: w->instance = reinterpret_cast<HINSTANCE>(value); break;
    case GWLP_ID: w->id = value; break;
    case GWLP_USERDATA: w->user_data = value; break;
    case GWL_STYLE:
    case GWL_EXSTYLE: change_style(hwnd, index, static_cast<DWORD>(value)); break;
    default: return 0;
  }
  return previous;
}

LONG GetWindowLongW(HWND hwnd, int index) {
  // Negative indexes share the LongPtr path. Offsets into the extra bytes cannot, since that path
  // works on sizeof(LONG_PTR) bytes.
  if (index < 0) return static_cast<LONG>(GetWindowLongPtrW(hwnd, index));
  Window* w = find_window(hwnd);
  return w ? read_extra<LONG>(*w, index) : 0;
}

LONG SetWindowLongW(HWND hwnd, int index, LONG value) {
  if (index < 0) return static_cast<LONG>(SetWindowLongPtrW(hwnd, index, value));
  Window* w = find_window(hwnd);
  return w ? write_extra<LONG>(*w, index, value) : 0;
}

// Returns the earlier state, TRUE if the window was disabled. Asking for the state it already has
// sends no message.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  const BOOL was_disabled = w->enabled() ? FALSE : TRUE;
  if ((enable != FALSE) == w->enabled()) return was_disabled;
  if (enable) {
    w->style &= ~static_cast<DWORD>(WS_DISABLED);
  } else {
    w->style |= WS_DISABLED;
    SendMessageW(hwnd, WM_CANCELMODE, 0, 0);
    Window* f = find_window(focus_window());
    // The focus may sit on the window or on a descendant, and is dropped in both cases. The window
    // is looked up again because WM_CANCELMODE may have destroyed it.
    if ((w = find_window(hwnd)) && f && is_descendant(*w, *f)) SetFocus(nullptr);
  }
  SendMessageW(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  return was_disabled;
}

BOOL IsWindowEnabled(HWND hwnd) {
  // Tests the window's own flag only: a child of a disabled parent still counts as enabled here,
  // unlike in enabled_for_input.
  Window* w = find_window(hwnd);
  return w && w->enabled() ? TRUE : FALSE;
}
