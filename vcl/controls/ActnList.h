#pragma once
// Actions. Only the base action component exists, so that controls can refer to one;
// executing actions is not part of this library.
#include "Classes.h"

class TBasicAction : public TComponent {
  VCL_CLASS_INFO
 public:
  explicit TBasicAction(TComponent* owner) : TComponent(owner) {}
};

inline const TClassInfo& TBasicAction::StaticClassInfo() {
  static const TClassInfo info{"TBasicAction", &TComponent::StaticClassInfo(), {}, {}, &CreateComponent<TBasicAction>};
  return info;
}
