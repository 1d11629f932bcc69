// Handles, selection, deletion and object descriptions.
#include "base/rect.h"
#include "gdi_fixture.h"
#include "testing.h"

#include <tuple>

using namespace gdi_test;

// Puts each bad handle through the same four calls and expects each call's own failure value, then
// does the same with a deleted DC.
TEST(GdiObjects, InvalidAndStaleHandlesAreRefused) {
  HPEN pen = CreatePen(PS_SOLID, 1, 0);
  // The pen was never selected, so this frees it at once and leaves a stale handle for the loop
  // below.
  ASSERT_TRUE(DeleteObject(pen));
  HDC dc = CreateCompatibleDC(nullptr);
  HDC stale_dc = CreateCompatibleDC(nullptr);
  ASSERT_TRUE(DeleteDC(stale_dc));
  auto made_up = reinterpret_cast<HGDIOBJ>(uintptr_t{0x12345670});
  // A live handle with any of its low bits set, and one of slot 0, name nothing either.
  HBRUSH live = CreateSolidBrush(RGB(1, 2, 3));
  auto low_bits = reinterpret_cast<HGDIOBJ>(reinterpret_cast<uintptr_t>(live) | 8);
  // Clearing the low 24 bits keeps the upper part of a live handle but makes its slot number zero.
  auto slot_zero = reinterpret_cast<HGDIOBJ>(reinterpret_cast<uintptr_t>(live) & ~uintptr_t{0xFFFFFF});
  for (HGDIOBJ bad : {static_cast<HGDIOBJ>(pen), made_up, low_bits, slot_zero, HGDI_ERROR, HGDIOBJ{}}) {
    EXPECT_EQ(SelectObject(dc, bad), nullptr);
    EXPECT_FALSE(DeleteObject(bad));
    EXPECT_EQ(GetObjectType(bad), 0u);
    LOGPEN lp;
    EXPECT_EQ(GetObjectW(bad, sizeof lp, &lp), 0);
  }
  EXPECT_FALSE(DeleteDC(stale_dc));
  EXPECT_FALSE(LineTo(stale_dc, 5, 5));
  // Colour functions fail with CLR_INVALID rather than 0, because 0 is a valid colour, black.
  EXPECT_EQ(GetPixel(stale_dc, 0, 0), CLR_INVALID);
  EXPECT_EQ(SetBkColor(stale_dc, 0), CLR_INVALID);
  EXPECT_EQ(SelectObject(stale_dc, GetStockObject(BLACK_PEN)), nullptr);
  EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, stale_dc, 0, 0, SRCCOPY));
  // The brush must have survived the loop: DeleteObject on its handle with an extra bit set must
  // not have reached it.
  EXPECT_EQ(GetObjectType(live), static_cast<DWORD>(OBJ_BRUSH));
  EXPECT_TRUE(DeleteObject(live));
  // A DC handle is not an object DeleteObject frees.
  EXPECT_FALSE(DeleteObject(dc));
  EXPECT_TRUE(DeleteDC(dc));
}

// Compares with a count taken at the start, so objects that already exist don't matter. The DC,
// the brush and the bitmap make the 3; the stock brush, the system colour brush and the new DC's
// default bitmap add nothing.
TEST(GdiObjects, LiveCountShowsLeaksButNotStockObjects) {
  int before = w32::testing::live_gdi_objects();
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  HBITMAP bitmap = CreateCompatibleBitmap(dc, 4, 4);
  GetStockObject(WHITE_BRUSH);
  GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(w32::testing::live_gdi_objects(), before + 3);
  DeleteObject(brush);
  DeleteObject(bitmap);
  DeleteDC(dc);
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);
}

