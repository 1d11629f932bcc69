/*
 * Keeps the pixel buffer and native display window that belong to each top-level window.
 * give_pixels creates the pair and take_pixels ends it; in between, drawing goes through surface()
 * and mark_dirty, and show_drawn_pixels hands the dirty part to the display and clears it.
 */
#include <algorithm>

#include "user/user_driver.h"
#include "window.h"

namespace w32::user {

// Larger windows (pop-ups without a frame, which the tracking size leaves alone) are cut.
void WindowPixels::resize(int new_width, int new_height) {
  new_width = std::clamp(new_width, 0, display::max_window_extent);
  new_height = std::clamp(new_height, 0, display::max_window_extent);
  if (new_width == width && new_height == height) return;
  // Rows are copied one by one because the stride changes. Going from 4x3 to 6x2 keeps 4 pixels of
  // each of 2 rows, and the rest stays 0.
  std::vector<uint32_t> fresh(static_cast<size_t>(new_width) * static_cast<size_t>(new_height), 0);
  const int keep_w = std::min(width, new_width);
  const int keep_h = std::min(height, new_height);
  for (int y = 0; y < keep_h; ++y)
    std::copy_n(pixels.data() + static_cast<size_t>(y) * width, keep_w,
                fresh.data() + static_cast<size_t>(y) * new_width);
  pixels.swap(fresh);
  width = new_width;
  height = new_height;
  // Comes after the new size is stored, since surface() reads it.
  dirty = dirty.intersected(surface().bounds());
}

void WindowPixels::mark_dirty(const Rect& area) { dirty = dirty.united(area.intersected(surface().bounds())); }

void show_drawn_pixels() {
  display::Display& d = display::current();
  for (Window* w : top_levels()) {
    // Dereferenced unchecked: a window in the top-level list must already have its pixels.
    WindowPixels& px = *w->pixels;
    if (px.dirty.empty()) continue;
    if (w->visible()) d.show_pixels(px.native, px.surface(), px.dirty.clamped());
    px.dirty = {};
  }
}

}  // namespace w32::user

namespace w32::user {

void give_pixels(Window& w) {
  w.pixels = std::make_unique<WindowPixels>();
  w.pixels->resize(w.width(), w.height());
  display::Display& d = display::current();
  w.pixels->native = d.create_window(w.handle, w.rect);
  d.set_title(w.pixels->native, w.text);
  if (w.visible()) d.set_visible(w.pixels->native, true);
}

void take_pixels(Window& w) {
  if (!w.pixels) return;
  display::current().destroy_window(w.pixels->native);
  w.pixels.reset();
}

// The surface points into the window's buffer, which a change of size replaces, so it must not be
// kept across one.
Surface top_level_pixels(HWND top) {
  Window* w = find_window(top);
  return w && w->pixels ? w->pixels->surface() : Surface{};
}

}  // namespace w32::user
