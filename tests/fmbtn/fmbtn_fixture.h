#pragma once
// A headless form hosting framed buttons, and a view into a button's protected state.
#include <gtest/gtest.h>

#include "Forms.h"
#include "uFMBtn.h"
#include "testing.h"

// The button with its state open for reading.
class TProbe : public TFMBtn {
 public:
  using TFMBtn::TFMBtn;
  using TFMBtn::CreateWnd;
  using TFMBtn::hWndDC;
  using TFMBtn::cvWnd;
  using TFMBtn::cvBuf;
  using TFMBtn::bmBuf;
  using TFMBtn::bmStretch;
  using TFMBtn::lfText;
  using TFMBtn::ftText;
  using TFMBtn::eStatus;
  using TFMBtn::ptTextRat;
  using TFMBtn::rcOuter;
  using TFMBtn::rcInner;
  using TFMBtn::clBk;
};

class FmBtnTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { w32::testing::use_headless_display(); }

  void SetUp() override {
    form = new TForm(nullptr);
    form->ClientWidth = 246;
    form->ClientHeight = 97;
    form->Show();
  }
  void TearDown() override { delete form; }

  // A button on the form, painted once.
  TProbe* Hosted(int width = 90, int height = 40) {
    auto* b = new TProbe(form);
    b->Parent = form;
    b->Width = width;
    b->Height = height;
    Settle();
    return b;
  }

  // Delivers every pending message, paints included.
  static void Settle() { ASSERT_TRUE(w32::testing::run_until_idle()); }

  // True while the button waits for a repaint.
  static bool Invalid(TProbe* b) { return GetUpdateRect(b->Handle, nullptr, FALSE) != 0; }

  // A pixel of the button's face in the buffer, as 0x00BBGGRR.
  static COLORREF Face(TProbe* b, int x, int y) { return GetPixel(b->cvBuf->Handle, x, y); }

  // The same pixel as the window shows it.
  COLORREF Shown(TProbe* b, int x, int y) {
    w32::Surface s = w32::testing::window_pixels(form->Handle);
    return w32::colorref_from_pixel(s.row(b->Top + y)[b->Left + x]);
  }

  static COLORREF Rgb(TColor c) { return ColorToRGB(c); }

  TForm* form = nullptr;
};
