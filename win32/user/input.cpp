/*
 * Turns what the display reports into window messages in two stages. Sink updates the device key
 * state and the pointer position at once and queues a RawInput with a snapshot of the keys. Later
 * route_input picks the window, by capture or hit testing for the pointer and by focus for keys,
 * and builds the MSG. Both stages share one PointerState, which also remembers capture, leave
 * tracking and the last press.
 */
#include "input.h"

#include <cstdlib>

#include "clock.h"
#include "focus.h"
#include "message_queue.h"

namespace w32::user {

namespace {

// The handles here can outlive their windows, so they are checked with find_window before a
// message is sent to them.
struct PointerState {
  POINT position{0, 0};
  HWND capture = nullptr;
  HWND tracked_for_leave = nullptr;  // TrackMouseEvent(TME_LEAVE)
  // The last press that could start a double click.
  HWND press_window = nullptr;
  int press_button = -1;
  DWORD press_time = 0;
  POINT press_position{0, 0};
};

PointerState& pointer() {
  static auto* p = new PointerState;
  return *p;
}

// These three tables share one index, the button number: 0 left, 1 right, 2 middle. Their order
// must stay the same.
constexpr UINT button_down_message[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
constexpr UINT button_up_message[3] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
constexpr int button_vk[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

// Finds the deepest visible window at a point by stepping into the first child that contains it.
// The point is made relative to each child in turn: (50, 40) in a parent is (20, 30) in a child
// placed at (30, 10). A skipped disabled child lets siblings behind it, or the parent, be found.
Window* descend(Window& w, POINT in_parent, bool skip_disabled) {
  for (Window* child : w.children) {
    if (!child->visible() || !Rect(child->rect).contains(in_parent.x, in_parent.y)) continue;
    if (skip_disabled && !child->enabled()) continue;
    return descend(*child, POINT{in_parent.x - child->rect.left, in_parent.y - child->rect.top},
                   skip_disabled);
  }
  return &w;
}

LPARAM client_lparam(const Window& w, POINT screen) {
  POINT origin = client_origin_on_screen(w);
  // Each coordinate is cut to 16 bits with its sign, so a captured pointer 5 pixels left of the
  // window is read back as -5 by GET_X_LPARAM.
  return MAKELPARAM(static_cast<short>(screen.x - origin.x), static_cast<short>(screen.y - origin.y));
}

// Where pointer input goes: the capturing window, else the window under the pointer if it
// takes input at all.
Window* pointer_target(POINT screen) {
  // Capture wins wherever the pointer is, and without the enabled test. Otherwise a disabled
  // window under the pointer swallows the input; it does not fall through to what lies behind.
  if (Window* c = find_window(pointer().capture)) return c;
  Window* w = window_at(screen, false);
  return w && enabled_for_input(*w) ? w : nullptr;
}

bool is_double_click(const Window& w, int button, POINT screen, DWORD now) {
  const PointerState& p = pointer();
  if (!(w.window_class->style & CS_DBLCLKS)) return false;
  if (p.press_window != w.handle || p.press_button != button) return false;
  // Unsigned subtraction stays right when the tick count wraps: a press at 0xFFFFFFF0 and one at
  // 0x10 are 32 ms apart. Exactly 500 ms still counts.
  if (now - p.press_time > double_click_ms) return false;
  // Half the width each way: with a width of 4, a second press 2 pixels off still counts and 3
  // pixels does not.
  return std::abs(screen.x - p.press_position.x) <= double_click_width / 2 &&
         std::abs(screen.y - p.press_position.y) <= double_click_height / 2;
}

void leave_tracked_window(const Window* now_under) {
  PointerState& p = pointer();
  // Tracking also ends when the pointer enters a child of the tracked window, or no window at all.
  // It is cleared before posting, so one request yields one WM_MOUSELEAVE.
  if (!p.tracked_for_leave || (now_under && now_under->handle == p.tracked_for_leave)) return;
  const HWND left = p.tracked_for_leave;
  p.tracked_for_leave = nullptr;
  if (find_window(left)) PostMessageW(left, WM_MOUSELEAVE, 0, 0);
}

// Clicking into a window that is not active activates its top-level window first, unless
// the window answers WM_MOUSEACTIVATE otherwise. False when the click is to be eaten.
bool mouse_activate(HWND target, UINT message) {
  Window* w = find_window(target);
  if (!w) return false;
  const HWND top = top_level_of(*w).handle;
  if (active_window() == top) return true;
  LRESULT answer = SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(top),
                                MAKELPARAM(HTCLIENT, message));
  if (answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT) activate(top, WA_CLICKACTIVE);
  // MA_NOACTIVATE lets the click through without activating. The target is looked up once more,
  // since activation may have destroyed it.
  return answer != MA_ACTIVATEANDEAT && answer != MA_NOACTIVATEANDEAT && find_window(target);
}

MSG pointer_message(const Window& w, UINT message, const RawInput& input) {
  return MSG{w.handle, message, input.keys.mouse_key_flags(), client_lparam(w, input.screen),
             input.time, input.screen};
}

std::optional<MSG> route_move(const RawInput& input) {
  Window* target = pointer_target(input.screen);
  // Done before the early return, so that moving off all windows is reported as a leave too.
  leave_tracked_window(target);
  if (!target) return std::nullopt;
  return pointer_message(*target, WM_MOUSEMOVE, input);
}

std::optional<MSG> route_button(const RawInput& input) {
  PointerState& p = pointer();
  const int button = input.button;
  Window* target = pointer_target(input.screen);
  if (!target) {
    // A press that hits no window breaks the chain: the next press elsewhere cannot complete a
    // double click.
    if (input.down) p.press_window = nullptr;
    return std::nullopt;
  }
  if (!input.down) return pointer_message(*target, button_up_message[button], input);
  const HWND hwnd = target->handle;
  // While a window holds the capture, a press neither asks about activation nor changes it.
  if (!find_window(p.capture) && !mouse_activate(hwnd, button_down_message[button]))
    return std::nullopt;
  target = find_window(hwnd);
  if (!target) return std::nullopt;
  UINT message = button_down_message[button];
  if (is_double_click(*target, button, input.screen, input.time)) {
    // The double-click message is two above the press: WM_LBUTTONDOWN is 0x0201 and
    // WM_LBUTTONDBLCLK 0x0203.
    message = button_down_message[button] + 2;  // WM_xBUTTONDBLCLK
    // The press is forgotten, so a third quick click is an ordinary press and not a second double
    // click.
    p.press_window = nullptr;
  } else {
    p.press_window = hwnd;
    p.press_button = button;
    p.press_time = input.time;
    p.press_position = input.screen;
  }
  return pointer_message(*target, message, input);
}

std::optional<MSG> route_key(const RawInput& input) {
  Window* target = find_window(focus_window());
  // Keys go to the focus window alone; when there is none, or it takes no input, they are dropped.
  if (!target || !enabled_for_input(*target)) return std::nullopt;
  // Repeat count 1; bit 30: the key was down before; bit 31: the key is being released.
  LPARAM lparam = 1 | (input.key_was_down ? (1L << 30) : 0) | (input.down ? 0 : (1UL << 31));
  return MSG{target->handle, input.down ? UINT{WM_KEYDOWN} : UINT{WM_KEYUP}, input.vk, lparam,
             input.time, input.screen};
}

// Receives the display's events. Pointer and key events are queued, while closing, exposure and
// placement act on the window directly.
class Sink final : public display::InputSink {
 public:
  void pointer_moved(POINT screen) override {
    pointer().position = screen;
    post(RawInput::Kind::pointer_move, screen);
  }

  void pointer_button(POINT screen, int button, bool down) override {
    if (button < 0 || button > 2) return;
    pointer().position = screen;
    // The state changes before make copies it, so a left press carries MK_LBUTTON and its release
    // does not.
    device_keys().down[button_vk[button]] = down;
    RawInput input = make(RawInput::Kind::pointer_button, screen);
    input.button = button;
    input.down = down;
    post_input(input);
  }

  void key(UINT vk, bool down) override {
    if (vk == 0 || vk > 0xFF) return;
    KeyState& keys = device_keys();
    const bool was_down = keys.down[vk];
    keys.down[vk] = down;
    // Only a fresh press flips the toggle; auto-repeat of a held key leaves it alone.
    if (down && !was_down) keys.toggled.flip(vk);
    RawInput input = make(RawInput::Kind::key, pointer().position);
    input.vk = vk;
    input.down = down;
    input.key_was_down = was_down;
    post_input(input);
  }

  void close_requested(HWND hwnd) override { SendMessageW(hwnd, WM_CLOSE, 0, 0); }

  void exposed(HWND hwnd, const RECT& area) override {
    Window* w = find_window(hwnd);
    if (w && w->pixels) w->pixels->mark_dirty(area);
  }

  void placed(HWND hwnd, const RECT& screen_rect) override;

 private:
  static RawInput make(RawInput::Kind kind, POINT screen) {
    RawInput input;
    input.kind = kind;
    input.screen = screen;
    input.time = tick_count();
    input.keys = device_keys();
    return input;
  }
  static void post(RawInput::Kind kind, POINT screen) { post_input(make(kind, screen)); }
};

void Sink::placed(HWND hwnd, const RECT& screen_rect) {
  Window* w = find_window(hwnd);
  if (!w || w->parent) return;
  // A report of the place the window already has changes nothing and stops here.
  if (screen_rect.left == w->rect.left && screen_rect.top == w->rect.top &&
      screen_rect.right == w->rect.right && screen_rect.bottom == w->rect.bottom)
    return;
  SetWindowPos(hwnd, nullptr, screen_rect.left, screen_rect.top,
               screen_rect.right - screen_rect.left, screen_rect.bottom - screen_rect.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace

std::optional<MSG> route_input(const RawInput& input) {
  switch (input.kind) {
    case RawInput::Kind::pointer_move: return route_move(input);
    case RawInput::Kind::pointer_button: return route_button(input);
    case RawInput::Kind::key: return route_key(input);
  }
  return std::nullopt;
}

WPARAM KeyState::mouse_key_flags() const {
  WPARAM flags = 0;
  if (down[VK_LBUTTON]) flags |= MK_LBUTTON;
  if (down[VK_RBUTTON]) flags |= MK_RBUTTON;
  if (down[VK_MBUTTON]) flags |= MK_MBUTTON;
  if (down[VK_SHIFT]) flags |= MK_SHIFT;
  if (down[VK_CONTROL]) flags |= MK_CONTROL;
  return flags;
}

// Created on first use and never deleted, so the reference stays valid until the process ends.
KeyState& device_keys() {
  static auto* k = new KeyState;
  return *k;
}

KeyState& message_keys() {
  static auto* k = new KeyState;
  return *k;
}

POINT last_pointer_position() { return pointer().position; }

display::InputSink& input_sink() {
  static auto* s = new Sink;
  return *s;
}

Window* window_at(POINT screen, bool skip_disabled) {
  for (Window* top : top_levels()) {
    if (!top->visible() || !Rect(top->rect).contains(screen.x, screen.y)) continue;
    // A skipped disabled window does not block the search; the next one below it at this point is
    // tried.
    if (skip_disabled && !top->enabled()) continue;
    return descend(*top, POINT{screen.x - top->rect.left, screen.y - top->rect.top}, skip_disabled);
  }
  return nullptr;
}

// Must run while the windows still exist, because both find_window and the tree are needed to tell
// what lies inside.
void forget_input_of(Window& w) {
  PointerState& p = pointer();
  auto inside = [&w](HWND h) {
    Window* x = find_window(h);
    return x && is_descendant(w, *x);
  };
  if (inside(p.press_window)) p.press_window = nullptr;
  if (inside(p.tracked_for_leave)) p.tracked_for_leave = nullptr;
  if (inside(p.capture)) {
    const HWND old = p.capture;
    // Cleared before the message, so a handler that calls GetCapture no longer sees the old
    // window.
    p.capture = nullptr;
    SendMessageW(old, WM_CAPTURECHANGED, 0, 0);
  }
}

}  // namespace w32::user

using namespace w32::user;

HWND SetCapture(HWND hwnd) {
  PointerState& p = pointer();
  const HWND previous = find_window(p.capture) ? p.capture : nullptr;
  if (hwnd != nullptr && !find_window(hwnd)) return nullptr;
  if (hwnd == previous) return previous;
  p.capture = hwnd;
  // The old holder learns who took the capture; the parameter is null when ReleaseCapture came
  // through here.
  if (previous) SendMessageW(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(hwnd));
  return previous;
}

BOOL ReleaseCapture(void) {
  SetCapture(nullptr);
  return TRUE;
}

HWND GetCapture(void) {
  PointerState& p = pointer();
  if (!find_window(p.capture)) p.capture = nullptr;
  return p.capture;
}

BOOL GetCursorPos(LPPOINT point) {
  if (!point) return FALSE;
  // The display's own answer is preferred; without one, the position of the last reported pointer
  // event is used.
  std::optional<POINT> actual = w32::display::current().pointer_position();
  *point = actual ? *actual : pointer().position;
  return TRUE;
}

// High bit: the key is down; low bit: it is toggled (Caps Lock on, or pressed an odd number of times).
static SHORT key_state_of(const KeyState& keys, int vk) {
  if (vk <= 0 || vk > 0xFF) return 0;
  SHORT state = keys.toggled[vk] ? 1 : 0;
  if (keys.down[vk]) state = static_cast<SHORT>(state | 0x8000);
  return state;
}

// GetKeyState follows the messages being handled, and GetAsyncKeyState the devices, which may be
// ahead by whatever is still queued.
SHORT GetKeyState(int vk) { return key_state_of(message_keys(), vk); }
SHORT GetAsyncKeyState(int vk) { return key_state_of(device_keys(), vk); }

UINT GetDoubleClickTime(void) { return double_click_ms; }

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track) {
  if (!track || track->cbSize != sizeof(TRACKMOUSEEVENT)) return FALSE;
  PointerState& p = pointer();
  if (track->dwFlags & TME_CANCEL) {
    // A cancel for some other window leaves the current tracking in place, yet still reports
    // success.
    if ((track->dwFlags & TME_LEAVE) && p.tracked_for_leave == track->hwndTrack)
      p.tracked_for_leave = nullptr;
    return TRUE;
  }
  Window* w = find_window(track->hwndTrack);
  if (!w) return FALSE;
  if (track->dwFlags & TME_LEAVE) {
    // Tracking a window the pointer is not over reports the leave at once.
    if (window_at(p.position, false) != w)
      PostMessageW(track->hwndTrack, WM_MOUSELEAVE, 0, 0);
    else
      p.tracked_for_leave = track->hwndTrack;
  }
  return TRUE;
}
