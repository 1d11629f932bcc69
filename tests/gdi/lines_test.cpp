// One-pixel and wide lines.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <vector>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

constexpr COLORREF kLineInk = RGB(200, 0, 0);

Pixels line(int w, int h, POINT a, POINT b, int pen_width = 1) {
  Bitmap32 bm(w, h, kPaper);
  ScopedPen pen(bm.dc(), pen_width, kLineInk);
  MoveToEx(bm.dc(), a.x, a.y, nullptr);
  LineTo(bm.dc(), b.x, b.y);
  return bm.pixels_of(kLineInk);
}

}  // namespace

TEST(ThinLines, KnownShapes) {
  struct Case {
    POINT a, b;
    Pixels expected;
  } cases[] = {
      {{1, 1}, {5, 1}, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{5, 1}, {1, 1}, {{5, 1}, {4, 1}, {3, 1}, {2, 1}}},
      {{0, 0}, {5, 2}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 2}}},
      {{0, 0}, {3, 3}, {{0, 0}, {1, 1}, {2, 2}}},
      {{2, 0}, {2, 3}, {{2, 0}, {2, 1}, {2, 2}}},
      {{2, 3}, {2, 0}, {{2, 3}, {2, 2}, {2, 1}}},
      // Halfway cases go to the smaller coordinate, whichever way the line runs.
      {{0, 0}, {4, 1}, {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
      {{4, 1}, {0, 0}, {{4, 1}, {3, 1}, {2, 0}, {1, 0}}},
      {{0, 0}, {1, 4}, {{0, 0}, {0, 1}, {0, 2}, {1, 3}}},
      {{3, 3}, {3, 3}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(line(8, 8, c.a, c.b), c.expected)
        << "(" << c.a.x << "," << c.a.y << ")->(" << c.b.x << "," << c.b.y << ")";
  }
}

// In every octant: one pixel per major step, starting at the start point, ending before the
// end point, each within half a pixel of the true line, and the reversed line lights the same
// pixels with the ends swapped.
TEST(ThinLines, EveryOctantFollowsTheLineRule) {
  const POINT c{20, 20};
  const POINT ends[] = {{37, 25}, {25, 37}, {15, 37}, {3, 25}, {3, 15}, {15, 3}, {25, 3}, {37, 15},
                        {37, 20}, {20, 37}, {3, 20}, {20, 3}, {36, 36}, {4, 4}, {36, 4}, {4, 36}};
  for (POINT e : ends) {
    SCOPED_TRACE(testing::Message() << "to (" << e.x << "," << e.y << ")");
    Pixels px = line(41, 41, c, e);
    int dx = e.x - c.x, dy = e.y - c.y;
    int n = std::max(std::abs(dx), std::abs(dy));
    EXPECT_EQ(static_cast<int>(px.size()), n);
    EXPECT_TRUE(px.count({c.x, c.y}));
    EXPECT_FALSE(px.count({e.x, e.y}));
    for (auto [x, y] : px) {
      // Distance along the minor axis from the ideal line.
      double off = std::abs(dx) >= std::abs(dy)
                       ? std::abs(y - (c.y + double(dy) * (x - c.x) / dx))
                       : std::abs(x - (c.x + double(dx) * (y - c.y) / dy));
      EXPECT_LE(off, 0.5) << x << "," << y;
    }
    Pixels back = line(41, 41, e, c);
    px.erase({c.x, c.y});
    px.insert({e.x, e.y});
    EXPECT_EQ(back, px);
  }
}

TEST(ThinLines, PositionMovesToTheEndEvenWhenNothingIsDrawn) {
  Bitmap32 bm(10, 10);
  MoveToEx(bm.dc(), 2, 2, nullptr);
  SelectObject(bm.dc(), GetStockObject(NULL_PEN));
  EXPECT_TRUE(LineTo(bm.dc(), 7, 3));
  POINT p;
  ASSERT_TRUE(GetCurrentPositionEx(bm.dc(), &p));
  EXPECT_EQ(p.x, 7);
  EXPECT_EQ(p.y, 3);
  EXPECT_EQ(bm.count(kPaper), 100);
  POINT prev;
  MoveToEx(bm.dc(), 1, 1, &prev);
  EXPECT_EQ(prev.x, 7);
  SelectObject(bm.dc(), GetStockObject(BLACK_PEN));
}

// Clipping must not change which pixels are lit, even for coordinates at the ends of the
// 32-bit range.
TEST(ThinLines, ClippingKeepsTheSamePixels) {
  const POINT pairs[][2] = {
      {{INT32_MIN, INT32_MIN}, {INT32_MAX, INT32_MAX}},
      {{INT32_MAX, INT32_MIN}, {INT32_MIN, INT32_MAX}},
      {{-1000003, 7}, {1000001, 12}},
      {{9, -77777}, {11, 77777}},
      {{INT32_MIN, 5}, {INT32_MAX, 5}},
  };
  for (auto& p : pairs) {
    SCOPED_TRACE(testing::Message() << p[0].x << "," << p[0].y << " -> " << p[1].x << "," << p[1].y);
    Bitmap32 big(20, 20, kPaper);
    {
      ScopedPen pen(big.dc(), 0, kLineInk);
      MoveToEx(big.dc(), p[0].x, p[0].y, nullptr);
      LineTo(big.dc(), p[1].x, p[1].y);
    }
    Pixels all = big.pixels_of(kLineInk);
    Bitmap32 clipped(20, 20, kPaper);
    IntersectClipRect(clipped.dc(), 3, 4, 15, 16);
    {
      ScopedPen pen(clipped.dc(), 1, kLineInk);
      MoveToEx(clipped.dc(), p[0].x, p[0].y, nullptr);
      LineTo(clipped.dc(), p[1].x, p[1].y);
    }
    Pixels expected;
    for (auto [x, y] : all)
      if (x >= 3 && x < 15 && y >= 4 && y < 16) expected.insert({x, y});
    EXPECT_EQ(clipped.pixels_of(kLineInk), expected);
  }
  // The long diagonals cross the whole bitmap.
  Bitmap32 bm(20, 20, kPaper);
  ScopedPen pen(bm.dc(), 1, kLineInk);
  MoveToEx(bm.dc(), INT32_MIN, INT32_MIN, nullptr);
  LineTo(bm.dc(), INT32_MAX, INT32_MAX);
  EXPECT_EQ(bm.count(kLineInk), 20);
}

// Level, upright and diagonal lines light one pixel a step from the start, (x0 + i sx,
// y0 + i sy) for i < n, whatever part of them a clip leaves. Drawn in XOR onto black, a pixel
// mixed twice would turn black again; drawn as a copy, they take the path that writes four
// pixels a turn, whose lengths 1 to 7 end at every place of a turn.
TEST(ThinLines, LevelUprightAndDiagonalLinesUnderClips) {
  const RECT clips[] = {{0, 0, 16, 16}, {5, 6, 11, 9}, {0, 7, 16, 8}, {8, 0, 9, 16}, {12, 12, 16, 16}, {6, 6, 7, 7}};
  for (const int rop : {R2_XORPEN, R2_COPYPEN}) {
    for (const RECT& clip : clips) {
      for (int sx = -1; sx <= 1; ++sx) {
        for (int sy = -1; sy <= 1; ++sy) {
          for (int n : {1, 2, 3, 4, 5, 6, 7, 20}) {
            const POINT a{8 - sx * 3, 8 - sy * 3}, b{a.x + sx * n, a.y + sy * n};
            SCOPED_TRACE(testing::Message() << "(" << a.x << "," << a.y << ")->(" << b.x << "," << b.y
                                            << ") clip " << clip.left << "," << clip.top << "," << clip.right
                                            << "," << clip.bottom << (rop == R2_XORPEN ? ", xor" : ", copy"));
            Bitmap32 bm(16, 16, RGB(0, 0, 0));
            IntersectClipRect(bm.dc(), clip.left, clip.top, clip.right, clip.bottom);
            ScopedPen pen(bm.dc(), 1, kLineInk);
            SetROP2(bm.dc(), rop);
            MoveToEx(bm.dc(), a.x, a.y, nullptr);
            LineTo(bm.dc(), b.x, b.y);
            Pixels expected;
            for (int i = 0; i < n && (sx != 0 || sy != 0); ++i) {
              const int x = a.x + i * sx, y = a.y + i * sy;
              if (x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom) expected.insert({x, y});
            }
            EXPECT_EQ(bm.pixels_of(kLineInk), expected);
            EXPECT_EQ(bm.count(RGB(0, 0, 0)) + static_cast<int>(expected.size()), 256);
          }
        }
      }
    }
  }
}

TEST(ThinLines, Rop2XorDrawsTwiceToNothing) {
  Bitmap32 bm(10, 10, RGB(10, 20, 30));
  ScopedPen pen(bm.dc(), 1, RGB(255, 255, 255));
  SetROP2(bm.dc(), R2_XORPEN);
  MoveToEx(bm.dc(), 0, 5, nullptr);
  LineTo(bm.dc(), 9, 5);
  EXPECT_EQ(bm.at(4, 5), RGB(245, 235, 225));
  MoveToEx(bm.dc(), 0, 5, nullptr);
  LineTo(bm.dc(), 9, 5);
  EXPECT_EQ(bm.count(RGB(10, 20, 30)), 100);
}

TEST(ThinLines, PolylineDrawsEveryVertexButTheLast) {
  Bitmap32 bm(10, 10, kPaper);
  ScopedPen pen(bm.dc(), 1, kLineInk);
  const POINT pts[] = {{1, 1}, {4, 1}, {4, 4}};
  EXPECT_TRUE(Polyline(bm.dc(), pts, 3));
  EXPECT_EQ(bm.pixels_of(kLineInk), (Pixels{{1, 1}, {2, 1}, {3, 1}, {4, 1}, {4, 2}, {4, 3}}));
  EXPECT_FALSE(Polyline(bm.dc(), pts, 1));
}

// Wide pens: a band along the segment and a round dot of the pen's width at each end.
TEST(WideLines, KnownShapes) {
  auto rows = [](const std::vector<std::tuple<int, int, int>>& spans) {
    Pixels p;
    for (auto [y, l, r] : spans)
      for (int x = l; x <= r; ++x) p.insert({x, y});
    return p;
  };
  // Width 3: the dots are plus signs, so the band's corners stay empty.
  EXPECT_EQ(line(30, 20, {10, 10}, {20, 10}, 3), rows({{9, 10, 20}, {10, 9, 21}, {11, 10, 20}}));
  // Width 2: two rows, the upper one included; the dots are 2x2 up and left of the ends.
  EXPECT_EQ(line(30, 20, {10, 10}, {20, 10}, 2), rows({{9, 9, 20}, {10, 9, 20}}));
  std::vector<std::tuple<int, int, int>> upright;
  for (int y = 9; y <= 20; ++y) upright.push_back({y, 9, 10});
  EXPECT_EQ(line(20, 30, {10, 10}, {10, 20}, 2), rows(upright));
  // Slanted: each offset is rounded to whole pixels, the right one outwards, so a 45 degree
  // line of width 3 is six pixels across.
  Pixels slanted = line(30, 30, {8, 8}, {20, 20}, 3);
  for (int y = 11; y <= 17; ++y) {
    Pixels row, expected;
    for (auto [x, py] : slanted)
      if (py == y) row.insert({x, py});
    for (int x = y - 2; x <= y + 3; ++x) expected.insert({x, y});
    EXPECT_EQ(row, expected) << "row " << y;
  }
  // Zero-length lines are the dots alone.
  EXPECT_EQ(line(20, 20, {10, 10}, {10, 10}, 4), rows({{8, 9, 10}, {9, 8, 11}, {10, 8, 11}, {11, 9, 10}}));
  EXPECT_EQ(line(20, 20, {10, 10}, {10, 10}, 5),
            rows({{8, 9, 11}, {9, 8, 12}, {10, 8, 12}, {11, 8, 12}, {12, 9, 11}}));
  EXPECT_EQ(line(20, 20, {10, 10}, {10, 10}, 6),
            rows({{7, 9, 10}, {8, 8, 11}, {9, 7, 12}, {10, 7, 12}, {11, 8, 11}, {12, 9, 10}}));
}

// Level and upright lines of one- and two-pixel pens are plain rectangles: a thin one from
// its start up to its end, a two-pixel one with its 2x2 end dots up and left of each end.
// Drawn in XOR, each pixel is mixed once, and a clip cuts the rectangle and nothing else.
TEST(WideLines, LevelAndUprightLinesAreRectangles) {
  struct Case {
    POINT a, b;
    int width;
    RECT expected;  // right and bottom exclusive
  } cases[] = {
      {{3, 5}, {12, 5}, 1, {3, 5, 12, 6}},      {{12, 5}, {3, 5}, 1, {4, 5, 13, 6}},
      {{6, 2}, {6, 14}, 1, {6, 2, 7, 14}},      {{6, 14}, {6, 2}, 1, {6, 3, 7, 15}},
      {{3, 5}, {12, 5}, 2, {2, 4, 13, 6}},      {{12, 5}, {3, 5}, 2, {2, 4, 13, 6}},
      {{6, 2}, {6, 14}, 2, {5, 1, 7, 15}},      {{6, 14}, {6, 2}, 2, {5, 1, 7, 15}},
      {{7, 7}, {7, 7}, 2, {6, 6, 8, 8}},        {{7, 7}, {7, 7}, 1, {0, 0, 0, 0}},
      {{4, 2}, {4, 14}, 2, {3, 1, 5, 15}},      {{INT32_MIN, 8}, {INT32_MAX, 8}, 2, {0, 7, 16, 9}},
      {{9, INT32_MAX}, {9, INT32_MIN}, 2, {8, 0, 10, 16}},
  };
  const COLORREF xored = kPaper ^ kLineInk;
  for (const RECT clip : {RECT{0, 0, 16, 16}, RECT{4, 3, 11, 10}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.a.x << "," << c.a.y << " -> " << c.b.x << "," << c.b.y << " w "
                                      << c.width << " clip " << clip.left << "," << clip.top);
      Bitmap32 bm(16, 16, kPaper);
      IntersectClipRect(bm.dc(), clip.left, clip.top, clip.right, clip.bottom);
      ScopedPen pen(bm.dc(), c.width, kLineInk);
      SetROP2(bm.dc(), R2_XORPEN);
      MoveToEx(bm.dc(), c.a.x, c.a.y, nullptr);
      LineTo(bm.dc(), c.b.x, c.b.y);
      Pixels expected;
      for (int y = std::max(c.expected.top, clip.top); y < std::min(c.expected.bottom, clip.bottom); ++y)
        for (int x = std::max(c.expected.left, clip.left); x < std::min(c.expected.right, clip.right); ++x)
          expected.insert({x, y});
      EXPECT_EQ(bm.pixels_of(xored), expected);
      EXPECT_EQ(bm.count(kPaper), 256 - static_cast<int>(expected.size()));
    }
  }
}

