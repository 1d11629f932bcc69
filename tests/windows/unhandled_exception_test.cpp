// Raises an exception that nobody handles. Under Wine its run must end at once with the
// exception code's low byte as exit status, 0x42: no debugger starts to report it (which
// ends the run with status 0) or to wait for it (under a processor emulator, for ever).
#include <windows.h>

int main() {
  RaiseException(0xE0464D42, EXCEPTION_NONCONTINUABLE, 0, nullptr);
  return 0;
}
