// DCs that draw through a DrawTarget, as window DCs do.
#include <tuple>
#include <vector>

#include "gdi_fixture.h"
#include "gdi/target_dc.h"
#include "testing.h"

using namespace gdi_test;

namespace {

// A 20x20 surface of which the DC owns the part from (5, 4) on, clipped to (5, 4, 15, 12).
class FakeWindow : public w32::DrawTarget {
 public:
  // Pixels start at 0, so a nonzero value shows that something was drawn. A surface point (x, y)
  // lies at index y * 20 + x.
  FakeWindow() : pixels(20 * 20, 0) {}
  // Gives the surface, the DC's origin on it and the clip, the last two in surface coordinates.
  // While `hidden` is set it returns false and leaves the three outputs untouched.
  bool resolve(w32::Surface& s, POINT& origin, RECT& clip) override {
    if (hidden) return false;
    s = {pixels.data(), 20, 20, 20};
    origin = {5, 4};
    clip = {5, 4, 15, 12};
    return true;
  }
  // Keeps the reported areas in order, so a test can check how many reports came and what they
  // covered.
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
  // Reaches past the clip on all four sides, so the clip alone decides what turns white.
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  int white = 0;
  for (uint32_t p : win.pixels) white += p == 0xFFFFFF;
  // The clip (5, 4, 15, 12) is 15 - 5 = 10 wide and 12 - 4 = 8 high, so a larger count means the
  // fill spilled out of it.
  EXPECT_EQ(white, 10 * 8);
  // One fill gives one report. The assert ends the test here if there is none, before `areas[0]`
  // is read.
  ASSERT_EQ(win.areas.size(), 1u);
  // The reported area is in surface coordinates and already cut to the clip: the left edge is 5,
  // not -100 or 0.
  EXPECT_EQ(win.areas[0].left, 5);
  EXPECT_EQ(win.areas[0].bottom, 12);
  SetPixel(dc, 0, 0, RGB(1, 2, 3));
  // DC point (0, 0) is surface point (5, 4), index 85. The surface holds 0x00RRGGBB, while RGB(1,
  // 2, 3) is 0x030201, so red and blue change places on the way in, and back again for GetPixel.
  EXPECT_EQ(win.pixels[4 * 20 + 5], 0x010203u);
  EXPECT_EQ(GetPixel(dc, 0, 0), RGB(1, 2, 3));
  // DC point (-1, 0) is surface point (4, 4): a real pixel of the buffer, but left of the clip, so
  // it can't be read.
  EXPECT_EQ(GetPixel(dc, -1, 0), CLR_INVALID);
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The clip box comes back in DC coordinates: (5, 4, 15, 12) less the origin (5, 4).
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
  // With nothing to draw on, the fill still reports success, so callers need not know that the
  // window is hidden.
  EXPECT_NE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH))), 0);
  // Shown again before the detach, so that what follows depends on the detached target alone.
  win.hidden = false;
  w32::detach_target_dc(dc);
  EXPECT_EQ(w32::target_of_dc(dc), nullptr);
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  MoveToEx(dc, 0, 0, nullptr);
  EXPECT_TRUE(LineTo(dc, 5, 5));
  for (uint32_t p : win.pixels) ASSERT_EQ(p, 0u);
  EXPECT_TRUE(win.areas.empty());
  // Drawing without a target succeeds quietly, but a read has no pixel to return and says so.
  EXPECT_EQ(GetPixel(dc, 0, 0), CLR_INVALID);
  EXPECT_TRUE(DeleteDC(dc));
  EXPECT_EQ(w32::create_target_dc(nullptr), nullptr);
}

