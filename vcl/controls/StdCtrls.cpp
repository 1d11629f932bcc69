#include "StdCtrls.h"

const TClassInfo& TButtonControl::StaticClassInfo() {
  static const TClassInfo info{"TButtonControl", &TWinControl::StaticClassInfo()};
  return info;
}

TButtonControl::TButtonControl(TComponent* owner) : TWinControl(owner) {
  ControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  Color = clBtnFace;
}
