// Showing, placing and stacking windows, and their coordinates.
#include <algorithm>

#include "focus.h"
#include "paint.h"
#include "window.h"

namespace w32::user {

namespace {

// Moves a window within its sibling list, where the front is topmost. The topmost and not-topmost
// values act like HWND_TOP, and so does an insert_after that is not a sibling.
void restack(Window& w, HWND insert_after) {
  auto& list = siblings_of(w);
  list.erase(std::remove(list.begin(), list.end(), &w), list.end());
  // Taken after the erase, which invalidates earlier iterators.
  auto at = list.begin();
  if (insert_after == HWND_BOTTOM) {
    at = list.end();
  } else if (insert_after != HWND_TOP && insert_after != HWND_TOPMOST &&
             insert_after != HWND_NOTOPMOST) {
    Window* after = find_window(insert_after);
    auto it = std::find(list.begin(), list.end(), after);
    if (it != list.end()) at = it + 1;
  }
  list.insert(at, &w);
  restart_paint_search();
}

// What changing a window's place, size or visibility leaves to repaint.
void repaint_after_change(Window& w, const RECT& old_rect, bool was_visible) {
  const bool moved = old_rect.left != w.rect.left || old_rect.top != w.rect.top;
  const bool width_changed = (old_rect.right - old_rect.left) != w.width();
  const bool height_changed = (old_rect.bottom - old_rect.top) != w.height();
  // A child that moved, changed size or was hidden may uncover its parent, so the old rectangle is
  // repainted there. A top-level window has no parent to repaint.
  if (w.parent && was_visible && (moved || width_changed || height_changed || !w.visible()))
    invalidate(*w.parent, old_rect, true);
  if (!w.visible()) return;
  const UINT class_style = w.window_class->style;
  const bool redraw_all = !was_visible || (w.parent && moved) ||
                          (width_changed && (class_style & CS_HREDRAW)) ||
                          (height_changed && (class_style & CS_VREDRAW));
  if (redraw_all) {
    invalidate_all(w, true);
    return;
  }
  // Otherwise only what the window grew by is new.
  const int old_width = old_rect.right - old_rect.left;
  const int old_height = old_rect.bottom - old_rect.top;
  // Growing from 100x80 to 120x90 adds a right strip (100,0)-(120,90) and a bottom strip
  // (0,80)-(120,90). Shrinking adds nothing here.
  if (w.width() > old_width) invalidate(w, RECT{old_width, 0, w.width(), w.height()}, true);
  if (w.height() > old_height) invalidate(w, RECT{0, old_height, w.width(), w.height()}, true);
}

}  // namespace

}  // namespace w32::user

using namespace w32::user;
using w32::add_wrapping;