// SelectObject finds the place to fill from the kind of object, so selecting the brush leaves the
// pen alone. The first two calls also show what a new DC starts with, a black pen and a white
// brush.
TEST(GdiObjects, SelectReturnsThePreviousObjectOfItsKind) {
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(9, 8, 7));
  HBRUSH brush = CreateSolidBrush(RGB(1, 1, 1));
  EXPECT_EQ(SelectObject(dc, pen), GetStockObject(BLACK_PEN));
  EXPECT_EQ(SelectObject(dc, brush), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), pen);
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), brush);
  // Selecting stock objects makes the DC let go of the pen and brush, so the deletes below free
  // them straight away.
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_PEN)), pen);
  EXPECT_EQ(SelectObject(dc, GetStockObject(NULL_BRUSH)), brush);
  DeleteObject(pen);
  DeleteObject(brush);
  DeleteDC(dc);
}

// DeleteObject succeeds on a selected pen but only marks it: the handle keeps its type until
// SelectObject puts the old pen back, and then names nothing.
TEST(GdiObjects, SelectedPenIsFreedWhenItsDcLetsGo) {
  int before = w32::testing::live_gdi_objects();
  HDC dc = CreateCompatibleDC(nullptr);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(dc, pen);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));  // still in use
  SelectObject(dc, old);
  EXPECT_EQ(GetObjectType(pen), 0u);
  DeleteDC(dc);
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);
}

// Two DCs hold the same pen and brush, which are deleted: each DC still draws with them until
// it selects others, and the last DC to let go frees them.
TEST(GdiObjects, DeletedPenAndBrushDrawUntilTheirLastDcLetsGo) {
  Bitmap32 first(4, 4), second(4, 4);
  // Taken after both Bitmap32 objects exist, so at the end only the pen and brush can make a
  // difference.
  const int before = w32::testing::live_gdi_objects();
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
  HGDIOBJ first_pen = SelectObject(first.dc(), pen), first_brush = SelectObject(first.dc(), brush);
  HGDIOBJ second_pen = SelectObject(second.dc(), pen), second_brush = SelectObject(second.dc(), brush);
  EXPECT_TRUE(DeleteObject(pen));
  EXPECT_TRUE(DeleteObject(brush));
  SelectObject(first.dc(), first_pen);
  SelectObject(first.dc(), first_brush);
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(GetObjectType(brush), static_cast<DWORD>(OBJ_BRUSH));
  MoveToEx(second.dc(), 0, 0, nullptr);
  // LineTo leaves out its end point, so ending at x = 4 lights x = 0 to 3, the whole top row of
  // the 4 x 4 bitmap.
  LineTo(second.dc(), 4, 0);
  // The fill spreads from (0,3) over paper-coloured pixels and stops at the red row, so rows 1 to
  // 3 turn blue.
  EXPECT_TRUE(ExtFloodFill(second.dc(), 0, 3, kPaper, FLOODFILLSURFACE));
  EXPECT_EQ(second.at(3, 0), RGB(255, 0, 0));
  EXPECT_EQ(second.at(3, 3), RGB(0, 0, 255));
  SelectObject(second.dc(), second_pen);
  SelectObject(second.dc(), second_brush);
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(GetObjectType(brush), 0u);
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);
}

// Bitmaps follow stricter rules than pens and brushes: a second DC is refused, and deleting a
// selected bitmap fails instead of being put off. Once the first DC lets go, both work.
TEST(GdiObjects, BitmapLivesInOneDcAndCannotBeDeletedThere) {
  HDC a = CreateCompatibleDC(nullptr);
  HDC b = CreateCompatibleDC(nullptr);
  uint32_t* bits;
  HBITMAP bm = make_dib(2, 2, &bits);
  HGDIOBJ old_a = SelectObject(a, bm);
  ASSERT_NE(old_a, nullptr);
  EXPECT_EQ(SelectObject(b, bm), nullptr);
  EXPECT_FALSE(DeleteObject(bm));
  SelectObject(a, old_a);
  EXPECT_NE(SelectObject(b, bm), nullptr);
  DeleteDC(b);  // deleting the DC lets the bitmap go
  EXPECT_TRUE(DeleteObject(bm));
  DeleteDC(a);
}

