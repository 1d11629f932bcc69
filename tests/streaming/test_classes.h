#pragma once
// Small components with a published property of every kind the form streaming handles.
#include <vector>

#include "Filer.h"

enum TTestKind { tkAlpha, tkBeta, tkGamma };
VCL_ENUM_TYPE(TTestKind, "tkAlpha", "tkBeta", "tkGamma");
enum TTestFlag { tfOne, tfTwo, tfThree };
VCL_ENUM_TYPE(TTestFlag, "tfOne", "tfTwo", "tfThree");
using TTestFlags = TSet<TTestFlag>;

// An integer type with identifiers for some of its values, as colours have.
enum TTestColor : int32_t { tcBlack = 0, tcRed = 0xFF, tcSystem = int32_t(0xFF000005) };
template <>
struct TTypeInfoOf<TTestColor> {
  static const TTypeInfo* Get();
};

// A stored sub-object with binary data of its own, as fonts and pictures are.
class TTestStyle : public TPersistent {
  VCL_CLASS_INFO
 public:
  void Assign(TPersistent* source) override;
  void DefineProperties(TFiler* filer) override;
  std::vector<uint8_t> Data;

 private:
  int height_ = 0;
  UnicodeString face_;
  TTestFlags flags_;

 public:
  TProperty<TTestStyle, int, &TTestStyle::height_, &TTestStyle::height_> Height{this};
  TProperty<TTestStyle, UnicodeString, &TTestStyle::face_, &TTestStyle::face_> Face{this};
  TProperty<TTestStyle, TTestFlags, &TTestStyle::flags_, &TTestStyle::flags_> Flags{this};
};

// A component that holds child components, as windowed controls do.
class TTestBox : public TComponent {
  VCL_CLASS_INFO
 public:
  explicit TTestBox(TComponent* owner);
  ~TTestBox() override;

  TComponent* GetParentComponent() const override { return parent_; }
  void SetParentComponent(TComponent* parent) override;
  void GetChildren(const std::function<void(TComponent*)>& proc, TComponent* root) override;
  void Loaded() override;

  std::vector<TTestBox*> Children;
  int LoadedCalls = 0;
  bool LoadingAtLoaded = false;
  bool LoadingAtParent = false;

 private:
  TTestBox* parent_ = nullptr;
  int gap_ = 5;  // declared default 4: a stored 4 is not written and loads as 5
  long long big_ = 0;
  unsigned char level_ = 0;
  TTestKind kind_ = tkAlpha;
  bool enabled_ = true;
  TTestFlags flags_;
  double ratio_ = 0;
  float scale_ = 0;
  UnicodeString caption_;
  TTestColor color_ = tcBlack;
  TTestBox* partner_ = nullptr;
  TTestStyle* style_;
  TNotifyEvent on_ping_;
  int ChildCount() const { return static_cast<int>(Children.size()); }
  void SetStyle(TTestStyle* style) { style_->Assign(style); }

 public:
  TProperty<TTestBox, int, &TTestBox::gap_, &TTestBox::gap_> Gap{this};
  TProperty<TTestBox, long long, &TTestBox::big_, &TTestBox::big_> Big{this};
  TProperty<TTestBox, unsigned char, &TTestBox::level_, &TTestBox::level_> Level{this};
  TProperty<TTestBox, TTestKind, &TTestBox::kind_, &TTestBox::kind_> Kind{this};
  TProperty<TTestBox, bool, &TTestBox::enabled_, &TTestBox::enabled_> Enabled{this};
  TProperty<TTestBox, TTestFlags, &TTestBox::flags_, &TTestBox::flags_> Flags{this};
  TProperty<TTestBox, double, &TTestBox::ratio_, &TTestBox::ratio_> Ratio{this};
  TProperty<TTestBox, float, &TTestBox::scale_, &TTestBox::scale_> Scale{this};
  TProperty<TTestBox, UnicodeString, &TTestBox::caption_, &TTestBox::caption_> Caption{this};
  TProperty<TTestBox, TTestColor, &TTestBox::color_, &TTestBox::color_> Color{this};
  TProperty<TTestBox, TTestBox*, &TTestBox::partner_, &TTestBox::partner_> Partner{this};
  TProperty<TTestBox, TTestStyle*, &TTestBox::style_, &TTestBox::SetStyle> Style{this};
  TProperty<TTestBox, TNotifyEvent, &TTestBox::on_ping_, &TTestBox::on_ping_> OnPing{this};
  TProperty<TTestBox, int, &TTestBox::ChildCount, nullptr> ChildCountProp{this};
};

// A form: the root of a stored tree, with published methods for its events.
class TTestForm : public TTestBox {
  VCL_CLASS_INFO
 public:
  explicit TTestForm(TComponent* owner) : TTestBox(owner) {}
  void FormPing(TObject* sender) { LastPing = sender; }
  void FormResize(TObject*, int) {}
  TObject* LastPing = nullptr;
};

// Registers the test classes for streaming.
void RegisterTestClasses();
