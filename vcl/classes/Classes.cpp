/*
 * Implements assignment between persistent objects and the ownership tree of components. A
 * component has at most one owner, recorded both in its owner_ and in the owner's components_, and
 * InsertComponent and RemoveComponent change the two together. Components that only refer to each
 * other are linked through free_notifies_ on both sides. The destructor tells those first, then
 * deletes the owned components and last leaves its owner, whose Notification passes the removal
 * down its own tree.
 */
#include "Classes.h"

#include <algorithm>

const TClassInfo& TPersistent::StaticClassInfo() {
  static const TClassInfo info{"TPersistent", &TObject::StaticClassInfo()};
  return info;
}

// The source is asked to write itself into this object, so a class can support a copy from either
// side. If neither side handles the pair, AssignTo here raises; a null source takes the same way
// and is named nil.
void TPersistent::Assign(TPersistent* source) {
  if (source) {
    source->AssignTo(this);
    return;
  }
  AssignTo(nullptr);
}

void TPersistent::AssignTo(TPersistent* dest) {
  UnicodeString from = dest ? dest->ClassName() : UnicodeString("nil");
  throw EConvertError("Cannot assign a " + ClassName().ToUtf8() + " to a " + from.ToUtf8());
}

void TPersistent::DefineProperties(TFiler*) {}

const TClassInfo& TComponent::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TComponent::Name>("Name"),
      Published<&TComponent::Tag>("Tag", 0),
  };
  static const TClassInfo info{"TComponent", &TPersistent::StaticClassInfo(), props};
  return info;
}

TComponent::TComponent(TComponent* owner) {
  if (owner) owner->InsertComponent(this);
}

TComponent::~TComponent() {
  ComponentState << csDestroying;
  // Goes through a copy, because RemoveFreeNotification edits the list. The derived parts of this
  // object are already destroyed, so receivers may compare the pointer but not use it as its
  // former class.
  for (TComponent* c : std::vector<TComponent*>(free_notifies_)) {
    c->Notification(this, opRemove);
    c->RemoveFreeNotification(this);
  }
  DestroyComponents();
  if (owner_) owner_->RemoveComponent(this);
}

// Each component leaves this list as it is deleted.
void TComponent::DestroyComponents() {
  while (!components_.empty()) delete components_.back();
}

TComponent* TComponent::FindComponent(const UnicodeString& name) const {
  if (name.IsEmpty()) return nullptr;
  UnicodeString wanted = name.UpperCase();
  for (TComponent* c : components_)
    if (c->name_.UpperCase() == wanted) return c;
  return nullptr;
}

void TComponent::InsertComponent(TComponent* component) {
  if (!component || component->owner_ == this) return;
  if (component->owner_) component->owner_->RemoveComponent(component);
  components_.push_back(component);
  component->owner_ = this;
}

void TComponent::RemoveComponent(TComponent* component) {
  auto it = std::find(components_.begin(), components_.end(), component);
  if (it == components_.end()) return;
  // Detached before the notification, so the walk over components_ no longer reaches the component
  // being removed.
  components_.erase(it);
  component->owner_ = nullptr;
  Notification(component, opRemove);
}

void TComponent::Loaded() { ComponentState >> csLoading; }

void TComponent::Notification(TComponent* component, TOperation operation) {
  if (operation == opRemove) RemoveFreeNotification(component);
  // A handler may insert or remove components, hence the copy. Each child repeats this for its own
  // children.
  for (TComponent* c : std::vector<TComponent*>(components_)) c->Notification(component, operation);
}

void TComponent::FreeNotification(TComponent* component) {
  if (!component || component == this) return;
  if (std::find(free_notifies_.begin(), free_notifies_.end(), component) == free_notifies_.end())
    free_notifies_.push_back(component);
  // Registered on both sides, so that whichever component is destroyed first can inform the other
  // and erase the link.
  if (std::find(component->free_notifies_.begin(), component->free_notifies_.end(), this) ==
      component->free_notifies_.end())
    component->free_notifies_.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* component) {
  std::erase(free_notifies_, component);
  if (component) std::erase(component->free_notifies_, this);
}

void TComponent::SetName(UnicodeString name) {
  if (name == name_) return;
  if (owner_ && !name.IsEmpty()) {
    TComponent* other = owner_->FindComponent(name);
    // The search ignores case, so renaming button1 to Button1 finds the component itself, which is
    // allowed. Empty names are not checked and may repeat.
    if (other && other != this)
      throw EComponentError("A component named " + name.ToUtf8() + " already exists");
  }
  name_ = name;
}

void TComponent::GetChildren(const std::function<void(TComponent*)>&, TComponent*) {}

const TMethodInfo* TComponent::FindMethod(std::string_view name, const std::type_info&) {
  return FindPublishedMethod(ClassInfo(), name);
}