// A DC draws on the bitmap selected at the call, whatever it drew on before: another size,
// rows the other way up, a monochrome one, or a new bitmap in the place of a deleted one.
TEST(GdiObjects, DrawingGoesToTheBitmapSelectedNow) {
  HDC dc = CreateCompatibleDC(nullptr);
  HBRUSH grey = CreateSolidBrush(RGB(90, 90, 90));
  // Larger than each bitmap used here, so the fills also rely on being cut to the bitmap selected
  // at the time.
  const RECT all{0, 0, 100, 100};
  uint32_t *a_bits, *b_bits, *c_bits;
  HBITMAP a = make_dib(4, 4, &a_bits);
  HBITMAP b = make_dib(2, 6, &b_bits, true);
  HGDIOBJ stock = SelectObject(dc, a);
  FillRect(dc, &all, grey);
  // Index 15 is the last of the 16 pixels, so the fill reached the far corner. 90 is 0x5A in all
  // three channels.
  EXPECT_EQ(a_bits[15], 0x5A5A5Au);
  SelectObject(dc, b);
  SetPixel(dc, 1, 0, RGB(1, 2, 3));
  // The bitmap is 2 wide and 6 high, so y = 0 is memory row 5 and (1,0) is index 5 * 2 + 1 = 11.
  EXPECT_EQ(b_bits[5 * 2 + 1], 0x010203u);  // the top row is the last in memory
  EXPECT_NE(GetPixel(dc, 1, 5), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 1, 6), CLR_INVALID);
  EXPECT_EQ(GetPixel(dc, 3, 3), CLR_INVALID);  // inside the 4 x 4 bitmap only
  HBITMAP mono = CreateBitmap(3, 3, 1, 1, nullptr);
  SelectObject(dc, mono);
  SetPixel(dc, 0, 0, RGB(200, 200, 200));
  // One bit a pixel can hold only two colours, so the light grey comes back as white.
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(255, 255, 255));
  SelectObject(dc, stock);
  DeleteObject(mono);
  // Freed before c is made, so that c can take its place. A DC still holding on to the old
  // bitmap's size or memory would then miss c's bits.
  DeleteObject(a);
  HBITMAP c = make_dib(8, 1, &c_bits);
  SelectObject(dc, c);
  FillRect(dc, &all, grey);
  // c is 8 pixels wide, so index 7 is reached only if the fill uses c's width and not the 4 of the
  // deleted bitmap.
  EXPECT_EQ(c_bits[7], 0x5A5A5Au);
  SelectObject(dc, stock);
  DeleteObject(b);
  DeleteObject(c);
  DeleteObject(grey);
  DeleteDC(dc);
}

