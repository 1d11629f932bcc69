// The example's entry: start the application, create the main form, run until it closes.
#include <windows.h>

#include "ButtonsForm.h"
#include "Forms.h"
#include "WinMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->Initialize();
    Application->CreateForm(&ButtonsForm);
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  }
  return 0;
}
