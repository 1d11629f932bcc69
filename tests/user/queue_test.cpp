// The message queue: posting, sending, peeking, quitting, timers and message boxes.
#include "message_log.h"

namespace user_test {
namespace {

using Trace = std::vector<std::string>;

// Adds nothing to MessageLog, which supplies the log, the hook, the message box recorder and the
// window helpers. Creating a window logs messages too, so tests that count entries call clear()
// once their windows exist.
class Queue : public MessageLog {};

TEST_F(Queue, PostedMessagesWaitSentMessagesDoNot) {
  HWND top = make_top("top");
  clear();
  PostMessageW(top, WM_USER, 1, 0);
  // Posting only queues. The send on the next line runs the procedure before it returns, so the
  // log holds one entry while WM_USER is still waiting.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SendMessageW(top, WM_GETTEXTLENGTH, 0, 0), 0);
  EXPECT_EQ(log.size(), 1u);
  MSG m;
  // PM_NOREMOVE leaves the message queued, so the next peek finds the same one; the peek after the
  // dispatch then shows the queue empty.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(DispatchMessageW(&m), 0);
  EXPECT_FALSE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(of(top, WM_USER)[0].wparam, 1u);
}

TEST_F(Queue, FiltersPickByWindowAndRange) {
  HWND a = make_top("a");
  HWND child = make_child("child", a, 0, 0, 10, 10);
  HWND b = make_top("b");
  // Posted in the order b, child, a, so that each filtered peek below has to pass over an older
  // message that doesn't match.
  PostMessageW(b, WM_USER, 0, 0);
  PostMessageW(child, WM_USER + 1, 0, 0);
  PostMessageW(a, WM_USER + 2, 0, 0);
  MSG m;
  ASSERT_TRUE(PeekMessageW(&m, a, 0, 0, PM_REMOVE));  // a's own messages and its children's
  EXPECT_EQ(m.hwnd, child);
  // Still queued are b's WM_USER and a's WM_USER + 2. The range includes its lower bound, so a's
  // message is taken although b's is older.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, WM_USER + 2, WM_USER + 5, PM_REMOVE));
  EXPECT_EQ(m.hwnd, a);
  // Two zeros mean no range limit, and b's message has survived being passed over twice.
  ASSERT_TRUE(PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(m.hwnd, b);
}

TEST_F(Queue, ReentrantSendRunsTheProcedureAtOnce) {
  HWND top = make_top("top");
  clear();
  // Returning true makes `result` the procedure's answer; returning false leaves the message to
  // the normal handling.
  hook = [&](HWND hwnd, UINT msg, WPARAM wparam, LPARAM, LRESULT& result) {
    if (msg != WM_USER) return false;
    // Each level adds one to the answer of the nested send: wparam 0 gives 1, 1 gives 2, and so on
    // up to 5 for wparam 4. That is five procedure calls, hence five log entries.
    result = wparam == 0 ? 1 : 1 + SendMessageW(hwnd, WM_USER, wparam - 1, 0);
    return true;
  };
  EXPECT_EQ(SendMessageW(top, WM_USER, 4, 0), 5);
  EXPECT_EQ(log.size(), 5u);
}

TEST_F(Queue, QuitEndsGetMessageAfterWhatWasPostedBefore) {
  HWND top = make_top("top");
  PostMessageW(top, WM_USER, 0, 0);
  PostQuitMessage(3);
  MSG m;
  EXPECT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_USER));
  // WM_QUIT makes GetMessageW return zero but still fills in the message, with the exit code 3 as
  // wParam.
  EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(m.wParam, 3u);
}

TEST_F(Queue, GetMessageWaitsForTimersOnTheStoppedClock) {
  HWND top = make_top("top");
  EXPECT_NE(SetTimer(top, 7, 100, nullptr), 0u);
  // 50 of the timer's 100 ms have passed, so pumping must deliver nothing yet.
  w32::testing::advance_clock(50);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_TRUE(of(top, WM_TIMER).empty());
  // Nothing else can arrive, so GetMessageW moves the stopped clock on to the timer.
  MSG m;
  // This message is fetched but never dispatched, so it doesn't reach the log. The count of one
  // further down is therefore the late timer's alone, although 1000 ms cover ten periods.
  EXPECT_TRUE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_TIMER));
  EXPECT_EQ(m.wParam, 7u);
  // A late timer fires once, not once for every period missed.
  w32::testing::advance_clock(1000);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(of(top, WM_TIMER).size(), 1u);
  EXPECT_TRUE(KillTimer(top, 7));
  EXPECT_FALSE(KillTimer(top, 7));
  w32::testing::advance_clock(1000);
  ASSERT_TRUE(w32::testing::run_until_idle());
  // The count hasn't moved after another 1000 ms, so the killed timer no longer fires.
  EXPECT_EQ(of(top, WM_TIMER).size(), 1u);
}

