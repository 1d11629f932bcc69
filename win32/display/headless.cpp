// A display with no screen behind it: windows exist only as pixels in memory, and input comes
// from the testing functions, which call the window layer directly.
#include <memory>

#include "display/display.h"

namespace w32::display {

namespace {

class Headless final : public Display {
 public:
  bool headless() const override { return true; }
  SIZE screen_size() override { return {1024, 768}; }
  // No screen to fit: a form is as large as the pixels a window keeps, so that a snapshot
  // shows it whole.
  SIZE max_window_size() override { return {max_window_extent, max_window_extent}; }
  std::optional<POINT> pointer_position() override { return std::nullopt; }
  NativeWindow create_window(HWND, const RECT&) override { return 0; }
  void destroy_window(NativeWindow) override {}
  void set_title(NativeWindow, const std::u16string&) override {}
  void set_visible(NativeWindow, bool) override {}
  void place(NativeWindow, const RECT&) override {}
  void show_pixels(NativeWindow, const Surface&, const RECT&) override {}
  bool take_input(InputSink&, int) override { return false; }
};

}  // namespace

std::unique_ptr<Display> make_headless() { return std::make_unique<Headless>(); }

}  // namespace w32::display