TEST(GdiObjects, MemoryDcStartsWithOneByOneMonochromeBitmap) {
  HDC dc = CreateCompatibleDC(nullptr);
  BITMAP bm{};
  // On success GetObjectW returns the number of bytes it wrote, here the whole BITMAP.
  ASSERT_EQ(GetObjectW(GetCurrentObject(dc, OBJ_BITMAP), sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  EXPECT_EQ(bm.bmHeight, 1);
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // ... so a bitmap "compatible" with it is monochrome, the classic trap.
  HBITMAP mono = CreateCompatibleBitmap(dc, 8, 8);
  ASSERT_EQ(GetObjectW(mono, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmBitsPixel, 1);
  // Eight one-bit pixels need one byte, but rows of a BITMAP are padded to an even number of
  // bytes, giving 2.
  EXPECT_EQ(bm.bmWidthBytes, 2);
  // A zero size gives the 1x1 monochrome stock bitmap.
  HBITMAP empty = CreateCompatibleBitmap(dc, 0, 5);
  ASSERT_EQ(GetObjectW(empty, sizeof bm, &bm), static_cast<int>(sizeof bm));
  EXPECT_EQ(bm.bmWidth, 1);
  // A negative size is an error, unlike a zero one.
  EXPECT_EQ(CreateCompatibleBitmap(dc, -1, 5), nullptr);
  DeleteObject(mono);
  DeleteObject(empty);
  DeleteDC(dc);
}

// Checks both row orders, because biHeight must keep its sign in the description while drawing
// coordinates always count from the top.
TEST(GdiObjects, DibSectionDescribesItsBits) {
  for (bool bottom_up : {false, true}) {
    uint32_t* bits;
    HBITMAP bm = make_dib(3, 2, &bits, bottom_up);
    ASSERT_NE(bm, nullptr);
    DIBSECTION ds{};
    ASSERT_EQ(GetObjectW(bm, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    // Three pixels of four bytes make 12, which needs no padding.
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 12);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBmih.biHeight, bottom_up ? 2 : -2);
    // Bottom-up DIBs keep their bottom row first in memory.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bm);
    SetPixel(dc, 0, 0, RGB(0x11, 0x22, 0x33));
    // With 3 pixels a row and 2 rows, the top row of a bottom-up DIB starts at index 3. The stored
    // value has red in the high colour byte, the reverse of the COLORREF 0x332211.
    EXPECT_EQ(bits[bottom_up ? 3 : 0], 0x112233u);
    SelectObject(dc, old);
    DeleteDC(dc);
    DeleteObject(bm);
  }
}

TEST(GdiObjects, BadBitmapRequestsFail) {
  uint32_t* bits;
  EXPECT_EQ(make_dib(0, 5, &bits), nullptr);
  // A failed request must also give a null bits pointer, so callers can't take up a stale address.
  EXPECT_EQ(bits, nullptr);
  // 70000 * 70000 is 4.9 billion, more than 32 bits can count.
  EXPECT_EQ(make_dib(70000, 70000, &bits), nullptr);
  EXPECT_EQ(CreateBitmap(4, 4, 1, 8, nullptr), nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = 4;
  // The one height that cannot be negated in 32 bits, so turning it into a row count needs care.
  info.bmiHeader.biHeight = INT32_MIN;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  EXPECT_EQ(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
  EXPECT_EQ(CreateDIBSection(nullptr, nullptr, DIB_RGB_COLORS, nullptr, nullptr, 0), nullptr);
}

// Beyond 2^26 pixels, or 2^27 - 1 on a side, every way of making a bitmap fails at once.
TEST(GdiObjects, BitmapsBeyondTheSurfaceLimitFail) {
  HDC dc = CreateCompatibleDC(nullptr);
  uint32_t* bits;
  // 8192 x 8192 is exactly 2^26 pixels, so one more row or column is just too much. 1 << 27 is one
  // past the side limit. 46341 squared passes 2^31, and 80 x 20000040 fits 32 bits as a pixel
  // count but not as a count of bytes at four a pixel.
  const std::pair<int, int> too_large[] = {{8193, 8192}, {8192, 8193}, {1 << 27, 1}, {1, 1 << 27},
                                           {46341, 46341}, {INT32_MAX, INT32_MAX}, {80, 20000040}};
  for (auto [w, h] : too_large) {
    SCOPED_TRACE(testing::Message() << w << " x " << h);
    EXPECT_EQ(make_dib(w, h, &bits), nullptr);
    EXPECT_EQ(bits, nullptr);
    EXPECT_EQ(CreateCompatibleBitmap(dc, w, h), nullptr);
    EXPECT_EQ(CreateBitmap(w, h, 1, 32, nullptr), nullptr);
    // The limit counts pixels and not bytes, so one-bit bitmaps are refused at the same sizes.
    EXPECT_EQ(CreateBitmap(w, h, 1, 1, nullptr), nullptr);
  }
  // Long thin bitmaps within the limit are made.
  HBITMAP wide = CreateBitmap(1000000, 1, 1, 32, nullptr);
  EXPECT_NE(wide, nullptr);
  DeleteObject(wide);
  DeleteDC(dc);
}

TEST(GdiObjects, DescriptionsOfPensBrushesAndFonts) {
  // The sign of the width is dropped: the description below reports 4.
  HPEN pen = CreatePen(PS_SOLID, -4, RGB(1, 2, 3));
  LOGPEN lp{};
  ASSERT_EQ(GetObjectW(pen, sizeof lp, &lp), static_cast<int>(sizeof lp));
  EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_SOLID));
  EXPECT_EQ(lp.lopnWidth.x, 4);
  EXPECT_EQ(lp.lopnColor, RGB(1, 2, 3));
  // Without a buffer the call returns the size one would need.
  EXPECT_EQ(GetObjectW(pen, 0, nullptr), static_cast<int>(sizeof lp));
  EXPECT_EQ(GetObjectW(pen, 4, &lp), 0);  // buffer too small
  LOGBRUSH lb{};
  ASSERT_EQ(GetObjectW(GetStockObject(NULL_BRUSH), sizeof lb, &lb), static_cast<int>(sizeof lb));
  // The null brush is a real object with its own style, not a null handle.
  EXPECT_EQ(lb.lbStyle, static_cast<UINT>(BS_NULL));
  LOGFONTW lf{};
  // LOGFONTW is 92 bytes: five 4-byte fields, eight single bytes and a face name of 32 two-byte
  // characters.
  ASSERT_EQ(GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof lf, &lf), 92);
  EXPECT_EQ(lf.lfWeight, FW_NORMAL);
  EXPECT_EQ(GetObjectType(GetStockObject(SYSTEM_FONT)), static_cast<DWORD>(OBJ_FONT));
  EXPECT_EQ(GetObjectType(pen), static_cast<DWORD>(OBJ_PEN));
  EXPECT_EQ(CreatePen(PS_DASH, 1, 0), nullptr);  // only solid and null pens are drawn
  DeleteObject(pen);
}

// Each setter returns the value it replaces, so the first call on a new DC shows the default.
TEST(GdiObjects, DcModesReturnTheirPreviousValues) {
  HDC dc = CreateCompatibleDC(nullptr);
  EXPECT_EQ(SetBkColor(dc, RGB(1, 2, 3)), RGB(255, 255, 255));
  EXPECT_EQ(SetTextColor(dc, RGB(4, 5, 6)), RGB(0, 0, 0));
  EXPECT_EQ(SetBkMode(dc, TRANSPARENT), OPAQUE);
  // An unknown mode returns 0 and changes nothing, as the next line confirms.
  EXPECT_EQ(SetBkMode(dc, 7), 0);
  EXPECT_EQ(GetBkMode(dc), TRANSPARENT);
  EXPECT_EQ(SetTextAlign(dc, TA_BASELINE), static_cast<UINT>(TA_TOP | TA_LEFT));
  EXPECT_EQ(SetROP2(dc, R2_XORPEN), R2_COPYPEN);
  // The raster operations are numbered from 1 to 16, so 0 is refused.
  EXPECT_EQ(SetROP2(dc, 0), 0);
  EXPECT_EQ(SetStretchBltMode(dc, COLORONCOLOR), BLACKONWHITE);
  EXPECT_EQ(GetBkColor(dc), RGB(1, 2, 3));
  EXPECT_EQ(GetTextColor(dc), RGB(4, 5, 6));
  DeleteDC(dc);
}

TEST(GdiObjects, SystemColoursAreThoseOfCurrentWindows) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), 0xF0F0F0u);
  EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), 0xA0A0A0u);
  EXPECT_EQ(GetSysColor(COLOR_WINDOW), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_WINDOWTEXT), 0u);
  EXPECT_EQ(GetSysColor(COLOR_BTNHIGHLIGHT), 0xFFFFFFu);
  EXPECT_EQ(GetSysColor(COLOR_3DDKSHADOW), 0x696969u);
  EXPECT_EQ(GetSysColor(COLOR_3DLIGHT), 0xE3E3E3u);
  // COLORREF keeps blue in the high colour byte, so this is red 0, green 0x78, blue 0xD7.
  EXPECT_EQ(GetSysColor(COLOR_HIGHLIGHT), 0xD77800u);
  EXPECT_EQ(GetSysColor(-1), 0u);
  // Indices end at 30. The 0 returned here is also plain black, as for COLOR_WINDOWTEXT, so only
  // the null brush below tells a bad index apart.
  EXPECT_EQ(GetSysColor(31), 0u);
  EXPECT_EQ(GetSysColorBrush(31), nullptr);
  HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(face, GetSysColorBrush(COLOR_BTNFACE));
  EXPECT_TRUE(DeleteObject(face));  // a stock object: deleting it is harmless
  LOGBRUSH lb{};
  // The brush must still describe itself after the delete, since every caller shares this one
  // handle.
  ASSERT_NE(GetObjectW(face, sizeof lb, &lb), 0);
  EXPECT_EQ(lb.lbColor, 0xF0F0F0u);
}

