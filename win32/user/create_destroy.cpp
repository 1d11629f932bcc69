// Creating, destroying and re-parenting windows.
#include <algorithm>

#include "classes.h"
#include "focus.h"
#include "input.h"
#include "message_queue.h"
#include "paint.h"
#include "timers.h"
#include "window.h"

namespace w32::user {

namespace {

// Where CreateWindowExW puts a top-level window that asked for the default place and size.
RECT default_placement(int x, int y, int width, int height) {
  // Counts the windows that let x default. Each one starts 26 pixels further right and down, from
  // 0 up to 182, and the ninth is back at 0.
  static int cascade = 0;
  const SIZE screen = display::current().screen_size();
  // x alone asks for the default place. A y given along with CW_USEDEFAULT is overwritten, and a
  // CW_USEDEFAULT in y alone is not looked at here.
  if (x == CW_USEDEFAULT) {
    x = 26 * (cascade % 8);
    y = x;
    ++cascade;
  }
  // Width decides for both extents in the same way: on a 1024 by 768 screen the window becomes 768
  // by 576.
  if (width == CW_USEDEFAULT) {
    width = screen.cx * 3 / 4;
    height = screen.cy * 3 / 4;
  }
  return RECT{x, y, width, height};  // right and bottom hold the extent here
}

// Builds the window from its class without a handle, a rectangle or a place in the tree;
// CreateWindowExW adds those. The menu argument doubles as the identifier when the style has
// WS_CHILD.
std::unique_ptr<Window> new_window(WindowClass& c, DWORD ex_style, DWORD style, HMENU menu,
                                   HINSTANCE instance, HWND owner) {
  auto w = std::make_unique<Window>();
  w->window_class = &c;
  w->proc = c.proc;
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);  // shown once it is created
  w->ex_style = ex_style;
  w->instance = instance;
  w->owner = owner;
  w->extra.assign(static_cast<size_t>(c.window_extra), 0);
  if (style & WS_CHILD) w->id = reinterpret_cast<LONG_PTR>(menu);
  return w;
}

// The front of each list is the topmost window. Hit testing walks the lists from the front and
// takes the first match, so the insertion end decides which window gets the pointer.
void place_in_tree(Window& w, Window* parent) {
  w.parent = parent;
  // New children go below their siblings, new top-level windows above theirs.
  if (parent)
    parent->children.push_back(&w);
  else
    top_levels().insert(top_levels().begin(), &w);
}

// Frees one window whose WM_DESTROY has been sent and whose children are already gone.
void free_window(HWND hwnd) {
  SendMessageW(hwnd, WM_NCDESTROY, 0, 0);
  // Looked up only after WM_NCDESTROY, because the window procedure runs in between. What refers
  // to the handle is dropped before remove_window ends the window.
  Window* w = find_window(hwnd);
  if (!w) return;
  detach_dcs_of(hwnd);
  drop_timers_for(hwnd);
  drop_messages_for(hwnd);
  take_pixels(*w);
  // Balances the count that CreateWindowExW raised for this class.
  w->window_class->windows--;
  remove_window(hwnd);
}

}  // namespace

}  // namespace w32::user

using namespace w32::user;

