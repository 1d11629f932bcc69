// DCs that draw through a DrawTarget, as window DCs do.
#include <tuple>
#include <vector>

#include "gdi_fixture.h"
#include "gdi/target_dc.h"

using namespace gdi_test;

namespace {

// A 20x20 surface of which the DC owns the part from (5, 4) on, clipped to (5, 4, 15, 12).
class FakeWindow : public w32::DrawTarget {
 public:
  FakeWindow() : pixels(20 * 20, 0) {}
  bool resolve(w32::Surface& s, POINT& origin, RECT& clip) override {
    if (hidden) return false;
    s = {pixels.data(), 20, 20, 20};
    origin = {5, 4};
    clip = {5, 4, 15, 12};
    return true;
  }
  void drawn(const RECT& area) override { areas.push_back(area); }

  std::vector<uint32_t> pixels;
  std::vector<RECT> areas;
  bool hidden = false;
};

}  // namespace

TEST(TargetDc, DrawsAtTheTargetsOriginInsideItsClip) {
  FakeWindow win;
  HDC dc = w32::create_target_dc(&win);
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(w32::target_of_dc(dc), &win);
  EXPECT_EQ(GetObjectType(dc), static_cast<DWORD>(OBJ_DC));
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int white = 0;
  for (uint32_t p : win.pixels) white += p == 0xFFFFFF;
  EXPECT_EQ(white, 10 * 8);
  ASSERT_EQ(win.areas.size(), 1u);
  EXPECT_EQ(win.areas[0].left, 5);
  EXPECT_EQ(win.areas[0].bottom, 12);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  EXPECT_EQ(win.pixels[4 * 20 + 5], 0x010203u);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  EXPECT_EQ(std::make_tuple(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 0, 10, 8));
  // A window DC holds no bitmap.
  uint32_t* bits;
  HBITMAP bm = make_dib(2, 2, &bits);
  EXPECT_EQ(SelectObject(dc, bm), nullptr);
  DeleteObject(bm);
  EXPECT_TRUE(DeleteDC(dc));
}

TEST(TargetDc, HiddenOrDetachedTargetDrawsNothing) {
  FakeWindow win;
  HDC dc = w32::create_target_dc(&win);
  win.hidden = true;
  RECT all{0, 0, 10, 10};
  EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
  win.hidden = false;
  w32::detach_target_dc(dc);
  EXPECT_EQ(w32::target_of_dc(dc), nullptr);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MoveToEx(dc, 0, 0, nullptr);
  EXPECT_TRUE(LineTo(dc, 5, 5));
  for (uint32_t p : win.pixels) ASSERT_EQ(p, 0u);
  EXPECT_TRUE(win.areas.empty());
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(w32::create_target_dc(nullptr), nullptr);
}

TEST(TargetDc, CopiesFromAMemoryDc) {
  FakeWindow win;
  HDC dc = w32::create_target_dc(&win);
  Bitmap32 buffer(10, 8, RGB(7, 7, 7));
  EXPECT_TRUE(BitBlt(dc, 0, 0, 10, 8, buffer.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(win.pixels[4 * 20 + 5], 0x070707u);
  EXPECT_EQ(win.pixels[11 * 20 + 14], 0x070707u);
  EXPECT_EQ(win.pixels[12 * 20 + 14], 0u);
  DeleteDC(dc);
}
