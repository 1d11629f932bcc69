// Rectangle fills, pixels and clipping.
#include <tuple>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {
// The tests count pixels of this colour to measure a fill, so it has to differ from kPaper and
// from the black of outlines and of fresh DIB memory.
constexpr COLORREF kFillInk = RGB(0, 128, 255);
}  // namespace

// An inside-out side covers (right, left], as PatBlt's negative extents do.
TEST(FillRect, RightAndBottomAreExclusiveAndInsideOutIsFilledLikePatBlt) {
  struct Case {
    RECT r;
    // Pixels expected to change on the 10 x 10 bitmap. For {6, 3, 2, 5} the columns are (2, 6],
    // that is 3..6, and the rows 3..4, so 4 * 2 = 8.
    int filled;
  } cases[] = {
      {{2, 3, 6, 5}, 8},
      {{6, 3, 2, 5}, 8},   // inside out: columns 3..6
      {{2, 5, 6, 3}, 8},   // rows 4..5
      {{4, 4, 4, 9}, 0},   // empty
      {{-5, -5, 2, 2}, 4},  // partly outside
      {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, 100},
      {{INT32_MAX - 1, 0, INT32_MAX, 10}, 0},
  };
  for (const Case& c : cases) {
    Bitmap32 bm(10, 10, kPaper);
    HBRUSH brush = CreateSolidBrush(kFillInk);
    // The call reports success even where nothing gets painted, as for the empty rectangle and the
    // one far to the right.
    EXPECT_NE(FillRect(bm.dc(), &c.r, brush), 0);
    EXPECT_EQ(bm.count(kFillInk), c.filled) << c.r.left << "," << c.r.top << "," << c.r.right << "," << c.r.bottom;
    DeleteObject(brush);
  }
}

// Whole rows of a top-down bitmap go out as one span, and long spans through the C library's
// fill: neither may reach past the rectangle, whichever way up the rows are stored.
TEST(FillRect, WholeRowsAndLongSpansStayInTheRectangle) {
  for (const bool bottom_up : {false, true}) {
    // The widths lie just below, at and just above 64 pixels, with 130 for a span over twice as
    // long.
    for (const int width : {63, 64, 65, 130}) {
      // The first rectangle takes whole rows; the others spare column 0 or the last column, which
      // a fill running on from row to row would overwrite. Rows 2..5 of 7 are off centre: stored
      // the wrong way up they would land on rows 1..4.
      for (const RECT r : {RECT{0, 2, width, 6}, RECT{1, 2, width, 6}, RECT{0, 0, width - 1, 7}}) {
        SCOPED_TRACE(testing::Message() << "bottom up " << bottom_up << " width " << width << " rect " << r.left
                                        << "," << r.top << "," << r.right << "," << r.bottom);
        uint32_t* bits;
        HBITMAP bitmap = make_dib(width, 7, &bits, bottom_up);
        HDC dc = CreateCompatibleDC(nullptr);
        HGDIOBJ old = SelectObject(dc, bitmap);
        HBRUSH brush = CreateSolidBrush(kFillInk);
        EXPECT_NE(FillRect(dc, &r, brush), 0);
        for (int y = 0; y < 7; ++y)
          for (int x = 0; x < width; ++x) {
            const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
            ASSERT_EQ(GetPixel(dc, x, y), inside ? kFillInk : RGB(0, 0, 0)) << x << "," << y;
          }
        DeleteObject(brush);
        // The bitmap has to leave the DC before it is deleted, because GDI does not delete a
        // bitmap that is still selected.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
      }
    }
  }
}

TEST(FillRect, AcceptsSystemColourIndexPlusOne) {
  Bitmap32 bm(4, 4, kPaper);
  RECT r{0, 0, 4, 4};
  // The added one keeps colour index 0 apart from a null brush handle.
  EXPECT_NE(FillRect(bm.dc(), &r, reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1)), 0);
  EXPECT_EQ(bm.count(RGB(240, 240, 240)), 16);
  // A value that is neither a colour index plus one nor a brush handle is refused with 0, and so
  // is a null rectangle below.
  EXPECT_EQ(FillRect(bm.dc(), &r, reinterpret_cast<HBRUSH>(uintptr_t{0x7770})), 0);
  EXPECT_EQ(FillRect(bm.dc(), nullptr, GetSysColorBrush(COLOR_WINDOW)), 0);
}

TEST(Rectangle, OutlineInPenInsideInBrush) {
  Bitmap32 bm(10, 10, kPaper);
  ScopedBrush brush(bm.dc(), kFillInk);
  // The corners are sorted to 2,1..7,6 with right and bottom exclusive, which leaves a 5 x 5
  // figure: 16 outline pixels around 3 x 3 of brush.
  EXPECT_TRUE(Rectangle(bm.dc(), 7, 6, 2, 1));  // corners in any order
  // Outline on columns 2 and 6, rows 1 and 5; inside 3..5 x 2..4.
  EXPECT_EQ(bm.count(RGB(0, 0, 0)), 2 * 5 + 2 * 3);
  EXPECT_EQ(bm.count(kFillInk), 9);
  EXPECT_EQ(bm.at(2, 1), RGB(0, 0, 0));
  EXPECT_EQ(bm.at(6, 5), RGB(0, 0, 0));
  EXPECT_EQ(bm.at(7, 6), kPaper);
  // Without a pen the filled area is one pixel narrower and shorter.
  bm.clear(kPaper);
  SelectObject(bm.dc(), GetStockObject(NULL_PEN));
  Rectangle(bm.dc(), 2, 1, 7, 6);
  // Columns 2..5 and rows 1..4 make 4 * 4; column 6 and row 5, where the pen would have drawn,
  // stay paper.
  EXPECT_EQ(bm.count(kFillInk), 16);
  EXPECT_EQ(bm.at(6, 3), kPaper);
  SelectObject(bm.dc(), GetStockObject(BLACK_PEN));
}

