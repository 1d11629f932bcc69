#include "Unit1.h"

TForm1* Form1 = nullptr;

TForm1::TForm1(TComponent* Owner) : TForm(Owner, TForm1::StaticClassInfo()) {
  pBtn = new TFMBtn(this);
  pBtn->Parent = this;
}

// The form's OnDestroy. Deleting the button also takes it out of the form's components, so
// the form's own destruction does not free it a second time.
void TForm1::FormDestroy(TObject*) {
  if (pBtn) delete pBtn;
}

const TClassInfo& TForm1::StaticClassInfo() {
  static const TMethodInfo methods[] = {PublishedMethod<&TForm1::FormDestroy>("FormDestroy")};
  static const TClassInfo info{"TForm1", &TForm::StaticClassInfo(), {}, methods, &CreateComponent<TForm1>};
  return info;
}