TEST(GdiRects, HelpersFollowWin32) {
  // RECT has no operator==, so its edges are compared as a tuple.
  auto edges = [](const RECT& r) { return std::make_tuple(r.left, r.top, r.right, r.bottom); };
  RECT r, a{0, 0, 10, 10}, b{5, 5, 20, 20}, far{30, 30, 40, 40};
  EXPECT_TRUE(IntersectRect(&r, &a, &b));
  EXPECT_EQ(edges(r), std::make_tuple(5, 5, 10, 10));
  EXPECT_FALSE(IntersectRect(&r, &a, &far));
  EXPECT_TRUE(IsRectEmpty(&r));
  // The union is the smallest rectangle around both, including the gap between them.
  EXPECT_TRUE(UnionRect(&r, &a, &far));
  EXPECT_EQ(edges(r), std::make_tuple(0, 0, 40, 40));
  RECT inside_out{10, 0, 0, 10};
  EXPECT_TRUE(UnionRect(&r, &inside_out, &b));  // empty rectangles don't count
  EXPECT_TRUE(EqualRect(&r, &b));
  r = a;
  // Each amount applies to both opposite edges: -2 moves left to 2 and right to 8, while 3 moves
  // top to -3 and bottom to 13.
  InflateRect(&r, -2, 3);
  EXPECT_EQ(edges(r), std::make_tuple(2, -3, 8, 13));
  OffsetRect(&r, 1, -1);
  EXPECT_EQ(edges(r), std::make_tuple(3, -4, 9, 12));
  // The left and top edges belong to the rectangle, so x = 0 is inside.
  EXPECT_TRUE(PtInRect(&a, POINT{0, 9}));
  EXPECT_FALSE(PtInRect(&a, POINT{10, 5}));  // right edge is outside
  r = {INT32_MAX, 0, 0, 0};
  // The left edge becomes INT32_MAX - (-1), one past the largest LONG.
  InflateRect(&r, -1, 0);  // wraps like Win32, no overflow trap
  EXPECT_EQ(r.left, INT32_MIN);
  EXPECT_FALSE(InflateRect(nullptr, 1, 1));
}

