#include "display/display.h"

#include <cstdlib>
#include <memory>

namespace w32::display {

namespace {
bool headless_forced = false;

Display* open_display() {
  std::unique_ptr<Display> d;
#ifdef __EMSCRIPTEN__
  if (!headless_forced) d = open_canvas();
#else
  if (!headless_forced && std::getenv("DISPLAY") != nullptr) d = open_x11();
#endif
  if (!d) d = make_headless();
  return d.release();  // lives as long as the process: windows may outlive static destructors
}
}  // namespace

SIZE Display::max_window_size() {
  constexpr int frame = 6;  // each side, as measured on Windows 10 metrics under Wine
  const SIZE screen = screen_size();
  return {screen.cx + 2 * frame, screen.cy + 2 * frame};
}

Display& current() {
  static Display* display = open_display();
  return *display;
}

void force_headless() { headless_forced = true; }

}  // namespace w32::display
