#include "paint.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gdi/target_dc.h"

namespace w32::user {

namespace {

// What a window DC may draw on: the client area, the whole window (the same here, since our
// windows have no frame of their own), or the part being painted between BeginPaint and EndPaint.
class WindowTarget final : public DrawTarget {
 public:
  WindowTarget(HWND hwnd, const Rect* paint_area) : hwnd_(hwnd) {
    if (paint_area) {
      limited_ = true;
      paint_area_ = *paint_area;
    }
  }

  HWND hwnd() const { return hwnd_; }

  bool resolve(Surface& surface, POINT& origin, RECT& clip) override {
    Window* w = find_window(hwnd_);
    if (!w) return false;
    const TopLevelPlacement place = placement_in_top_level(*w);
    if (!place.shown) return false;
    surface = place.top->pixels->surface();
    origin = place.origin;
    Rect area = place.area.intersected(surface.bounds());
    if (limited_) area = area.intersected(paint_area_.translated(origin.x, origin.y));
    clip = area.clamped();
    return !area.empty() && !surface.empty();
  }

  void drawn(const RECT& area) override {
    if (Window* w = find_window(hwnd_)) top_level_of(*w).pixels->mark_dirty(area);
  }

 private:
  HWND hwnd_;
  bool limited_ = false;
  Rect paint_area_;
};

// Draws nowhere: the DC GetDC(NULL) gives, which programs use to measure text and read
// device capabilities.
class ScreenTarget final : public DrawTarget {
 public:
  bool resolve(Surface&, POINT&, RECT&) override { return false; }
  void drawn(const RECT&) override {}
};

// The DCs of the paint cycle are kept, as Win32 keeps a cache of window DCs: one that a paint
// or an erase gives back is parked for the next DC a window asks for, which takes it back in a
// new DC's state, so a paint neither makes nor deletes a DC. (ReleaseDC deletes, so that the
// handle of a DC a program held is refused afterwards.) DCs in use are listed in a vector
// searched from its end (a paint releases the DC it took last, however many DCs windows keep).
struct DcTable {
  using WindowDc = std::pair<HDC, std::unique_ptr<WindowTarget>>;
  std::vector<WindowDc> window_dcs;
  std::vector<WindowDc> parked;  // at most kParkedDcs
  std::unordered_map<HDC, std::unique_ptr<ScreenTarget>> screen_dcs;
};
constexpr size_t kParkedDcs = 4;

DcTable& dcs() {
  static auto* t = new DcTable;
  return *t;
}

HDC new_window_dc(HWND hwnd, const Rect* paint_area) {
  DcTable& t = dcs();
  if (!t.parked.empty()) {
    DcTable::WindowDc entry = std::move(t.parked.back());
    t.parked.pop_back();
    *entry.second = WindowTarget(hwnd, paint_area);
    reuse_target_dc(entry.first, entry.second.get());  // cannot fail: nothing deletes a parked DC
    t.window_dcs.push_back(std::move(entry));
    return t.window_dcs.back().first;
  }
  auto target = std::make_unique<WindowTarget>(hwnd, paint_area);
  HDC dc = create_target_dc(target.get());
  if (dc) t.window_dcs.emplace_back(dc, std::move(target));
  return dc;
}

bool release_dc(HDC dc, bool park) {
  DcTable& t = dcs();
  auto window = std::find_if(t.window_dcs.rbegin(), t.window_dcs.rend(), [dc](const auto& e) { return e.first == dc; });
  if (window != t.window_dcs.rend()) {
    DcTable::WindowDc entry = std::move(*window);
    t.window_dcs.erase(std::next(window).base());
    if (park && t.parked.size() < kParkedDcs && park_target_dc(dc)) t.parked.push_back(std::move(entry));
    else DeleteDC(dc);
    return true;
  }
  if (t.screen_dcs.erase(dc) == 0) return false;
  DeleteDC(dc);
  return true;
}

// Every visible window of the tree, each before its children, lower siblings first: the
// order in which they paint over each other.
void collect_painting_order(Window& w, std::vector<HWND>& out) {
  if (!w.visible()) return;
  out.push_back(w.handle);
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
    collect_painting_order(**it, out);
}

Window* paint_candidate(Window& w) {
  if (!w.visible()) return nullptr;
  if (!w.update.empty()) return &w;
  // Lower siblings paint first, so the ones above them end up on top.
  for (auto it = w.children.rbegin(); it != w.children.rend(); ++it)
    if (Window* found = paint_candidate(**it)) return found;
  return nullptr;
}

// Where the last search for a window to paint ended. The windows before it in painting order
// had nothing to paint then, and only an invalidation or a restacking can change that, so the
// next search starts there: a cycle that paints many windows looks at each of them once.
// `place` is that window's index among its siblings where the search saw it, a hint that is
// checked before use, so that resuming among many siblings need not look for it again.
struct PaintSearch {
  HWND start = nullptr;
  size_t place = SIZE_MAX;
};
PaintSearch paint_search;

std::vector<Window*>::iterator place_among(std::vector<Window*>& siblings, Window* w, size_t hint) {
  if (hint < siblings.size() && siblings[hint] == w) return siblings.begin() + static_cast<ptrdiff_t>(hint);
  return std::find(siblings.begin(), siblings.end(), w);
}

// The first window with something to paint from `w` on in painting order: `w` and its
// descendants, then the siblings below it with theirs, then the same for each ancestor.
// Sets `place` to the found window's index among its siblings, or SIZE_MAX when not known.
Window* paint_candidate_from(Window& w, size_t w_place, size_t& place) {
  place = SIZE_MAX;
  if (Window* found = paint_candidate(w)) return found;
  for (Window* at = &w;; at = at->parent) {
    auto& siblings = siblings_of(*at);
    for (auto it = place_among(siblings, at, at == &w ? w_place : SIZE_MAX); it != siblings.begin();) {
      Window& sibling = **--it;
      if (Window* found = paint_candidate(sibling)) {
        if (found == &sibling) place = static_cast<size_t>(it - siblings.begin());
        return found;
      }
    }
    if (!at->parent) return nullptr;
  }
}

Window* first_window_needing_paint() {
  auto& tops = top_levels();
  for (auto it = tops.rbegin(); it != tops.rend(); ++it)
    if (Window* found = paint_candidate(**it)) return found;
  return nullptr;
}

}  // namespace

void restart_paint_search() { paint_search = {}; }

void invalidate(Window& w, const Rect& area, bool erase) {
  if (!visible_on_screen(w)) return;
  const Rect r = area.intersected(w.client_rect());
  if (r.empty()) return;
  restart_paint_search();
  w.update = w.update.united(r);
  w.erase_pending = w.erase_pending || erase;
  for (Window* child : w.children) {
    const Rect placed = child->rect;
    const Rect in_child = r.intersected(placed).translated(-placed.left, -placed.top);
    if (!in_child.empty()) invalidate(*child, in_child, erase);
  }
}

void invalidate_all(Window& w, bool erase) { invalidate(w, w.client_rect(), erase); }

void erase_now(Window& root) {
  if (!visible_on_screen(root)) return;
  // The order's storage is kept between calls, since every resize erases; a handler that
  // moves a window while this runs finds it taken and makes its own.
  static std::vector<HWND> spare_order;
  std::vector<HWND> order = std::exchange(spare_order, {});
  order.clear();
  collect_painting_order(root, order);
  for (HWND h : order) {
    Window* w = find_window(h);
    if (!w || !w->erase_pending || w->update.empty()) continue;
    w->erase_pending = false;
    const Rect area = w->update;
    HDC dc = new_window_dc(h, &area);
    SendMessageW(h, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    release_dc(dc, true);
  }
  spare_order = std::move(order);
}

HWND window_needing_paint(HWND filter) {
  if (filter != nullptr) {
    Window* f = find_window(filter);
    Window* found = f ? paint_candidate(*f) : nullptr;
    return found ? found->handle : nullptr;
  }
  Window* found = nullptr;
  size_t place = SIZE_MAX;
  if (Window* start = find_window(paint_search.start); start && visible_on_screen(*start))
    found = paint_candidate_from(*start, paint_search.place, place);
  // A window can come on screen with something left to paint without an invalidation (shown
  // without a redraw, or given a new style): before reporting none, look at them all.
  if (!found) found = first_window_needing_paint();
  if (!found) {
    paint_search = {};
    return nullptr;
  }
  paint_search = {found->handle, place};
  // Its WM_PAINT is dispatched next, and the dispatch looks it up first.
  remember_found(*found);
  return found->handle;
}

void detach_dcs_of(HWND hwnd) {
  for (auto& [dc, target] : dcs().window_dcs)
    if (target->hwnd() == hwnd) detach_target_dc(dc);
}

}  // namespace w32::user

using namespace w32::user;

BOOL InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (hwnd == nullptr) {
    for (Window* top : std::vector<Window*>(top_levels())) invalidate_all(*top, erase != FALSE);
    return TRUE;
  }
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  if (rect)
    invalidate(*w, *rect, erase != FALSE);
  else
    invalidate_all(*w, erase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND hwnd, const RECT* rect) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  if (!rect) {
    w->update = {};
    w->erase_pending = false;
    return TRUE;
  }
  // The region is a rectangle, so only a cut that takes a whole side off can shrink it.
  auto& u = w->update;
  const auto cut = u.intersected(*rect);
  if (cut.empty()) return TRUE;
  if (cut.left == u.left && cut.right == u.right) {
    if (cut.top == u.top) u.top = cut.bottom;
    else if (cut.bottom == u.bottom) u.bottom = cut.top;
  } else if (cut.top == u.top && cut.bottom == u.bottom) {
    if (cut.left == u.left) u.left = cut.right;
    else if (cut.right == u.right) u.right = cut.left;
  }
  if (u.empty()) {
    u = {};
    w->erase_pending = false;
  }
  return TRUE;
}

