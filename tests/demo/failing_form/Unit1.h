#pragma once
// Stands in for the demonstration's form when the entry routine is tested: its constructor
// fails with a class library exception (FORM_FAILURE 1) or with an object of another type.
#include "Forms.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* Owner) : TForm(Owner) {
#if FORM_FAILURE == 1
    throw EReadError(u"The form cannot be read");
#else
    throw 42;
#endif
  }
};

inline TForm1* Form1 = nullptr;
