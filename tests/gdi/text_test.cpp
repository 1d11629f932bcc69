// GDI's text calls over the text engine: placement, alignment, modes and the current position.
#include <algorithm>
#include <tuple>

#include "gdi_fixture.h"

using namespace gdi_test;

namespace {

// Makes a Tahoma font. A negative height asks for the character height without internal leading, a
// positive one for the cell height; escapement is in tenths of a degree. The caller owns the font
// and must select it out of a DC before deleting it.
HFONT sans(int height, int escapement = 0) {
  LOGFONTW lf{};
  lf.lfHeight = height;
  lf.lfWeight = FW_NORMAL;
  lf.lfEscapement = escapement;
  const char16_t face[] = u"Tahoma";
  // The loop stops before the terminator; the zeroed LOGFONTW already supplies it.
  for (int i = 0; face[i]; ++i) lf.lfFaceName[i] = face[i];
  return CreateFontIndirectW(&lf);
}

// The bounding box of every pixel that is not `paper`.
RECT ink_box(const Bitmap32& bm, COLORREF paper) {
  RECT r{bm.width(), bm.height(), -1, -1};
  for (int y = 0; y < bm.height(); ++y)
    for (int x = 0; x < bm.width(); ++x)
      if (bm.at(x, y) != paper) {
        r.left = std::min<LONG>(r.left, x);
        r.top = std::min<LONG>(r.top, y);
        r.right = std::max<LONG>(r.right, x + 1);
        r.bottom = std::max<LONG>(r.bottom, y + 1);
      }
  return r;
}

}  // namespace

TEST(Text, OpaqueTextFillsItsCellAtTheReferencePoint) {
  Bitmap32 bm(200, 60, RGB(255, 255, 255));
  HFONT font = sans(-16);
  HGDIOBJ old = SelectObject(bm.dc(), font);
  SIZE size{};
  ASSERT_TRUE(GetTextExtentPoint32W(bm.dc(), u"Hello", 5, &size));
  TEXTMETRICW tm{};
  ASSERT_TRUE(GetTextMetricsW(bm.dc(), &tm));
  EXPECT_EQ(size.cy, tm.tmHeight);
  SetBkColor(bm.dc(), RGB(255, 0, 0));
  ASSERT_TRUE(TextOutW(bm.dc(), 10, 20, u"Hello", 5));
  RECT box = ink_box(bm, RGB(255, 255, 255));
  // The opaque background fills the whole text cell with red, so the box matches the extent
  // exactly and does not depend on the glyph shapes.
  EXPECT_EQ(std::make_tuple(box.left, box.top, box.right, box.bottom),
            std::make_tuple(10, 20, 10 + size.cx, 20 + size.cy));
  // Centred on the bottom edge, transparently: only glyph pixels, all above the point.
  bm.clear(RGB(255, 255, 255));
  SetBkMode(bm.dc(), TRANSPARENT);
  SetTextAlign(bm.dc(), TA_CENTER | TA_BOTTOM);
  TextOutW(bm.dc(), 100, 50, u"Hello", 5);
  box = ink_box(bm, RGB(255, 255, 255));
  // The background colour is still red, so a single red pixel would mean that the transparent mode
  // was ignored.
  EXPECT_EQ(bm.count(RGB(255, 0, 0)), 0);
  // Centring puts the cell's left edge at 100 - cx / 2. The right bound adds the remainder so that
  // an odd width fits: a cx of 35 spans 83 to 118.
  EXPECT_GE(box.left, 100 - size.cx / 2);
  EXPECT_LE(box.right, 100 + size.cx - size.cx / 2);
  EXPECT_LE(box.bottom, 50);
  // A blank bitmap would give bottom -1 and top 60, so this also proves that something was drawn.
  EXPECT_GT(box.bottom, box.top);
  // The font must leave the DC first, since a selected font can't be freed.
  SelectObject(bm.dc(), old);
  DeleteObject(font);
}

TEST(Text, UpdateCpStartsAtAndAdvancesThePosition) {
  Bitmap32 bm(200, 40, RGB(255, 255, 255));
  HFONT font = sans(-12);
  HGDIOBJ old = SelectObject(bm.dc(), font);
  SIZE size{};
  GetTextExtentPoint32W(bm.dc(), u"ab", 2, &size);
  SetTextAlign(bm.dc(), TA_UPDATECP);
  MoveToEx(bm.dc(), 30, 5, nullptr);
  // With TA_UPDATECP the coordinates passed here are ignored; the text starts at the current
  // position (30, 5).
  TextOutW(bm.dc(), 0, 0, u"ab", 2);
  POINT p;
  GetCurrentPositionEx(bm.dc(), &p);
  // The position moves right by the text's width, ready for the next call, and its y stays.
  EXPECT_EQ(p.x, 30 + size.cx);
  EXPECT_EQ(p.y, 5);
  EXPECT_EQ(ink_box(bm, RGB(255, 255, 255)).left, 30);
  SelectObject(bm.dc(), old);
  DeleteObject(font);
}

TEST(Text, BadArgumentsFail) {
  Bitmap32 bm(10, 10);
  SIZE size;
  EXPECT_FALSE(TextOutW(bm.dc(), 0, 0, nullptr, 3));
  EXPECT_FALSE(TextOutW(bm.dc(), 0, 0, u"x", -1));
  // A count of zero is valid and draws nothing, unlike the null text and the negative count above.
  EXPECT_TRUE(TextOutW(bm.dc(), 0, 0, u"", 0));
  EXPECT_FALSE(GetTextExtentPoint32W(bm.dc(), u"x", 1, nullptr));
  // A deleted DC gives a handle that was once valid, which the text calls must refuse.
  HDC gone = CreateCompatibleDC(nullptr);
  DeleteDC(gone);
  EXPECT_FALSE(TextOutW(gone, 0, 0, u"x", 1));
  EXPECT_FALSE(GetTextExtentPoint32W(gone, u"x", 1, &size));
  EXPECT_EQ(CreateFontIndirectW(nullptr), nullptr);
}
