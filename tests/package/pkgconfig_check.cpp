// Built with nothing but `pkg-config --cflags --libs fmbtn`: a form and a framed button made
// in code, clicked through the button's window; exit code 0 when OnClick ran.
#include <windows.h>

#include <cstdio>

#include "Forms.h"
#include "WinMain.h"
#include "uFMBtn.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  Application->Initialize();
  auto* form = new TForm(nullptr);
  auto* button = new TFMBtn(form);
  button->Parent = form;
  button->FmGapH = 10;
  int clicks = 0;
  button->OnClick = [&clicks](TObject*) { ++clicks; };
  form->Show();
  PostMessageW(button->Handle, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
  PostMessageW(button->Handle, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
  Application->ProcessMessages();
  const int gap = button->FmGapH;
  delete form;
  std::printf("clicks %d, FmGapH %d\n", clicks, gap);
  return clicks == 1 && gap == 10 ? 0 : 1;
}
