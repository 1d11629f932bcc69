// BitBlt, StretchBlt, raster operations and monochrome conversions.
#include "gdi_fixture.h"

using namespace gdi_test;

// With P = 0xF0, S = 0xCC and D = 0xAA in every channel, any ternary ROP gives its own index:
// the bytes are the columns of its truth table. Seven pixels: rows are mixed several pixels at
// a time where the machine can, and the rest one by one.
TEST(Blit, EveryTernaryRopFollowsItsTruthTable) {
  Bitmap32 dst(9, 1), src(9, 1, RGB(0xCC, 0xCC, 0xCC));
  ScopedBrush brush(dst.dc(), RGB(0xF0, 0xF0, 0xF0));
  for (int rop = 0; rop < 256; ++rop) {
    dst.clear(RGB(0xAA, 0xAA, 0xAA));
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 0, 7, 1, src.dc(), 0, 0, static_cast<DWORD>(rop) << 16));
    for (int x = 1; x <= 7; ++x) ASSERT_EQ(dst.at(x, 0), RGB(rop, rop, rop)) << "rop " << rop << ", pixel " << x;
    EXPECT_EQ(dst.at(0, 0), RGB(0xAA, 0xAA, 0xAA));
    EXPECT_EQ(dst.at(8, 0), RGB(0xAA, 0xAA, 0xAA));
  }
}

TEST(Blit, NamedRopsHaveTheirWin32Codes) {
  struct Case {
    DWORD code;
    int index;
  } cases[] = {{SRCCOPY, 0xCC},     {SRCPAINT, 0xEE},    {SRCAND, 0x88},    {SRCINVERT, 0x66},
               {SRCERASE, 0x44},    {NOTSRCCOPY, 0x33},  {NOTSRCERASE, 0x11}, {MERGECOPY, 0xC0},
               {MERGEPAINT, 0xBB},  {PATCOPY, 0xF0},     {PATPAINT, 0xFB},  {PATINVERT, 0x5A},
               {DSTINVERT, 0x55},   {BLACKNESS, 0x00},   {WHITENESS, 0xFF}};
  Bitmap32 dst(1, 1), src(1, 1, RGB(0xCC, 0xCC, 0xCC));
  ScopedBrush brush(dst.dc(), RGB(0xF0, 0xF0, 0xF0));
  for (const Case& c : cases) {
    dst.clear(RGB(0xAA, 0xAA, 0xAA));
    BitBlt(dst.dc(), 0, 0, 1, 1, src.dc(), 0, 0, c.code);
    EXPECT_EQ(dst.at(0, 0), RGB(c.index, c.index, c.index)) << std::hex << c.code;
  }
}

TEST(Blit, ClippedToSourceAndDestination) {
  Bitmap32 src(4, 4, RGB(9, 9, 9)), dst(6, 6, RGB(1, 1, 1));
  EXPECT_TRUE(BitBlt(dst.dc(), 3, -1, 10, 10, src.dc(), 1, 0, SRCCOPY));
  // Destination x 3..5 reads source x 1..3; rows 0..2 read source rows 1..3.
  EXPECT_EQ(dst.count(RGB(9, 9, 9)), 3 * 3);
  EXPECT_EQ(dst.at(3, 0), RGB(9, 9, 9));
  EXPECT_EQ(dst.at(3, 3), RGB(1, 1, 1));
  EXPECT_TRUE(BitBlt(dst.dc(), INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, src.dc(), 0, 0, SRCCOPY));
  EXPECT_TRUE(BitBlt(dst.dc(), 0, 0, 5, 5, src.dc(), INT32_MAX, INT32_MIN, SRCCOPY));
  EXPECT_EQ(dst.count(RGB(9, 9, 9)), 3 * 3);
}

// Only the destination's own pixels cost anything: a 4 x 4 picture stretched over twenty
// million rows paints the visible part, each row from the source row it maps to.
TEST(StretchBlt, HugeDestinationIsClippedFirst) {
  Bitmap32 src(4, 4), dst(8, 8, RGB(1, 1, 1));
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) src.set(x, y, RGB(10 * x, 10 * y, 0));
  const int height = 20000000;
  EXPECT_TRUE(StretchBlt(dst.dc(), 0, -height / 2, 8, height, src.dc(), 0, 0, 4, 4, SRCCOPY));
  // The middle of the destination shows the picture's middle rows (1 above, 2 below).
  for (int x = 0; x < 8; ++x) {
    EXPECT_EQ(dst.at(x, 0), RGB(10 * (x / 2), 20, 0));
    EXPECT_EQ(dst.at(x, 7), RGB(10 * (x / 2), 20, 0));
  }
  EXPECT_TRUE(StretchBlt(dst.dc(), INT32_MIN / 2, INT32_MIN / 2, INT32_MAX, INT32_MAX, src.dc(), 0, 0, 4, 4, SRCCOPY));
  EXPECT_EQ(dst.at(0, 0), RGB(20, 20, 0));
}

