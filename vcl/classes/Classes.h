#pragma once
// Persistent objects and components: ownership, names and the published-property plumbing
// that every component shares.
#include <functional>
#include <vector>

#include "Events.h"
#include "System.h"
#include "TypInfo.h"
#include "Types.h"

class TFiler;

class TPersistent : public TObject {
  VCL_CLASS_INFO
 public:
  // Copies another object's settings; EConvertError when the classes don't fit together.
  virtual void Assign(TPersistent* source);
  // Stores data that published properties cannot express (a bitmap's pixels, for example).
  virtual void DefineProperties(TFiler* filer);

 protected:
  virtual void AssignTo(TPersistent* dest);
};

enum TComponentStateFlag { csLoading, csReading, csWriting, csDestroying, csDesigning, csFreeNotification };
using TComponentState = TSet<TComponentStateFlag>;
enum TOperation { opInsert, opRemove };

class TComponent : public TPersistent {
  VCL_CLASS_INFO
 public:
  explicit TComponent(TComponent* owner);
  // Frees the components this one owns, then leaves the owner's list.
  ~TComponent() override;

  TComponent* GetOwner() const { return owner_; }
  int ComponentCount() const { return static_cast<int>(components_.size()); }
  TComponent* Components(int index) const { return components_.at(static_cast<size_t>(index)); }
  TComponent* FindComponent(const UnicodeString& name) const;
  void InsertComponent(TComponent* component);
  void RemoveComponent(TComponent* component);
  // Frees the owned components, last created first.
  void DestroyComponents();

  TComponentState ComponentState;

  // Called on every loaded component once the whole form has been read.
  virtual void Loaded();
  // Told when a component this one refers to is inserted or about to be freed.
  virtual void Notification(TComponent* component, TOperation operation);
  // Ask `component` to send a Notification here when it is freed.
  void FreeNotification(TComponent* component);
  void RemoveFreeNotification(TComponent* component);

  // The component that holds this one in a stored form (a control's parent), for streaming.
  virtual TComponent* GetParentComponent() const { return nullptr; }
  virtual void SetParentComponent(TComponent*) {}
  // The components stored inside this one, in stored order; `root` is the component being written.
  virtual void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root);
  // The method named `name` that an event of `signature` stored in a form rooted here is bound
  // to: a published method of the class, unless a descendant knows better (a designed form).
  virtual const TMethodInfo* FindMethod(std::string_view name, const std::type_info& signature);

 protected:
  virtual void SetName(UnicodeString name);
  UnicodeString GetName() const { return name_; }

 private:
  TComponent* owner_ = nullptr;
  std::vector<TComponent*> components_;
  std::vector<TComponent*> free_notifies_;
  UnicodeString name_;
  intptr_t tag_ = 0;

 public:
  TProperty<TComponent, UnicodeString, &TComponent::GetName, &TComponent::SetName> Name{this};
  TProperty<TComponent, intptr_t, &TComponent::tag_, &TComponent::tag_> Tag{this};
  TProperty<TComponent, TComponent*, &TComponent::owner_, nullptr> Owner{this};
};

using TComponentClass = const TClassInfo&;

// Instantiates a component class from its class information.
template <class T>
TComponent* CreateComponent(TComponent* owner) {
  return new T(owner);
}
