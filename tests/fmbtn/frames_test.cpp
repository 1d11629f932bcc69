// Frames, corner lines and the four bands between the frames.
#include "FaceGeometry.h"
#include "fmbtn_fixture.h"

namespace {

using fmbtn::internal::BandSeeds;
using fmbtn::internal::FrameCorners;
using fmbtn::internal::TFrameCorners;

TEST(FrameGeometryTest, CornersAndBandSeeds) {
  const TFrameCorners outer = FrameCorners(TRect(0, 0, 90, 40));
  EXPECT_EQ(outer.TopLeft, TPoint(0, 0));
  EXPECT_EQ(outer.TopRight, TPoint(90, 0));
  EXPECT_EQ(outer.BottomRight, TPoint(90, 40));
  EXPECT_EQ(outer.BottomLeft, TPoint(0, 40));

  struct Case {
    TRect outer, inner;
    std::array<TPoint, 4> seeds;  // top, left, bottom, right
  };
  const Case cases[] = {
      {{0, 0, 90, 40}, {6, 6, 84, 34}, {{{45, 3}, {3, 20}, {45, 37}, {87, 20}}}},
      {{0, 0, 91, 41}, {5, 5, 86, 36}, {{{45, 2}, {2, 20}, {45, 38}, {88, 20}}}},  // odd sums lose their half
      {{0, 0, 90, 40}, {-9, 6, 99, 34}, {{{45, 3}, {-4, 20}, {45, 37}, {94, 20}}}},  // toward zero, not -5
      {{0, 0, 2147483647, 40}, {2147483640, 6, -2147483647, 34},                     // sums beyond 32 bits
       {{{1073741823, 3}, {1073741820, 20}, {1073741823, 37}, {0, 20}}}},
  };
  for (const Case& c : cases) EXPECT_EQ(BandSeeds(c.outer, c.inner), c.seeds);
}

TEST_F(FmBtnTest, LineToWithoutAParentLeavesTheCanvasAlone) {
  TProbe b(nullptr);
  b.bmBuf->Width = 20;
  b.bmBuf->Height = 20;
  b.cvBuf->PenPos = TPoint(3, 4);
  const COLORREF before = Face(&b, 10, 0);
  b.fnLineTo(TPoint(0, 0), TPoint(19, 0));
  EXPECT_EQ(TPoint(b.cvBuf->PenPos), TPoint(3, 4));
  EXPECT_EQ(Face(&b, 10, 0), before);
}

// The same lines drawn straight on a canvas of the same size.
TBitmap* Expected(int width, int height, int pen, std::initializer_list<TPoint> path) {
  auto* bmp = new TBitmap;
  bmp->Width = width;
  bmp->Height = height;
  bmp->Canvas->Brush->Color = clWhite;
  bmp->Canvas->FillRect(TRect(0, 0, width, height));
  bmp->Canvas->Pen->Width = pen;
  const TPoint* p = path.begin();
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    bmp->Canvas->MoveTo(p[i].x, p[i].y);
    bmp->Canvas->LineTo(p[i + 1].x, p[i + 1].y);
  }
  return bmp;
}

void ExpectSamePixels(TCanvas* actual, TCanvas* expected, int width, int height) {
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      ASSERT_EQ(GetPixel(actual->Handle, x, y), GetPixel(expected->Handle, x, y)) << "at " << x << "," << y;
}

TEST_F(FmBtnTest, DrawFramInsetsItsCornersByThePenWidth) {
  TProbe* b = Hosted(60, 40);
  b->cvBuf->Brush->Color = clWhite;
  b->cvBuf->FillRect(TRect(0, 0, 60, 40));
  b->cvBuf->Pen->Color = clBlack;
  b->cvBuf->Pen->Width = 2;
  TRect rc(10, 10, 50, 30);
  b->fnDrawFram(rc);
  EXPECT_EQ(rc, TRect(10, 10, 50, 30));
  EXPECT_EQ(TPoint(b->cvBuf->PenPos), TPoint(12, 12));
  std::unique_ptr<TBitmap> expected(Expected(60, 40, 2, {{12, 12}, {48, 12}, {48, 28}, {12, 28}, {12, 12}}));
  ExpectSamePixels(b->cvBuf, expected->Canvas, 60, 40);
}

TEST_F(FmBtnTest, ColorFramePaintsEachSideInItsColourAndTheOuterFarSidesWider) {
  TProbe* b = Hosted();
  b->FmCornerWidth = 0;
  b->FmOuterColorTop = clRed;
  b->FmOuterColorRight = clLime;
  b->FmOuterColorBottom = clBlue;
  b->FmOuterColorLeft = clYellow;
  b->FmInnerColorTop = clMaroon;
  b->FmInnerColorRight = clGreen;
  b->FmInnerColorBottom = clNavy;
  b->FmInnerColorLeft = clOlive;
  Settle();
  // A width-1 line along x = 90 or y = 40 would fall outside the buffer: the outer right and
  // bottom sides show only because they are one pixel wider.
  EXPECT_EQ(Face(b, 45, 0), Rgb(clRed));
  EXPECT_EQ(Face(b, 89, 20), Rgb(clLime));
  EXPECT_EQ(Face(b, 45, 39), Rgb(clBlue));
  EXPECT_EQ(Face(b, 0, 20), Rgb(clYellow));
  EXPECT_EQ(Face(b, 45, 6), Rgb(clMaroon));
  EXPECT_EQ(Face(b, 84, 20), Rgb(clGreen));
  EXPECT_EQ(Face(b, 45, 34), Rgb(clNavy));
  EXPECT_EQ(Face(b, 6, 20), Rgb(clOlive));
  // The inner sides have the width exactly.
  EXPECT_EQ(Face(b, 83, 20), Rgb(clBtnFace));
  EXPECT_EQ(Face(b, 45, 33), Rgb(clBtnFace));
}

