/*
 * Gives the test components their streaming behaviour and the type tables that describe them. A
 * StaticClassInfo links a class to its parent's info and lists its published members, so a form
 * inherits the box's properties and adds only methods. Boxes form a tree through parent_ and
 * Children, two sides that SetParentComponent and the destructor keep in step. Some methods also
 * record the loading state for tests to inspect. RegisterTestClasses has to run before a stream
 * can create these components by name.
 */
#include "test_classes.h"

#include <algorithm>

namespace {

struct ColorName {
  TTestColor value;
  const char* name;
};
// Both lookups below use this one table, so a new name works in both directions. tcSystem is
// negative as an int32_t (-16777211), and the 64-bit value compared with it must be negative too.
constexpr ColorName kColorNames[] = {{tcBlack, "tcBlack"}, {tcRed, "tcRed"}, {tcSystem, "tcSystem"}};

// A colour without a name, such as 5, returns false and leaves *ident untouched. The view points
// at a string literal, so it stays valid.
bool ColorToIdent(int64_t value, std::string_view* ident) {
  for (const ColorName& c : kColorNames)
    if (c.value == value) return *ident = c.name, true;
  return false;
}

bool IdentToColor(std::string_view ident, int64_t* value) {
  for (const ColorName& c : kColorNames)
    if (ident == c.name) return *value = c.value, true;
  return false;
}

}  // namespace

const TTypeInfo* TTypeInfoOf<TTestColor>::Get() {
  static const TTypeInfo info{TTypeKind::Integer, "TTestColor", {}, nullptr, &ColorToIdent, &IdentToColor};
  return &info;
}

// ---- TTestStyle -------------------------------------------------------------------------

const TClassInfo& TTestStyle::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TTestStyle::Height>("Height"),
      Published<&TTestStyle::Face>("Face"),
      Published<&TTestStyle::Flags>("Flags", 0),
  };
  static const TClassInfo info{"TTestStyle", &TPersistent::StaticClassInfo(), props};
  return info;
}

void TTestStyle::Assign(TPersistent* source) {
  auto* other = dynamic_cast<TTestStyle*>(source);
  // A null source or one of another class ends up here, as the cast gives null for both.
  if (!other) return TPersistent::Assign(source);
  height_ = other->height_;
  face_ = other->face_;
  flags_ = other->flags_;
  Data = other->Data;
}

void TTestStyle::DefineProperties(TFiler* filer) {
  filer->DefineBinaryProperty(
      "Data",
      [this](TStream& s) {
        // Sizing to the stream first replaces any earlier content and gives ReadBuffer room for
        // the whole block.
        Data.resize(static_cast<size_t>(s.GetSize()));
        s.ReadBuffer(Data.data(), s.GetSize());
      },
      [this](TStream& s) { s.WriteBuffer(Data.data(), static_cast<int64_t>(Data.size())); }, !Data.empty());
}

// ---- TTestBox ---------------------------------------------------------------------------

TTestBox::TTestBox(TComponent* owner) : TComponent(owner), style_(new TTestStyle) {}

// Children are detached, not deleted: with parent_ cleared, a child destroyed later does not reach
// into this box's list. Only the style is owned here.
TTestBox::~TTestBox() {
  for (TTestBox* child : Children) child->parent_ = nullptr;
  if (parent_) std::erase(parent_->Children, this);
  delete style_;
}

void TTestBox::SetParentComponent(TComponent* parent) {
  LoadingAtParent = ComponentState.Contains(csLoading);
  // Leaving the old parent first prevents duplicates; setting the same parent again moves the box
  // to the end. A null parent, or one that is not a TTestBox, leaves it without a parent.
  if (parent_) std::erase(parent_->Children, this);
  parent_ = dynamic_cast<TTestBox*>(parent);
  if (parent_) parent_->Children.push_back(this);
}

// Passes direct children in list order. The callback must not add or remove children, since that
// would invalidate the loop.
void TTestBox::GetChildren(const std::function<void(TComponent*)>& proc, TComponent*) {
  for (TTestBox* child : Children) proc(child);
}

void TTestBox::Loaded() {
  // Taken before the inherited call, which may change ComponentState.
  LoadingAtLoaded = ComponentState.Contains(csLoading);
  ++LoadedCalls;
  TComponent::Loaded();
}

const TClassInfo& TTestBox::StaticClassInfo() {
  static const TPropInfo props[] = {
      Published<&TTestBox::Gap>("Gap", 4),
      Published<&TTestBox::Big>("Big"),
      Published<&TTestBox::Level>("Level", 0),
      Published<&TTestBox::Kind>("Kind", tkAlpha),
      Published<&TTestBox::Enabled>("Enabled", 1),
      Published<&TTestBox::Flags>("Flags", 0),
      Published<&TTestBox::Ratio>("Ratio"),
      Published<&TTestBox::Scale>("Scale"),
      Published<&TTestBox::Caption>("Caption"),
      Published<&TTestBox::Color>("Color", tcBlack),
      Published<&TTestBox::Partner>("Partner"),
      Published<&TTestBox::Style>("Style"),
      Published<&TTestBox::OnPing>("OnPing"),
      Published<&TTestBox::ChildCountProp>("ChildCount"),
  };
  static const TClassInfo info{"TTestBox", &TComponent::StaticClassInfo(), props, {}, &CreateComponent<TTestBox>};
  return info;
}

const TClassInfo& TTestForm::StaticClassInfo() {
  static const TMethodInfo methods[] = {
      PublishedMethod<&TTestForm::FormPing>("FormPing"),
      PublishedMethod<&TTestForm::FormResize>("FormResize"),
  };
  static const TClassInfo info{"TTestForm", &TTestBox::StaticClassInfo(), {}, methods, &CreateComponent<TTestForm>};
  return info;
}

void RegisterTestClasses() {
  RegisterClass(TTestBox::StaticClassInfo());
  RegisterClass(TTestForm::StaticClassInfo());
}
