// Pointer input: where presses, releases and moves go, with which flags and coordinates.
#include "message_log.h"

namespace user_test {
namespace {

using Trace = std::vector<std::string>;
using w32::testing::Button;

class Pointer : public MessageLog {
 protected:
  void SetUp() override {
    MessageLog::SetUp();
    top = make_top("top", 100, 100, 200, 150);
    // The client area starts at the window's corner, so the button covers screen x 120 to 179 and
    // y 130 to 169. The coordinates in the tests below follow from this.
    button = make_child("button", top, 20, 30, 60, 40);
    ShowWindow(top, SW_SHOW);
    ASSERT_TRUE(w32::testing::run_until_idle());
    clear();
  }

  // Pointer messages only: the paint and focus traffic around them is tested elsewhere.
  Trace pointer_trace() const {
    Trace out;
    // The search is case-sensitive, so the label "button" does not match "BUTTON".
    // WM_MOUSEACTIVATE and WM_MOUSELEAVE are left out as well.
    for (const std::string& t : trace())
      if (t.find("BUTTON") != std::string::npos || t.find("MOUSEMOVE") != std::string::npos ||
          t.find("CAPTURE") != std::string::npos)
        out.push_back(t);
    return out;
  }

  // Both events happen at the same clock time and wait in the queue; a test sees their messages
  // after run_until_idle.
  void click(POINT p, Button b = Button::left) {
    w32::testing::press(p, b);
    w32::testing::release(p, b);
  }

  HWND top = nullptr;
  HWND button = nullptr;
  const POINT on_button{125, 135};  // client (5, 5) of the button
};

TEST_F(Pointer, ClickGoesToTheDeepestWindowInClientCoordinates) {
  click(on_button);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"button:WM_LBUTTONDOWN", "button:WM_LBUTTONUP"}));
  auto down = of(button, WM_LBUTTONDOWN);
  ASSERT_EQ(down.size(), 1u);
  // The flags give the buttons down after the event: a press includes its own button, while the
  // release below no longer does and reports 0.
  EXPECT_EQ(down[0].wparam, static_cast<WPARAM>(MK_LBUTTON));
  // Screen (125, 135) less the button's origin (120, 130).
  EXPECT_EQ(down[0].lparam, MAKELPARAM(5, 5));
  EXPECT_EQ(of(button, WM_LBUTTONUP)[0].wparam, 0u);

  clear();
  click(POINT{105, 105});  // on the top-level window, outside the child
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"top:WM_LBUTTONDOWN", "top:WM_LBUTTONUP"}));
}

TEST_F(Pointer, KeyStateFlagsTravelWithTheMessage) {
  w32::testing::key(VK_SHIFT, true);
  w32::testing::press(on_button, Button::right);
  w32::testing::press(on_button, Button::left);
  w32::testing::key(VK_SHIFT, false);
  w32::testing::release(on_button, Button::left);
  w32::testing::release(on_button, Button::right);
  SHORT shift_during_press = 0;
  // Setting the hook after the input is early enough, since the queued messages are handled only
  // in run_until_idle.
  hook = [&](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_LBUTTONDOWN) shift_during_press = GetKeyState(VK_SHIFT);
    return false;
  };
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(of(button, WM_RBUTTONDOWN)[0].wparam, static_cast<WPARAM>(MK_RBUTTON | MK_SHIFT));
  EXPECT_EQ(of(button, WM_LBUTTONDOWN)[0].wparam,
            static_cast<WPARAM>(MK_LBUTTON | MK_RBUTTON | MK_SHIFT));
  // By now Shift and the left button are up, and only the right button is still held.
  EXPECT_EQ(of(button, WM_LBUTTONUP)[0].wparam, static_cast<WPARAM>(MK_RBUTTON));
  EXPECT_EQ(of(button, WM_RBUTTONUP)[0].wparam, 0u);
  // GetKeyState answers for the message being handled, not for the keyboard now.
  EXPECT_NE(shift_during_press & 0x8000, 0);
  EXPECT_EQ(GetAsyncKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST_F(Pointer, RightAndMiddleButtons) {
  click(on_button, Button::right);
  click(on_button, Button::middle);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"button:WM_RBUTTONDOWN", "button:WM_RBUTTONUP",
                                    "button:WM_MBUTTONDOWN", "button:WM_MBUTTONUP"}));
  EXPECT_EQ(of(button, WM_MBUTTONDOWN)[0].wparam, static_cast<WPARAM>(MK_MBUTTON));
}

// One row of the double-click table: how long after a first click, and how far from it, the second
// press comes, and the message that press should produce.
struct SecondClick {
  const char* name;
  DWORD delay_ms;
  POINT offset;
  Button button;
  const char* expected;
};

