// The window procedure and the press status of momentary and latching buttons.
#include "fmbtn_fixture.h"

namespace {

// Drives the button's up and down status by direct requests, simulated pointer and key input,
// property setters and a sent paint message. Requests end in fnBtnStatusCl, which sets eStatus and
// the background colour clBk and marks the window for repainting. A momentary button takes the
// requested status, while a latching one toggles on a down request and ignores an up request. The
// pointer fixture adds handlers that count clicks and record the status at the moment OnMouseDown
// fires, which reveals whether the control or the platform acted first.
TEST_F(FmBtnTest, StatusMachineTakesRequestsOrTogglesWhenLatching) {
  struct Case {
    bool latch;
    eBtnStatus from, request, to;
  };
  const Case cases[] = {
      {false, bst_up, bst_up, bst_up},     {false, bst_down, bst_up, bst_up},
      {false, bst_up, bst_down, bst_down}, {false, bst_down, bst_down, bst_down},
      {true, bst_up, bst_up, bst_up},      {true, bst_down, bst_up, bst_down},
      {true, bst_up, bst_down, bst_down},  {true, bst_down, bst_down, bst_up},
  };
  TProbe* b = Hosted();
  b->FmBKUpColor = clYellow;
  b->FmBKDwnColor = clNavy;
  for (const Case& c : cases) {
    // Latching is switched off first so that the next call sets the starting status directly; with
    // it on, a down request could toggle instead. Switching it on afterwards leaves that status
    // alone.
    b->FmLatch = false;
    b->fnBtnStatusCl(c.from);
    b->FmLatch = c.latch;
    // Uses up the pending repaint, so the Invalid check below can only see the one caused by the
    // request under test.
    Settle();
    b->fnBtnStatusCl(c.request);
    EXPECT_EQ(b->eStatus, c.to) << c.latch << c.from << c.request;
    EXPECT_EQ(b->clBk, c.to == bst_up ? clYellow : clNavy);
    EXPECT_TRUE(Invalid(b)) << "every request repaints";
  }
}

// Real input on the button, through the window layer: hit testing, capture, double clicks.
class PointerTest : public FmBtnTest {
 protected:
  // The base set-up must run before Hosted creates the button. The clock is set to a known value
  // because the time between presses decides what counts as a double click.
  void SetUp() override {
    FmBtnTest::SetUp();
    b = Hosted();
    b->OnClick = [this](TObject*) { ++clicks; };
    b->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { statusAtMouseDown = b->eStatus; };
    w32::testing::set_clock(1000);
  }
  // The simulated pointer works in screen coordinates, so points given relative to the button are
  // converted first.
  POINT At(int x, int y) {
    POINT p{x, y};
    ClientToScreen(b->Handle, &p);
    return p;
  }
  void Press(POINT p, w32::testing::Button button = w32::testing::Button::left) {
    w32::testing::press(p, button);
    Settle();
  }
  void Release(POINT p, w32::testing::Button button = w32::testing::Button::left) {
    w32::testing::release(p, button);
    Settle();
  }
  // Moves the clock past the double-click time, so the next press starts a new click.
  void Later() { w32::testing::advance_clock(2000); }

  TProbe* b = nullptr;
  int clicks = 0;
  eBtnStatus statusAtMouseDown = bst_up;
};

TEST_F(PointerTest, MomentaryButtonIsDownWhileHeldAndShowsIt) {
  Press(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clBtnShadow));  // the face beside the caption
  EXPECT_EQ(statusAtMouseDown, bst_down) << "the control reacts before the platform";
  Release(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_up);
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clBtnFace));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, ReleaseOutsideStillBringsAMomentaryButtonUp) {
  Press(At(45, 20));
  w32::testing::move_pointer(At(200, 80));
  Settle();
  EXPECT_EQ(b->eStatus, bst_down) << "moving off does not release";
  // The press gave the button the capture, so a release at (200, 80), outside its 90 by 40 area,
  // still reaches it. It comes up, but no click is counted.
  Release(At(200, 80));
  EXPECT_EQ(b->eStatus, bst_up);
  EXPECT_EQ(clicks, 0);
}

TEST_F(PointerTest, LatchingButtonTogglesOncePerClickAndNotOnADoubleClick) {
  b->FmLatch = true;
  Press(At(45, 20));
  Release(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_down);
  Later();
  Press(At(45, 20));
  Release(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_up);
  Later();
  Press(At(45, 20));  // down, up, double click, up
  Release(At(45, 20));
  Press(At(45, 20));
  Release(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_up);
}

