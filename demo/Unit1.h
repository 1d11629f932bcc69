#pragma once
// The demonstration's main form: one framed button with all its defaults.
#include "Forms.h"
#include "uFMBtn.h"

class TForm1 : public TForm {
  VCL_CLASS_INFO
 public:
  // Built from the stored description "TFORM1", then given its button.
  explicit TForm1(TComponent* Owner);

  void FormDestroy(TObject* Sender);

 private:
  TFMBtn* pBtn = nullptr;
};

extern TForm1* Form1;
