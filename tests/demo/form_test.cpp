// The demonstration's form built from its stored description, headless.
#include <gtest/gtest.h>

#include "Unit1.h"
#include "testing.h"

namespace {

// Counts how often a watched component is freed.
class TWatcher : public TComponent {
 public:
  // The watcher has no owner, so it can live on the stack and outlast the form. FreeNotification
  // makes the watched component report its own destruction here.
  explicit TWatcher(TComponent* watched) : TComponent(nullptr), watched_(watched) { watched->FreeNotification(this); }
  // A counter rather than a flag, so a second removal would show as 2. The component is compared
  // by address only and never dereferenced.
  void Notification(TComponent* component, TOperation operation) override {
    if (component == watched_ && operation == opRemove) ++freed;
  }
  int freed = 0;

 private:
  TComponent* watched_;
};

TEST(DemoFormTest, BuiltFromItsDescriptionWithOneDefaultButtonFreedOnceByFormDestroy) {
  w32::testing::use_headless_display();
  auto* form = new TForm1(nullptr);
  EXPECT_EQ(UnicodeString(form->Caption), UnicodeString(u"Form1"));
  EXPECT_EQ(int(form->ClientWidth), 246);
  EXPECT_EQ(int(form->ClientHeight), 97);
  EXPECT_EQ(int(form->Left), 0);
  EXPECT_EQ(int(form->Top), 0);
  EXPECT_EQ(TColor(form->Color), clBtnFace);
  EXPECT_EQ(form->Font->Height, -11);
  EXPECT_EQ(UnicodeString(form->Font->Name), UnicodeString(u"Tahoma"));
  EXPECT_EQ(int(form->TextHeight), 13);
  // A handler is bound to OnDestroy, so it runs during the delete below, before the form frees
  // what it still owns.
  EXPECT_TRUE(bool(form->OnDestroy.Get()));

  // Asserted, because the first component and the first control are read by index next.
  ASSERT_EQ(form->ComponentCount(), 1);
  ASSERT_EQ(form->ControlCount(), 1);
  auto* button = dynamic_cast<TFMBtn*>(form->Components(0));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(form->Controls(0), button);
  EXPECT_EQ(int(button->Left), 0);
  EXPECT_EQ(int(button->Top), 0);
  EXPECT_EQ(int(button->Width), 90);
  EXPECT_EQ(int(button->Height), 40);
  EXPECT_EQ(UnicodeString(button->Caption), UnicodeString(u"FmBtn"));

  // Must be set up while the button is alive; after the delete both form and button dangle, and
  // only the watcher may be read.
  TWatcher watcher(button);
  delete form;
  EXPECT_EQ(watcher.freed, 1);
}

}  // namespace
