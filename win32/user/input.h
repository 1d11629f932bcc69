#pragma once
// Pointer and keyboard input: where each event goes (hit testing, capture, focus), double
// clicks, and the state of keys and buttons.
#include <bitset>

#include "../display/display.h"
#include "window.h"

namespace w32::user {

struct KeyState {
  std::bitset<256> down;
  std::bitset<256> toggled;

  WPARAM mouse_key_flags() const;  // MK_LBUTTON, MK_SHIFT, ... as mouse messages carry them
};

KeyState& device_keys();   // as the devices are now (GetAsyncKeyState)
KeyState& message_keys();  // as of the input message being handled (GetKeyState)
POINT last_pointer_position();

// The window layer's side of the display: every input event, from X11 or from a test.
display::InputSink& input_sink();

// The deepest visible window under `screen`, and whether it and its ancestors take input.
Window* window_at(POINT screen, bool skip_disabled);

// Forgets capture, pointer tracking and double-click memory of windows inside `w`.
void forget_input_of(Window& w);

}  // namespace w32::user