TEST_F(Queue, TimerCallbacksRunFromDispatch) {
  // Only a lambda without captures converts to a plain callback pointer, so the counter has to be
  // static, and it is reset because statics outlive a run of the test.
  static int calls = 0;
  calls = 0;
  // Without a window the system picks the timer's id, so the returned value is the one to pass to
  // KillTimer.
  UINT_PTR id = SetTimer(nullptr, 0, 10, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
  ASSERT_NE(id, 0u);
  w32::testing::advance_clock(10);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(calls, 1);
  KillTimer(nullptr, id);
  // A forged WM_TIMER naming a function that is no timer's callback calls nothing.
  MSG forged{nullptr, WM_TIMER, 0, reinterpret_cast<LPARAM>(&calls), 0, {}};
  // The lParam of a WM_TIMER is where a callback's address travels. Here it is the address of an
  // int, which would crash if it were called.
  EXPECT_EQ(DispatchMessageW(&forged), 0);
}

TEST_F(Queue, HeadlessGetMessageWithNothingToWaitForEnds) {
  MSG m;
  // There is no window, timer or posted message, so waiting could never finish. WM_QUIT comes back
  // although PostQuitMessage was not called.
  EXPECT_FALSE(GetMessageW(&m, nullptr, 0, 0));
  EXPECT_EQ(m.message, static_cast<UINT>(WM_QUIT));
}

TEST_F(Queue, MessageBoxesAreRecordedAndAnsweredHeadless) {
  EXPECT_EQ(MessageBoxW(nullptr, u"Disk full", u"Project1", MB_OK | MB_ICONERROR), IDOK);
  // A null caption is recorded as "Error" and a null text as an empty string, as the last two
  // checks show.
  EXPECT_EQ(MessageBoxW(nullptr, nullptr, nullptr, MB_OK), IDOK);
  auto& shown = message_boxes.shown();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, u"Project1");
  EXPECT_EQ(shown[0].text, u"Disk full");
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK | MB_ICONERROR));
  EXPECT_EQ(shown[1].caption, u"Error");
  EXPECT_EQ(shown[1].text, u"");
}

TEST_F(Queue, SubclassingThroughTheWindowProcedureSlot) {
  HWND top = make_top("top");
  static WNDPROC original = nullptr;
  static int seen = 0;
  seen = 0;
  // Must be read before the new procedure goes in: `sub` forwards to `original`, and would call
  // itself without end if it found its own address there.
  original = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(top, GWLP_WNDPROC));
  WNDPROC sub = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_USER) ++seen;
    return CallWindowProcW(original, h, m, w, l);
  };
  EXPECT_EQ(SetWindowLongPtrW(top, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(sub)),
            reinterpret_cast<LONG_PTR>(original));
  clear();
  SendMessageW(top, WM_USER, 0, 0);
  EXPECT_EQ(seen, 1);
  EXPECT_EQ(log.size(), 1u);  // and the original procedure still got it
}

