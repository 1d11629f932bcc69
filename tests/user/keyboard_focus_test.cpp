// Focus changes and where keyboard input goes.
#include "message_log.h"

namespace user_test {
namespace {

using Trace = std::vector<std::string>;

class KeyboardFocus : public MessageLog {
 protected:
  // Each test starts with top active and holding the focus, both children visible, and an empty
  // log: the queue is drained before the clear so that no message from showing the window leaks
  // into a trace.
  void SetUp() override {
    MessageLog::SetUp();
    top = make_top("top");
    a = make_child("a", top, 0, 0, 20, 20);
    b = make_child("b", top, 30, 0, 20, 20);
    ShowWindow(top, SW_SHOW);
    ASSERT_TRUE(w32::testing::run_until_idle());
    clear();
  }

  void type(UINT vk) {
    w32::testing::key(vk, true);
    w32::testing::key(vk, false);
  }

  HWND top = nullptr, a = nullptr, b = nullptr;
};

TEST_F(KeyboardFocus, FocusMovesWithKillThenSet) {
  EXPECT_EQ(SetFocus(a), top);
  EXPECT_EQ(SetFocus(b), a);
  EXPECT_EQ(trace(), (Trace{"top:WM_KILLFOCUS", "a:WM_SETFOCUS", "a:WM_KILLFOCUS",
                            "b:WM_SETFOCUS"}));
  // Each message names the other party: the window losing the focus learns who gets it, and the
  // one gaining it learns who had it.
  EXPECT_EQ(of(a, WM_KILLFOCUS)[0].wparam, reinterpret_cast<WPARAM>(b));
  EXPECT_EQ(of(b, WM_SETFOCUS)[0].wparam, reinterpret_cast<WPARAM>(a));
  EXPECT_EQ(GetFocus(), b);
  clear();
  EXPECT_EQ(SetFocus(b), b);  // already there: nothing is sent
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(SetFocus(nullptr), b);
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(trace(), (Trace{"b:WM_KILLFOCUS"}));
}

TEST_F(KeyboardFocus, KeysGoToTheFocusAndTranslateIntoCharacters) {
  SetFocus(a);
  clear();
  type('A');
  w32::testing::key(VK_SHIFT, true);
  type('1');
  w32::testing::key(VK_SHIFT, false);
  type(VK_RETURN);
  ASSERT_TRUE(w32::testing::run_until_idle());
  std::u16string typed;
  for (const Logged& l : of(a, WM_CHAR)) typed += static_cast<char16_t>(l.wparam);
  EXPECT_EQ(typed, u"a!\r");
  auto downs = of(a, WM_KEYDOWN);
  // The four are A, Shift, 1 and Return. Shift sends a key-down but adds no character, so typed
  // holds only three.
  ASSERT_EQ(downs.size(), 4u);
  EXPECT_EQ(downs[0].wparam, static_cast<WPARAM>('A'));
  EXPECT_EQ(downs[0].lparam & 0xFFFF, 1);  // repeat count
  auto ups = of(a, WM_KEYUP);
  ASSERT_FALSE(ups.empty());
  EXPECT_NE(static_cast<uint32_t>(ups[0].lparam) & 0xC0000000u, 0u);  // released, was down
  EXPECT_TRUE(of(b, WM_KEYDOWN).empty());
}

TEST_F(KeyboardFocus, DisabledWindowsCannotTakeOrKeepTheFocus) {
  EnableWindow(b, FALSE);
  EXPECT_EQ(SetFocus(b), nullptr);
  EXPECT_EQ(GetFocus(), top);
  SetFocus(a);
  clear();
  EXPECT_FALSE(EnableWindow(a, FALSE));  // it was enabled
  EXPECT_EQ(GetFocus(), nullptr);
  // Disabling takes the focus away before WM_ENABLE arrives, and it goes to no window, not to the
  // parent as when a focused child is hidden or destroyed.
  EXPECT_EQ(trace(), (Trace{"a:WM_CANCELMODE", "a:WM_KILLFOCUS", "a:WM_ENABLE"}));
  type('X');
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_TRUE(of(a, WM_KEYDOWN).empty());
  EXPECT_TRUE(EnableWindow(a, TRUE));  // it was disabled
}

TEST_F(KeyboardFocus, FocusOnAnotherTopLevelActivatesIt) {
  HWND other = make_top("other", 400, 0, 50, 50);
  HWND inner = make_child("inner", other, 0, 0, 10, 10);
  // SW_SHOWNA shows the window without activating it, so the activation seen below can only come
  // from SetFocus.
  ShowWindow(other, SW_SHOWNA);
  EXPECT_EQ(GetActiveWindow(), top);
  clear();
  SetFocus(inner);
  EXPECT_EQ(GetActiveWindow(), other);
  EXPECT_EQ(GetFocus(), inner);
  // Activation comes first, and its default handling puts the focus on the top-level window
  // itself. Only then does the focus move on to inner, which is why other gains and loses it in
  // between.
  EXPECT_EQ(trace(), (Trace{"top:WM_ACTIVATE", "other:WM_ACTIVATE", "top:WM_KILLFOCUS",
                            "other:WM_SETFOCUS", "other:WM_KILLFOCUS", "inner:WM_SETFOCUS"}));
}

TEST_F(KeyboardFocus, HidingOrDestroyingTheFocusedChildHandsFocusToItsParent) {
  SetFocus(a);
  ShowWindow(a, SW_HIDE);
  EXPECT_EQ(GetFocus(), top);
  SetFocus(b);
  DestroyWindow(b);
  EXPECT_EQ(GetFocus(), top);
}

}  // namespace
}  // namespace user_test
