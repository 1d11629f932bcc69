// Aligned and anchored controls following their parent's size; size constraints.
#include "controls_fixture.h"

namespace controls_test {
namespace {

TRect Bounds(TControl* c) { return TRect(c->Left, c->Top, c->Left + c->Width, c->Top + c->Height); }

class Layout : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    form = MakeForm();
    form->ClientWidth = 300;
    form->ClientHeight = 200;
  }
  void TearDown() override {
    delete form;
    ControlsTest::TearDown();
  }
  TForm* form = nullptr;
};

TEST_F(Layout, AlignedControlsShareTheClientAreaAndFollowItsSize) {
  TButtonControl* top = MakeButton(form, 0, 0, 10, 30);
  TButtonControl* bottom = MakeButton(form, 0, 0, 10, 20);
  TButtonControl* left = MakeButton(form, 0, 0, 50, 10);
  TButtonControl* client = MakeButton(form, 0, 0, 10, 10);
  client->Align = alClient;
  left->Align = alLeft;
  bottom->Align = alBottom;
  top->Align = alTop;
  EXPECT_EQ(Bounds(top), TRect(0, 0, 300, 30));
  EXPECT_EQ(Bounds(bottom), TRect(0, 180, 300, 200));
  EXPECT_EQ(Bounds(left), TRect(0, 30, 50, 180));
  EXPECT_EQ(Bounds(client), TRect(50, 30, 300, 180));

  form->ClientWidth = 400;
  form->ClientHeight = 100;
  EXPECT_EQ(Bounds(bottom), TRect(0, 80, 400, 100));
  EXPECT_EQ(Bounds(client), TRect(50, 30, 400, 80));

  // Hiding an aligned control gives its room to the others.
  top->Visible = false;
  EXPECT_EQ(Bounds(client), TRect(50, 0, 400, 80));

  left->Margins->Left = 5;
  left->AlignWithMargins = true;
  EXPECT_EQ(Bounds(left), TRect(5, 3, 55, 77));
  EXPECT_EQ(Bounds(client), TRect(58, 0, 400, 80));
}

TEST_F(Layout, AnchorsKeepDistancesToTheAnchoredSides) {
  struct Case {
    TAnchors anchors;
    TRect after;  // the parent grows by 100 x 50
  };
  const Case cases[] = {
      {{akLeft, akTop}, TRect(20, 30, 60, 50)},
      {{akRight, akBottom}, TRect(120, 80, 160, 100)},
      {{akLeft, akTop, akRight, akBottom}, TRect(20, 30, 160, 100)},
      {{}, TRect(70, 55, 110, 75)},
  };
  for (const Case& c : cases) {
    form->ClientWidth = 300;
    form->ClientHeight = 200;
    TButtonControl* b = MakeButton(form, 20, 30, 40, 20);
    b->Anchors = c.anchors;
    form->ClientWidth = 400;
    form->ClientHeight = 250;
    EXPECT_EQ(Bounds(b), c.after) << c.anchors.Bits();
    delete b;
  }
}

TEST_F(Layout, ConstraintsHoldTheSizeWithinTheirLimits) {
  TButtonControl* b = MakeButton(form, 0, 0, 50, 50);
  b->Constraints->MinWidth = 40;
  b->Constraints->MaxHeight = 60;
  b->SetBounds(0, 0, 10, 100);
  EXPECT_EQ(Bounds(b), TRect(0, 0, 40, 60));
  // Limits set later apply to the size the control already has.
  b->Constraints->MaxWidth = 30;  // below the minimum: the minimum follows it
  EXPECT_EQ(int(b->Width), 30);
  EXPECT_EQ(int(b->Constraints->MinWidth), 30);
  // An aligned control stays within its limits too.
  b->Align = alClient;
  EXPECT_EQ(Bounds(b), TRect(0, 0, 30, 60));
  // The window takes the constrained size.
  RECT r;
  GetClientRect(b->Handle, &r);
  EXPECT_EQ(r.right, 30);
  EXPECT_EQ(r.bottom, 60);
}

}  // namespace
}  // namespace controls_test
