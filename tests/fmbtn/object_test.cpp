// The button object: its start, its geometry, its window and device context, its end.
#include "fmbtn_fixture.h"

namespace {

// The defaults the constructor gives and fnDefaultSetting restores.
void ExpectDefaultSettings(TProbe& b) {
  EXPECT_EQ(int(b.Width), 90);
  EXPECT_EQ(int(b.Height), 40);
  EXPECT_EQ(UnicodeString(b.Caption), UnicodeString(u"FmBtn"));
  EXPECT_EQ(int(b.FmGapH), 5);
  EXPECT_EQ(int(b.FmGapV), 5);
  EXPECT_EQ(int(b.FmWidthOuter), 1);
  EXPECT_EQ(int(b.FmWidthInner), 1);
  EXPECT_EQ(int(b.FmCornerWidth), 1);
  EXPECT_EQ(TColor(b.FmCornerColor), clGray);
  EXPECT_EQ(TColor(b.FmEdgeColorTop), TColor(0x00C0C0C0));
  EXPECT_EQ(TColor(b.FmEdgeColorLeft), TColor(0x00C0C0C0));
  EXPECT_EQ(TColor(b.FmEdgeColorBottom), TColor(0x00808080));
  EXPECT_EQ(TColor(b.FmEdgeColorRight), TColor(0x00808080));
  for (eBtnBev side : {bbv_top, bbv_left, bbv_bottom, bbv_right}) {
    EXPECT_EQ(b.fnGetFmOuterColor(side), TColor(0));
    EXPECT_EQ(b.fnGetFmInnerColor(side), TColor(0));
  }
  EXPECT_EQ(int(b.FmTextOfxX), 0);
  EXPECT_EQ(int(b.FmTextOfxY), 0);
  EXPECT_EQ(b.ptTextRat, TPoint(0, 0));
  EXPECT_EQ(TColor(b.FmTextColor), clBlack);
  EXPECT_EQ(eBtnTextPos(b.FmTextPos), btp_mm);
  EXPECT_EQ(TColor(b.FmBkTransparentColor), clBlack);
  EXPECT_TRUE(bool(b.FmTextRatCnt));
  EXPECT_FALSE(bool(b.FmLatch));
  EXPECT_EQ(TColor(b.FmBKUpColor), clBtnFace);
  EXPECT_EQ(TColor(b.FmBKDwnColor), clBtnShadow);
  EXPECT_EQ(b.clBk, clBtnFace);
  EXPECT_EQ(b.eStatus, bst_up);
}

TEST_F(FmBtnTest, StartsWithItsDefaultsAndNoGeometryWithoutAParent) {
  TProbe b(nullptr);
  ExpectDefaultSettings(b);
  EXPECT_FALSE(bool(b.FmPreProcess));
  EXPECT_EQ(float(b.FmTextRatAng_Deg), 0.0f);
  EXPECT_EQ(LONG(b.FmTextHeight), LONG(b.Font->Height));
  EXPECT_TRUE(b.FmPicture->Empty);

  EXPECT_EQ(b.rcOuter, TRect(0, 0, 0, 0));
  EXPECT_EQ(b.rcInner, TRect(0, 0, 0, 0));
  EXPECT_EQ(int(b.bmBuf->Width), 0);
  EXPECT_EQ(int(b.bmStretch->Height), 0);
  EXPECT_FALSE(b.HandleAllocated());
  EXPECT_EQ(b.hWndDC, nullptr);

  // Without a parent there is nothing to measure and no window to make.
  b.FmGapH = 10;
  EXPECT_EQ(int(b.FmGapH), 10);
  EXPECT_EQ(b.rcInner, TRect(0, 0, 0, 0));
  b.CreateWnd();
  EXPECT_FALSE(b.HandleAllocated());
  EXPECT_EQ(b.hWndDC, nullptr);
}

TEST_F(FmBtnTest, GeometryFollowsTheClientAreaTheOuterWidthAndTheGaps) {
  struct Case {
    int width, height, outer, gapH, gapV;
    TRect inner;
  };
  const Case cases[] = {
      {90, 40, 1, 5, 5, {6, 6, 84, 34}},
      {90, 40, 1, 10, 5, {11, 6, 79, 34}},   // the horizontal gap moves Left and Right only
      {90, 40, 3, 5, 5, {8, 8, 82, 32}},
      {10, 10, 1, 5, 5, {6, 6, 4, 4}},       // inside out, not clamped
      {90, 40, 1, -1, 5, {0, 6, 90, 34}},
      {91, 41, 2, 3, 3, {5, 5, 86, 36}},
      {90, 40, 1, 2147483647, 5, {-2147483647 - 1, 6, -2147483558, 34}},  // 32-bit sums wrap
  };
  for (const Case& c : cases) {
    TProbe* b = Hosted(c.width, c.height);
    b->FmWidthOuter = c.outer;
    b->FmGapV = c.gapV;
    b->FmGapH = c.gapH;
    Settle();
    EXPECT_EQ(b->rcOuter, TRect(0, 0, c.width, c.height));
    EXPECT_EQ(b->rcInner, c.inner) << c.width << "x" << c.height << " outer " << c.outer << " gaps " << c.gapH
                                   << "," << c.gapV;
    EXPECT_EQ(int(b->bmBuf->Width), c.width);
    EXPECT_EQ(int(b->bmStretch->Height), c.height);
    delete b;
  }
}

TEST_F(FmBtnTest, FrameWidthsReachTheInnerRectangleAtTheNextPaintOnly) {
  TProbe* b = Hosted();
  b->FmWidthInner = 20;
  b->FmWidthOuter = 3;
  EXPECT_EQ(b->rcInner, TRect(6, 6, 84, 34));
  Settle();
  EXPECT_EQ(b->rcInner, TRect(8, 8, 82, 32));  // the inner width never enters
  // A gap setter recomputes at once, with the widths as they are.
  b->FmGapH = 10;
  EXPECT_EQ(b->rcInner, TRect(13, 8, 77, 32));
}

TEST_F(FmBtnTest, WindowGetsOwnerDrawStyleAndADeviceContextReleasedAtTheEnd) {
  TProbe* b = Hosted();
  EXPECT_TRUE(b->HandleAllocated());
  EXPECT_NE(b->hWndDC, nullptr);
  EXPECT_EQ(b->cvWnd->Handle, b->hWndDC);
  EXPECT_EQ(GetWindowLongW(b->Handle, GWL_STYLE) & 0x0F, BS_OWNERDRAW);

  // A re-created window brings a new device context; the old one is given back.
  const int before = w32::testing::live_gdi_objects();
  b->RecreateWnd();
  Settle();
  EXPECT_TRUE(b->HandleAllocated());
  EXPECT_EQ(b->cvWnd->Handle, b->hWndDC);
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);

  const HDC dc = b->hWndDC;
  delete b;
  EXPECT_EQ(GetObjectType(dc), 0u);
}

TEST_F(FmBtnTest, DefaultSettingRestoresEveryDefaultWithoutRepainting) {
  TProbe* b = Hosted();
  b->FmGapH = 9;
  b->FmWidthOuter = 4;
  b->FmEdgeColorTop = clRed;
  b->FmLatch = true;
  b->FmBKDwnColor = clBlue;  // latched down
  b->Caption = u"Other";
  b->FmTextPos = btp_br;
  b->FmTextRatCnt = false;
  b->FmTextOfxX = 4;
  b->FmTextColor = clRed;
  Settle();
  ASSERT_FALSE(Invalid(b));

  b->fnDefaultSetting();
  EXPECT_FALSE(Invalid(b));
  ExpectDefaultSettings(*b);
  // The gaps were restored before the geometry was taken, the outer width after it.
  EXPECT_EQ(b->rcInner, TRect(9, 9, 81, 31));
}

TEST_F(FmBtnTest, RegistersOnTheSamplesPage) {
  Ufmbtn::Register();
  EXPECT_EQ(FindClass("TFMBtn"), &TFMBtn::StaticClassInfo());
}

}  // namespace
