#pragma once
// What the window layer offers a driver other than a display (the testing room): its input
// entry points, its clock, the composited pixels of a top-level window, and a look at each
// message box as it is shown. The product installs no observer and stops no clock.
#include <functional>
#include <string>

#include "display/display.h"
#include "base/surface.h"
#include "win32/types.h"

namespace w32::user {

// Where input enters the window layer: the same entry points a display's events take.
display::InputSink& input_sink();

// Stops GetTickCount at `now`; from then on only advance_manual_clock moves it.
void set_manual_clock(DWORD now);
void advance_manual_clock(DWORD ms);

// The pixels of a top-level window, children composited in; empty for anything else.
Surface top_level_pixels(HWND top);

// Called with each message box before it is shown; an empty function removes the observer.
using MessageBoxObserver =
    std::function<void(const std::u16string& caption, const std::u16string& text, UINT type)>;
void observe_message_boxes(MessageBoxObserver observer);

}  // namespace w32::user