// Moved past 32 bits, a rectangle keeps its true place: GDI cuts it to a surface (nothing
// left), Win32's own arithmetic wraps it, and clamping holds it at LONG's ends.
TEST(GdiRects, MovedPast32BitsClipsClampsOrWraps) {
  // One pixel at the top right extreme of the LONG range, so a move right and up takes all four
  // edges out of it.
  const RECT edge{INT32_MAX - 1, INT32_MIN, INT32_MAX, INT32_MIN + 1};
  const w32::Rect moved = w32::Rect(edge).translated(10, -10);
  EXPECT_EQ(moved.left, int64_t{INT32_MAX} + 9);
  EXPECT_EQ(moved.top, int64_t{INT32_MIN} - 10);
  EXPECT_TRUE(moved.intersected({0, 0, 100, 100}).empty());
  // Left and right both lie above INT32_MAX and end up equal, as do top and bottom at INT32_MIN,
  // so the clamped rectangle is empty.
  const RECT clamped = moved.clamped();
  EXPECT_EQ(std::make_tuple(clamped.left, clamped.top, clamped.right, clamped.bottom),
            std::make_tuple(INT32_MAX, INT32_MIN, INT32_MAX, INT32_MIN));
  RECT wrapped = edge;
  OffsetRect(&wrapped, 10, -10);
  const RECT expected = moved.wrapped();
  EXPECT_TRUE(EqualRect(&wrapped, &expected));
  // The true left edge is INT32_MAX + 9. The first step past the maximum lands on INT32_MIN, and
  // the other 8 give INT32_MIN + 8.
  EXPECT_EQ(wrapped.left, INT32_MIN + 8);
}