TEST_F(FmBtnTest, ColorFrameTakesTheWidthsAsTheyAreNegativeIncluded) {
  TProbe* b = Hosted();
  b->cvBuf->Pen->Width = 3;
  b->fnSetFmWidth(bfr_inner, -2);
  b->fnColorFrame(bfr_inner, {6, 6}, {84, 6}, {84, 34}, {6, 34});
  EXPECT_EQ(int(b->cvBuf->Pen->Width), 3);  // a negative width is ignored by the pen
  b->fnSetFmWidth(bfr_outer, 4);
  b->fnColorFrame(bfr_outer, {0, 0}, {90, 0}, {90, 40}, {0, 40});
  EXPECT_EQ(int(b->cvBuf->Pen->Width), 4);  // the last side, left, has the width itself
  EXPECT_EQ(b->cvBuf->Pen->Color, clBlack);
}

TEST_F(FmBtnTest, BandsFillBetweenTheFramesWithTheirOwnColours) {
  TProbe* b = Hosted();
  b->FmEdgeColorTop = clRed;
  b->FmEdgeColorLeft = clLime;
  b->FmEdgeColorBottom = clBlue;
  b->FmEdgeColorRight = clYellow;
  Settle();
  EXPECT_EQ(Face(b, 45, 3), Rgb(clRed));
  EXPECT_EQ(Face(b, 3, 20), Rgb(clLime));
  EXPECT_EQ(Face(b, 45, 37), Rgb(clBlue));
  EXPECT_EQ(Face(b, 87, 20), Rgb(clYellow));
  // The corner lines split the ring: near the top-left corner, above the diagonal is top band,
  // below it left band.
  EXPECT_EQ(Face(b, 4, 2), Rgb(clRed));
  EXPECT_EQ(Face(b, 2, 4), Rgb(clLime));
  EXPECT_EQ(Face(b, 3, 3), Rgb(clGray));  // the corner line itself
  // Inside the inner frame the background stays.
  EXPECT_EQ(Face(b, 10, 10), Rgb(clBtnFace));
}

TEST_F(FmBtnTest, WithoutAnOuterFrameTheBandsEndAtTheBuffersEdge) {
  TProbe* b = Hosted();
  b->FmWidthOuter = 0;  // rcInner is (5, 5, 85, 35): the gaps alone set it in
  b->FmEdgeColorTop = clRed;
  b->FmEdgeColorLeft = clLime;
  b->FmEdgeColorBottom = clBlue;
  b->FmEdgeColorRight = clYellow;
  Settle();
  EXPECT_EQ(b->rcInner, TRect(5, 5, 85, 35));
  // Each band reaches the buffer's edge, where the outer frame's line would have been.
  EXPECT_EQ(Face(b, 45, 0), Rgb(clRed));
  EXPECT_EQ(Face(b, 4, 0), Rgb(clRed));
  EXPECT_EQ(Face(b, 85, 0), Rgb(clRed));
  EXPECT_EQ(Face(b, 0, 20), Rgb(clLime));
  EXPECT_EQ(Face(b, 45, 39), Rgb(clBlue));
  EXPECT_EQ(Face(b, 89, 20), Rgb(clYellow));
  EXPECT_EQ(Face(b, 20, 20), Rgb(clBtnFace));  // inside the inner frame
  EXPECT_EQ(Shown(b, 45, 0), Rgb(clRed)) << "the window shows the edge as the buffer has it";
}

TEST_F(FmBtnTest, NoCornerLinesOrBandsWithoutACornerOrInnerWidth) {
  struct Case {
    int corner, inner;
  };
  for (const Case c : {Case{0, 1}, Case{-1, 1}, Case{1, 0}, Case{1, -3}}) {
    TProbe* b = Hosted();
    b->FmCornerWidth = c.corner;
    b->FmWidthInner = c.inner;
    Settle();
    EXPECT_EQ(Face(b, 45, 3), Rgb(clBtnFace)) << c.corner << " " << c.inner;
    EXPECT_EQ(Face(b, 3, 3), Rgb(clBtnFace)) << c.corner << " " << c.inner;
    delete b;
  }
}

TEST_F(FmBtnTest, FramesAreDrawnAgainOverWhatTheFillsRecoloured) {
  TProbe* b = Hosted();
  b->FmGapV = 0;  // the top seed lands on the outer frame's top line
  b->FmEdgeColorTop = clRed;
  Settle();
  EXPECT_EQ(Face(b, 45, 0), Rgb(clBlack));
  EXPECT_EQ(Face(b, 0, 20), Rgb(clBlack));
  EXPECT_EQ(Face(b, 89, 20), Rgb(clBlack));
}

TEST_F(FmBtnTest, ABandWhoseSeedLiesOutsideTheBufferKeepsWhatIsBeneath) {
  TProbe* b = Hosted();
  b->FmGapH = -20;  // left seed x = (0 + -19) / 2 = -9: outside
  Settle();
  EXPECT_EQ(Face(b, 45, 3), Rgb(clSilver));  // the others still fill
}

}  // namespace