// A wide line covers every pixel well inside its band, and nothing strays farther than its
// whole-pixel rounding (at most a pixel in each direction) can reach.
TEST(WideLines, CoverTheBandAndStayNearTheSegment) {
  std::srand(7);
  for (int k = 0; k < 40; ++k) {
    POINT a{std::rand() % 60 - 10, std::rand() % 60 - 10};
    POINT b{std::rand() % 60 - 10, std::rand() % 60 - 10};
    int width = 2 + std::rand() % 9;
    SCOPED_TRACE(testing::Message() << a.x << "," << a.y << " -> " << b.x << "," << b.y << " w " << width);
    Pixels px = line(40, 40, a, b, width);
    double r = width / 2.0;
    for (int y = 0; y < 40; ++y)
      for (int x = 0; x < 40; ++x) {
        double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
        double t = len2 ? ((x - a.x) * dx + (y - a.y) * dy) / len2 : 0.0;
        double tc = std::clamp(t, 0.0, 1.0);
        double d = std::hypot(x - (a.x + tc * dx), y - (a.y + tc * dy));
        if (t > 0 && t < 1 && d < r - 1) {
          EXPECT_TRUE(px.count({x, y})) << x << "," << y;
        } else if (d > r + 1.5) {
          EXPECT_FALSE(px.count({x, y})) << x << "," << y;
        }
      }
  }
}

TEST(WideLines, HugeCoordinatesAndWidthsStayBounded) {
  Bitmap32 bm(16, 16, kPaper);
  {
    ScopedPen pen(bm.dc(), 5, kLineInk);
    MoveToEx(bm.dc(), INT32_MIN, 8, nullptr);
    LineTo(bm.dc(), INT32_MAX, 8);
  }
  EXPECT_EQ(bm.count(kLineInk), 16 * 5);
  {
    ScopedPen pen(bm.dc(), INT32_MAX, RGB(0, 0, 200));
    MoveToEx(bm.dc(), INT32_MIN, INT32_MIN, nullptr);
    LineTo(bm.dc(), INT32_MAX, INT32_MAX);
  }
  EXPECT_EQ(bm.count(RGB(0, 0, 200)), 256);
}
