/*
 * Gives each test a headless display, a fixed starting clock and helpers that put up forms and
 * send pointer input. Click ends in Settle, which runs the queue until it is idle, so handlers
 * have run when it returns; a test that presses or releases by itself calls Settle too. EventLog
 * turns what the handlers receive into lines to compare.
 */
#include "controls_fixture.h"

namespace controls_test {

void ControlsTest::SetUp() {
  w32::testing::use_headless_display();
  w32::testing::set_clock(1000);
}

void ControlsTest::TearDown() { Settle(); }

TForm* ControlsTest::MakeForm() {
  // No owner, so the test that asked for the form must delete it.
  auto* form = new TForm(nullptr);
  form->SetBounds(100, 100, 300, 200);
  form->Visible = true;
  Settle();
  return form;
}

TButtonControl* ControlsTest::MakeButton(TWinControl* parent, int left, int top, int width, int height) {
  auto* button = new TButtonControl(parent);
  button->SetBounds(left, top, width, height);
  button->Parent = parent;
  return button;
}

POINT ControlsTest::OnScreen(TWinControl* control, int x, int y) {
  POINT p{x, y};
  ClientToScreen(control->Handle, &p);
  return p;
}

void ControlsTest::Click(TWinControl* control, int x, int y, w32::testing::Button button) {
  w32::testing::advance_clock(1000);
  POINT p = OnScreen(control, x, y);
  w32::testing::move_pointer(p);
  w32::testing::press(p, button);
  w32::testing::release(p, button);
  Settle();
}

void ControlsTest::Settle() { ASSERT_TRUE(w32::testing::run_until_idle()); }

// The handlers keep `this`, so the log must outlive them, and they replace handlers set before.
// The popup handler leaves its flag untouched, so the request can go on to the parent.
void EventLog::Hook(TControl* control, const std::string& name) {
  control->OnMouseDown = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
    lines.push_back(name + ":down" + std::to_string(b) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  control->OnMouseUp = [this, name](TObject*, TMouseButton b, TShiftState, int x, int y) {
    lines.push_back(name + ":up" + std::to_string(b) + "@" + std::to_string(x) + "," + std::to_string(y));
  };
  control->OnClick = [this, name](TObject*) { lines.push_back(name + ":click"); };
  control->OnContextPopup = [this, name](TObject*, TPoint p, bool&) {
    lines.push_back(name + ":popup@" + std::to_string(p.x) + "," + std::to_string(p.y));
  };
}

}  // namespace controls_test
