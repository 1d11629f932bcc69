// The demonstration program's entry: start the application, create the main form, run the
// message loop. Whatever escapes is shown in the error box; the exit code is always 0.
#include <windows.h>

#include "Forms.h"
#include "Unit1.h"
#include "WinMain.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  try {
    Application->Initialize();
    Application->MainFormOnTaskBar = true;
    Application->CreateForm(&Form1);
    Application->Run();
  } catch (Exception& exception) {
    Application->ShowException(&exception);
  } catch (...) {
    // Nothing of a foreign object is shown: it becomes an exception with an empty message.
    try {
      throw Exception(u"");
    } catch (Exception& exception) {
      Application->ShowException(&exception);
    }
  }
  return 0;
}