TEST_F(Pointer, SecondPressBecomesADoubleClickOnlyWhenCloseInTimeAndPlace) {
  // The limits a program reads are the ones input decides by: Windows' defaults.
  const DWORD limit = GetDoubleClickTime();
  // The box is centred on the first press, so half its size is the distance allowed each way: an
  // offset of 2 still counts, 3 does not.
  const int half_width = GetSystemMetrics(SM_CXDOUBLECLK) / 2;
  const int half_height = GetSystemMetrics(SM_CYDOUBLECLK) / 2;
  EXPECT_EQ(limit, 500u);
  EXPECT_EQ(half_width, 2);
  EXPECT_EQ(half_height, 2);
  // The time limit is inclusive: 500 ms makes a double-click, 501 ms a plain press.
  const SecondClick cases[] = {
      {"quick, same place", 100, {0, 0}, Button::left, "button:WM_LBUTTONDBLCLK"},
      {"at the time limit", limit, {0, 0}, Button::left, "button:WM_LBUTTONDBLCLK"},
      {"too slow", limit + 1, {0, 0}, Button::left, "button:WM_LBUTTONDOWN"},
      {"moved within the box", 100, {half_width, -half_height}, Button::left, "button:WM_LBUTTONDBLCLK"},
      {"moved too far", 100, {half_width + 1, 0}, Button::left, "button:WM_LBUTTONDOWN"},
      {"moved too far down", 100, {0, half_height + 1}, Button::left, "button:WM_LBUTTONDOWN"},
      {"right button", 100, {0, 0}, Button::right, "button:WM_RBUTTONDBLCLK"},
  };
  for (const SecondClick& c : cases) {
    SCOPED_TRACE(c.name);
    // 1000 ms is beyond the 500 ms limit, so the last press of one case cannot pair with the first
    // press of the next.
    w32::testing::advance_clock(1000);  // forget earlier clicks
    click(on_button, c.button);
    // The delay counts although nothing has been handled yet, because input carries the time it
    // happened, not the time it is taken from the queue.
    w32::testing::advance_clock(c.delay_ms);
    POINT second{on_button.x + c.offset.x, on_button.y + c.offset.y};
    // This empties the log, not the queue. The first click is still waiting and is logged in the
    // run below, ahead of the second press, which is why only the last entry is compared.
    clear();
    w32::testing::press(second, c.button);
    ASSERT_TRUE(w32::testing::run_until_idle());
    ASSERT_FALSE(pointer_trace().empty());
    EXPECT_EQ(pointer_trace().back(), c.expected);
    // Lets the button up so that the next case starts with a fresh press.
    w32::testing::release(second, c.button);
    ASSERT_TRUE(w32::testing::run_until_idle());
  }
}

TEST_F(Pointer, DoubleClickArrivesAsDownUpDoubleUpAndOnlyOnce) {
  // The presses come at 0, 50 and 100 ms, each within the limit of the one before. The second
  // completes a double-click and uses up the pair, so the third counts as a first press again.
  for (int i = 0; i < 3; ++i) {
    click(on_button);
    w32::testing::advance_clock(50);
  }
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"button:WM_LBUTTONDOWN", "button:WM_LBUTTONUP",
                                    "button:WM_LBUTTONDBLCLK", "button:WM_LBUTTONUP",
                                    "button:WM_LBUTTONDOWN", "button:WM_LBUTTONUP"}));
}

TEST_F(Pointer, NoDoubleClickWithoutTheClassStyleOrAcrossWindows) {
  // Created directly because make uses the class with CS_DBLCLKS, and this window must lack it.
  HWND plain = CreateWindowExW(0, plain_class, u"", WS_CHILD | WS_VISIBLE, 100, 30, 40, 40, top,
                               nullptr, nullptr, nullptr);
  // Added by hand so that trace can label the window and TearDown destroys it.
  names.emplace_back(plain, "plain");
  POINT on_plain{205, 135};
  click(on_plain);
  click(on_plain);
  // The clock has not moved since the clicks on plain, so time alone would allow a double-click;
  // the press lands on another window and starts afresh.
  click(on_button);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"plain:WM_LBUTTONDOWN", "plain:WM_LBUTTONUP",
                                    "plain:WM_LBUTTONDOWN", "plain:WM_LBUTTONUP",
                                    "button:WM_LBUTTONDOWN", "button:WM_LBUTTONUP"}));
}

