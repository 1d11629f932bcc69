/*
 * Turns posted messages, raw input, a quit request, painting and timers into one stream of MSGs.
 * GetMessageW, PeekMessageW and WaitMessage differ only in the flags they give next_message, which
 * tries those sources in that order on each pass and then waits or gives up. DispatchMessageW
 * hands the result to a window procedure through SendMessageW, which never touches the queue. All
 * of them share the single Queue behind queue().
 */
#include "message_queue.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <thread>

#include "clock.h"
#include "input.h"
#include "paint.h"
#include "timers.h"
#include "window.h"

namespace w32::user {

namespace {

struct Queued {
  MSG msg;
  std::optional<RawInput> input;  // input not yet routed; msg is meaningless until it is
  bool from_input = false;        // routed input: GetKeyState answers with input->keys
  // Identifies the entry while its index may shift, as handlers run by routing can post or drop
  // messages.
  uint64_t serial = 0;
};

struct Queue {
  std::deque<Queued> posted;
  bool quit_pending = false;
  int quit_code = 0;
  DWORD last_message_time = 0;
  uint64_t next_serial = 0;
};

Queue& queue() {
  static Queue* q = new Queue;
  return *q;
}

constexpr DWORD our_thread_id = 1;
// As a filter, this handle lets through only messages with a null window, such as those from
// PostThreadMessageW.
const HWND thread_messages_only = reinterpret_cast<HWND>(-1);

MSG make_msg(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  MSG m{hwnd, message, wparam, lparam, tick_count(), last_pointer_position()};
  return m;
}

// A message for `hwnd` passes a window filter when it is for that window or one inside it.
bool passes_window_filter(HWND hwnd, HWND filter) {
  if (filter == nullptr) return true;
  if (filter == thread_messages_only) return hwnd == nullptr;
  Window* f = find_window(filter);
  Window* w = find_window(hwnd);
  return f && w && is_descendant(*f, *w);
}

bool in_range(UINT message, UINT lowest, UINT highest) {
  // Zero for both bounds means no filter, not a range holding only message 0.
  if (lowest == 0 && highest == 0) return true;
  return message >= lowest && message <= highest;
}

// Routes the input at `index` if it has not been routed; false when no window takes it and
// it is gone from the queue. Routing may send messages, so the queue is addressed by index.
bool route_at(size_t index) {
  auto& posted = queue().posted;
  if (posted[index].from_input || !posted[index].input) return true;
  // Copied before routing, since afterwards `index` may name a different entry or none.
  const uint64_t serial = posted[index].serial;
  std::optional<MSG> msg = route_input(*posted[index].input);
  auto it = std::find_if(posted.begin(), posted.end(),
                         [serial](const Queued& q) { return q.serial == serial; });
  if (it == posted.end()) return false;
  if (!msg) {
    posted.erase(it);
    return false;
  }
  it->msg = *msg;
  it->from_input = true;
  return true;
}

bool take_posted(MSG& out, HWND filter, UINT lowest, UINT highest, bool remove) {
  auto& posted = queue().posted;
  // `i` moves on only past an entry the filters reject; after a failed routing the next entry has
  // slid into the same slot.
  for (size_t i = 0; i < posted.size();) {
    if (!route_at(i)) continue;  // the entry is gone; look at whatever is at `i` now
    const Queued& q = posted[i];
    if (!in_range(q.msg.message, lowest, highest) || !passes_window_filter(q.msg.hwnd, filter)) {
      ++i;
      continue;
    }
    out = q.msg;
    if (remove) {
      // The key state follows messages as they are removed, so TranslateMessage sees the keys as
      // they were at that input; a mere peek leaves it alone.
      if (q.from_input) message_keys() = q.input->keys;
      posted.erase(posted.begin() + static_cast<ptrdiff_t>(i));
    }
    return true;
  }
  return false;
}

bool post(const MSG& msg) {
  Queue& q = queue();
  q.posted.push_back(Queued{msg, std::nullopt, false, q.next_serial++});
  return true;
}

void report_dead_end_once() {
  static bool reported = false;
  if (reported) return;
  reported = true;
  std::fputs("GetMessageW: no display, no timers and an empty queue: nothing can ever arrive; "
             "returning WM_QUIT\n", stderr);
}

// Blocks until input may have arrived or the next timer is due. False when neither can happen.
bool wait_for_more() {
  std::optional<DWORD> timer = ms_until_next_timer();
  // The cap keeps the cast from going negative: a wait of 0xFFFFFFFF ms would otherwise become -1,
  // the value used here for having no timer.
  int timeout = timer ? static_cast<int>(std::min<DWORD>(*timer, 0x7FFFFFFF)) : -1;
  if (display::current().take_input(input_sink(), timeout)) return true;
  if (!timer) return false;
  // A manual clock is moved forward instead of slept through: with a timer due in 40 ms it jumps
  // 40, and the next pass finds that timer due.
  if (clock_is_manual())
    advance_manual_clock(*timer);
  else
    std::this_thread::sleep_for(std::chrono::milliseconds(*timer));
  return true;
}

}  // namespace

void post_input(const RawInput& input) {
  auto& posted = queue().posted;
  // Pointer moves are merged as Win32 merges them: only the latest position matters.
  const bool is_move = input.kind == RawInput::Kind::pointer_move;
  // Only the last entry can absorb a move, so order against other events is kept: move, move,
  // button, move leaves three entries. A move already routed has become a message and is not
  // overwritten.
  if (is_move && !posted.empty() && posted.back().input && !posted.back().from_input &&
      posted.back().input->kind == RawInput::Kind::pointer_move) {
    posted.back().input = input;
    return;
  }
  posted.push_back(Queued{MSG{}, input, false, queue().next_serial++});
}

void drop_messages_for(HWND hwnd) {
  // Unrouted input still has a null window in its blank msg, so it survives when a real window is
  // dropped and is routed later.
  std::erase_if(queue().posted, [hwnd](const Queued& q) { return q.msg.hwnd == hwnd; });
}

bool next_message(MSG& out, HWND filter, UINT lowest, UINT highest, bool remove, bool wait) {
  Queue& q = queue();
  for (;;) {
    display::current().take_input(input_sink(), 0);
    bool found = take_posted(out, filter, lowest, highest, remove);
    // Quit waits until no posted entry passes the filters, and it ignores the filters itself, so a
    // loop reading a narrow range still ends.
    if (!found && q.quit_pending) {
      out = make_msg(nullptr, WM_QUIT, static_cast<WPARAM>(q.quit_code), 0);
      if (remove) q.quit_pending = false;
      found = true;
    }
    if (!found && in_range(WM_PAINT, lowest, highest)) {
      // Nothing is taken off here even with `remove`: the same window is reported again until its
      // update area is emptied, as BeginPaint and ValidateRect do.
      if (HWND h = window_needing_paint(filter)) {
        out = make_msg(h, WM_PAINT, 0, 0);
        found = true;
      }
    }
    if (!found && in_range(WM_TIMER, lowest, highest)) {
      if (auto m = due_timer(passes_window_filter, filter, remove)) {
        out = *m;
        found = true;
      }
    }
    if (found) {
      if (remove) q.last_message_time = out.time;
      return true;
    }
    // Reached only when there is nothing to deliver, so a burst of messages is handled before this
    // runs, and it runs before any blocking.
    show_drawn_pixels();
    if (!wait) return false;
    if (!wait_for_more()) {
      report_dead_end_once();
      // Ends the caller's loop with exit code 0 instead of blocking forever.
      out = make_msg(nullptr, WM_QUIT, 0, 0);
      return true;
    }
  }
}

}  // namespace w32::user

