// ExtFloodFill and FloodFill.
#include <deque>
#include <random>
#include <string>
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

// What a fill from (sx, sy) inside `area` must leave: the reference is a plain 4-connected
// breadth-first search over the bitmap as it is before the fill. A surface fill admits the
// seed's colour, a border fill everything but kLine.
std::vector<COLORREF> PlainSearchFill(const Bitmap32& bm, int sx, int sy, const RECT& area, bool border) {
  const int w = bm.width(), h = bm.height();
  const COLORREF seed = bm.at(sx, sy);
  auto admitted = [&](int x, int y) { return border ? bm.at(x, y) != kLine : bm.at(x, y) == seed; };
  std::vector<COLORREF> expected(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) expected[size_t(y) * w + x] = bm.at(x, y);
  std::vector<bool> reached(expected.size());
  std::deque<std::pair<int, int>> queue{{sx, sy}};
  reached[size_t(sy) * w + sx] = true;
  while (!queue.empty()) {
    const auto [x, y] = queue.front();
    queue.pop_front();
    expected[size_t(y) * w + x] = kFill;
    for (const auto& [nx, ny] : {std::pair{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}}) {
      if (nx < area.left || nx >= area.right || ny < area.top || ny >= area.bottom) continue;
      const size_t i = size_t(ny) * w + nx;
      if (reached[i] || !admitted(nx, ny)) continue;
      reached[i] = true;
      queue.push_back({nx, ny});
    }
  }
  return expected;
}

// Fills from (sx, sy) inside `area` (set as the clip when it is not the whole bitmap) and
// checks every pixel against the plain search.
void ExpectFillMatchesPlainSearch(Bitmap32& bm, int sx, int sy, const RECT& area, bool border,
                                  const std::string& what) {
  SCOPED_TRACE(what);
  const std::vector<COLORREF> expected = PlainSearchFill(bm, sx, sy, area, border);
  if (area.left > 0 || area.top > 0 || area.right < bm.width() || area.bottom < bm.height())
    IntersectClipRect(bm.dc(), area.left, area.top, area.right, area.bottom);
  {
    ScopedBrush brush(bm.dc(), kFill);
    ASSERT_TRUE(border ? FloodFill(bm.dc(), sx, sy, kLine)
                       : ExtFloodFill(bm.dc(), sx, sy, bm.at(sx, sy), FLOODFILLSURFACE));
  }
  for (int y = 0; y < bm.height(); ++y)
    for (int x = 0; x < bm.width(); ++x)
      ASSERT_EQ(bm.at(x, y), expected[size_t(y) * bm.width() + x]) << "at " << x << "," << y;
}

// The fill against the plain search on random speckles of three colours with odd widths, so
// that runs start and end at every position of the several-pixel scans, and with a clip that
// cuts the area.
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
      const RECT area = c.clip.right > 0 ? c.clip : RECT{0, 0, c.width, c.height};
      if (sx < area.left || sx >= area.right || sy < area.top || sy >= area.bottom) continue;
      ExpectFillMatchesPlainSearch(bm, sx, sy, area, c.border,
                                   std::to_string(c.width) + " x " + std::to_string(c.height) + " case, round " +
                                       std::to_string(round));
    }
  }
}

// Pictures drawn as text: '.' paper, '#' line, 'o' another colour; the fill starts at 'S',
// which is paper, or at '*', which is line. Returns the seed.
POINT Draw(Bitmap32& bm, const std::vector<std::string>& rows) {
  POINT seed{};
  for (int y = 0; y < bm.height(); ++y)
    for (int x = 0; x < bm.width(); ++x) {
      const char c = rows[size_t(y)][size_t(x)];
      bm.set(x, y, c == '#' || c == '*' ? kLine : c == 'o' ? RGB(1, 2, 3) : kPaper);
      if (c == 'S' || c == '*') seed = {x, y};
    }
  return seed;
}

TEST(FloodFill, SmallShapesMatchAPlainSearch) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    RECT clip;  // all zero: none
  };
  const Case cases[] = {
      {"a region of one pixel", {"###", "#S#", "###"}, {}},
      {"a seed on a line fills the line", {"....", ".#*#", ".#..", "###."}, {}},
      {"a region with a hole and an island in it",
       {"..........", ".######...", ".#....#...", ".#.oo.#.S.", ".#....#...", ".######...", ".........."}, {}},
      {"runs cut by the clip on both sides", {"...........", "....S......", "..........."}, {2, 0, 9, 3}},
      {"runs that reach the bitmap's edges", {"S.........o", "#.........o", "..........o"}, {}},
      {"rows that stick out on both sides, with pockets only the row above reaches",
       {"#.##########.#", "#.####S.####.#", "#............#", "##############"}, {}},
      {"a row that ends short of the span, with more runs under it",
       {"##########", "#S.......#", "#..#..#..#", "#..#..#.##", "##########"}, {}},
      {"a band one pixel wide that turns",
       {"######", "#S####", "#..###", "##..##", "###.##", "###..#", "######"}, {}},
  };
  for (const Case& c : cases) {
    for (const bool border : {false, true}) {
      Bitmap32 bm(int(c.rows[0].size()), int(c.rows.size()));
      const POINT seed = Draw(bm, c.rows);
      if (border && bm.at(seed.x, seed.y) == kLine) continue;  // a border fill from the border fills nothing
      const RECT area = c.clip.right > 0 ? c.clip : RECT{0, 0, bm.width(), bm.height()};
      ExpectFillMatchesPlainSearch(bm, seed.x, seed.y, area, border,
                                   std::string(c.what) + (border ? ", border fill" : ", surface fill"));
    }
  }
}

