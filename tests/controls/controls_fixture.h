#pragma once
// A headless world per test, forms placed on the screen, and pointer and keyboard input at
// a control's client coordinates.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "StdCtrls.h"
#include "testing.h"

namespace controls_test {

class ControlsTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A shown top-level form at (100, 100), 300 x 200, with its window.
  TForm* MakeForm();
  // A button control on `parent` at the given bounds.
  TButtonControl* MakeButton(TWinControl* parent, int left, int top, int width, int height);

  static POINT OnScreen(TWinControl* control, int x, int y);
  // A press and a release at client point (x, y) of `control`, then the queue runs dry.
  // The clock moves on first, so that two clicks never make a double click.
  static void Click(TWinControl* control, int x, int y, w32::testing::Button button = w32::testing::Button::left);
  static void Settle();

  w32::testing::MessageBoxRecorder message_boxes;
};

// Writes down events as short strings, in the order they come.
struct EventLog {
  std::vector<std::string> lines;
  void Hook(TControl* control, const std::string& name);
};

}  // namespace controls_test
