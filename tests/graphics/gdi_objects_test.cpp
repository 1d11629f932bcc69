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
