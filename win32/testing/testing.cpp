/*
 * Forwards each test call to the display, user or GDI module, so tests run the subset's own code
 * and keep no second state here. Input only enters through the sink; run_until_idle then delivers
 * the messages that are waiting.
 */
#include "testing.h"

#include "display/display.h"
#include "gdi/object_count.h"
#include "user/user_driver.h"

namespace w32::testing {

void use_headless_display() { display::force_headless(); }
bool display_is_headless() { return display::current().headless(); }

void set_clock(DWORD now) { user::set_manual_clock(now); }
void advance_clock(DWORD ms) { user::advance_manual_clock(ms); }

void move_pointer(POINT screen) { user::input_sink().pointer_moved(screen); }

void press(POINT screen, Button button) {
  user::input_sink().pointer_button(screen, static_cast<int>(button), true);
}

void release(POINT screen, Button button) {
  user::input_sink().pointer_button(screen, static_cast<int>(button), false);
}

void key(UINT vk, bool down) { user::input_sink().key(vk, down); }

void request_close(HWND top) { user::input_sink().close_requested(top); }

bool run_until_idle(int max_messages) {
  MSG msg;
  for (int i = 0; i < max_messages; ++i) {
    if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
    if (msg.message == WM_QUIT) {
      // PeekMessageW has already removed the quit message, so it is posted again with its exit
      // code for the caller's own loop to find.
      PostQuitMessage(static_cast<int>(msg.wParam));
      return true;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return false;
}

Surface window_pixels(HWND top) { return user::top_level_pixels(top); }

int live_gdi_objects() { return gdi::live_objects(); }

MessageBoxRecorder::MessageBoxRecorder() {
  // The observer holds this object's address, so the recorder cannot be copied and its destructor
  // must unhook it before shown_ goes away.
  user::observe_message_boxes(
      [this](const std::u16string& caption, const std::u16string& text, UINT type) {
        shown_.push_back({caption, text, type});
      });
}

MessageBoxRecorder::~MessageBoxRecorder() { user::observe_message_boxes(nullptr); }

}  // namespace w32::testing
