// The render: background, picture, frames and bands, caption, and the one copy to the window.
#include <algorithm>

#include "fmbtn_fixture.h"

namespace {

// A bitmap of `width` x 1 pixels in the colours given, left to right.
std::unique_ptr<TBitmap> Stripes(std::initializer_list<TColor> colours) {
  auto bmp = std::make_unique<TBitmap>();
  bmp->Width = int(colours.size());
  bmp->Height = 1;
  int x = 0;
  for (TColor c : colours) bmp->Canvas->Pixels[x++][0] = c;
  return bmp;
}

TEST_F(FmBtnTest, InsideTheFramesShowsTheBackgroundInForce) {
  TProbe* b = Hosted();
  b->Caption = u"";
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clBtnFace));
  b->Perform(WM_LBUTTONDOWN, 0, 0);
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clBtnShadow));
}

TEST_F(FmBtnTest, PictureIsStretchedToTheInnerRectangleWithItsTransparentColourShowingTheBackground) {
  TProbe* b = Hosted();
  b->Caption = u"";
  b->FmWidthInner = 0;  // nothing drawn over the picture's edge
  b->FmBkTransparentColor = clLime;
  b->FmPicture = Stripes({clRed, clLime}).get();
  Settle();
  // rcInner is (6, 6, 84, 34): the red half, then the transparent half.
  EXPECT_EQ(Face(b, 6, 6), Rgb(clRed));
  EXPECT_EQ(Face(b, 44, 33), Rgb(clRed));
  EXPECT_EQ(Face(b, 45, 6), Rgb(clBtnFace));
  EXPECT_EQ(Face(b, 83, 33), Rgb(clBtnFace));
  EXPECT_EQ(Face(b, 5, 20), Rgb(clBtnFace));  // outside the inner rectangle: untouched

  b->FmBKUpColor = clYellow;  // the transparent part follows the background in force
  Settle();
  EXPECT_EQ(Face(b, 60, 20), Rgb(clYellow));
}

// A gap of minus ten million stretches the picture over twenty million rows: only the
// visible rows are worked on, and they show the picture's middle.
TEST_F(FmBtnTest, PictureStretchedFarBeyondTheFaceCostsOnlyTheFace) {
  TProbe* b = Hosted();
  b->Caption = u"";
  b->FmWidthInner = 0;
  b->FmBkTransparentColor = clLime;
  b->FmPicture = Stripes({clRed, clLime}).get();
  b->FmGapV = -10000000;
  Settle();
  EXPECT_EQ(Face(b, 6, 20), Rgb(clRed));
  EXPECT_EQ(Face(b, 83, 20), Rgb(clBtnFace));
}

TEST_F(FmBtnTest, PictureIsACopyTheControlDoesNotWatch) {
  TProbe* b = Hosted();
  b->Caption = u"";
  b->FmWidthInner = 0;
  auto source = Stripes({clRed});
  b->FmPicture = source.get();
  source->Canvas->Pixels[0][0] = clBlue;  // the source changes after the copy
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clRed));

  // The control's own bitmap is drawn as it stands at the next paint, without an invalidation.
  b->FmPicture->Canvas->Pixels[0][0] = clNavy;
  EXPECT_FALSE(Invalid(b));
  b->Invalidate();
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clNavy));

  b->FmPicture = nullptr;
  EXPECT_TRUE(b->FmPicture->Empty);
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clBtnFace));
}

TEST_F(FmBtnTest, WithoutAnInnerFrameTheCaptionMovesToTheOuterRectangle) {
  TProbe* b = Hosted();
  b->FmTextPos = btp_tl;
  b->FmTextColor = clRed;
  Settle();
  // Inside the inner frame the caption cell starts at (7, 7); inside the outer one at (1, 1).
  auto inkLeftOf = [&](int limit) {
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < limit; ++x)
        if (Face(b, x, y) == Rgb(clRed)) return true;
    return false;
  };
  EXPECT_FALSE(inkLeftOf(7));
  b->FmWidthInner = 0;
  Settle();
  EXPECT_TRUE(inkLeftOf(7));
  EXPECT_EQ(Face(b, 60, 3), Rgb(clBtnFace)) << "no bands without an inner frame";
}

