// Checks that a click on "Latch" reaches its OnClick handler: the form is built as the
// example builds it, a left press and release go to the button's window as the system would
// deliver them, and the handler's change to "Status" is read back. Exit code 0 on success.
#include <windows.h>

#include <cstdio>

#include "ButtonsForm.h"
#include "Forms.h"

namespace {

void HandleWaitingMessages() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

void Click(TFMBtn* button) {
  const LPARAM inside = MAKELPARAM(10, 10);
  PostMessageW(button->Handle, WM_LBUTTONDOWN, MK_LBUTTON, inside);
  PostMessageW(button->Handle, WM_LBUTTONUP, 0, inside);
  HandleWaitingMessages();
}

}  // namespace

int main() {
  try {
    Application->Initialize();
    Application->CreateForm(&ButtonsForm);
    ButtonsForm->Show();
    HandleWaitingMessages();

    Click(ButtonsForm->Latch());
    Click(ButtonsForm->Latch());
    const std::string status = ButtonsForm->Status()->Caption.Get().ToUtf8();
    std::printf("Status after two clicks on Latch: %s\n", status.c_str());
    if (status != "Clicks: 2") {
      std::printf("FAILED: the clicks did not reach LatchClick\n");
      return 1;
    }
    std::printf("passed: clicks reached LatchClick\n");
    return 0;
  } catch (Exception& e) {
    std::printf("FAILED: %s\n", e.Message.ToUtf8().c_str());
    return 1;
  }
}
