#pragma once
// Menus. Only the popup menu component exists, so that controls can refer to one; showing
// menus is not part of this library.
#include "Classes.h"

class TPopupMenu : public TComponent {
  VCL_CLASS_INFO
 public:
  explicit TPopupMenu(TComponent* owner) : TComponent(owner) {}
};

inline const TClassInfo& TPopupMenu::StaticClassInfo() {
  static const TClassInfo info{"TPopupMenu", &TComponent::StaticClassInfo(), {}, {}, &CreateComponent<TPopupMenu>};
  return info;
}
