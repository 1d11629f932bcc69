// Canvas operations, checked against the pixels they leave on a bitmap.
#include <gtest/gtest.h>

#include <memory>

#include "Graphics.h"
#include "graphics_fixtures.h"

namespace {

// Bounding box of the pixels of a bitmap that differ from `background`; empty when none do.
TRect InkBox(TBitmap& bitmap, TColor background) {
  TRect box(INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN);
  for (int y = 0; y < bitmap.Height; ++y) {
    for (int x = 0; x < bitmap.Width; ++x) {
      if (PixelAt(bitmap, x, y) == background) continue;
      box = TRect(std::min(box.Left, x), std::min(box.Top, y), std::max(box.Right, x + 1), std::max(box.Bottom, y + 1));
    }
  }
  return box.Left > box.Right ? TRect() : box;
}

}  // namespace

TEST(CanvasTest, FillRectUsesTheBrushAndLeavesRightAndBottomEdges) {
  auto bitmap = FilledBitmap(10, 10, clWhite);
  bitmap->Canvas->Brush->Color = clBtnFace;
  bitmap->Canvas->FillRect(TRect(2, 3, 6, 8));
  EXPECT_EQ(PixelAt(*bitmap, 2, 3), TColor(0xF0F0F0));
  EXPECT_EQ(PixelAt(*bitmap, 5, 7), TColor(0xF0F0F0));
  EXPECT_EQ(PixelAt(*bitmap, 6, 7), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 5, 8), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 1, 3), clWhite);
}

TEST(CanvasTest, LineToStopsBeforeItsEndAndMovesThePen) {
  auto bitmap = FilledBitmap(30, 20, clWhite);
  TCanvas* c = bitmap->Canvas;
  c->PenPos = TPoint(2, 10);
  c->LineTo(20, 10);
  EXPECT_EQ(PixelAt(*bitmap, 2, 10), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 19, 10), clBlack);
  EXPECT_EQ(PixelAt(*bitmap, 20, 10), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 10, 9), clWhite);
  EXPECT_EQ(PixelAt(*bitmap, 10, 11), clWhite);
  EXPECT_EQ(c->PenPos, TPoint(20, 10));
}

TEST(CanvasTest, WidePensCoverTheirWidthAcrossTheLine) {
  struct Case {
    int width;
    int top, bottom;  // rows covered at the middle of a horizontal line at y = 10
  } cases[] = {{0, 10, 10}, {1, 10, 10}, {3, 9, 11}, {5, 8, 12}};
  for (const Case& k : cases) {
    auto bitmap = FilledBitmap(40, 20, clWhite);
    TCanvas* c = bitmap->Canvas;
    c->Pen->Width = k.width;
    c->Pen->Color = clRed;
    c->MoveTo(5, 10);
    c->LineTo(35, 10);
    for (int y = 0; y < 20; ++y) {
      bool inside = y >= k.top && y <= k.bottom;
      EXPECT_EQ(PixelAt(*bitmap, 20, y), inside ? clRed : clWhite) << "width " << k.width << " row " << y;
    }
  }
}

TEST(CanvasTest, FloodFillStopsAtLines) {
  for (TFillStyle style : {fsSurface, fsBorder}) {
    auto bitmap = FilledBitmap(20, 20, clWhite);
    TCanvas* c = bitmap->Canvas;
    // A closed square of black lines around (5..14, 5..14).
    c->MoveTo(4, 4);
    c->LineTo(15, 4);
    c->LineTo(15, 15);
    c->LineTo(4, 15);
    c->LineTo(4, 4);
    c->Brush->Color = clLime;
    c->FloodFill(10, 10, style == fsSurface ? clWhite : clBlack, style);
    EXPECT_EQ(PixelAt(*bitmap, 5, 5), clLime) << style;
    EXPECT_EQ(PixelAt(*bitmap, 14, 14), clLime) << style;
    EXPECT_EQ(PixelAt(*bitmap, 4, 10), clBlack) << style;
    EXPECT_EQ(PixelAt(*bitmap, 3, 10), clWhite) << style;
    EXPECT_EQ(PixelAt(*bitmap, 16, 16), clWhite) << style;
  }
}

TEST(CanvasTest, FloodFillWithASeedOutsideTheBitmapFillsNothing) {
  auto bitmap = FilledBitmap(8, 8, clWhite);
  bitmap->Canvas->Brush->Color = clRed;
  bitmap->Canvas->FloodFill(-3, 4, clWhite, fsSurface);
  bitmap->Canvas->FloodFill(4, 8, clWhite, fsSurface);
  EXPECT_EQ(InkBox(*bitmap, clWhite), TRect());
}

