#pragma once
// SetTimer's timers. WM_TIMER is made up by the queue when a timer is due and nothing else
// is waiting, as Win32 does; a late timer fires once, not once per period missed.
#include <optional>

#include "windows.h"

namespace w32::user {

// A due timer's WM_TIMER for a window accepted by `accepts`; `take` restarts its period.
std::optional<MSG> due_timer(bool (*accepts)(HWND hwnd, HWND filter), HWND filter, bool take);
// Milliseconds until the next timer is due, if there is a timer.
std::optional<DWORD> ms_until_next_timer();
void drop_timers_for(HWND hwnd);
// Whether `proc` belongs to a live timer: DispatchMessageW calls nothing else from WM_TIMER.
bool is_timer_proc(TIMERPROC proc);

}  // namespace w32::user