HWND CreateWindowExW(DWORD ex_style, LPCWSTR class_name, LPCWSTR window_name, DWORD style, int x,
                     int y, int width, int height, HWND parent, HMENU menu, HINSTANCE instance,
                     LPVOID param) {
  WindowClass* c = find_class(class_name);
  if (!c) return nullptr;
  Window* parent_window = nullptr;
  HWND owner = nullptr;
  // A child needs a live parent that is not being destroyed. For other windows the parent argument
  // names an owner, and the desktop counts as no owner.
  if (style & WS_CHILD) {
    parent_window = find_window(parent);
    if (!parent_window || parent_window->destroying) return nullptr;
  } else {
    if (parent && parent != desktop_handle() && !find_window(parent)) return nullptr;
    owner = parent == desktop_handle() ? nullptr : parent;
  }
  if (!parent_window) {
    RECT d = default_placement(x, y, width, height);
    x = d.left;
    y = d.top;
    width = d.right;
    height = d.bottom;
  } else {
    if (x == CW_USEDEFAULT) x = y = 0;
    if (width == CW_USEDEFAULT) width = height = 0;
  }
  // Clamped before the rectangle is built, so that x + width and y + height are sums of limited
  // values.
  x = clamp_coordinate(x);
  y = clamp_coordinate(y);
  width = clamp_extent(width);
  height = clamp_extent(height);
  clamp_to_tracking_size(style, width, height);

  // The window list takes ownership here. From the first message on, the code works from the
  // handle and looks the window up again, since a handler may destroy it.
  Window& w = add_window(new_window(*c, ex_style, style, menu, instance, owner));
  const HWND hwnd = w.handle;
  c->windows++;
  w.rect = RECT{x, y, x + width, y + height};
  place_in_tree(w, parent_window);
  if (!parent_window) give_pixels(w);

  // The initialisers follow the field order of CREATESTRUCTW, which puts height before width and y
  // before x.
  CREATESTRUCTW cs{param, instance, menu, parent, height, width, y, x,
                   static_cast<LONG>(style), window_name, class_name, ex_style};
  // A zero answer refuses the window. It is already in the tree and counted, so it is undone by
  // DestroyWindow like a finished one.
  if (!SendMessageW(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  if (!find_window(hwnd)) return nullptr;
  // The procedure gets a copy of the rectangle, and what it writes there is not read back: the
  // client area is the whole window.
  RECT client = w.rect;
  SendMessageW(hwnd, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));
  if (!find_window(hwnd)) return nullptr;
  if (SendMessageW(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    DestroyWindow(hwnd);
    return nullptr;
  }
  Window* created = find_window(hwnd);
  if (!created) return nullptr;
  if (style & (WS_CHILD | WS_POPUP)) {
    // Child and pop-up windows learn their size and place now; overlapped windows when they
    // are first shown.
    created->shown_once = true;
    SendMessageW(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(width, height));
    SendMessageW(hwnd, WM_MOVE, 0, MAKELPARAM(x, y));
    if (!find_window(hwnd)) return nullptr;
  }
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOW);
  return find_window(hwnd) ? hwnd : nullptr;
}

BOOL DestroyWindow(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (!w || w->destroying) return FALSE;
  // Handles are kept rather than pointers because the handlers below may change the windows.
  // Parents come before their children in this list, which is why freeing walks it backwards.
  const std::vector<HWND> tree = tree_handles(*w);
  // The whole tree is frozen from here on: no new children, no re-parenting, no second destroy.
  for (HWND h : tree) find_window(h)->destroying = true;

  // Hidden while the tree is still whole, then focus and input are taken away, all before
  // WM_DESTROY. Each step may send messages, hence the fresh lookup before the next.
  if (w->visible())
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0,
                 SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  if ((w = find_window(hwnd))) move_focus_out_of(*w);
  if ((w = find_window(hwnd))) forget_input_of(*w);

  for (HWND h : tree) SendMessageW(h, WM_DESTROY, 0, 0);
  // Children are freed before their parents, each with WM_NCDESTROY as its last message.
  for (auto it = tree.rbegin(); it != tree.rend(); ++it) free_window(*it);
  return TRUE;
}

HWND SetParent(HWND hwnd, HWND new_parent) {
  Window* w = find_window(hwnd);
  if (!w || w->destroying) return nullptr;
  Window* p = nullptr;
  if (new_parent && new_parent != desktop_handle()) {
    p = find_window(new_parent);
    // A parent inside the window's own subtree is refused, as it would close the tree into a loop.
    if (!p || p->destroying || is_descendant(*w, *p)) return nullptr;
  }
  const HWND previous = w->parent ? w->parent->handle : desktop_handle();
  if (p == w->parent) return previous;

  // The old parent repaints the area being uncovered, so this must come before the window leaves
  // it.
  if (w->parent && visible_on_screen(*w)) invalidate(*w->parent, w->rect, true);
  if (!w->parent) {
    move_focus_out_of(*w);
    if (!(w = find_window(hwnd))) return nullptr;
  }
  // The list is fetched while w->parent still names the old parent; after the assignment below it
  // would be the wrong one.
  auto& old_list = siblings_of(*w);
  old_list.erase(std::remove(old_list.begin(), old_list.end(), w), old_list.end());
  const bool was_top_level = w->parent == nullptr;
  w->parent = p;
  if (p)
    p->children.insert(p->children.begin(), w);
  else
    top_levels().insert(top_levels().begin(), w);
  // Only top-level windows own pixels, so they are given up or acquired when the window crosses
  // between the two levels.
  if (was_top_level && p) take_pixels(*w);
  if (!was_top_level && !p) give_pixels(*w);
  invalidate_all(*w, true);
  return previous;
}
