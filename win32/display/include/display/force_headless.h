#pragma once
// The one choice a program makes about its display: tools that render without a screen (the
// snapshot tool) and tests keep off any X server. Needs nothing else of the display room.

namespace w32::display {

// Makes the display headless even where one could be opened. Call before the first window.
void force_headless();

}  // namespace w32::display