TEST_F(FmBtnTest, CaptionOffsetsMoveTheCaptionOnly) {
  TProbe* b = Hosted();
  b->FmTextColor = clRed;
  Settle();
  std::vector<TPoint> ink;
  for (int y = 7; y < 33; ++y)
    for (int x = 7; x < 83; ++x)
      if (Face(b, x, y) == Rgb(clRed)) ink.push_back({x, y});
  ASSERT_FALSE(ink.empty());

  b->FmTextOfxX = 3;
  b->FmTextOfxY = -2;
  Settle();
  for (TPoint p : ink) ASSERT_EQ(Face(b, p.x + 3, p.y - 2), Rgb(clRed)) << p.x << "," << p.y;
  EXPECT_EQ(Face(b, 45, 3), Rgb(clSilver));
}

TEST_F(FmBtnTest, CaptionTurnsAboutThePivotUnshiftedByTheOffsets) {
  TProbe* b = Hosted();
  b->FmTextColor = clRed;
  b->FmTextRatCnt = false;  // pivot (45, 20): at 0 degrees the cell's corner lands on (0, 0)
  b->FmWidthOuter = 0;
  b->FmWidthInner = 0;
  b->FmTextRatAng_Deg = 0;
  Settle();
  const TSize e = b->cvBuf->TextExtent(u"FmBtn");
  int right = -1;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x)
      if (Face(b, x, y) == Rgb(clRed) && x > right) right = x;
  EXPECT_GE(right, 0);
  EXPECT_LT(right, e.cx);
}

TEST_F(FmBtnTest, OffsetsShiftAPivotTurnedCaptionWithoutMovingThePivot) {
  TProbe* b = Hosted();
  b->FmTextColor = clRed;
  b->FmWidthOuter = 0;
  b->FmWidthInner = 0;
  b->FmTextRatCnt = false;  // pivot (45, 20), the buffer's centre
  const TPoint pivot = b->ptTextRat;
  auto inkOf = [&] {
    std::vector<TPoint> ink;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 90; ++x)
        if (Face(b, x, y) == Rgb(clRed)) ink.push_back({x, y});
    return ink;
  };
  // Were the pivot shifted with the caption point, the turn would carry the shift away from
  // (3, -2) at any angle but 0, and cancel it at 0.
  for (int angle : {0, 90, 30}) {
    SCOPED_TRACE(angle);
    b->FmTextRatAng_Deg = angle;
    b->FmTextOfxX = 0;
    b->FmTextOfxY = 0;
    Settle();
    const std::vector<TPoint> still = inkOf();
    ASSERT_FALSE(still.empty());
    b->FmTextOfxX = 3;
    b->FmTextOfxY = -2;
    Settle();
    EXPECT_EQ(b->ptTextRat, pivot);
    const std::vector<TPoint> moved = inkOf();
    auto inside = [](TPoint p) { return p.x >= 0 && p.x < 90 && p.y >= 0 && p.y < 40; };
    for (TPoint p : still) {
      if (!inside({p.x + 3, p.y - 2})) continue;
      EXPECT_EQ(Face(b, p.x + 3, p.y - 2), Rgb(clRed)) << p.x << "," << p.y;
    }
    for (TPoint p : moved) {
      if (!inside({p.x - 3, p.y + 2})) continue;
      EXPECT_NE(std::find(still.begin(), still.end(), TPoint(p.x - 3, p.y + 2)), still.end())
          << p.x << "," << p.y;
    }
  }
}

TEST_F(FmBtnTest, AnEmptyCaptionDrawsNothingAndAZeroWidthOneRaisesNothing) {
  TProbe* b = Hosted();
  b->Caption = u"";
  b->FmTextRatAng_Deg = 45;
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clBtnFace));
  b->Caption = u"\u200B";  // measures 0 wide
  Settle();
  EXPECT_EQ(Face(b, 45, 20), Rgb(clBtnFace));
}

TEST_F(FmBtnTest, EveryPaintSendsTheWholeFaceToTheWindow) {
  TProbe* b = Hosted();
  const COLORREF band = Shown(b, 45, 3);
  EXPECT_EQ(band, Rgb(clSilver));
  // Scribble over the window, then repaint a corner only: the whole face comes back.
  HDC dc = GetDC(b->Handle);
  RECT all{0, 0, 90, 40};
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  FillRect(dc, &all, red);
  DeleteObject(red);
  ReleaseDC(b->Handle, dc);
  RECT corner{0, 0, 2, 2};
  InvalidateRect(b->Handle, &corner, FALSE);
  Settle();
  EXPECT_EQ(Shown(b, 45, 3), band);
  EXPECT_EQ(Shown(b, 87, 20), Rgb(clGray));
}