TEST(Blit, OverlappingCopyWithinOneBitmap) {
  Bitmap32 bm(5, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 5; ++x) bm.set(x, y, RGB(x, y, 0));
  BitBlt(bm.dc(), 1, 1, 4, 4, bm.dc(), 0, 0, SRCCOPY);  // down and right
  EXPECT_EQ(bm.at(4, 4), RGB(3, 3, 0));
  EXPECT_EQ(bm.at(1, 1), RGB(0, 0, 0));
  BitBlt(bm.dc(), 0, 0, 4, 4, bm.dc(), 1, 1, SRCCOPY);  // and back
  EXPECT_EQ(bm.at(0, 0), RGB(0, 0, 0));
  EXPECT_EQ(bm.at(3, 3), RGB(3, 3, 0));
}

namespace {
// A source row 0..n-1 coded in the red channel.
void ramp(Bitmap32& bm) {
  for (int y = 0; y < bm.height(); ++y)
    for (int x = 0; x < bm.width(); ++x) bm.set(x, y, RGB(x, y, 0));
}
std::vector<int> reds(const Bitmap32& bm, int y) {
  std::vector<int> v;
  for (int x = 0; x < bm.width(); ++x) v.push_back(GetRValue(bm.at(x, y)));
  return v;
}
}  // namespace

// A negative extent covers (origin + extent, origin] and mirrors; mirroring both sides
// cancels out.
TEST(StretchBlt, NearestPixelUpDownAndMirrored) {
  Bitmap32 src(5, 2);
  ramp(src);
  struct Case {
    int x, width, src_x, src_width;
    std::vector<int> row;
  } cases[] = {
      {0, 8, 0, 4, {0, 0, 1, 1, 2, 2, 3, 3}},
      {0, 6, 0, 4, {0, 0, 1, 2, 2, 3, 255, 255}},
      {0, 2, 0, 4, {1, 3, 255, 255, 255, 255, 255, 255}},
      {0, 3, 0, 5, {1, 2, 4, 255, 255, 255, 255, 255}},
      {0, 1, 0, 4, {2, 255, 255, 255, 255, 255, 255, 255}},
      {4, -4, 0, 4, {255, 3, 2, 1, 0, 255, 255, 255}},  // mirrored destination
      {3, -3, 0, 5, {255, 4, 2, 1, 255, 255, 255, 255}},  // ... walked from its far side
      {0, 4, 3, -4, {3, 2, 1, 0, 255, 255, 255, 255}},  // mirrored source
      {3, -4, 3, -4, {0, 1, 2, 3, 255, 255, 255, 255}},  // both: not mirrored
  };
  for (const Case& c : cases) {
    Bitmap32 dst(8, 2);
    SetStretchBltMode(dst.dc(), COLORONCOLOR);
    EXPECT_TRUE(StretchBlt(dst.dc(), c.x, 0, c.width, 2, src.dc(), c.src_x, 0, c.src_width, 2, SRCCOPY));
    EXPECT_EQ(reds(dst, 0), c.row) << c.x << " " << c.width << " " << c.src_x << " " << c.src_width;
  }
  // Shrinking down the rows rounds to the nearest source row.
  Bitmap32 tall(1, 5);
  ramp(tall);
  Bitmap32 dst(1, 3);
  StretchBlt(dst.dc(), 0, 0, 1, 3, tall.dc(), 0, 0, 1, 5, SRCCOPY);
  EXPECT_EQ(GetGValue(dst.at(0, 0)), 0);
  EXPECT_EQ(GetGValue(dst.at(0, 1)), 2);
  EXPECT_EQ(GetGValue(dst.at(0, 2)), 3);
  // Mirrored vertically.
  Bitmap32 flipped(4, 2);
  StretchBlt(flipped.dc(), 0, 1, 4, -2, src.dc(), 0, 0, 4, 2, SRCCOPY);
  EXPECT_EQ(GetGValue(flipped.at(0, 0)), 1);
  EXPECT_EQ(GetGValue(flipped.at(0, 1)), 0);
}

