#include "clock.h"

#include <chrono>

namespace w32::user {

namespace {
bool manual = false;
DWORD manual_now = 0;
}  // namespace

DWORD tick_count() {
  if (manual) return manual_now;
  auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(
      std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

bool clock_is_manual() { return manual; }

void set_manual_clock(DWORD now) {
  manual = true;
  manual_now = now;
}

void advance_manual_clock(DWORD ms) { manual_now += ms; }

}  // namespace w32::user

DWORD GetTickCount(void) { return w32::user::tick_count(); }
