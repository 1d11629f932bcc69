// A paint that raises is reported once and counts as done: the system does not ask for it
// again until the window is invalidated anew. Built for Linux (headless) and for Windows,
// where the real user32 holds the update region.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

#include "Forms.h"
#include "uFMBtn.h"
#ifndef _WIN32
#include "testing.h"
#endif

namespace {

// A child window whose paint raises while failures are left.
class TFailingPaint : public TWinControl {
 public:
  using TWinControl::TWinControl;
  int paints = 0;
  int failures_left = 0;

 protected:
  void WndProc(TMessage& message) override {
    if (message.Msg == WM_PAINT) {
      ++paints;
      if (failures_left > 0) {
        --failures_left;
        throw EInvalidOperation(u"paint failed");
      }
    }
    TWinControl::WndProc(message);
  }
};

struct Report {
  TObject* sender;
  bool out_of_resources;
  std::string message;
};

class PaintFailure : public ::testing::Test {
 protected:
  void SetUp() override {
#ifndef _WIN32
    w32::testing::use_headless_display();
#endif
    // Recorded, not shown: a message box would wait for a click.
    Application->OnException = [this](TObject* sender, Exception* e) {
      reports.push_back({sender, dynamic_cast<EOutOfResources*>(e) != nullptr, e->Message.ToUtf8()});
    };
    form = new TForm(nullptr);
    form->SetBounds(0, 0, 100, 100);
  }
  void TearDown() override {
    delete form;
    Application->OnException = nullptr;
  }

  // Handles messages until none is left; false when they keep coming (a paint never validated).
  static bool Settle() {
    MSG msg;
    for (int i = 0; i < 10000; ++i) {
      if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) return true;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return false;
  }

  TFailingPaint* AddFailingChild(int failures) {
    auto* child = new TFailingPaint(form);
    child->SetBounds(10, 10, 50, 50);
    child->failures_left = failures;
    child->Parent = form;
    return child;
  }

  TForm* form = nullptr;
  std::vector<Report> reports;
};

TEST_F(PaintFailure, APaintThatAlwaysRaisesIsReportedOnceForEachInvalidation) {
  TFailingPaint* child = AddFailingChild(1000);
  form->Show();
  ASSERT_TRUE(Settle());
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].sender, child);
  EXPECT_EQ(reports[0].message, "paint failed");
  EXPECT_EQ(child->paints, 1);

  child->Invalidate();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(reports.size(), 2u);
  EXPECT_EQ(child->paints, 2);
}

TEST_F(PaintFailure, AfterAFailedFirstPaintTheNextOneSucceeds) {
  TFailingPaint* child = AddFailingChild(1);
  form->Show();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(child->paints, 1);

  child->Invalidate();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(reports.size(), 1u);
  EXPECT_EQ(child->paints, 2);
  // The second paint went through to the class library's paint handling, which validated.
  RECT update;
  EXPECT_FALSE(GetUpdateRect(child->Handle, &update, FALSE));
}

// A stored form can hold a button larger than any face buffer: the buffer is refused, the
// paint raises, and the form still settles. Under Wine, GDI may grant the 1 GiB buffer, and
// the button then paints without a report.
TEST_F(PaintFailure, AButtonTooLargeForItsFaceBufferEndsItsPaint) {
  auto* button = new TFMBtn(form);
  button->SetBounds(0, 0, 32767, 8192);
  button->Parent = form;
  form->Show();
  ASSERT_TRUE(Settle());
#ifdef _WIN32
  ASSERT_LE(reports.size(), 1u);
#else
  ASSERT_EQ(reports.size(), 1u);
#endif
  for (const Report& r : reports) {
    EXPECT_EQ(r.sender, button);
    EXPECT_TRUE(r.out_of_resources) << r.message;
  }
  RECT update;
  EXPECT_FALSE(GetUpdateRect(button->Handle, &update, FALSE));
}

}  // namespace
