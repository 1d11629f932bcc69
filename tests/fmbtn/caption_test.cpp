// The caption: its font, its anchor, its turn and the caption properties.
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "FaceGeometry.h"
#include "fmbtn_fixture.h"

namespace {

using fmbtn::internal::TextCellOffset;

TEST(TextCellOffsetTest, TurnsTheCellCornerAboutTheCentreOrThePivot) {
  struct Case {
    TSize extent;
    float angle;
    std::optional<TPoint> pivot;
    TPoint offset;
  };
  const Case cases[] = {
      {{40, 14}, 0, {}, {-20, -7}},  // radius and base angle kept in double would give (-20, -6)
      {{40, 14}, 90, {}, {-7, 20}},
      {{40, 14}, 180, {}, {20, 7}},
      {{40, 14}, 45, {}, {-19, 9}},
      {{32, 14}, 0, {}, {-15, -6}},  // one pixel short of (-16, -7)
      {{40, 14}, 0, TPoint(10, 5), {-9, -4}},
      {{40, 14}, 90, TPoint(10, 5), {-4, 9}},
      {{40, 14}, 0, TPoint(-10, -5), {-9, -4}},  // the quadrant is lost
      {{40, 14}, 90, TPoint(-10, -5), {-4, 9}},
      {{40, 14}, 0, TPoint(-10, 5), {-9, 4}},
      {{40, 14}, 0, TPoint(0, 7), {0, 0}},
      {{40, 14}, 123, TPoint(0, -7), {0, 0}},
      {{1, 1}, 0, TPoint(45, 20), {-45, -20}},  // a pivot at the button's centre
      {{0, 14}, 0, {}, {0, -6}},                // 0 wide: the base angle is -90 degrees
      {{0, 0}, 30, {}, {0, 0}},
      {{1, 1}, 180, TPoint(2147483647, 1), {2147483647, 1}},  // 2^31 saturates
  };
  for (const Case& c : cases) {
    const TPoint* pivot = c.pivot ? &*c.pivot : nullptr;
    EXPECT_EQ(TextCellOffset(c.extent, c.angle, pivot), c.offset)
        << c.extent.cx << "x" << c.extent.cy << " at " << c.angle;
  }
}

TEST(TextCellOffsetTest, PointDistanceIsExactWithinAndDefinedBeyond32Bits) {
  EXPECT_EQ(PointDistance(0, 0, 3, 4), 5.0);
  EXPECT_EQ(PointDistance(-1, -1, 2, 3), 5.0);
  const double far = PointDistance(-2147483647 - 1, 0, 2147483647, 0);
  EXPECT_EQ(far, 4294967295.0);
  EXPECT_DOUBLE_EQ(DegToRad(180), std::numbers::pi);
}

TEST_F(FmBtnTest, TextPosCentresATextBoxAtTheAnchorInsideTheDeflatedRectangle) {
  TProbe* b = Hosted();
  const UnicodeString text = u"FmBtn";
  const TSize e = b->cvBuf->TextExtent(text);
  ASSERT_GT(e.cx, 0);
  // (6, 6, 84, 34) deflated by (1 + 1) / 2 = 1 is (7, 7, 83, 33): 76 x 26.
  const int left = 7, top = 7, W = 76, H = 26;
  const int xs[] = {left + e.cx / 2, left + W / 2, left + W - e.cx / 2};
  const int ys[] = {top + e.cy / 2, top + H / 2, top + H - e.cy / 2};
  for (int pos = btp_tl; pos <= btp_br; ++pos)
    EXPECT_EQ(b->fnGetTextPos(text, TRect(6, 6, 84, 34), 1, eBtnTextPos(pos)), TPoint(xs[pos % 3], ys[pos / 3]))
        << "anchor " << pos;

  EXPECT_EQ(b->fnGetTextPos(text, TRect(6, 6, 84, 34), 2, btp_tl), TPoint(xs[0], ys[0]));
  EXPECT_EQ(b->fnGetTextPos(text, TRect(6, 6, 84, 34), 0, btp_tl), TPoint(xs[0] - 1, ys[0] - 1));
  EXPECT_EQ(b->fnGetTextPos(text, TRect(6, 6, 84, 34), -3, btp_tl), TPoint(xs[0] - 2, ys[0] - 2));
  // Off the grid: the centre.
  EXPECT_EQ(b->fnGetTextPos(text, TRect(6, 6, 84, 34), 1, eBtnTextPos(9)), TPoint(xs[1], ys[1]));
  EXPECT_EQ(b->fnGetTextPos(text, TRect(6, 6, 84, 34), 1, eBtnTextPos(-1)), TPoint(xs[1], ys[1]));
}

// The default caption in the form's Tahoma measures what gdi32 measures under Wine, and is
// drawn in the cell that extent centres on the middle of the 90 x 40 face.
TEST_F(FmBtnTest, DefaultCaptionIsCentredByItsTahomaExtent) {
  TProbe* b = Hosted();
  WCHAR face[LF_FACESIZE] = {};
  GetTextFaceW(b->cvBuf->Handle, LF_FACESIZE, face);
  EXPECT_EQ(std::u16string(face), u"Tahoma");
  const TSize e = b->cvBuf->TextExtent(u"FmBtn");
  EXPECT_EQ(e.cx, 33);
  EXPECT_EQ(e.cy, 13);
  // Centred on (45, 20): the cell's corner lies at (45 - 16, 20 - 6).
  const TRect cell(29, 14, 29 + e.cx, 14 + e.cy);
  const COLORREF face_colour = Face(b, 12, 20);
  int left = 90, top = 40, right = 0, bottom = 0;
  for (int y = 8; y < 32; ++y)
    for (int x = 8; x < 82; ++x)
      if (Face(b, x, y) != face_colour) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
  EXPECT_EQ(left, cell.Left);  // the "F" stands on the cell's left edge
  EXPECT_GE(top, cell.Top);
  EXPECT_LE(right, cell.Right);
  EXPECT_LE(bottom, cell.Bottom);
}

TEST_F(FmBtnTest, AngleIsKeptInTenthsOfADegreeTruncated) {
  TProbe* b = Hosted();
  struct Case {
    float degrees;
    LONG tenths;
  };
  const Case cases[] = {{0.7f, 6},           {-0.7f, -6},
                        {12.34f, 123},       {45.05f, 450},  // the nearest float lies below 45.05
                        {1e10f, 2147483647}, {-1e10f, -2147483647 - 1},
                        {std::numeric_limits<float>::quiet_NaN(), 0}};
  for (const Case& c : cases) {
    b->FmTextRatAng_Deg = c.degrees;
    EXPECT_EQ(b->lfText.lfEscapement, c.tenths) << c.degrees;
  }
  b->FmTextRatAng_Deg = 0.7f;
  EXPECT_EQ(float(b->FmTextRatAng_Deg), 0.6f);
}

TEST_F(FmBtnTest, TurningAboutThePivotUsesTheBufferCentreAsLastSized) {
  for (TSize size : {TSize(90, 40), TSize(91, 41)}) {
    TProbe* b = Hosted(size.cx, size.cy);
    b->FmTextRatCnt = false;
    EXPECT_EQ(b->ptTextRat, TPoint(45, 20));
    b->Width = 200;
    b->FmTextRatCnt = true;
    EXPECT_EQ(b->ptTextRat, TPoint(45, 20));
    delete b;
  }
  TProbe unsized(nullptr);
  unsized.FmTextRatCnt = false;
  EXPECT_EQ(unsized.ptTextRat, TPoint(0, 0));

  TProbe* b = Hosted();
  b->fnSetFmTextRatPos(TPoint(7, 8));
  EXPECT_FALSE(bool(b->FmTextRatCnt));
  EXPECT_EQ(b->ptTextRat, TPoint(7, 8));
}

std::u16string FaceName(const LOGFONTW& lf) { return std::u16string(reinterpret_cast<const char16_t*>(lf.lfFaceName)); }

TEST_F(FmBtnTest, CaptionFontTakesTheControlFontsNameAtEachRebuild) {
  TProbe* b = Hosted();
  b->Font->Name = u"A Rather Long Face Name For Test";  // 32 code units
  const LONG height = b->FmTextHeight;
  EXPECT_NE(FaceName(b->lfText), u"A Rather Long Face Name For Test");  // reading the height rebuilds nothing
  (void)LONG(b->FmTextWidth);                                            // reading the width does
  EXPECT_EQ(FaceName(b->lfText), u"A Rather Long Face Name For Tes");   // cut to 31
  EXPECT_EQ(b->lfText.lfHeight, height);

  b->Font->Name = u"Tahoma";
  b->FmTextHeight = -20;
  EXPECT_EQ(FaceName(b->lfText), u"Tahoma");
  for (int k = 6; k < LF_FACESIZE; ++k) EXPECT_EQ(b->lfText.lfFaceName[k], 0) << k;
  EXPECT_EQ(b->cvBuf->Font->Height, -20);
}

TEST_F(FmBtnTest, CaptionFontSettersWithoutAParentStoreAndWaitForTheFirstPaint) {
  TProbe b(nullptr);
  const std::u16string face = FaceName(b.lfText);
  b.Font->Name = u"Tahoma";
  b.FmTextRatAng_Deg = 30;
  b.FmTextWidth = 7;
  EXPECT_EQ(b.lfText.lfEscapement, 300);
  EXPECT_EQ(b.lfText.lfWidth, 7);
  EXPECT_EQ(FaceName(b.lfText), face);
}

TEST_F(FmBtnTest, CaptionPropertiesInvalidateEvenWithoutAChange) {
  TProbe* b = Hosted();
  b->Caption = u"FmBtn";
  EXPECT_TRUE(Invalid(b));
  Settle();
  b->FmTextColor = clRed;
  EXPECT_TRUE(Invalid(b));
  EXPECT_EQ(b->cvBuf->Font->Color, clRed);  // the canvas takes the colour at once
  Settle();
  (void)LONG(b->FmTextWidth);
  EXPECT_FALSE(Invalid(b));  // reading rebuilds the font but does not repaint
}

}  // namespace