// Monochrome sources become the destination's text colour (0 bits) and background colour
// (1 bits); colour sources become white where they have the source's background colour.
TEST(Blit, MonochromeConversions) {
  const uint8_t bits[] = {0xA0, 0, 0x50, 0};  // 4x2: row 0 = 1010, row 1 = 0101
  HBITMAP mask = CreateBitmap(4, 2, 1, 1, bits);
  HDC mdc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(mdc, mask);
  Bitmap32 colour(4, 2);
  SetTextColor(colour.dc(), RGB(200, 0, 0));
  SetBkColor(colour.dc(), RGB(0, 0, 200));
  BitBlt(colour.dc(), 0, 0, 4, 2, mdc, 0, 0, SRCCOPY);
  EXPECT_EQ(colour.at(0, 0), RGB(0, 0, 200));
  EXPECT_EQ(colour.at(1, 0), RGB(200, 0, 0));
  EXPECT_EQ(colour.at(1, 1), RGB(0, 0, 200));

  SetBkColor(colour.dc(), RGB(200, 0, 0));  // the source's background decides
  BitBlt(mdc, 0, 0, 4, 2, colour.dc(), 0, 0, SRCCOPY);
  EXPECT_EQ(GetPixel(mdc, 1, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(mdc, 0, 0), RGB(0, 0, 0));
  // Colours drawn on a monochrome bitmap take the nearer of black and white.
  EXPECT_EQ(SetPixel(mdc, 0, 0, RGB(200, 200, 100)), RGB(255, 255, 255));
  EXPECT_EQ(SetPixel(mdc, 0, 0, RGB(100, 100, 150)), RGB(0, 0, 0));
  SelectObject(mdc, old);
  DeleteObject(mask);
  DeleteDC(mdc);
}

// Both conversions at every row length from one to nine: rows are converted several pixels at
// a time where the machine can, the last step overlapping the one before.
TEST(Blit, ConversionsAtEveryRowLength) {
  const COLORREF text = RGB(200, 0, 0), back = RGB(0, 0, 200), key = RGB(1, 2, 3);
  for (int w = 1; w <= 9; ++w) {
    SCOPED_TRACE(w);
    Bitmap32 colour(w, 1, RGB(9, 9, 9));
    for (int x = 0; x < w; x += 3) colour.set(x, 0, key);
    HDC mdc = CreateCompatibleDC(nullptr);
    HBITMAP mask = CreateBitmap(w, 1, 1, 1, nullptr);
    HGDIOBJ old = SelectObject(mdc, mask);
    SetBkColor(colour.dc(), key);
    BitBlt(mdc, 0, 0, w, 1, colour.dc(), 0, 0, SRCCOPY);  // the key colour -> 1, the rest -> 0
    SetTextColor(colour.dc(), text);
    SetBkColor(colour.dc(), back);
    BitBlt(colour.dc(), 0, 0, w, 1, mdc, 0, 0, SRCCOPY);  // 1 -> background, 0 -> text colour
    for (int x = 0; x < w; ++x) {
      EXPECT_EQ(GetPixel(mdc, x, 0), x % 3 == 0 ? RGB(255, 255, 255) : RGB(0, 0, 0)) << x;
      EXPECT_EQ(colour.at(x, 0), x % 3 == 0 ? back : text) << x;
    }
    SelectObject(mdc, old);
    DeleteObject(mask);
    DeleteDC(mdc);
  }
}

// Replacing one colour of a picture with a brush through a monochrome mask, the way a
// canvas's brush copy does it.
TEST(Blit, TransparentBrushCopy) {
  const COLORREF key = RGB(255, 0, 255), brush_colour = RGB(10, 200, 30);
  Bitmap32 picture(6, 4, RGB(50, 60, 70));
  picture.set(1, 1, key);
  picture.set(4, 2, key);
  picture.set(5, 3, RGB(255, 255, 255));
  Bitmap32 dst(6, 4, RGB(0, 0, 0));

  HDC mdc = CreateCompatibleDC(nullptr);
  HBITMAP mask = CreateBitmap(6, 4, 1, 1, nullptr);
  HGDIOBJ old = SelectObject(mdc, mask);
  SetBkColor(picture.dc(), key);
  BitBlt(mdc, 0, 0, 6, 4, picture.dc(), 0, 0, SRCCOPY);  // key -> 1, rest -> 0
  // dst = picture with key pixels black, then OR in the brush where the mask is set.
  SetTextColor(dst.dc(), RGB(255, 255, 255));
  SetBkColor(dst.dc(), RGB(0, 0, 0));
  BitBlt(dst.dc(), 0, 0, 6, 4, picture.dc(), 0, 0, SRCCOPY);
  BitBlt(dst.dc(), 0, 0, 6, 4, mdc, 0, 0, SRCAND);   // mask 1 -> black, 0 -> white
  ScopedBrush brush(dst.dc(), brush_colour);
  EXPECT_EQ(dst.at(1, 1), RGB(0, 0, 0));
  BitBlt(dst.dc(), 0, 0, 6, 4, mdc, 0, 0, 0x00BA0B09);  // D | (P & ~S): brush where S is black
  EXPECT_EQ(dst.pixels_of(brush_colour), (Pixels{{1, 1}, {4, 2}}));
  EXPECT_EQ(dst.at(0, 0), RGB(50, 60, 70));
  EXPECT_EQ(dst.at(5, 3), RGB(255, 255, 255));
  SelectObject(mdc, old);
  DeleteObject(mask);
  DeleteDC(mdc);
}
