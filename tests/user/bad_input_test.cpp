// Calls with handles that are stale, null or made up, and other arguments Win32 refuses:
// each gets Win32's failure result and leaves everything else as it was.
#include "message_log.h"

namespace user_test {
namespace {

// Feeds bad handles, null pointers, incomplete class data and extreme sizes to the window calls
// and pins what comes back. Windows made through the MessageLog fixture serve as the good side of
// each case. Because many failure results are plain zeros that a working call could also return,
// several tests then look for side effects: output arguments, focus, capture, window rectangles,
// or whether a later call with good arguments still works.
class BadInput : public MessageLog {};

TEST_F(BadInput, StaleAndMadeUpHandlesFailQuietly) {
  // Two kinds of bad handle go through the same list: one that named a real window until it was
  // destroyed, and one that creation never returned.
  HWND gone = make_top("gone");
  DestroyWindow(gone);
  const HWND made_up = reinterpret_cast<HWND>(uintptr_t{0xDEAD0});
  for (HWND bad : {gone, made_up}) {
    SCOPED_TRACE(reinterpret_cast<uintptr_t>(bad));
    // The outputs start with recognizable values. p must still hold 5 after both coordinate calls,
    // so a failing call may not write through the pointer.
    RECT r{1, 2, 3, 4};
    POINT p{5, 6};
    WCHAR text[4] = {u'x', 0, 0, 0};
    PAINTSTRUCT ps;
    EXPECT_FALSE(IsWindow(bad));
    EXPECT_FALSE(IsWindowVisible(bad));
    EXPECT_FALSE(IsWindowEnabled(bad));
    EXPECT_EQ(SendMessageW(bad, WM_USER, 0, 0), 0);
    EXPECT_FALSE(PostMessageW(bad, WM_USER, 0, 0));
    EXPECT_FALSE(DestroyWindow(bad));
    EXPECT_FALSE(ShowWindow(bad, SW_SHOW));
    EXPECT_FALSE(MoveWindow(bad, 0, 0, 1, 1, TRUE));
    EXPECT_FALSE(SetWindowPos(bad, nullptr, 0, 0, 1, 1, 0));
    EXPECT_FALSE(GetClientRect(bad, &r));
    EXPECT_FALSE(GetWindowRect(bad, &r));
    EXPECT_FALSE(ClientToScreen(bad, &p));
    EXPECT_EQ(MapWindowPoints(bad, nullptr, &p, 1), 0);
    EXPECT_EQ(p.x, 5);
    EXPECT_FALSE(InvalidateRect(bad, nullptr, TRUE));
    EXPECT_FALSE(ValidateRect(bad, nullptr));
    EXPECT_FALSE(UpdateWindow(bad));
    EXPECT_EQ(BeginPaint(bad, &ps), nullptr);
    EXPECT_EQ(GetDC(bad), nullptr);
    // The one output a failing call does change: the 'x' put there earlier must become a
    // terminator, so a caller that ignores the result reads an empty string.
    EXPECT_EQ(GetWindowTextW(bad, text, 4), 0);
    EXPECT_EQ(text[0], 0);
    EXPECT_EQ(GetWindowTextLengthW(bad), 0);
    EXPECT_FALSE(SetWindowTextW(bad, u"x"));
    EXPECT_EQ(GetWindowLongPtrW(bad, GWLP_USERDATA), 0);
    EXPECT_EQ(SetWindowLongPtrW(bad, GWLP_USERDATA, 1), 0);
    EXPECT_EQ(GetParent(bad), nullptr);
    EXPECT_EQ(SetParent(bad, nullptr), nullptr);
    EXPECT_FALSE(IsChild(bad, bad));
    EXPECT_EQ(SetFocus(bad), nullptr);
    EXPECT_EQ(SetCapture(bad), nullptr);
    EXPECT_EQ(SetTimer(bad, 1, 10, nullptr), 0u);
    EXPECT_FALSE(EnableWindow(bad, FALSE));
    EXPECT_EQ(GetClassNameW(bad, text, 4), 0);
    EXPECT_EQ(GetWindow(bad, GW_CHILD), nullptr);
    EXPECT_EQ(CreateWindowExW(0, dblclk_class, u"", WS_CHILD, 0, 0, 1, 1, bad, nullptr, nullptr,
                              nullptr),
              nullptr);
    MSG m;
    // A bad window filter gives -1, not 0, because 0 means WM_QUIT was retrieved. PeekMessageW has
    // no error value, so it just reports that there is no message.
    EXPECT_EQ(GetMessageW(&m, bad, 0, 0), -1);
    EXPECT_FALSE(PeekMessageW(&m, bad, 0, 0, PM_REMOVE));
  }
  // SetFocus and SetCapture also return null when nobody held the focus or capture before, so
  // their results above prove little. These two checks show that neither call took effect.
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(BadInput, ClassRegistrationRules) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"recordingdbl";  // names compare without regard to case
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  wc.lpszClassName = nullptr;
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  // The name is good here and only cbSize is wrong. Registering the same name succeeds right
  // after, so the refused attempt must leave no entry behind.
  wc.lpszClassName = u"Sized";
  wc.cbSize = 0;
  EXPECT_EQ(RegisterClassExW(&wc), 0);
  wc.cbSize = sizeof wc;
  const ATOM atom = RegisterClassExW(&wc);
  ASSERT_NE(atom, 0);
  // MAKEINTATOM passes the atom in place of the name pointer, so class lookup has to tell the two
  // apart before reading a string.
  HWND by_atom = CreateWindowExW(0, MAKEINTATOM(atom), nullptr, WS_OVERLAPPED, 0, 0, 1, 1, nullptr,
                                 nullptr, nullptr, nullptr);
  ASSERT_NE(by_atom, nullptr);
  EXPECT_FALSE(UnregisterClassW(u"Sized", nullptr));  // still in use
  DestroyWindow(by_atom);
  EXPECT_TRUE(UnregisterClassW(u"Sized", nullptr));
  EXPECT_FALSE(UnregisterClassW(u"Sized", nullptr));
  EXPECT_EQ(CreateWindowExW(0, u"NoSuchClass", nullptr, 0, 0, 0, 1, 1, nullptr, nullptr, nullptr,
                            nullptr),
            nullptr);
}

TEST_F(BadInput, ChildWithoutParentAndOutlandishSizes) {
  EXPECT_EQ(make("orphan", WS_CHILD, 0, 0, 10, 10), nullptr);
  HWND top = make("huge", WS_POPUP, -100000, 0, 2000000000, -5);
  ASSERT_NE(top, nullptr);
  RECT r;
  GetWindowRect(top, &r);
  // Positions and sizes are held to 16-bit limits: x -100000 becomes -32768, width 2000000000
  // becomes 32767, and height -5 becomes 0. WS_POPUP without a sizing frame keeps the smaller
  // tracking limit out of this.
  EXPECT_EQ(r.left, -32768);
  EXPECT_EQ(r.right - r.left, 32767);
  EXPECT_EQ(r.bottom - r.top, 0);
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(w32::testing::run_until_idle());
  POINT far{0x7FFFFFFF, 0x7FFFFFFF};
  EXPECT_TRUE(ClientToScreen(top, &far));  // wraps as 32-bit arithmetic does, no overflow trap
  w32::testing::press(POINT{0x7FFFFFFF, -0x7FFFFFFF});
  w32::testing::release(POINT{0x7FFFFFFF, -0x7FFFFFFF});
  EXPECT_TRUE(w32::testing::run_until_idle());
}

// As under Wine: a top-level window with a sizing frame, or any that is not a pop-up, is at
// most the tracking size; pop-ups and children keep their size. Headless, the tracking size is
// the largest window whose pixels are kept, not the screen and a frame (X11 tests that one).
TEST_F(BadInput, HugeFramedTopLevelWindowsShrinkToTheTrackingSize) {
  const int most_x = GetSystemMetrics(SM_CXMAXTRACK), most_y = GetSystemMetrics(SM_CYMAXTRACK);
  EXPECT_EQ(most_x, 8192);
  EXPECT_EQ(most_y, 8192);
  // WS_OVERLAPPED is zero, so that case is clamped merely for lacking WS_POPUP. A caption alone
  // does not clamp a pop-up, while WS_THICKFRAME does.
  struct Case {
    DWORD style;
    bool clamped;
  } cases[] = {{WS_OVERLAPPEDWINDOW, true}, {WS_OVERLAPPED, true}, {WS_POPUP | WS_THICKFRAME, true},
               {WS_POPUP, false}, {WS_POPUP | WS_CAPTION, false}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.style);
    HWND top = make("big", k.style, 0, 0, 17920, 13312);
    ASSERT_NE(top, nullptr);
    RECT r;
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right - r.left, k.clamped ? most_x : 17920);
    EXPECT_EQ(r.bottom - r.top, k.clamped ? most_y : 13312);
    // The limit must hold on resizing as well as on creation. 30000 is above the tracking size of
    // 8192 but below 32767, so the unclamped styles keep it whole.
    SetWindowPos(top, nullptr, 0, 0, 30000, 20000, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(top, &r);
    EXPECT_EQ(r.right - r.left, k.clamped ? most_x : 30000);
    // In the clamped cases the child is wider than its 8192-pixel parent and still keeps 17920.
    HWND child = make("big child", WS_CHILD, 0, 0, 17920, 13312, top);
    GetWindowRect(child, &r);
    EXPECT_EQ(r.right - r.left, 17920);
    DestroyWindow(top);
  }
}

TEST_F(BadInput, NullPointersAreRefused) {
  HWND top = make_top("top");
  EXPECT_FALSE(GetClientRect(top, nullptr));
  EXPECT_FALSE(ClientToScreen(top, nullptr));
  EXPECT_EQ(BeginPaint(top, nullptr), nullptr);
  // The exception in this list: EndPaint reports success even without a PAINTSTRUCT.
  EXPECT_TRUE(EndPaint(top, nullptr));
  EXPECT_EQ(GetWindowTextW(top, nullptr, 10), 0);
  EXPECT_EQ(GetMessageW(nullptr, nullptr, 0, 0), -1);
  EXPECT_FALSE(PeekMessageW(nullptr, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageW(nullptr), 0);
  EXPECT_FALSE(TranslateMessage(nullptr));
  EXPECT_FALSE(GetCursorPos(nullptr));
  EXPECT_FALSE(TrackMouseEvent(nullptr));
  EXPECT_EQ(CallWindowProcW(nullptr, top, WM_USER, 0, 0), 0);
  EXPECT_EQ(ReleaseDC(top, nullptr), 0);
}

}  // namespace
}  // namespace user_test