TEST(CanvasTest, PixelsReadAndWriteInsideAndGiveMinusOneOutside) {
  auto bitmap = FilledBitmap(5, 4, clWhite);
  TCanvas* c = bitmap->Canvas;
  c->Pixels[4][3] = clBtnShadow;
  EXPECT_EQ(c->Pixels[4][3], static_cast<TColor>(ColorToRGB(clBtnShadow)));
  for (TPoint p : {TPoint(5, 0), TPoint(0, 4), TPoint(-1, 2), TPoint(2, -1)}) {
    EXPECT_EQ(c->Pixels[p.x][p.y], TColor(-1)) << p.x << "," << p.y;
    c->Pixels[p.x][p.y] = clRed;  // nothing to write there
  }
  EXPECT_EQ(InkBox(*bitmap, clWhite), TRect(4, 3, 5, 4));
}

TEST(CanvasTest, ClipRectOfABitmapCanvasIsTheWholeBitmap) {
  TBitmap bitmap;
  bitmap.SetSize(91, 41);
  EXPECT_EQ(bitmap.Canvas->ClipRect, TRect(0, 0, 91, 41));
  bitmap.SetSize(30, 12);
  EXPECT_EQ(bitmap.Canvas->ClipRect, TRect(0, 0, 30, 12));
}

TEST(CanvasTest, StretchDrawScalesTheWholeGraphicAndDrawPlacesItUnscaled) {
  TBitmap source;
  source.SetSize(2, 2);
  source.Canvas->Pixels[0][0] = clRed;
  source.Canvas->Pixels[1][0] = clLime;
  source.Canvas->Pixels[0][1] = clBlue;
  source.Canvas->Pixels[1][1] = clYellow;

  auto dest = FilledBitmap(12, 12, clWhite);
  dest->Canvas->StretchDraw(TRect(2, 2, 10, 10), &source);
  EXPECT_EQ(PixelAt(*dest, 2, 2), clRed);
  EXPECT_EQ(PixelAt(*dest, 5, 5), clRed);
  EXPECT_EQ(PixelAt(*dest, 6, 2), clLime);
  EXPECT_EQ(PixelAt(*dest, 2, 9), clBlue);
  EXPECT_EQ(PixelAt(*dest, 9, 9), clYellow);
  EXPECT_EQ(InkBox(*dest, clWhite), TRect(2, 2, 10, 10));

  auto placed = FilledBitmap(6, 6, clWhite);
  placed->Canvas->Draw(3, 1, &source);
  EXPECT_EQ(InkBox(*placed, clWhite), TRect(3, 1, 5, 3));
  EXPECT_EQ(PixelAt(*placed, 4, 2), clYellow);

  TBitmap empty;
  placed->Canvas->StretchDraw(TRect(0, 0, 6, 6), &empty);  // nothing to draw
  placed->Canvas->StretchDraw(TRect(0, 0, 6, 6), nullptr);
  EXPECT_EQ(InkBox(*placed, clWhite), TRect(3, 1, 5, 3));
}

// A 4 x 4 source for BrushCopy: its left column fuchsia (the transparent colour), the rest navy.
static auto TransparentColumnSource() {
  auto source = FilledBitmap(4, 4, clNavy);
  source->Canvas->Brush->Color = clFuchsia;
  source->Canvas->FillRect(TRect(0, 0, 1, 4));
  return source;
}

TEST(CanvasTest, BrushCopyPaintsTheBrushOverTheTransparentColor) {
  auto source = TransparentColumnSource();

  struct Case {
    TRect dest;
    int transparent_right;  // dest columns below this show the brush
  } cases[] = {{TRect(2, 2, 6, 6), 3}, {TRect(2, 2, 10, 10), 4}};
  for (const Case& k : cases) {
    auto dest = FilledBitmap(12, 12, clWhite);
    dest->Canvas->Brush->Color = clGreen;
    dest->Canvas->BrushCopy(k.dest, source.get(), TRect(0, 0, 4, 4), clFuchsia);
    for (int x = k.dest.Left; x < k.dest.Right; ++x)
      EXPECT_EQ(PixelAt(*dest, x, k.dest.Top + 1), x < k.transparent_right ? clGreen : clNavy) << x;
    EXPECT_EQ(InkBox(*dest, clWhite), k.dest);
  }
  // The source is unchanged, and so is the destination's text and background colour use.
  EXPECT_EQ(PixelAt(*source, 0, 0), clFuchsia);
}

