#pragma once
// Pointer and keyboard input: where each event goes (hit testing, capture, focus), double
// clicks, and the state of keys and buttons.
#include <bitset>
#include <optional>

#include "display/display.h"
#include "user/user_driver.h"
#include "window.h"

namespace w32::user {

// How near in time and place a second press must follow the first to make a double click:
// input decides by these, GetDoubleClickTime and GetSystemMetrics report them.
constexpr UINT double_click_ms = 500;
constexpr int double_click_width = 4;   // SM_CXDOUBLECLK
constexpr int double_click_height = 4;  // SM_CYDOUBLECLK

struct KeyState {
  std::bitset<256> down;
  std::bitset<256> toggled;

  WPARAM mouse_key_flags() const;  // MK_LBUTTON, MK_SHIFT, ... as mouse messages carry them
};

// An input event as the display reported it. It waits in the queue as it is and finds its
// window only when a message loop takes it: a capture or focus change made while handling
// the messages before it decides where it goes, as on Win32.
struct RawInput {
  enum class Kind { pointer_move, pointer_button, key } kind;
  POINT screen{0, 0};
  int button = 0;  // 0 left, 1 right, 2 middle
  bool down = false;
  UINT vk = 0;
  bool key_was_down = false;
  DWORD time = 0;
  KeyState keys;  // the key state just after the event
};

// The message `input` becomes now, or nothing when no window takes it.
std::optional<MSG> route_input(const RawInput& input);

KeyState& device_keys();   // as the devices are now (GetAsyncKeyState)
KeyState& message_keys();  // as of the input message being handled (GetKeyState)
POINT last_pointer_position();

// The deepest visible window under `screen`, and whether it and its ancestors take input.
Window* window_at(POINT screen, bool skip_disabled);

// Forgets capture, pointer tracking and double-click memory of windows inside `w`.
void forget_input_of(Window& w);

}  // namespace w32::user
