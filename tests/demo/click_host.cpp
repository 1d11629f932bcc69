// A program hosting one framed button whose OnClick writes "click" to standard output, for
// the end-to-end test to click with a real pointer.
#include <cstdio>

#include "Forms.h"
#include "WinMain.h"
#include "uFMBtn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application->Initialize();
  TForm* form = nullptr;
  Application->CreateForm(&form);
  form->Caption = u"ClickHost";
  form->ClientWidth = 200;
  form->ClientHeight = 100;
  auto* button = new TFMBtn(form);
  button->Parent = form;
  button->OnClick = [](TObject*) {
    std::puts("click");
    std::fflush(stdout);
  };
  Application->Run();
  return 0;
}
