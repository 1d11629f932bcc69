#include "clock.h"

#include <chrono>
#include <cstdint>
#include <ctime>

namespace w32::user {

namespace {
bool manual = false;
DWORD manual_now = 0;
}  // namespace

// Every message is stamped with the tick count, so it is read once a message. The tick count
// needs no finer steps than GetTickCount's own (10 to 16 ms): Linux's coarse monotonic clock
// is a plain read of what the kernel last stored, where the precise one costs tens of
// nanoseconds under a hypervisor. Both count from the same start, so where the coarse one
// is missing the precise one stands in.
DWORD tick_count() {
  if (manual) return manual_now;
#ifdef __linux__
  if (timespec now; clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
    return static_cast<DWORD>(static_cast<uint64_t>(now.tv_sec) * 1000 + static_cast<uint64_t>(now.tv_nsec) / 1000000);
#endif
  auto since_boot = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(since_boot).count());
}

bool clock_is_manual() { return manual; }

void set_manual_clock(DWORD now) {
  manual = true;
  manual_now = now;
}

void advance_manual_clock(DWORD ms) { manual_now += ms; }

}  // namespace w32::user

DWORD GetTickCount(void) { return w32::user::tick_count(); }
