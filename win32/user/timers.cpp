/*
 * Keeps SetTimer's timers in one list, each with the tick count at which it is next due. Nothing
 * fires by itself: the message queue asks due_timer for a message when it has nothing better, and
 * uses ms_until_next_timer to decide how long to wait.
 */
#include "timers.h"

#include <algorithm>
#include <vector>

#include "clock.h"
#include "input.h"
#include "window.h"

namespace w32::user {

namespace {

struct Timer {
  HWND hwnd;
  UINT_PTR id;
  UINT period;
  TIMERPROC proc;
  DWORD due;
};

std::vector<Timer>& timers() {
  static auto* t = new std::vector<Timer>;
  return *t;
}

// Tick counts wrap after 49 days; compare them as differences.
bool is_due(DWORD due, DWORD now) { return static_cast<int32_t>(now - due) >= 0; }

constexpr UINT minimum_period = 10;  // USER_TIMER_MINIMUM
// Keeps due times within the signed range is_due relies on: a period of 0x80000001 would look due
// at once.
constexpr UINT maximum_period = 0x7FFFFFFF;

}  // namespace

std::optional<MSG> due_timer(bool (*accepts)(HWND, HWND), HWND filter, bool take) {
  const DWORD now = tick_count();
  for (Timer& t : timers()) {
    if (!is_due(t.due, now) || !accepts(t.hwnd, filter)) continue;
    MSG m{t.hwnd, WM_TIMER, t.id, reinterpret_cast<LPARAM>(t.proc), now, last_pointer_position()};
    // Counted from now, not from the missed due time: due at 100 with period 50 and taken at 230,
    // it is next due at 280.
    if (take) t.due = now + t.period;
    return m;
  }
  return std::nullopt;
}

std::optional<DWORD> ms_until_next_timer() {
  const DWORD now = tick_count();
  std::optional<DWORD> best;
  for (const Timer& t : timers()) {
    DWORD wait = is_due(t.due, now) ? 0 : t.due - now;
    if (!best || wait < *best) best = wait;
  }
  return best;
}

void drop_timers_for(HWND hwnd) {
  std::erase_if(timers(), [hwnd](const Timer& t) { return t.hwnd == hwnd; });
}

bool is_timer_proc(TIMERPROC proc) {
  return std::any_of(timers().begin(), timers().end(),
                     [proc](const Timer& t) { return t.proc == proc; });
}

}  // namespace w32::user

using namespace w32::user;

UINT_PTR SetTimer(HWND hwnd, UINT_PTR id, UINT elapse_ms, TIMERPROC proc) {
  if (hwnd != nullptr && !find_window(hwnd)) return 0;
  const UINT period = std::clamp(elapse_ms, minimum_period, maximum_period);
  auto& list = timers();
  if (hwnd == nullptr) {
    // Timers without a window get an id of their own, whatever the caller asked for.
    static UINT_PTR next_id = 0x7000;
    // The fresh id matches no listed timer, so the loop below always falls through to adding one.
    id = ++next_id;
  }
  const DWORD due = tick_count() + period;
  for (Timer& t : list) {
    if (t.hwnd == hwnd && t.id == id) {
      // Setting an existing timer again replaces its procedure and restarts its period.
      t = Timer{hwnd, id, period, proc, due};
      return hwnd ? 1 : id;
    }
  }
  list.push_back(Timer{hwnd, id, period, proc, due});
  return hwnd ? 1 : id;
}

BOOL KillTimer(HWND hwnd, UINT_PTR id) {
  auto& list = timers();
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Timer& t) { return t.hwnd == hwnd && t.id == id; });
  if (it == list.end()) return FALSE;
  list.erase(it);
  return TRUE;
}