BOOL GetUpdateRect(HWND hwnd, LPRECT rect, BOOL erase) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  const auto update = w->update;
  if (rect) *rect = update.clamped();
  if (update.empty()) return FALSE;
  if (erase && w->erase_pending) {
    w->erase_pending = false;
    HDC dc = new_window_dc(hwnd, &update);
    SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    release_dc(dc, true);
  }
  return TRUE;
}

BOOL UpdateWindow(HWND hwnd) {
  Window* w = find_window(hwnd);
  if (!w) return FALSE;
  for (HWND h : tree_handles(*w)) {
    Window* x = find_window(h);
    if (x && visible_on_screen(*x) && !x->update.empty()) SendMessageW(h, WM_PAINT, 0, 0);
  }
  return TRUE;
}

HDC BeginPaint(HWND hwnd, LPPAINTSTRUCT ps) {
  Window* w = find_window(hwnd);
  if (!w || !ps) return nullptr;
  const auto area = w->update;
  const bool erase = w->erase_pending;
  w->update = {};
  w->erase_pending = false;
  HDC dc = new_window_dc(hwnd, &area);
  *ps = PAINTSTRUCT{};
  ps->hdc = dc;
  ps->rcPaint = area.clamped();
  ps->fErase = erase ? !SendMessageW(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) : FALSE;
  return dc;
}

BOOL EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (ps) release_dc(ps->hdc, true);
  return TRUE;
}

HDC GetDC(HWND hwnd) {
  if (hwnd == nullptr || hwnd == desktop_handle()) {
    auto target = std::make_unique<ScreenTarget>();
    HDC dc = create_target_dc(target.get());
    if (dc) dcs().screen_dcs.emplace(dc, std::move(target));
    return dc;
  }
  if (!find_window(hwnd)) return nullptr;
  return new_window_dc(hwnd, nullptr);
}

HDC GetWindowDC(HWND hwnd) { return GetDC(hwnd); }

int ReleaseDC(HWND, HDC dc) { return release_dc(dc, false) ? 1 : 0; }