// The window layer keeps released window DCs: parked, a DC draws nothing, gives back what
// was selected into it and does not count as live; taken back, it is as a new DC.
TEST(TargetDc, ParkedDcComesBackAsANewDcOnItsNewTarget) {
  FakeWindow first, second;
  // Live objects are counted against this baseline, since other code in the process may hold some
  // of its own.
  const int before = w32::testing::live_gdi_objects();
  HDC dc = w32::create_target_dc(&first);
  HPEN pen = CreatePen(PS_SOLID, 3, RGB(1, 2, 3));
  HBRUSH brush = CreateSolidBrush(RGB(4, 5, 6));
  SelectObject(dc, pen);
  SelectObject(dc, brush);
  DeleteObject(pen);  // waits for the DC to let go
  SetBkColor(dc, RGB(7, 8, 9));
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, RGB(10, 11, 12));
  SetROP2(dc, R2_XORPEN);
  MoveToEx(dc, 3, 4, nullptr);
  IntersectClipRect(dc, 1, 1, 2, 2);
  // The DC, the brush and the pen: the pen was deleted above but still counts while it is
  // selected.
  ASSERT_EQ(w32::testing::live_gdi_objects(), before + 3);

  ASSERT_TRUE(w32::park_target_dc(dc));
  // Parking a DC that is already parked fails, so one DC can't be handed in twice.
  EXPECT_FALSE(w32::park_target_dc(dc));
  EXPECT_EQ(w32::testing::live_gdi_objects(), before + 1);  // the brush alone; the pen is freed
  // Type 0 means that the handle no longer names an object: parking deselected the pen, which
  // completed its pending delete.
  EXPECT_EQ(GetObjectType(pen), 0u);
  EXPECT_EQ(w32::target_of_dc(dc), nullptr);
  RECT all{-100, -100, 100, 100};
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  for (uint32_t p : first.pixels) ASSERT_EQ(p, 0u);
  EXPECT_FALSE(DeleteDC(dc));  // it belongs to the window layer now

  ASSERT_TRUE(w32::reuse_target_dc(dc, &second));
  EXPECT_FALSE(w32::reuse_target_dc(dc, &second));
  // The brush and the DC, which counts as live again.
  EXPECT_EQ(w32::testing::live_gdi_objects(), before + 2);
  EXPECT_EQ(w32::target_of_dc(dc), &second);
  // From here on each attribute changed before parking must be back at its default. The brush
  // still exists, but the DC no longer has it selected.
  EXPECT_EQ(GetCurrentObject(dc, OBJ_PEN), GetStockObject(BLACK_PEN));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
  EXPECT_EQ(GetCurrentObject(dc, OBJ_FONT), GetStockObject(SYSTEM_FONT));
  EXPECT_EQ(GetBkColor(dc), RGB(255, 255, 255));
  EXPECT_EQ(GetBkMode(dc), OPAQUE);
  EXPECT_EQ(GetTextColor(dc), RGB(0, 0, 0));
  EXPECT_EQ(GetROP2(dc), R2_COPYPEN);
  POINT position;
  // MoveToEx hands back the position it replaces, which would be (3, 4) had it survived parking.
  MoveToEx(dc, 0, 0, &position);
  EXPECT_EQ(std::make_tuple(position.x, position.y), std::make_tuple(0, 0));
  RECT box;
  EXPECT_EQ(GetClipBox(dc, &box), SIMPLEREGION);
  // The (1, 1, 2, 2) clip set before parking is gone; the whole 10 x 8 area is open again.
  EXPECT_EQ(std::make_tuple(box.left, box.top, box.right, box.bottom), std::make_tuple(0, 0, 10, 8));
  FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  EXPECT_EQ(second.pixels[4 * 20 + 5], 0xFFFFFFu);
  for (uint32_t p : first.pixels) ASSERT_EQ(p, 0u);

  // Only DCs of a target are parked, and only parked ones are taken back.
  HDC memory = CreateCompatibleDC(nullptr);
  EXPECT_FALSE(w32::park_target_dc(memory));
  EXPECT_FALSE(w32::reuse_target_dc(memory, &second));
  EXPECT_FALSE(w32::park_target_dc(nullptr));
  EXPECT_TRUE(DeleteDC(memory));
  EXPECT_TRUE(DeleteDC(dc));
  DeleteObject(brush);
  // Parking let go of the brush, so deleting it frees it at once and the count returns to the
  // baseline.
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);
}

TEST(TargetDc, CopiesFromAMemoryDc) {
  FakeWindow win;
  HDC dc = w32::create_target_dc(&win);
  Bitmap32 buffer(10, 8, RGB(7, 7, 7));
  EXPECT_TRUE(BitBlt(dc, 0, 0, 10, 8, buffer.dc(), 0, 0, SRCCOPY));
  EXPECT_EQ(win.pixels[4 * 20 + 5], 0x070707u);
  // The last copied pixel: DC point (9, 7) is surface point (14, 11).
  EXPECT_EQ(win.pixels[11 * 20 + 14], 0x070707u);
  // Row 12 is the first one below the clip and stays untouched.
  EXPECT_EQ(win.pixels[12 * 20 + 14], 0u);
  DeleteDC(dc);
}
