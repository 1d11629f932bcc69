#include "ButtonsForm.h"

#include <string>

TButtonsForm* ButtonsForm = nullptr;

namespace {
constexpr TColor kPaleGreen = TColor(0x00C0F0C0);
constexpr TColor kDarkGreen = TColor(0x0060A060);
constexpr TColor kPaleYellow = TColor(0x00C0FFFF);

// The stored form names its buttons' class; reading it creates them by that name.
[[maybe_unused]] const bool kButtonClassRegistered = (RegisterClass(TFMBtn::StaticClassInfo()), true);
}  // namespace

TButtonsForm::TButtonsForm(TComponent* Owner) : TForm(Owner, TButtonsForm::StaticClassInfo()) {
  pLatch = static_cast<TFMBtn*>(FindComponent(u"Latch"));

  // Writing a background colour is a press (down colour) or a release (up colour), and a
  // latching button toggles on a press and ignores a release. So the colours are set while
  // the button is still momentary, and it latches from then on.
  pLatch->FmBKDwnColor = kDarkGreen;
  pLatch->FmBKUpColor = kPaleGreen;
  pLatch->FmLatch = true;

  // The picture button's picture comes from the stored form; which of its colours lets the
  // face show through is set here.
  auto* picture = static_cast<TFMBtn*>(FindComponent(u"Picture"));
  picture->FmBkTransparentColor = clFuchsia;

  // The fourth button exists only in code.
  pStatus = new TFMBtn(this);
  pStatus->Parent = this;
  pStatus->SetBounds(230, 10, 90, 50);
  pStatus->Caption = u"No clicks";
  pStatus->FmTextColor = clNavy;
  pStatus->FmWidthOuter = 2;
  pStatus->FmGapH = 8;
}

// Counts the clicks rather than following the latch: a double click toggles a latching
// button twice but raises OnClick once.
void TButtonsForm::LatchClick(TObject*) {
  ++nClicks;
  pStatus->Caption = UnicodeString("Clicks: " + std::to_string(nClicks));
  pStatus->FmBKUpColor = nClicks % 2 ? kPaleYellow : clBtnFace;
}

const TClassInfo& TButtonsForm::StaticClassInfo() {
  static const TMethodInfo methods[] = {PublishedMethod<&TButtonsForm::LatchClick>("LatchClick")};
  static const TClassInfo info{"TButtonsForm", &TForm::StaticClassInfo(), {}, methods,
                               &CreateComponent<TButtonsForm>};
  return info;
}
