#pragma once
// The display behind our top-level windows: an X11 server when one can be opened, otherwise
// nothing (headless); in the WebAssembly build, the page's canvas. The window layer composites every window itself; a display only shows
// a top-level window's pixels and reports what the user does to it.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "base/surface.h"
#include "display/force_headless.h"
#include "win32/types.h"

namespace w32::display {

using NativeWindow = uintptr_t;  // 0: none

// A top-level window keeps pixels for at most this much of itself on each side (256 MiB).
constexpr int max_window_extent = 8192;

// What a display reports, in screen coordinates. The window layer implements this, and the
// headless testing functions call the same entry points.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void pointer_moved(POINT screen) = 0;
  virtual void pointer_button(POINT screen, int button, bool down) = 0;  // 0 left, 1 right, 2 middle
  virtual void key(UINT vk, bool down) = 0;
  virtual void close_requested(HWND hwnd) = 0;
  virtual void exposed(HWND hwnd, const RECT& client_area) = 0;
  virtual void placed(HWND hwnd, const RECT& screen_rect) = 0;  // moved or resized by the user
};

class Display {
 public:
  virtual ~Display() = default;
  virtual bool headless() const = 0;
  virtual SIZE screen_size() = 0;
  // The largest top-level window with a frame (the tracking size): on a screen, the screen and
  // a frame on each side, as on Windows.
  virtual SIZE max_window_size();
  // Where the pointer is, if the display knows better than the last event did.
  virtual std::optional<POINT> pointer_position() = 0;

  virtual NativeWindow create_window(HWND hwnd, const RECT& screen_rect) = 0;
  virtual void destroy_window(NativeWindow window) = 0;
  virtual void set_title(NativeWindow window, const std::u16string& title) = 0;
  virtual void set_visible(NativeWindow window, bool visible) = 0;
  virtual void place(NativeWindow window, const RECT& screen_rect) = 0;
  // Shows `area` (surface coordinates) of the window's pixels.
  virtual void show_pixels(NativeWindow window, const Surface& pixels, const RECT& area) = 0;

  // Hands every input event that has arrived to `sink`. With `timeout_ms` > 0 (or -1 for no
  // limit), first waits that long for one when none is there. False when no input can ever
  // arrive (headless).
  virtual bool take_input(InputSink& sink, int timeout_ms) = 0;
};

// The display of this process, opened on first use.
Display& current();

std::unique_ptr<Display> open_x11();  // nullptr when no X server can be opened
std::unique_ptr<Display> make_headless();
std::unique_ptr<Display> open_canvas();  // the WebAssembly build only

}  // namespace w32::display
