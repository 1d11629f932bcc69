#pragma once
// Driving our Win32 subset from tests, tools and benchmarks: a display that stays headless,
// input at screen coordinates through the same path X11 events take (hit testing, capture,
// double clicks, focus), a clock stopped and moved by hand, a top-level window's composited
// pixels, the live GDI object count, and a recorder of message boxes.
#include <string>
#include <vector>

#include "base/surface.h"
#include "windows.h"

namespace w32::testing {

// Keeps the process off any X server; call before the first window is created.
void use_headless_display();
bool display_is_headless();

// Stops GetTickCount at `now`; from then on only advance_clock moves it.
void set_clock(DWORD now);
void advance_clock(DWORD ms);

enum class Button { left = 0, right = 1, middle = 2 };
void move_pointer(POINT screen);
void press(POINT screen, Button button = Button::left);
void release(POINT screen, Button button = Button::left);
void key(UINT vk, bool down);
// The window manager's close button on a top-level window.
void request_close(HWND top);

// Takes and dispatches messages, WM_PAINT included, until none is left. False if the queue
// did not settle within `max_messages` (a window that never validates its update region).
// A WM_QUIT met on the way is posted again and ends the run.
bool run_until_idle(int max_messages = 100000);

// The pixels of a top-level window, children composited in; empty for anything else.
Surface window_pixels(HWND top);

// Live GDI objects (DCs, bitmaps, pens, brushes, fonts, regions), stock objects excluded.
int live_gdi_objects();

struct MessageBoxShown {
  std::u16string caption;
  std::u16string text;
  UINT type;
};

// Records every message box shown while it lives; the boxes are still shown (or, headless,
// written to stderr) as without it. One recorder at a time.
class MessageBoxRecorder {
 public:
  MessageBoxRecorder();
  ~MessageBoxRecorder();
  MessageBoxRecorder(const MessageBoxRecorder&) = delete;
  MessageBoxRecorder& operator=(const MessageBoxRecorder&) = delete;

  const std::vector<MessageBoxShown>& shown() const { return shown_; }
  void clear() { shown_.clear(); }

 private:
  std::vector<MessageBoxShown> shown_;
};

}  // namespace w32::testing
