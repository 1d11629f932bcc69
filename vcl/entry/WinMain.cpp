// `main` for hosts other than Windows: hands over to the program's WinMain with the
// arguments Windows would give it.
#include <string>

#include "WinMain.h"

int main(int argc, char** argv) {
  std::string command_line;
  for (int i = 1; i < argc; ++i) {
    if (i > 1) command_line += ' ';
    command_line += argv[i];
  }
  return WinMain(GetModuleHandleW(nullptr), nullptr, command_line.data(), SW_SHOWDEFAULT);
}