// Runs in a fixed order: ask the window, change the record, update the display, activate, repaint,
// then report. Each step that can run window procedures may destroy the window, so w is looked up
// again before its next use.
BOOL SetWindowPos(HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  WINDOWPOS wp{hwnd, insert_after, x, y, cx, cy, flags};
  // Unused arguments are replaced by the current values, so the receiver of WM_WINDOWPOSCHANGING
  // sees the real place and size.
  if (flags & SWP_NOMOVE) {
    wp.x = w->rect.left;
    wp.y = w->rect.top;
  }
  if (flags & SWP_NOSIZE) {
    wp.cx = w->width();
    wp.cy = w->height();
  }
  if (!(flags & SWP_NOSENDCHANGING)) {
    SendMessageW(hwnd, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&wp));
    if (!(w = find_window(hwnd))) return FALSE;
  }
  // The old place and visibility are saved before any change, as the repaint and the final flags
  // are worked out from them.
  const RECT old_rect = w->rect;
  const bool was_visible = visible_on_screen(*w);
  // From here on wp.flags decides, not flags, because the receiver may have edited the structure.
  if (!(wp.flags & SWP_NOMOVE)) {
    wp.x = clamp_coordinate(wp.x);
    wp.y = clamp_coordinate(wp.y);
    w->rect = RECT{wp.x, wp.y, wp.x + w->width(), wp.y + w->height()};
  }
  if (!(wp.flags & SWP_NOSIZE)) {
    wp.cx = clamp_extent(wp.cx);
    wp.cy = clamp_extent(wp.cy);
    clamp_to_tracking_size(w->style, wp.cx, wp.cy);
    // Follows the move, so the right and bottom edges are measured from the new left and top.
    w->rect.right = w->rect.left + wp.cx;
    w->rect.bottom = w->rect.top + wp.cy;
  }
  if (!(wp.flags & SWP_NOZORDER)) restack(*w, wp.hwndInsertAfter);
  if (wp.flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
  if (wp.flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);

  if (w->pixels) {
    w32::display::Display& d = w32::display::current();
    // Costs nothing when the size is unchanged, as resize returns early. The buffer must match the
    // new size before the repaint below draws into it.
    w->pixels->resize(w->width(), w->height());
    if (old_rect.left != w->rect.left || old_rect.top != w->rect.top ||
        old_rect.right != w->rect.right || old_rect.bottom != w->rect.bottom)
      d.place(w->pixels->native, w->rect);
    if (wp.flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW)) d.set_visible(w->pixels->native, w->visible());
  }
  if (!w->parent && (wp.flags & SWP_SHOWWINDOW) && !(wp.flags & SWP_NOACTIVATE)) {
    activate(hwnd, WA_ACTIVE);
    if (!(w = find_window(hwnd))) return FALSE;
  }
  if (!(wp.flags & SWP_NOREDRAW)) {
    repaint_after_change(*w, old_rect, was_visible);
    // For a child the erase starts at the parent, where the area it uncovered lies.
    erase_now(w->parent ? *w->parent : *w);
    if (!(w = find_window(hwnd))) return FALSE;
  }
  // Tells the receiver of WM_WINDOWPOSCHANGED what really stayed the same, even if the caller did
  // not pass the no-move or no-size flag.
  if (old_rect.left == w->rect.left && old_rect.top == w->rect.top) wp.flags |= SWP_NOCLIENTMOVE;
  if (old_rect.right - old_rect.left == w->width() && old_rect.bottom - old_rect.top == w->height())
    wp.flags |= SWP_NOCLIENTSIZE;
  SendMessageW(hwnd, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&wp));
  // A hidden window keeps neither the focus nor the activation.
  if ((wp.flags & SWP_HIDEWINDOW) && was_visible && (w = find_window(hwnd))) move_focus_out_of(*w);
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  return SetWindowPos(hwnd, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL ShowWindow(HWND hwnd, int command) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  const BOOL was_visible = w->visible() ? TRUE : FALSE;
  const bool show = command != SW_HIDE;
  const bool activates = command != SW_SHOWNA && command != SW_SHOWNOACTIVATE &&
                         command != SW_SHOWMINNOACTIVE && command != SW_MINIMIZE;
  // Nothing to change, so no message about showing is sent; a visible top-level window may still
  // be activated. The result is the earlier visibility, not success.
  if (show == (was_visible != FALSE)) {
    if (show && activates && !w->parent) activate(hwnd, WA_ACTIVE);
    return was_visible;
  }
  SendMessageW(hwnd, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
  if (!find_window(hwnd)) return was_visible;
  UINT flags = SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | (show ? SWP_SHOWWINDOW : SWP_HIDEWINDOW);
  if (!activates || !show) flags |= SWP_NOACTIVATE;
  SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags);
  w = find_window(hwnd);
  if (show && w && !w->shown_once) {
    // An overlapped window hears its size and place only when it first appears.
    w->shown_once = true;
    // Copied before the sends, because the WM_SIZE handler may move or destroy the window and
    // leave w dangling.
    const int width = w->width(), height = w->height(), x = w->rect.left, y = w->rect.top;
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
  }
  return was_visible;
}

BOOL GetClientRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == desktop_handle()) {
    SIZE s = w32::display::current().screen_size();
    *rect = RECT{0, 0, s.cx, s.cy};
    return TRUE;
  }
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  *rect = RECT{0, 0, w->width(), w->height()};
  return TRUE;
}

BOOL GetWindowRect(HWND hwnd, LPRECT rect) {
  if (!rect) return FALSE;
  if (hwnd == desktop_handle()) return GetClientRect(hwnd, rect);
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  POINT o = client_origin_on_screen(*w);
  *rect = RECT{o.x, o.y, o.x + w->width(), o.y + w->height()};
  return TRUE;
}

// Our windows have no frame of their own (the X11 window manager draws it), so a window's
// rectangle is its client rectangle.
BOOL AdjustWindowRectEx(LPRECT rect, DWORD, BOOL, DWORD) { return rect ? TRUE : FALSE; }

// A null handle means the screen here, which MapWindowPoints relies on; ClientToScreen and
// ScreenToClient reject null themselves.
static bool screen_offset(HWND hwnd, POINT& origin) {
  if (hwnd == nullptr || hwnd == desktop_handle()) {
    origin = POINT{0, 0};
    return true;
  }
  Window* w = find_window(hwnd);
  if (!w) return false;
  origin = client_origin_on_screen(*w);
  return true;
}

BOOL ClientToScreen(HWND hwnd, LPPOINT point) {
  POINT o;
  if (!point || hwnd == nullptr || !screen_offset(hwnd, o)) return FALSE;
  point->x = add_wrapping(point->x, o.x);
  point->y = add_wrapping(point->y, o.y);
  return TRUE;
}

BOOL ScreenToClient(HWND hwnd, LPPOINT point) {
  POINT o;
  if (!point || hwnd == nullptr || !screen_offset(hwnd, o)) return FALSE;
  point->x = add_wrapping(point->x, -o.x);
  point->y = add_wrapping(point->y, -o.y);
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count) {
  POINT a, b;
  if (!screen_offset(from, a) || !screen_offset(to, b)) return 0;
  // Both origins are in screen coordinates, so their difference maps one client area to the other.
  // From origin (100,50) to origin (30,20) gives (70,30), and point (5,5) becomes (75,35).
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points && i < count; ++i) {
    points[i].x = add_wrapping(points[i].x, dx);
    points[i].y = add_wrapping(points[i].y, dy);
  }
  // The offset is packed with x in the low word and y in the high one. A zero offset thus gives
  // the same 0 as a bad handle.
  return MAKELONG(static_cast<short>(dx), static_cast<short>(dy));
}