TEST_F(PointerTest, OtherButtonsAndKeysLeaveTheStatusAlone) {
  Press(At(45, 20), w32::testing::Button::right);
  Release(At(45, 20), w32::testing::Button::right);
  Press(At(45, 20), w32::testing::Button::middle);
  Release(At(45, 20), w32::testing::Button::middle);
  // Key input goes to the focused window, so without this the space key would not reach the
  // button.
  b->SetFocus();
  w32::testing::key(VK_SPACE, true);
  w32::testing::key(VK_SPACE, false);
  Settle();
  EXPECT_EQ(b->eStatus, bst_up);
}

// With FmPreProcess set, the platform's handling, OnMouseDown included, runs before the status
// changes. The handler therefore still sees the button up, although it is down once the message is
// done.
TEST_F(PointerTest, PreProcessLetsThePlatformHandleEachMessageFirst) {
  b->FmPreProcess = true;
  EXPECT_FALSE(Invalid(b)) << "writing FmPreProcess does not repaint";
  Press(At(45, 20));
  EXPECT_EQ(statusAtMouseDown, bst_up);
  EXPECT_EQ(b->eStatus, bst_down);
  Release(At(45, 20));
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerTest, LosingTheCaptureWhileHeldLeavesTheStatusAlone) {
  Press(At(45, 20));
  ASSERT_EQ(GetCapture(), HWND(b->Handle));
  // From here the release goes to the form, so the button gets no up request and stays down.
  SetCapture(form->Handle);  // another window takes the pointer while the button is held
  Settle();
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clBtnShadow));
  Release(At(45, 20));  // goes to the window holding the capture now
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(clicks, 0);
  // Gives up the capture the form took, so that it does not carry over into later tests.
  ReleaseCapture();
}

TEST_F(PointerTest, AfterRecreateWndPressesAndPaintsStillReachTheControl) {
  const HWND before = b->Handle;
  b->RecreateWnd();
  Settle();
  // The test means something only if the window really was replaced, hence the check for a
  // different handle.
  ASSERT_NE(HWND(b->Handle), before);
  ASSERT_TRUE(IsWindow(b->Handle));
  b->FmBKUpColor = clYellow;  // a paint of the new window draws the face
  Settle();
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clYellow));
  Press(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(statusAtMouseDown, bst_down) << "the control's own procedure came first";
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clBtnShadow));
  Release(At(45, 20));
  EXPECT_EQ(b->eStatus, bst_up);
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clYellow));
  EXPECT_EQ(clicks, 1);
}

TEST_F(FmBtnTest, LatchAndBackgroundSettersEndInTheStatusMachine) {
  TProbe* b = Hosted();
  b->FmLatch = true;
  EXPECT_FALSE(Invalid(b)) << "switching latching on changes nothing";
  b->FmBKDwnColor = clNavy;  // a down request: toggles
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(b->clBk, clNavy);
  // The new colour is stored although the button is held down; it shows up in clBk at the next
  // change to up.
  b->FmBKUpColor = clYellow;  // an up request: a latched button stays down
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(b->clBk, clNavy);
  b->FmBKDwnColor = clMaroon;  // toggles up
  EXPECT_EQ(b->eStatus, bst_up);
  EXPECT_EQ(b->clBk, clYellow);
  b->FmBKDwnColor = clMaroon;
  // Clears the repaint still waiting from the colour setter, so the later Invalid check proves
  // that releasing the latch asks for its own.
  Settle();
  b->FmLatch = false;  // releases the latched button
  EXPECT_EQ(b->eStatus, bst_up);
  EXPECT_EQ(b->clBk, clYellow);
  EXPECT_TRUE(Invalid(b));

  b->FmBKDwnColor = clTeal;  // a momentary button shows itself pressed
  EXPECT_EQ(b->eStatus, bst_down);
  EXPECT_EQ(b->clBk, clTeal);
}

TEST_F(FmBtnTest, APaintCarryingItsOwnDeviceContextIsDrawnThroughTheWindowsOne) {
  TProbe* b = Hosted();
  b->FmBKUpColor = clYellow;
  // Removes the update region left by the colour setter, so the yellow read back must come from
  // the paint message sent with a foreign device context.
  ValidateRect(b->Handle, nullptr);
  HDC other = CreateCompatibleDC(nullptr);
  SendMessageW(b->Handle, WM_PAINT, WPARAM(other), 0);
  DeleteDC(other);
  EXPECT_EQ(Shown(b, 12, 20), Rgb(clYellow));  // the face beside the caption
}

}  // namespace