// A staircase of rows whose runs are 2 to 42 pixels long, each row starting one to three
// pixels from the one above, so that a run ends at every place of the four-, eight- and
// sixteen-pixel scans, going right (the staircase) and left (its mirror image), against the
// bitmap's edge or a clip edge at each of seventeen places.
TEST(FloodFill, RunsOfEveryLengthAroundTheScanWidths) {
  const int w = 46, h = 41;
  for (const bool mirrored : {false, true}) {
    for (int edge = 26; edge <= w; ++edge) {  // the clip's edge, or the bitmap's at w
      const RECT area = mirrored ? RECT{w - edge, 0, w, h} : RECT{0, 0, edge, h};
      for (const bool border : {false, true}) {
        for (const POINT seed : {POINT{20, 20}, POINT{1, h - 1}}) {
          Bitmap32 bm(w, h, kLine);
          for (int y = 0; y < h; ++y)
            for (int x = y % 3; x < y % 3 + y + 2; ++x) bm.set(mirrored ? w - 1 - x : x, y, kPaper);
          const int sx = mirrored ? w - 1 - seed.x : seed.x;
          ExpectFillMatchesPlainSearch(bm, sx, seed.y, area, border,
                                       std::string(mirrored ? "mirrored" : "staircase") + ", clip edge " +
                                           std::to_string(edge) + (border ? ", border fill" : ", surface fill") +
                                           ", seed row " + std::to_string(seed.y));
        }
      }
    }
  }
}

// The bands of a button's face: the ring between two one-pixel frames, cut into four by the
// diagonal corner lines, so that each band is a trapezoid whose rows shrink by a pixel at each
// end towards the inner frame. Rings of several widths down to a single pixel, each band
// filled from its middle, also under a clip that cuts the right and bottom bands.
TEST(FloodFill, BandsOfAFaceMatchAPlainSearch) {
  struct Case {
    int width, height, gap;  // the inner frame lies `gap` pixels inside the outer one
  };
  for (const Case c : {Case{90, 40, 6}, Case{90, 40, 5}, Case{31, 17, 3}, Case{12, 9, 2}, Case{7, 7, 2}}) {
    const int w = c.width, h = c.height, g = c.gap;
    const POINT outer[] = {{0, 0}, {w - 1, 0}, {w - 1, h - 1}, {0, h - 1}};
    const POINT inner[] = {{g, g}, {w - 1 - g, g}, {w - 1 - g, h - 1 - g}, {g, h - 1 - g}};
    const POINT seeds[] = {{w / 2, g / 2}, {g / 2, h / 2}, {w / 2, h - 1 - g / 2}, {w - 1 - g / 2, h / 2}};
    for (const RECT area : {RECT{0, 0, w, h}, RECT{0, 0, w - 1 - g / 2, h - 1 - g / 2}}) {
      for (const POINT seed : seeds) {
        if (seed.x >= area.right || seed.y >= area.bottom) continue;
        for (const bool border : {false, true}) {
          Bitmap32 bm(w, h, kPaper);
          frame(bm.dc(), 0, 0, w - 1, h - 1);
          frame(bm.dc(), g, g, w - 1 - g, h - 1 - g);
          for (int corner = 0; corner < 4; ++corner) {
            MoveToEx(bm.dc(), outer[corner].x, outer[corner].y, nullptr);
            LineTo(bm.dc(), inner[corner].x, inner[corner].y);
          }
          ASSERT_EQ(bm.at(seed.x, seed.y), kPaper);
          ExpectFillMatchesPlainSearch(bm, seed.x, seed.y, area, border,
                                       std::to_string(w) + " x " + std::to_string(h) + ", gap " + std::to_string(g) +
                                           ", seed " + std::to_string(seed.x) + "," + std::to_string(seed.y) +
                                           (area.right < w ? ", clipped" : "") + (border ? ", border fill" : ""));
        }
      }
    }
  }
}
