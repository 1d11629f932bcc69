// ExtFloodFill and FloodFill.
#include "gdi_fixture.h"

using namespace gdi_test;

namespace {
constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kLine = RGB(0, 0, 0);
constexpr COLORREF kFill = RGB(0, 200, 0);

void frame(HDC dc, int l, int t, int r, int b) {
  MoveToEx(dc, l, t, nullptr);
  LineTo(dc, r, t);
  LineTo(dc, r, b);
  LineTo(dc, l, b);
  LineTo(dc, l, t);
}
}  // namespace

TEST(FloodFill, SurfaceFillStopsAtLines) {
  Bitmap32 bm(20, 20, kPaper);
  frame(bm.dc(), 2, 2, 12, 10);  // pixels 2..12 x 2..10 outlined
  ScopedBrush brush(bm.dc(), kFill);
  EXPECT_TRUE(ExtFloodFill(bm.dc(), 5, 5, kPaper, FLOODFILLSURFACE));
  EXPECT_EQ(bm.count(kFill), 9 * 7);
  EXPECT_EQ(bm.at(1, 1), kPaper);
  EXPECT_EQ(bm.at(2, 2), kLine);
}

TEST(FloodFill, SeedOnALineRecoloursTheLine) {
  Bitmap32 bm(20, 20, kPaper);
  frame(bm.dc(), 2, 2, 12, 10);
  ScopedBrush brush(bm.dc(), kFill);
  EXPECT_TRUE(ExtFloodFill(bm.dc(), 2, 5, kLine, FLOODFILLSURFACE));
  EXPECT_EQ(bm.count(kLine), 0);
  EXPECT_EQ(bm.count(kFill), 2 * 11 + 2 * 7);
}

TEST(FloodFill, SeedsThatCannotFillReturnFalse) {
  Bitmap32 bm(10, 10, kPaper);
  ScopedBrush brush(bm.dc(), kFill);
  EXPECT_FALSE(ExtFloodFill(bm.dc(), -1, 3, kPaper, FLOODFILLSURFACE));
  EXPECT_FALSE(ExtFloodFill(bm.dc(), 3, 10, kPaper, FLOODFILLSURFACE));
  EXPECT_FALSE(ExtFloodFill(bm.dc(), INT32_MAX, INT32_MIN, kPaper, FLOODFILLSURFACE));
  EXPECT_FALSE(ExtFloodFill(bm.dc(), 3, 3, RGB(1, 1, 1), FLOODFILLSURFACE));  // not that colour
  EXPECT_FALSE(ExtFloodFill(bm.dc(), 3, 3, kPaper, FLOODFILLBORDER));         // seed on border
  EXPECT_FALSE(ExtFloodFill(bm.dc(), 3, 3, kPaper, 7));
  IntersectClipRect(bm.dc(), 5, 5, 10, 10);
  EXPECT_FALSE(ExtFloodFill(bm.dc(), 3, 3, kPaper, FLOODFILLSURFACE));  // outside the clip
  EXPECT_EQ(bm.count(kPaper), 100);
  // Inside the clip the fill stays inside it.
  EXPECT_TRUE(ExtFloodFill(bm.dc(), 6, 6, kPaper, FLOODFILLSURFACE));
  EXPECT_EQ(bm.count(kFill), 25);
}

TEST(FloodFill, FourConnectedFillDoesNotLeakThroughADiagonalGap) {
  // A diagonal line closes the corner for a 4-connected fill.
  Bitmap32 bm(10, 10, kPaper);
  MoveToEx(bm.dc(), 0, 5, nullptr);
  LineTo(bm.dc(), 6, -1);  // (0,5) (1,4) ... (5,0)
  ScopedBrush brush(bm.dc(), kFill);
  EXPECT_TRUE(ExtFloodFill(bm.dc(), 0, 0, kPaper, FLOODFILLSURFACE));
  EXPECT_EQ(bm.count(kFill), 15);  // the triangle above the line
  EXPECT_EQ(bm.at(9, 9), kPaper);
}

TEST(FloodFill, BorderFillCoversEverythingUpToTheBorder) {
  Bitmap32 bm(20, 20, kPaper);
  bm.set(5, 5, RGB(1, 2, 3));  // not the border colour: filled over
  frame(bm.dc(), 2, 2, 12, 10);
  ScopedBrush brush(bm.dc(), kFill);
  EXPECT_TRUE(FloodFill(bm.dc(), 5, 6, kLine));
  EXPECT_EQ(bm.count(kFill), 9 * 7);
  // Filling with the border's own colour ends too.
  ScopedBrush black(bm.dc(), kLine);
  EXPECT_TRUE(FloodFill(bm.dc(), 5, 6, kLine));
  EXPECT_EQ(bm.count(kFill), 0);
}

TEST(FloodFill, SameColourFillChangesNothing) {
  Bitmap32 bm(8, 8, kPaper);
  ScopedBrush brush(bm.dc(), kPaper);
  EXPECT_TRUE(ExtFloodFill(bm.dc(), 1, 1, kPaper, FLOODFILLSURFACE));
  EXPECT_EQ(bm.count(kPaper), 64);
}

// A comb of one-pixel teeth on a 4K bitmap: the fill winds through every tooth without
// recursion.
TEST(FloodFill, LargeWindingAreaOn4kBitmap) {
  const int w = 3840, h = 2160;
  Bitmap32 bm(w, h, kPaper);
  for (int x = 1; x < w; x += 2) {
    MoveToEx(bm.dc(), x, (x / 2) % 2 ? 0 : 1, nullptr);
    LineTo(bm.dc(), x, (x / 2) % 2 ? h - 1 : h);
  }
  int paper = bm.count(kPaper);
  ScopedBrush brush(bm.dc(), kFill);
  EXPECT_TRUE(ExtFloodFill(bm.dc(), 0, 0, kPaper, FLOODFILLSURFACE));
  EXPECT_EQ(bm.count(kFill), paper);
  EXPECT_TRUE(FloodFill(bm.dc(), 0, 0, kLine));
  EXPECT_EQ(bm.count(kFill), paper);
}
