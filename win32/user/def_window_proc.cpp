// What a window does with a message its own procedure leaves to the system.
#include <algorithm>

#include "focus.h"
#include "window.h"

namespace w32::user {

namespace {

// A class background may name a system colour as COLOR_xxx + 1 instead of a brush.
HBRUSH background_brush(const WindowClass& c) {
  const uintptr_t value = reinterpret_cast<uintptr_t>(c.background);
  if (value > 0 && value <= COLOR_MENUBAR + 1) return GetSysColorBrush(static_cast<int>(value - 1));
  return c.background;
}

LRESULT erase_background(Window& w, HDC dc) {
  HBRUSH brush = background_brush(*w.window_class);
  if (!brush || !dc) return 0;
  RECT client{0, 0, w.width(), w.height()};
  FillRect(dc, &client, brush);
  return 1;
}

LRESULT set_text(Window& w, LPCWSTR text) {
  w.text = text ? std::u16string(text) : std::u16string();
  if (w.pixels) display::current().set_title(w.pixels->native, w.text);
  return TRUE;
}

LRESULT get_text(const Window& w, WPARAM size, LPWSTR buffer) {
  if (!buffer || size == 0) return 0;
  const size_t n = std::min(w.text.size(), static_cast<size_t>(size) - 1);
  std::copy_n(w.text.data(), n, buffer);
  buffer[n] = 0;
  return static_cast<LRESULT>(n);
}

// Sent after a window moved or changed size: WM_MOVE with the client area's new place in its
// parent, then WM_SIZE with its new size.
LRESULT report_position(HWND hwnd, const WINDOWPOS& wp) {
  Window* w = find_window(hwnd);
  if (w && !(wp.flags & SWP_NOCLIENTMOVE))
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(w->rect.left, w->rect.top));
  w = find_window(hwnd);
  if (w && !(wp.flags & SWP_NOCLIENTSIZE))
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->width(), w->height()));
  return 0;
}

}  // namespace

}  // namespace w32::user

using namespace w32::user;

LRESULT DefWindowProcW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = find_window(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_NCCREATE: {
      auto* cs = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      if (cs && cs->lpszName && !IS_INTRESOURCE(cs->lpszName)) set_text(*w, cs->lpszName);
      return TRUE;
    }
    case WM_CLOSE:
      DestroyWindow(hwnd);
      return 0;
    case WM_ERASEBKGND:
      return erase_background(*w, reinterpret_cast<HDC>(wparam));
    case WM_PAINT: {
      PAINTSTRUCT ps;
      BeginPaint(hwnd, &ps);
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_SETTEXT:
      return set_text(*w, reinterpret_cast<LPCWSTR>(lparam));
    case WM_GETTEXT:
      return get_text(*w, wparam, reinterpret_cast<LPWSTR>(lparam));
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(w->text.size());
    case WM_WINDOWPOSCHANGED:
      return lparam ? report_position(hwnd, *reinterpret_cast<const WINDOWPOS*>(lparam)) : 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        Window* f = find_window(focus_window());
        if (!f || !is_descendant(*w, *f)) SetFocus(hwnd);
      }
      return 0;
    case WM_MOUSEACTIVATE:
      // A child lets its parent decide first.
      if (w->parent) {
        if (LRESULT r = SendMessageW(w->parent->handle, WM_MOUSEACTIVATE, wparam, lparam)) return r;
      }
      return MA_ACTIVATE;
    case WM_CANCELMODE:
      if (GetCapture() == hwnd) ReleaseCapture();
      return 0;
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_RBUTTONUP: {
      // A right click asks for a context menu, at the pointer's place on the screen.
      POINT p{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)};
      ClientToScreen(hwnd, &p);
      SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(p.x, p.y));
      return 0;
    }
    case WM_CONTEXTMENU:
      // A child window that shows no menu leaves it to its parent.
      if (w->parent && (w->style & WS_CHILD)) return SendMessageW(w->parent->handle, WM_CONTEXTMENU, wparam, lparam);
      return 0;
    default:
      return 0;
  }
}