// The control asks for no erase before its paints, so each paint must cover every pixel of
// its window, whatever the size and settings: a pixel it left out would keep stale contents.
TEST_F(FmBtnTest, EveryPaintCoversTheWholeWindowWithoutAnErase) {
  struct Case {
    const char* name;
    int width, height;
    void (*setup)(TProbe*);
  };
  const Case cases[] = {
      {"default", 90, 40, [](TProbe*) {}},
      {"one pixel", 1, 1, [](TProbe*) {}},
      {"thin and odd", 3, 37, [](TProbe* b) { b->FmWidthOuter = 2; }},
      {"wide frames past the middle", 21, 13, [](TProbe* b) { b->FmWidthOuter = 9; b->FmWidthInner = 7; }},
      {"negative gaps", 91, 41, [](TProbe* b) { b->FmGapH = -20; b->FmGapV = -9; }},
      {"no frames, no corners", 90, 40, [](TProbe* b) { b->FmWidthOuter = 0; b->FmWidthInner = 0; b->FmCornerWidth = 0; }},
      {"pressed", 90, 40, [](TProbe* b) { b->FmBKDwnColor = clNavy; }},
      {"picture, transparent", 90, 40, [](TProbe* b) {
         b->FmPicture = Stripes({clRed, clLime}).get();
         b->FmBkTransparentColor = clLime;
       }},
  };
  const COLORREF stale = RGB(0x12, 0x34, 0x56);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TProbe* b = Hosted(c.width, c.height);
    c.setup(b);
    Settle();
    HDC dc = GetDC(b->Handle);
    RECT all{0, 0, c.width, c.height};
    HBRUSH brush = CreateSolidBrush(stale);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    ReleaseDC(b->Handle, dc);
    b->Invalidate();
    // An erase waiting would run here and paint over the stale pixels.
    ASSERT_TRUE(GetUpdateRect(b->Handle, nullptr, TRUE));
    ASSERT_EQ(Shown(b, 0, 0), stale);
    Settle();
    for (int y = 0; y < c.height; ++y)
      for (int x = 0; x < c.width; ++x) ASSERT_EQ(Shown(b, x, y), Face(b, x, y)) << x << "," << y;
    delete b;
  }
}

TEST_F(FmBtnTest, TwoRendersWithNothingChangedGiveTheSameFace) {
  TProbe* b = Hosted();
  b->FmTextRatAng_Deg = 30;
  Settle();
  std::vector<COLORREF> first;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) first.push_back(Face(b, x, y));
  b->Invalidate();
  Settle();
  size_t i = 0;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 90; ++x) ASSERT_EQ(Face(b, x, y), first[i++]) << x << "," << y;
}

TEST_F(FmBtnTest, PaintsAndPropertyChangesLeaveNoGdiObjectsBehind) {
  TProbe* b = Hosted();
  b->FmPicture = Stripes({clRed, clLime}).get();
  b->FmTextRatAng_Deg = 45;
  Settle();
  // Once a paint has found its pens and brushes, the next ones make nothing new.
  const int kept = w32::testing::live_gdi_objects();
  for (int i = 0; i < 1000; ++i) {
    b->Invalidate();
    Settle();
  }
  EXPECT_EQ(w32::testing::live_gdi_objects(), kept);
  ReleaseKeptGraphicsObjects();
  const int before = w32::testing::live_gdi_objects();
  for (int i = 0; i < 1000; ++i) {
    b->FmTextRatAng_Deg = float(i % 360);
    b->FmTextHeight = -10 - i % 7;
    b->FmEdgeColorTop = TColor(i);
    b->FmGapH = i % 9;
    (void)LONG(b->FmTextWidth);
  }
  Settle();
  // A thousand band colours: at most 16 objects of each kind are kept for reuse.
  EXPECT_LE(w32::testing::live_gdi_objects(), before + 3 * 16);
  ReleaseKeptGraphicsObjects();
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);
}

}  // namespace
