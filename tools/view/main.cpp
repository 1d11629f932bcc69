// fmbtn-view FORM: shows a stored form (text or binary) in a real window with live buttons,
// and shows each saved change of the file at once. A form that does not read keeps the last
// good one on screen; what is wrong and where goes to standard error and the window's title.
// Closing the window ends the program.
#include <windows.h>

#include <cstdio>

#include "Forms.h"
#include "form_view.h"
#include "uFMBtn.h"

namespace {
// How often the file is looked at, in milliseconds.
constexpr UINT kPollPeriod = 200;
}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fmbtn-view FORM\n");
    return 2;
  }
  Application->Initialize();
  Ufmbtn::Register();
  TFormView view(argv[1]);
  view.Poll();
  if (!view.Form()) return 1;  // nothing to show: the reason is on standard error

  const UINT_PTR timer = SetTimer(nullptr, 0, kPollPeriod, nullptr);
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    if (msg.message == WM_TIMER && msg.hwnd == nullptr) {
      view.Poll();
      continue;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  KillTimer(nullptr, timer);
  return 0;
}