TEST_F(Pointer, CaptureBringsTheReleaseOutsideBack) {
  // The hook returns false throughout, so it only adds the capture calls and default handling
  // still follows.
  hook = [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (hwnd == button && msg == WM_LBUTTONDOWN) SetCapture(hwnd);
    if (hwnd == button && msg == WM_LBUTTONUP) ReleaseCapture();
    return false;
  };
  w32::testing::press(on_button);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(GetCapture(), button);
  const POINT far_away{20, 700};  // off the top-level window altogether
  w32::testing::move_pointer(far_away);
  w32::testing::release(far_away);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"button:WM_LBUTTONDOWN", "button:WM_MOUSEMOVE",
                                    "button:WM_LBUTTONUP", "button:WM_CAPTURECHANGED"}));
  const LPARAM up = of(button, WM_LBUTTONUP)[0].lparam;
  // Captured input keeps the button's client coordinates even outside it, here -100 and 570.
  // GET_X_LPARAM keeps the sign, where LOWORD would give 65436.
  EXPECT_EQ(GET_X_LPARAM(up), 20 - 120);
  EXPECT_EQ(GET_Y_LPARAM(up), 700 - 130);
  // The lparam names the window taking the capture; 0 means that none does.
  EXPECT_EQ(of(button, WM_CAPTURECHANGED)[0].lparam, 0);
  EXPECT_EQ(GetCapture(), nullptr);

  // Without capture the release goes wherever the pointer is, or nowhere.
  hook = nullptr;
  // Without this pause the next press, at the same spot, would arrive as a double-click.
  w32::testing::advance_clock(1000);
  clear();
  w32::testing::press(on_button);
  w32::testing::release(POINT{105, 105});
  // No window lies under this point, so the release leaves no entry in the trace.
  w32::testing::release(far_away);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"button:WM_LBUTTONDOWN", "top:WM_LBUTTONUP"}));
}

TEST_F(Pointer, InputFindsItsWindowWhenTakenNotWhenItHappened) {
  // A quick drag: the release is already queued when the press's handler takes the capture.
  hook = [this](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (hwnd == button && msg == WM_LBUTTONDOWN) SetCapture(hwnd);
    return false;
  };
  w32::testing::press(on_button);
  // This point is inside top but outside the button, so without the capture both the move and the
  // release would go to top.
  w32::testing::move_pointer(POINT{290, 240});
  w32::testing::release(POINT{290, 240});
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pointer_trace(), (Trace{"button:WM_LBUTTONDOWN", "button:WM_MOUSEMOVE",
                                    "button:WM_LBUTTONUP"}));
  ReleaseCapture();
}

TEST_F(Pointer, CaptureMovesAndDiesWithItsWindow) {
  HWND other = make_child("other", top, 100, 30, 40, 40);
  EXPECT_EQ(SetCapture(button), nullptr);
  EXPECT_EQ(SetCapture(other), button);
  // The old holder is told at once, inside SetCapture, and the message carries the new holder's
  // handle.
  EXPECT_EQ(of(button, WM_CAPTURECHANGED)[0].lparam, reinterpret_cast<LPARAM>(other));
  clear();
  DestroyWindow(other);
  EXPECT_EQ(GetCapture(), nullptr);
  // The log keeps plain handle values, so messages can still be looked up after their window is
  // gone.
  EXPECT_EQ(of(other, WM_CAPTURECHANGED).size(), 1u);
  // Input after that goes by position again.
  click(on_button);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(of(button, WM_LBUTTONDOWN).size(), 1u);
}

TEST_F(Pointer, DisabledWindowsTakeNoPointerInput) {
  EnableWindow(button, FALSE);
  click(on_button);
  EnableWindow(button, TRUE);
  EnableWindow(top, FALSE);  // a disabled parent shuts out its children too
  click(on_button);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_TRUE(pointer_trace().empty());
  EXPECT_FALSE(IsWindowEnabled(top));
  // IsWindowEnabled answers for the window's own state only: the button counts as enabled even
  // while its disabled parent keeps input from it.
  EXPECT_TRUE(IsWindowEnabled(button));
}

TEST_F(Pointer, ClickActivatesAnInactiveWindowFirst) {
  HWND second = make_top("second", 500, 100, 100, 100);
  // SW_SHOW activates the new window, which leaves top inactive for the press that follows.
  ShowWindow(second, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  ASSERT_EQ(GetActiveWindow(), second);
  clear();
  w32::testing::press(on_button);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(GetActiveWindow(), top);
  // WM_MOUSEACTIVATE goes to the window under the pointer, and default handling passes it up to
  // the parent. Activation and focus then change hands, and the press itself arrives last.
  EXPECT_EQ(trace(), (Trace{"button:WM_MOUSEACTIVATE", "top:WM_MOUSEACTIVATE",
                            "second:WM_ACTIVATE", "top:WM_ACTIVATE", "second:WM_KILLFOCUS",
                            "top:WM_SETFOCUS", "button:WM_LBUTTONDOWN"}));
  EXPECT_EQ(LOWORD(of(top, WM_ACTIVATE)[0].wparam), WA_CLICKACTIVE);
  w32::testing::release(on_button);
}

TEST_F(Pointer, MouseLeaveIsReportedOnceWhenTracked) {
  // The pointer has to be over the button before tracking is asked for, or the leave would be due
  // immediately.
  w32::testing::move_pointer(on_button);
  TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, button, 0};
  EXPECT_TRUE(TrackMouseEvent(&t));
  w32::testing::move_pointer(POINT{105, 105});
  // The first move out reports the leave and ends the tracking, so this second move outside adds
  // no further message.
  w32::testing::move_pointer(POINT{106, 105});
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(of(button, WM_MOUSELEAVE).size(), 1u);
  POINT p;
  GetCursorPos(&p);
  EXPECT_EQ(p.x, 106);
}

}  // namespace
}  // namespace user_test
