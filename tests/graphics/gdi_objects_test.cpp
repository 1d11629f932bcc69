// Every GDI object that the graphics classes make goes away with them.
#include <gtest/gtest.h>

#include <memory>

#include "Graphics.h"
#include "graphics_fixtures.h"

TEST(GdiObjectsTest, CanvasesBitmapsAndFontsLeaveNothingBehind) {
  int before = LiveGdiObjects();
  for (int i = 0; i < 20; ++i) {
    auto bitmap = FilledBitmap(30 + i, 20, clBtnFace);
    TCanvas* c = bitmap->Canvas;
    c->Pen->Width = 1 + i % 3;
    c->Pen->Color = clGray;
    c->MoveTo(0, 0);
    c->LineTo(20, 15);
    c->Brush->Color = clSilver;
    c->FloodFill(25, 2, c->Pixels[25][2], fsSurface);
    c->Font->Orientation = i * 100;
    c->TextOut(2, 2, u"FmBtn");

    TFont caption;
    LOGFONTW lf{};
    GetObjectW(caption.Handle, sizeof(lf), &lf);
    lf.lfEscapement = i * 10;
    caption.Handle = CreateFontIndirectW(&lf);
    c->Font->Assign(&caption);
    c->TextOut(4, 4, u"x");

    auto stretch = std::make_unique<TBitmap>();
    stretch->SetSize(bitmap->Width, bitmap->Height);
    stretch->Canvas->StretchDraw(TRect(0, 0, 10, 10), bitmap.get());
    c->BrushCopy(TRect(0, 0, 10, 10), stretch.get(), TRect(0, 0, 10, 10), clBlack);

    TBitmap copy;
    copy.Assign(bitmap.get());
    copy.Canvas->Pixels[0][0] = clRed;
    bitmap->SetSize(10, 10);

    TCanvas window_like;
    window_like.Handle = c->Handle;
    window_like.CopyRect(TRect(0, 0, 5, 5), copy.Canvas, TRect(0, 0, 5, 5));
    window_like.Handle = nullptr;

    TPicture picture;
    picture.Bitmap->Assign(&copy);
  }
  EXPECT_EQ(LiveGdiObjects(), before);
}

// Settings that come back find the GDI object they had, and graphics objects with the same
// settings share one: a paint that sets its pen and brush back and forth makes nothing new.
TEST(GdiObjectsTest, SettingsThatComeBackFindTheirObjectAgain) {
  TPen pen;
  pen.Color = clRed;
  const HPEN red = pen.Handle;
  pen.Color = clBlue;
  const HPEN blue = pen.Handle;
  pen.Width = 3;
  EXPECT_NE(static_cast<HPEN>(pen.Handle), blue);
  pen.Width = 1;
  pen.Color = clRed;
  EXPECT_EQ(static_cast<HPEN>(pen.Handle), red);
  TPen other;
  other.Color = clBlue;
  EXPECT_EQ(static_cast<HPEN>(other.Handle), blue);

  TBrush brush;
  brush.Color = clLime;
  const HBRUSH lime = brush.Handle;
  brush.Style = bsClear;
  EXPECT_NE(static_cast<HBRUSH>(brush.Handle), lime);
  brush.Style = bsSolid;
  EXPECT_EQ(static_cast<HBRUSH>(brush.Handle), lime);

  TFont font;
  font.Height = -20;
  const HFONT large = font.Handle;
  font.Height = -11;
  EXPECT_NE(static_cast<HFONT>(font.Handle), large);
  font.Height = -20;
  EXPECT_EQ(static_cast<HFONT>(font.Handle), large);
}

TEST(GdiObjectsTest, AtMostSixteenObjectsOfAKindAreKeptAndTheUsedOnesOutliveTheRelease) {
  const int before = LiveGdiObjects();
  TBrush brush;
  for (int i = 0; i < 100; ++i) {
    brush.Color = TColor(i);
    EXPECT_NE(static_cast<HBRUSH>(brush.Handle), nullptr);
  }
  // Wine counts no GDI objects at all (0 with a brush alive); the counts are checked where
  // the system keeps them.
  const bool counted = LiveGdiObjectsOfProcess() > 0;
  if (counted) {
    EXPECT_EQ(LiveGdiObjectsOfProcess(), before + 16);  // the brush's own among them
  }
  const HBRUSH used = brush.Handle;
  ReleaseKeptGraphicsObjects();
  if (counted) {
    EXPECT_EQ(LiveGdiObjectsOfProcess(), before + 1);
  }
  EXPECT_EQ(GetObjectType(used), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_EQ(static_cast<HBRUSH>(brush.Handle), used);
}
