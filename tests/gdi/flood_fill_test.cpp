// ExtFloodFill and FloodFill.
#include <deque>
#include <random>
#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {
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

// The fill against a plain 4-connected breadth-first search, on random speckles of three
// colours with odd widths, so that runs start and end at every position of the four-pixel
// scans, and with a clip that cuts the area.
TEST(FloodFill, MatchesAPlainSearchOnRandomSpeckles) {
  struct Case {
    int width, height;
    int other_percent;  // share of pixels not of the area's colour
    bool border;
    RECT clip;  // all zero: none
  };
  const Case cases[] = {
      {37, 23, 30, false, {}},       {37, 23, 30, true, {}},     {64, 9, 10, false, {}},
      {5, 41, 40, false, {}},        {53, 31, 20, false, {3, 2, 47, 29}},
      {53, 31, 20, true, {3, 2, 47, 29}},
  };
  const COLORREF colors[] = {kPaper, kLine, RGB(1, 2, 3)};
  std::mt19937 random(7);
  for (const Case& c : cases) {
    for (int round = 0; round < 20; ++round) {
      Bitmap32 bm(c.width, c.height);
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          bm.set(x, y, int(random() % 100) >= c.other_percent ? kPaper : colors[1 + random() % 2]);
      const int sx = int(random() % c.width), sy = int(random() % c.height);
      bm.set(sx, sy, kPaper);
      const RECT all{0, 0, c.width, c.height};
      const bool clipped = c.clip.right > 0;
      const RECT area = clipped ? c.clip : all;
      if (sx < area.left || sx >= area.right || sy < area.top || sy >= area.bottom) continue;

      // The expected picture: the paper (surface fill) or everything but lines (border fill)
      // reachable from the seed inside the area.
      auto admitted = [&](int x, int y) { return c.border ? bm.at(x, y) != kLine : bm.at(x, y) == kPaper; };
      std::vector<COLORREF> expected(size_t(c.width) * c.height);
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x) expected[size_t(y) * c.width + x] = bm.at(x, y);
      std::vector<bool> reached(expected.size());
      std::deque<std::pair<int, int>> queue{{sx, sy}};
      reached[size_t(sy) * c.width + sx] = true;
      while (!queue.empty()) {
        const auto [x, y] = queue.front();
        queue.pop_front();
        expected[size_t(y) * c.width + x] = kFill;
        for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
          if (nx < area.left || nx >= area.right || ny < area.top || ny >= area.bottom) continue;
          const size_t i = size_t(ny) * c.width + nx;
          if (reached[i] || !admitted(nx, ny)) continue;
          reached[i] = true;
          queue.push_back({nx, ny});
        }
      }

      if (clipped) IntersectClipRect(bm.dc(), area.left, area.top, area.right, area.bottom);
      ScopedBrush brush(bm.dc(), kFill);
      ASSERT_TRUE(c.border ? FloodFill(bm.dc(), sx, sy, kLine)
                           : ExtFloodFill(bm.dc(), sx, sy, kPaper, FLOODFILLSURFACE));
      for (int y = 0; y < c.height; ++y)
        for (int x = 0; x < c.width; ++x)
          ASSERT_EQ(bm.at(x, y), expected[size_t(y) * c.width + x])
              << "at " << x << "," << y << " of a " << c.width << " x " << c.height << " case, round "
              << round;
    }
  }
}
