// Pointer and keyboard input reaching controls as their published events.
#include "ExtCtrls.h"
#include "controls_fixture.h"

namespace controls_test {
namespace {

using Lines = std::vector<std::string>;
using w32::testing::Button;

class Input : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    form = MakeForm();
    button = MakeButton(form, 10, 10, 80, 30);
    Settle();
  }
  void TearDown() override {
    // The button belongs to the form and goes with it, while `log`, which its handlers write to,
    // still exists.
    delete form;
    ControlsTest::TearDown();
  }
  TForm* form = nullptr;
  TButtonControl* button = nullptr;
  EventLog log;
};

TEST_F(Input, ClickRaisesDownClickUpOnceEachAndTakesTheFocus) {
  log.Hook(button, "b");
  log.Hook(form, "form");
  Click(button, 5, 6);
  // The click comes while the release is being handled, before OnMouseUp; the hooked form stays
  // silent because the button's events are not passed up.
  EXPECT_EQ(log.lines, (Lines{"b:down0@5,6", "b:click", "b:up0@5,6"}));
  EXPECT_TRUE(button->Focused());
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, ReleaseOutsideStillReachesTheCapturingControlButIsNoClick) {
  log.Hook(button, "b");
  log.Hook(form, "form");
  POINT inside = OnScreen(button, 5, 5);
  // The button is 80 x 30 at (10, 10), so this is (160, 110) on the form: off the button but still
  // inside the form.
  POINT outside = OnScreen(button, 150, 100);
  w32::testing::press(inside);
  Settle();
  // The press gives the button the capture, which is why the release goes to it and not to the
  // form.
  EXPECT_EQ(GetCapture(), button->Handle);
  w32::testing::move_pointer(outside);
  w32::testing::release(outside);
  Settle();
  EXPECT_EQ(log.lines, (Lines{"b:down0@5,5", "b:up0@150,100"}));
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(Input, RightClickAsksForAContextMenuThatAParentMayAnswer) {
  log.Hook(button, "b");
  log.Hook(form, "form");
  // The button sits at (10, 10), so its (7, 8) is the form's (17, 18). A right press and release
  // give no click line.
  Click(button, 7, 8, Button::right);
  // Unhandled by the button, the request goes on to the form, in its own coordinates.
  EXPECT_EQ(log.lines, (Lines{"b:down1@7,8", "b:popup@7,8", "form:popup@17,18", "b:up1@7,8"}));

  log.lines.clear();
  // Replaces the logging handler from Hook; setting `handled` keeps the request from the form.
  button->OnContextPopup = [&](TObject*, TPoint, bool& handled) {
    log.lines.push_back("b:handled");
    handled = true;
  };
  Click(button, 7, 8, Button::right);
  EXPECT_EQ(log.lines, (Lines{"b:down1@7,8", "b:handled", "b:up1@7,8"}));
}

TEST_F(Input, DisabledControlGetsNoInput) {
  log.Hook(button, "b");
  button->Enabled = false;
  Click(button, 5, 5);
  Click(button, 5, 5, Button::right);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_FALSE(button->Focused());
  button->Enabled = true;
  Click(button, 5, 5);
  // Down, click and up: the hooks were in place all along, so the silence above came from Enabled.
  EXPECT_EQ(log.lines.size(), 3u);
}

TEST_F(Input, GraphicControlGetsItsOwnPointerEvents) {
  auto* image = new TImage(form);
  image->SetBounds(100, 50, 40, 40);
  image->Parent = form;
  log.Hook(image, "img");
  log.Hook(form, "form");
  int entered = 0;
  image->OnMouseEnter = [&](TObject*) { ++entered; };
  // An image has no window of its own, so the click goes to the form's window and is passed on:
  // (110, 65) less the image's corner (100, 50) gives (10, 15).
  Click(form, 110, 65);
  EXPECT_EQ(log.lines, (Lines{"img:down0@10,15", "img:click", "img:up0@10,15"}));
  EXPECT_EQ(entered, 1);
}

TEST_F(Input, MouseActivateDecidesAboutClicksIntoAnInactiveForm) {
  TForm* other = MakeForm();  // now the active form, beside the first
  // MakeForm puts both forms at the same place; at 500 the new one clears the first, which ends at
  // 100 + 300 = 400.
  other->Left = 500;
  log.Hook(button, "b");
  std::vector<TMouseButton> asked;
  button->OnMouseActivate = [&](TObject*, TMouseButton b, TShiftState, int, int, int hit_test, TMouseActivate& a) {
    asked.push_back(b);
    EXPECT_EQ(hit_test, HTCLIENT);
    a = maNoActivateAndEat;
  };
  Click(button, 5, 5);
  EXPECT_EQ(asked, std::vector<TMouseButton>{mbLeft});
  // The press was eaten: its release comes alone and makes no click.
  EXPECT_EQ(log.lines, (Lines{"b:up0@5,5"}));
  EXPECT_EQ(GetActiveWindow(), other->Handle);
  delete other;
}

TEST_F(Input, WindowProcHookSeesEveryMessageAndPassesItOn) {
  std::vector<UINT> seen;
  bool swallow_presses = false;
  TWndMethod standard = button->WindowProc;
  button->WindowProc = [&](TMessage& m) {
    seen.push_back(m.Msg);
    if (swallow_presses && m.Msg == WM_LBUTTONDOWN) return;
    standard(m);
  };
  log.Hook(button, "b");
  // Makes sure a WM_PAINT is due, as the list below expects one.
  button->Invalidate();
  Click(button, 5, 5);
  for (UINT msg : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONUP), UINT(WM_PAINT), UINT(WM_SETFOCUS)})
    EXPECT_NE(std::find(seen.begin(), seen.end(), msg), seen.end()) << msg;
  EXPECT_EQ(log.lines, (Lines{"b:down0@5,5", "b:click", "b:up0@5,5"}));
  // Perform calls the window procedure directly rather than through the queue, so the hook has
  // seen the message on return and it is the last in `seen`.
  EXPECT_EQ(button->Perform(WM_USER + 7, 1, 2), 0);
  EXPECT_EQ(seen.back(), UINT(WM_USER + 7));

  // A hook that keeps a message to itself stops the standard handling of it.
  log.lines.clear();
  swallow_presses = true;
  Click(button, 5, 5);
  // Without the standard press handling there is neither an OnMouseDown nor a click; the release
  // still arrives.
  EXPECT_EQ(log.lines, (Lines{"b:up0@5,5"}));
}