TEST_F(Queue, WindowTextAndLongValues) {
  HWND top = make_top("top");
  EXPECT_TRUE(SetWindowTextW(top, u"Form1"));
  EXPECT_EQ(GetWindowTextLengthW(top), 5);
  WCHAR small[3] = {u'x', u'x', u'x'};
  // Three units hold two characters and the terminator, and the returned length leaves the
  // terminator out.
  EXPECT_EQ(GetWindowTextW(top, small, 3), 2);  // cut to fit, always terminated
  EXPECT_EQ(std::u16string(small), u"Fo");
  EXPECT_EQ(SetWindowLongPtrW(top, GWLP_USERDATA, 42), 0);
  EXPECT_EQ(GetWindowLongPtrW(top, GWLP_USERDATA), 42);
  HWND child = make_child("child", top, 0, 0, 1, 1);
  SetWindowLongPtrW(child, GWLP_ID, 1001);
  EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 1001);
  clear();
  LONG_PTR style = GetWindowLongPtrW(child, GWL_STYLE);
  EXPECT_TRUE(style & WS_CHILD);
  // Writing the style really disables the window, and sends just the changing and changed pair to
  // the child.
  SetWindowLongPtrW(child, GWL_STYLE, style | WS_DISABLED);
  EXPECT_FALSE(IsWindowEnabled(child));
  EXPECT_EQ(trace(), (Trace{"child:WM_STYLECHANGING", "child:WM_STYLECHANGED"}));
  WCHAR name[32];
  EXPECT_EQ(GetClassNameW(child, name, 32), 12);
  EXPECT_EQ(std::u16string(name), u"RecordingDbl");
}

TEST_F(Queue, WindowExtraBytesAreReadAndWrittenAtTheirWin32Sizes) {
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"ExtraBytes";
  // 12 bytes where pointers have 64 bits, 8 where they have 32.
  wc.cbWndExtra = 4 + sizeof(LONG_PTR);  // one LONG at 0, one pointer-sized value at 4
  ASSERT_NE(RegisterClassExW(&wc), 0);
  HWND hwnd = CreateWindowExW(0, u"ExtraBytes", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                              nullptr, nullptr);
  ASSERT_NE(hwnd, nullptr);
  // The mask cuts the constant to pointer width, so the same test works in 32-bit builds.
  const LONG_PTR pointer = static_cast<LONG_PTR>(0x0123456789ABCDEFll & UINTPTR_MAX);

  // The setters return the previous value, so the zeros here also show that extra bytes start out
  // cleared.
  EXPECT_EQ(SetWindowLongW(hwnd, 0, 0x11223344), 0);
  EXPECT_EQ(SetWindowLongPtrW(hwnd, 4, pointer), 0);
  EXPECT_EQ(GetWindowLongW(hwnd, 0), 0x11223344);  // the LongPtr write left it alone
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 4), pointer);
  EXPECT_EQ(SetWindowLongW(hwnd, 0, -1), 0x11223344);  // gives back what was there
  EXPECT_EQ(SetWindowLongPtrW(hwnd, 4, 7), pointer);
  // Past the end nothing is read or written.
  const int end = static_cast<int>(wc.cbWndExtra);
  // With 12 bytes, `end - 3` is 9 and a LONG would cover 9 to 12, one past the last byte, 11. The
  // value at offset 4 covers 4 to 11, so the later check for 7 shows that not even the part that
  // fits was written.
  EXPECT_EQ(SetWindowLongW(hwnd, end - 3, 5), 0);
  EXPECT_EQ(GetWindowLongW(hwnd, end - 3), 0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 4 + 1), 0);
  EXPECT_EQ(GetWindowLongPtrW(hwnd, 4), 7);
  // The window goes first, because a class can't be unregistered while a window of it exists.
  DestroyWindow(hwnd);
  UnregisterClassW(u"ExtraBytes", nullptr);

  // A class with four extra bytes can use offset 0 through the Long pair.
  wc.lpszClassName = u"FourExtraBytes";
  // Offset 0 plus a four-byte LONG fits exactly, the smallest size at which this access is valid.
  wc.cbWndExtra = 4;
  ASSERT_NE(RegisterClassExW(&wc), 0);
  hwnd = CreateWindowExW(0, u"FourExtraBytes", u"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                         nullptr, nullptr);
  EXPECT_EQ(SetWindowLongW(hwnd, 0, 42), 0);
  EXPECT_EQ(GetWindowLongW(hwnd, 0), 42);
  DestroyWindow(hwnd);
  UnregisterClassW(u"FourExtraBytes", nullptr);
}

}  // namespace
}  // namespace user_test
