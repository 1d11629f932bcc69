#pragma once
// Button controls: the base of push buttons that draw themselves.
#include "Controls.h"

// A windowed control with a window class of its own, named after the control's class, that
// delivers double clicks and redraws completely when resized. It takes the mouse from a left
// press until the release, so a release outside still reaches it.
class TButtonControl : public TWinControl {
  VCL_CLASS_INFO
 public:
  explicit TButtonControl(TComponent* owner);
};