TEST_F(Input, TabMovesTheFocusAlongTheTabStops) {
  TButtonControl* second = MakeButton(form, 10, 50, 80, 30);
  TButtonControl* third = MakeButton(form, 10, 90, 80, 30);
  TButtonControl* last = MakeButton(form, 10, 130, 80, 30);
  for (TButtonControl* b : {button, third, last}) b->TabStop = true;
  // Taking place 0 moves the others back by one, so `button` goes from 0 to 1.
  last->TabOrder = 0;  // now: last, button, second, third
  EXPECT_EQ(TTabOrder(button->TabOrder), 1);
  Lines focus;
  for (auto [control, name] : {std::pair{button, "b"}, {second, "second"}, {third, "third"}, {last, "last"}}) {
    std::string n = name;
    control->OnEnter = [&focus, n](TObject*) { focus.push_back("enter " + n); };
    control->OnExit = [&focus, n](TObject*) { focus.push_back("exit " + n); };
  }
  button->SetFocus();
  Settle();
  auto tab = [](bool shift) {
    if (shift) w32::testing::key(VK_SHIFT, true);
    w32::testing::key(VK_TAB, true);
    w32::testing::key(VK_TAB, false);
    if (shift) w32::testing::key(VK_SHIFT, false);
    Settle();
  };
  tab(false);  // skips `second`, which is no tab stop
  EXPECT_TRUE(third->Focused());
  tab(false);  // wraps around to the first in tab order
  EXPECT_TRUE(last->Focused());
  // Shift+Tab from the first stop wraps backwards to `third`, the last one.
  tab(true);
  EXPECT_TRUE(third->Focused());
  EXPECT_EQ(focus, (Lines{"enter b", "exit b", "enter third", "exit third", "enter last", "exit last",
                          "enter third"}));
}

TEST_F(Input, KeyEventsReachTheFocusedControlInOrder) {
  button->SetFocus();
  Lines keys;
  button->OnKeyDown = [&](TObject*, WORD& key, TShiftState shift) {
    keys.push_back("down " + std::to_string(key) + (shift.Contains(ssShift) ? " shift" : ""));
  };
  button->OnKeyPress = [&](TObject*, char16_t& ch) { keys.push_back(std::string("press ") + char(ch)); };
  button->OnKeyUp = [&](TObject*, WORD& key, TShiftState) { keys.push_back("up " + std::to_string(key)); };
  // The key events carry the virtual key code, 65 for A, while OnKeyPress gets the character,
  // lower case because Shift is up.
  w32::testing::key('A', true);
  Settle();
  w32::testing::key('A', false);
  Settle();
  EXPECT_EQ(keys, (Lines{"down 65", "press a", "up 65"}));
}

TEST_F(Input, ExceptionInAHandlerIsShownAndTheLoopGoesOn) {
  // Thrown while Click runs the queue; the exception ends in a message box instead of leaving
  // Click.
  button->OnClick = [](TObject*) { throw EInvalidOperation(u"click failed"); };
  Click(button, 5, 5);
  auto& boxes = message_boxes.shown();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"click failed");
  EXPECT_EQ(boxes[0].type & MB_ICONSTOP, UINT(MB_ICONSTOP));
  int clicks = 0;
  // A second click that counts shows that the loop and the button still work after the exception.
  button->OnClick = [&](TObject*) { ++clicks; };
  Click(button, 5, 5);
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace controls_test