using namespace w32::user;

LRESULT CallWindowProcW(WNDPROC proc, HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  return proc ? proc(hwnd, msg, wparam, lparam) : 0;
}

LRESULT SendMessageW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  Window* w = find_window(hwnd);
  if (!w) return 0;
  return CallWindowProcW(w->proc, hwnd, msg, wparam, lparam);
}

BOOL PostMessageW(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  // A null window is accepted and makes a thread message; an unknown one is refused.
  if (hwnd != nullptr && !find_window(hwnd)) return FALSE;
  return post(make_msg(hwnd, msg, wparam, lparam));
}

BOOL PostThreadMessageW(DWORD thread_id, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (thread_id != our_thread_id) return FALSE;
  return post(make_msg(nullptr, msg, wparam, lparam));
}

DWORD GetCurrentThreadId(void) { return our_thread_id; }

void PostQuitMessage(int exit_code) {
  // Kept as a flag, not an entry, so messages posted afterwards still come first; a second call
  // just replaces the code.
  queue().quit_pending = true;
  queue().quit_code = exit_code;
}

BOOL GetMessageW(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max) {
  if (!msg) return -1;
  if (hwnd != nullptr && hwnd != thread_messages_only && !find_window(hwnd)) return -1;
  next_message(*msg, hwnd, filter_min, filter_max, true, true);
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

BOOL PeekMessageW(LPMSG msg, HWND hwnd, UINT filter_min, UINT filter_max, UINT remove) {
  if (!msg) return FALSE;
  if (hwnd != nullptr && hwnd != thread_messages_only && !find_window(hwnd)) return FALSE;
  return next_message(*msg, hwnd, filter_min, filter_max, (remove & PM_REMOVE) != 0, false);
}

BOOL WaitMessage(void) {
  MSG m;
  // Leaves the message queued for the next GetMessageW or PeekMessageW; `m` is discarded.
  next_message(m, nullptr, 0, 0, false, true);
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam != 0) {
    auto proc = reinterpret_cast<TIMERPROC>(msg->lParam);
    // The timer may have been killed after its message was taken, so the procedure is checked
    // against live timers first. The window procedure is not called either way.
    if (is_timer_proc(proc)) proc(msg->hwnd, WM_TIMER, msg->wParam, tick_count());
    return 0;
  }
  return SendMessageW(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

DWORD GetMessageTime(void) { return queue().last_message_time; }
