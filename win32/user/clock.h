#pragma once
// Milliseconds as GetTickCount counts them. Tests can stop the clock and move it by hand, so
// double clicks and timers are decided by the test, not by how fast the machine is.
#include "user/user_driver.h"
#include "win32/types.h"

namespace w32::user {

DWORD tick_count();
bool clock_is_manual();

}  // namespace w32::user
