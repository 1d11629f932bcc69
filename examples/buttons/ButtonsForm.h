#pragma once
// The example's main form: three framed buttons come from its stored form
// (ButtonsForm.dfm), a fourth is made in code. Clicking the latching button "Latch"
// counts the clicks on the button "Status".
#include "Forms.h"
#include "uFMBtn.h"

class TButtonsForm : public TForm {
  VCL_CLASS_INFO
 public:
  // Built from the stored form "TBUTTONSFORM", then finished in code.
  explicit TButtonsForm(TComponent* Owner);

  // OnClick of "Latch", bound by name in the stored form.
  void LatchClick(TObject* Sender);

  TFMBtn* Latch() const { return pLatch; }
  TFMBtn* Status() const { return pStatus; }

 private:
  TFMBtn* pLatch = nullptr;
  TFMBtn* pStatus = nullptr;
  int nClicks = 0;
};

extern TButtonsForm* ButtonsForm;