TEST(Pixels, OutsideTheBitmapOrClipAreInvalid) {
  Bitmap32 bm(10, 10, kPaper);
  EXPECT_EQ(SetPixel(bm.dc(), 3, 4, RGB(1, 2, 3)), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(bm.dc(), 3, 4), RGB(1, 2, 3));
  EXPECT_EQ(bm.at(3, 4), RGB(1, 2, 3));
  for (POINT p : {POINT{-1, 0}, POINT{10, 0}, POINT{0, 10}, POINT{INT32_MIN, INT32_MAX}}) {
    EXPECT_EQ(GetPixel(bm.dc(), p.x, p.y), CLR_INVALID);
    EXPECT_EQ(SetPixel(bm.dc(), p.x, p.y, 0), CLR_INVALID);
  }
  IntersectClipRect(bm.dc(), 2, 2, 5, 5);
  // The pixel exists in the bitmap, but the clip covers only 2..4 each way, and reading obeys it
  // as writing does.
  EXPECT_EQ(GetPixel(bm.dc(), 1, 1), CLR_INVALID);
  EXPECT_EQ(GetPixel(bm.dc(), 4, 4), kPaper);
}

TEST(Clipping, ClipRectanglesIntersectAndCanBeReset) {
  Bitmap32 bm(10, 10, kPaper);
  RECT box;
  EXPECT_EQ(GetClipBox(bm.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(IntersectClipRect(bm.dc(), 1, 1, 8, 8), SIMPLEREGION);
  // Each call narrows the clip already there: columns 1..7 with 5..19 leave 5..7, rows 1..7 with
  // 0..5 leave 1..5, hence the 3 * 5 = 15 pixels filled below.
  EXPECT_EQ(IntersectClipRect(bm.dc(), 5, 0, 20, 6), SIMPLEREGION);
  GetClipBox(bm.dc(), &box);
  EXPECT_EQ(std::make_tuple(box.left, box.top, box.right, box.bottom), std::make_tuple(5, 1, 8, 6));
  RECT all{0, 0, 10, 10};
  ScopedBrush brush(bm.dc(), kFillInk);
  FillRect(bm.dc(), &all, brush.handle());
  EXPECT_EQ(bm.count(kFillInk), 15);
  // A region selected as clip is copied; deleting it afterwards changes nothing.
  HRGN rgn = CreateRectRgn(0, 0, 2, 2);
  // Selecting a region replaces the clip instead of intersecting it; this one shares no pixel with
  // the old clip, yet its 4 pixels get filled.
  EXPECT_EQ(SelectClipRgn(bm.dc(), rgn), SIMPLEREGION);
  DeleteObject(rgn);
  // Clearing must reach beyond the 2 x 2 clip, or the 15 pixels filled before would still be
  // counted.
  bm.clear(kPaper);
  FillRect(bm.dc(), &all, brush.handle());
  EXPECT_EQ(bm.count(kFillInk), 4);
  EXPECT_EQ(SelectClipRgn(bm.dc(), nullptr), SIMPLEREGION);
  FillRect(bm.dc(), &all, brush.handle());
  EXPECT_EQ(bm.count(kFillInk), 100);
  // The result describes the clip region alone, which is a plain rectangle though it lies off the
  // bitmap. GetClipBox also takes the bitmap's bounds into account and finds nothing left.
  EXPECT_EQ(IntersectClipRect(bm.dc(), 20, 20, 30, 30), SIMPLEREGION);
  EXPECT_EQ(GetClipBox(bm.dc(), &box), NULLREGION);
  EXPECT_EQ(IntersectClipRect(bm.dc(), 3, 3, 3, 9), NULLREGION);
}

TEST(PatBlt, RopsWithoutSourceAndNegativeExtents) {
  Bitmap32 bm(10, 10, RGB(0x0F, 0xF0, 0x55));
  ScopedBrush brush(bm.dc(), RGB(0xFF, 0x00, 0xFF));
  EXPECT_TRUE(PatBlt(bm.dc(), 4, 4, -2, -2, PATINVERT));  // covers 3..4 x 3..4
  // PATINVERT is brush XOR destination per channel: FF^0F = F0, 00^F0 = F0, FF^55 = AA.
  EXPECT_EQ(bm.at(3, 3), RGB(0xF0, 0xF0, 0xAA));
  EXPECT_EQ(bm.at(4, 4), RGB(0xF0, 0xF0, 0xAA));
  EXPECT_EQ(bm.at(2, 2), RGB(0x0F, 0xF0, 0x55));
  EXPECT_TRUE(PatBlt(bm.dc(), 0, 0, 1, 1, DSTINVERT));
  EXPECT_EQ(bm.at(0, 0), RGB(0xF0, 0x0F, 0xAA));
  EXPECT_TRUE(PatBlt(bm.dc(), 0, 0, 1, 1, BLACKNESS));
  EXPECT_EQ(bm.at(0, 0), RGB(0, 0, 0));
  EXPECT_FALSE(PatBlt(bm.dc(), 0, 0, 1, 1, SRCCOPY));  // needs a source
}
