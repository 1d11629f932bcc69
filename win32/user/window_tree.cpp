/*
 * Answers questions about the window tree by following parent links upwards: visibility, input
 * state, and position on the screen or in the top-level pixels. Only tree_handles goes down,
 * through the child lists. Nothing here changes a window or sends a message; the clamps at the end
 * bound coordinates and sizes.
 */
#include <algorithm>

#include "window.h"
#include "display/display.h"

namespace w32::user {

Window& top_level_of(Window& w) {
  Window* top = &w;
  while (top->parent) top = top->parent;
  return *top;
}

bool is_descendant(const Window& ancestor, const Window& w) {
  for (const Window* p = &w; p; p = p->parent)
    if (p == &ancestor) return true;
  return false;
}

bool visible_on_screen(const Window& w) {
  for (const Window* p = &w; p; p = p->parent)
    if (!p->visible()) return false;
  return true;
}

bool enabled_for_input(const Window& w) {
  for (const Window* p = &w; p; p = p->parent)
    if (!p->enabled()) return false;
  return true;
}

POINT client_origin_on_screen(const Window& w) {
  POINT p{0, 0};
  for (const Window* q = &w; q; q = q->parent) {
    p.x += q->rect.left;
    p.y += q->rect.top;
  }
  return p;
}

TopLevelPlacement placement_in_top_level(Window& w) {
  TopLevelPlacement place;
  // `area` is in the client coordinates of `q`, the window the walk has reached.
  Rect area = w.client_rect();
  Window* q = &w;
  for (; q->parent; q = q->parent) {
    place.shown = place.shown && q->visible();
    place.origin.x += q->rect.left;
    place.origin.y += q->rect.top;
    // A 100x100 child at (80,10) in a 150x60 parent becomes (80,10)-(180,110) and is cut to
    // (80,10)-(150,60).
    area = area.translated(q->rect.left, q->rect.top).intersected(q->parent->client_rect());
  }
  // The loop stops at the top-level window, so its own flag is tested here. Its rect is left out
  // because the origin is relative to its client area.
  place.shown = place.shown && q->visible();
  place.top = q;
  place.area = area;
  return place;
}

std::vector<HWND> tree_handles(Window& root) {
  std::vector<HWND> out;
  std::vector<Window*> stack{&root};
  while (!stack.empty()) {
    Window* w = stack.back();
    stack.pop_back();
    out.push_back(w->handle);
    // Pushed in reverse, so the topmost child is popped next and its whole subtree comes out
    // before its siblings.
    for (auto it = w->children.rbegin(); it != w->children.rend(); ++it) stack.push_back(*it);
  }
  return out;
}

int clamp_coordinate(int v) { return std::clamp(v, -coordinate_limit - 1, coordinate_limit); }
int clamp_extent(int v) { return std::clamp(v, 0, coordinate_limit); }

SIZE max_tracking_size() { return w32::display::current().max_window_size(); }

void clamp_to_tracking_size(DWORD style, int& width, int& height) {
  if ((style & WS_CHILD) || ((style & WS_POPUP) && !(style & WS_THICKFRAME))) return;
  const SIZE most = max_tracking_size();
  width = std::min(width, static_cast<int>(most.cx));
  height = std::min(height, static_cast<int>(most.cy));
}

}  // namespace w32::user