// A clear brush leaves the destination's own pixels under the transparent colour.
TEST(CanvasTest, BrushCopyWithAClearBrushShowsTheDestination) {
  auto source = TransparentColumnSource();
  auto dest = FilledBitmap(8, 8, clYellow);
  dest->Canvas->Brush->Style = bsClear;
  dest->Canvas->BrushCopy(TRect(2, 2, 6, 6), source.get(), TRect(0, 0, 4, 4), clFuchsia);
  for (int x = 0; x < 8; ++x) EXPECT_EQ(PixelAt(*dest, x, 3), x >= 3 && x < 6 ? clNavy : clYellow) << x;
}

// A destination far larger than the canvas costs only the canvas's pixels; a source
// rectangle reaching outside the source gives black there, as a fresh scratch image would.
TEST(CanvasTest, BrushCopyWorksOnTheVisiblePartOnly) {
  auto source = TransparentColumnSource();
  auto dest = FilledBitmap(12, 12, clWhite);
  dest->Canvas->Brush->Color = clGreen;
  dest->Canvas->BrushCopy(TRect(2, -20000000, 10, 20000000), source.get(), TRect(0, 0, 4, 4), clFuchsia);
  EXPECT_EQ(InkBox(*dest, clWhite), TRect(2, 0, 10, 12));
  for (int y : {0, 11})
    for (int x = 2; x < 10; ++x) EXPECT_EQ(PixelAt(*dest, x, y), x < 4 ? clGreen : clNavy) << x << ", " << y;

  // Twice in a row, the second time on a smaller area: the scratch kept from the first call
  // shows nothing of its earlier contents.
  auto again = FilledBitmap(12, 12, clWhite);
  for (int round = 0; round < 2; ++round) {
    again->Canvas->Brush->Color = clWhite;
    again->Canvas->FillRect(TRect(0, 0, 12, 12));
    again->Canvas->Brush->Color = clGreen;
    again->Canvas->BrushCopy(TRect(0, 0, round == 0 ? 12 : 6, 4), source.get(), TRect(-2, 0, 4, 4), clFuchsia);
    const int width = round == 0 ? 12 : 6;
    for (int x = 0; x < width; ++x) {
      const int column = x * 6 / width - 2;  // the source column x maps to
      const TColor expected = column < 0 ? clBlack : column == 0 ? clGreen : clNavy;
      EXPECT_EQ(PixelAt(*again, x, 1), expected) << round << ": " << x;
    }
  }
}

TEST(CanvasTest, CopyRectUsesTheDestinationsCopyMode) {
  auto source = FilledBitmap(4, 4, clLime);
  struct Case {
    TCopyMode mode;
    TColor expected;  // destination red (0x0000FF) combined with lime (0x00FF00)
  } cases[] = {{cmSrcCopy, clLime},       {cmSrcPaint, clYellow},   {cmSrcAnd, clBlack},
               {cmSrcInvert, clYellow},   {cmNotSrcCopy, clFuchsia}, {cmWhiteness, clWhite}};
  for (const Case& k : cases) {
    auto dest = FilledBitmap(8, 8, clRed);
    EXPECT_EQ(dest->Canvas->CopyMode, cmSrcCopy);
    dest->Canvas->CopyMode = k.mode;
    dest->Canvas->CopyRect(TRect(2, 2, 6, 6), source->Canvas, TRect(0, 0, 4, 4));
    EXPECT_EQ(PixelAt(*dest, 3, 3), k.expected) << std::hex << k.mode;
    EXPECT_EQ(PixelAt(*dest, 1, 1), clRed);
    EXPECT_EQ(PixelAt(*dest, 6, 6), clRed);
  }
}

TEST(CanvasTest, TextOutDrawsInsideItsExtentAndPaintsASolidBrushBehind) {
  auto bitmap = FilledBitmap(120, 50, clWhite);
  TCanvas* c = bitmap->Canvas;
  c->Font->Color = clBlack;
  c->Font->Height = -16;
  TSize extent = c->TextExtent(u"FmBtn");
  EXPECT_GT(extent.cx, 20);
  EXPECT_GT(extent.cy, 10);
  EXPECT_EQ(c->TextWidth(u"FmBtn"), extent.cx);
  EXPECT_EQ(c->TextHeight(u"FmBtn"), extent.cy);
  EXPECT_EQ(c->TextWidth(u""), 0);

  c->Brush->Style = bsClear;
  c->TextOut(10, 7, u"FmBtn");
  TRect ink = InkBox(*bitmap, clWhite);
  EXPECT_GE(ink.Left, 10);
  EXPECT_GE(ink.Top, 7);
  EXPECT_LE(ink.Right, 10 + extent.cx);
  EXPECT_LE(ink.Bottom, 7 + extent.cy);
  EXPECT_GT(ink.Width(), extent.cx / 2);

  // A solid brush gives the text cell its colour, exactly the extent.
  auto opaque = FilledBitmap(120, 50, clWhite);
  opaque->Canvas->Font->Height = -16;
  opaque->Canvas->Brush->Color = clYellow;
  opaque->Canvas->TextOut(10, 7, u"FmBtn");
  EXPECT_EQ(InkBox(*opaque, clWhite), TRect(10, 7, 10 + extent.cx, 7 + extent.cy));
}

// GDI starts turned text at the reference point moved by the ascent along the cell's turned
// "down", truncated. At these angles that move lands within 1e-15 of a whole pixel, on one side
// of it in double precision and on the other in the x87 unit's extended precision.
TEST(CanvasTest, TurnedTextStartsOnTheWholePixelsOfDoublePrecision) {
  struct Case {
    int tenths;
    TPoint inkTopLeft;
  };
  const Case cases[] = {{300, {53, 41}}, {1500, {50, 25}}, {2700, {34, 41}}, {3300, {43, 43}}};
  for (const Case& k : cases) {
    auto bitmap = FilledBitmap(100, 100, clWhite);
    TCanvas* c = bitmap->Canvas;
    c->Font->Name = u"Tahoma";
    c->Font->Height = -16;
    c->Font->Orientation = k.tenths;
    c->Brush->Style = bsClear;
    c->TextOut(50, 40, u"l");
    const TRect ink = InkBox(*bitmap, clWhite);
    EXPECT_EQ(TPoint(ink.Left, ink.Top), k.inkTopLeft) << k.tenths;
  }
}

// The class library's Extended values need the x87 unit's full precision after any drawing.
TEST(CanvasTest, TextOutLeavesTheCallersFloatingPointPrecision) {
  auto bitmap = FilledBitmap(20, 20, clWhite);
  bitmap->Canvas->Font->Orientation = 300;
  bitmap->Canvas->TextOut(2, 2, u"x");
  volatile long double third = 1.0L;
  third = third / 3;
  EXPECT_NE(third, static_cast<long double>(static_cast<double>(third)));
}

TEST(CanvasTest, ACanvasWithoutAContextCannotDraw) {
  TCanvas canvas;
  EXPECT_THROW(canvas.FillRect(TRect(0, 0, 2, 2)), EInvalidOperation);
  EXPECT_THROW(canvas.LineTo(1, 1), EInvalidOperation);
  EXPECT_THROW((void)static_cast<HDC>(canvas.Handle), EInvalidOperation);
}

TEST(CanvasTest, FreedCanvasRestoresTheContextsObjectsAndLeavesItAlive) {
  int before = LiveGdiObjects();
  HBITMAP surface = CreateBitmap(16, 16, 1, 32, nullptr);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old_bitmap = SelectObject(dc, surface);
  HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
  HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
  HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);
  {
    auto canvas = std::make_unique<TCanvas>();
    canvas->Handle = dc;
    canvas->Pen->Color = clRed;
    canvas->Brush->Color = clBlue;
    canvas->Rectangle(1, 1, 10, 10);
    canvas->TextOut(11, 0, u"x");
    EXPECT_NE(GetCurrentObject(dc, OBJ_PEN), pen);
    EXPECT_NE(GetCurrentObject(dc, OBJ_FONT), font);
    // A font that changes while selected stays alive in the context until the next drawing
    // selects the new one.
    HGDIOBJ drawn_with = GetCurrentObject(dc, OBJ_FONT);
    canvas->Font->Height = -20;
    ReleaseKeptGraphicsObjects();
    EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), drawn_with);
    EXPECT_EQ(GetObjectType(drawn_with), static_cast<DWORD>(OBJ_FONT));
    canvas->TextOut(11, 0, u"x");
    LOGFONTW lf{};
    GetObjectW(GetCurrentObject(dc, OBJ_FONT), sizeof(lf), &lf);
    EXPECT_EQ(lf.lfHeight, -20);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 255));
  }
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), font);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_MEMDC));
  SelectObject(dc, old_bitmap);
  DeleteDC(dc);
  DeleteObject(surface);
  EXPECT_EQ(LiveGdiObjects(), before);
}

TEST(CanvasTest, HandleWrittenAgainSwitchesContexts) {
  auto first = FilledBitmap(4, 4, clWhite);
  auto second = FilledBitmap(4, 4, clWhite);
  TCanvas canvas;
  canvas.Brush->Color = clRed;
  canvas.Handle = first->Canvas->Handle;
  canvas.FillRect(TRect(0, 0, 4, 4));
  canvas.Handle = second->Canvas->Handle;
  canvas.FillRect(TRect(0, 0, 2, 2));
  EXPECT_EQ(PixelAt(*first, 3, 3), clRed);
  EXPECT_EQ(PixelAt(*second, 1, 1), clRed);
  EXPECT_EQ(PixelAt(*second, 3, 3), clWhite);
}
