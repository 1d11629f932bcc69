// The paint cycle: update regions, erasing, WM_PAINT order, and the composited pixels.
#include "message_log.h"

namespace user_test {
namespace {

using Trace = std::vector<std::string>;
constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);
constexpr COLORREF white = RGB(255, 255, 255);

class Painting : public MessageLog {
 protected:
  // Top-level windows paint red, children blue, over the white class background.
  void paint_in_colours() {
    hook = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
      if (msg != WM_PAINT) return false;
      paint_solid(hwnd, GetParent(hwnd) ? blue : red);
      result = 0;
      return true;
    };
  }
};

TEST_F(Painting, ShowingErasesAtOnceThenPaintsParentBeforeChildren) {
  HWND top = make_top("top", 0, 0, 100, 80);
  HWND child = make_child("child", top, 10, 10, 30, 20);
  clear();
  ShowWindow(top, SW_SHOW);
  EXPECT_EQ(trace({WM_SHOWWINDOW, WM_WINDOWPOSCHANGING, WM_WINDOWPOSCHANGED, WM_ACTIVATE,
                   WM_SETFOCUS, WM_SIZE, WM_MOVE}),
            (Trace{"top:WM_ERASEBKGND", "child:WM_ERASEBKGND"}));
  clear();
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(trace(), (Trace{"top:WM_PAINT", "child:WM_PAINT"}));
  RECT update;
  EXPECT_FALSE(GetUpdateRect(top, &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(child, &update, FALSE));
  EXPECT_EQ(pixel_at(top, 50, 50), white);  // the class background brush
}

TEST_F(Painting, ChildrenDrawIntoTheTopLevelPixelsClippedToThemselves) {
  HWND top = make_top("top", 0, 0, 100, 80);
  HWND child = make_child("child", top, 10, 10, 30, 20);
  make_child("grandchild", child, 20, 5, 50, 50);  // reaches past its parent
  paint_in_colours();
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pixel_at(top, 5, 5), red);
  EXPECT_EQ(pixel_at(top, 10, 10), blue);
  EXPECT_EQ(pixel_at(top, 39, 29), blue);
  EXPECT_EQ(pixel_at(top, 40, 20), red);  // the grandchild is cut at its parent's edge
  EXPECT_EQ(pixel_at(top, 35, 30), red);
}

TEST_F(Painting, InvalidatingAParentRepaintsTheChildrenItCovers) {
  HWND top = make_top("top", 0, 0, 100, 80);
  HWND left = make_child("left", top, 0, 0, 20, 20);
  HWND right = make_child("right", top, 60, 0, 20, 20);
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());

  clear();
  RECT area{0, 0, 30, 30};
  InvalidateRect(top, &area, FALSE);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(left, &update, FALSE));
  EXPECT_FALSE(GetUpdateRect(right, &update, FALSE));
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(trace(), (Trace{"top:WM_PAINT", "left:WM_PAINT"}));  // no erase was asked for

  // A child alone does not touch its parent.
  clear();
  InvalidateRect(right, nullptr, TRUE);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(trace(), (Trace{"right:WM_PAINT", "right:WM_ERASEBKGND"}));
}

TEST_F(Painting, BeginPaintClipsToTheUpdateRectangle) {
  HWND top = make_top("top", 0, 0, 100, 80);
  paint_in_colours();
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  hook = [](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_PAINT) paint_solid(hwnd, blue);
    return msg == WM_PAINT;
  };
  RECT area{10, 10, 20, 20};
  InvalidateRect(top, &area, FALSE);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(pixel_at(top, 10, 10), blue);
  EXPECT_EQ(pixel_at(top, 19, 19), blue);
  EXPECT_EQ(pixel_at(top, 20, 20), red);
  EXPECT_EQ(pixel_at(top, 9, 15), red);
}

TEST_F(Painting, PaintingWithoutValidatingComesBackAgain) {
  HWND top = make_top("top", 0, 0, 50, 50);
  ShowWindow(top, SW_SHOW);
  hook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) { return msg == WM_PAINT; };
  EXPECT_FALSE(w32::testing::run_until_idle(50));
  EXPECT_EQ(of(top, WM_PAINT).size(), 50u);
  ValidateRect(top, nullptr);
  EXPECT_TRUE(w32::testing::run_until_idle());
}

// Each WM_PAINT goes to the first window with something to paint in the tree as it is at that
// moment: one invalidated again during the cycle, or restacked, takes its place at once.
TEST_F(Painting, EachPaintGoesToTheFirstWindowOfTheTreeAsItIsThen) {
  HWND top = make_top("top", 0, 0, 100, 80);
  HWND a = make_child("a", top, 0, 0, 20, 20);
  HWND b = make_child("b", top, 30, 0, 20, 20);
  HWND c = make_child("c", top, 60, 0, 20, 20);  // new children go lowest: c paints first
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  struct Case {
    const char* name;
    HWND during;                  // whose first paint changes the tree
    std::function<void()> change;
    Trace painted;
  } cases[] = {
      {"nothing changes", nullptr, [] {}, {"top", "c", "b", "a"}},
      {"a painted window invalidated again", b, [c] { InvalidateRect(c, nullptr, FALSE); }, {"top", "c", "b", "c", "a"}},
      {"a waiting window restacked lowest", c,
       [a] { SetWindowPos(a, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE); },
       {"top", "c", "a", "b"}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Trace painted;
    bool changed = false;
    hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
      if (msg != WM_PAINT) return false;
      painted.push_back(hwnd == top ? "top" : hwnd == a ? "a" : hwnd == b ? "b" : "c");
      if (hwnd == k.during && !changed) {
        changed = true;
        k.change();
      }
      return false;
    };
    InvalidateRect(top, nullptr, FALSE);
    ASSERT_TRUE(w32::testing::run_until_idle());
    EXPECT_EQ(painted, k.painted);
    hook = nullptr;
  }
}

// A search for the next window to paint resumes at the window painted last. A window made
// during the cycle goes above its siblings (a new top-level window goes on top) and moves the
// others' places in the list, not their order: the cycle paints on from where it was.
TEST_F(Painting, AWindowMadeDuringTheCycleLeavesTheOrderOfTheRest) {
  std::vector<HWND> tops;
  for (const char* name : {"t1", "t2", "t3", "t4"}) {  // t1 lowest: it paints first
    tops.push_back(make_top(name, 0, 0, 50, 50));
    ShowWindow(tops.back(), SW_SHOWNA);
  }
  ASSERT_TRUE(w32::testing::run_until_idle());
  Trace painted;
  hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg != WM_PAINT) return false;
    painted.push_back("t" + std::to_string(std::find(tops.begin(), tops.end(), hwnd) - tops.begin() + 1));
    if (painted.size() == 2) make_top("made", 0, 0, 50, 50);
    return false;
  };
  for (HWND top : tops) InvalidateRect(top, nullptr, FALSE);
  ASSERT_TRUE(w32::testing::run_until_idle());
  EXPECT_EQ(painted, (Trace{"t1", "t2", "t3", "t4"}));
}

TEST_F(Painting, UpdateRegionIsTheBoundingRectangle) {
  HWND top = make_top("top", 0, 0, 100, 100);
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  RECT a{10, 10, 20, 20}, b{50, 40, 60, 90}, u;
  InvalidateRect(top, &a, FALSE);
  InvalidateRect(top, &b, FALSE);
  ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
  EXPECT_EQ(u.left, 10);
  EXPECT_EQ(u.top, 10);
  EXPECT_EQ(u.right, 60);
  EXPECT_EQ(u.bottom, 90);
  // Validating a band across the top takes it off; one in the middle cannot split a rectangle.
  RECT band{0, 0, 100, 50}, middle{30, 60, 40, 70};
  ValidateRect(top, &band);
  GetUpdateRect(top, &u, FALSE);
  EXPECT_EQ(u.top, 50);
  ValidateRect(top, &middle);
  GetUpdateRect(top, &u, FALSE);
  EXPECT_EQ(u.top, 50);
  EXPECT_EQ(u.bottom, 90);
  // Areas outside the client area, and hidden windows, collect nothing.
  ValidateRect(top, nullptr);
  RECT outside{200, 200, 300, 300};
  InvalidateRect(top, &outside, TRUE);
  EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
  ShowWindow(top, SW_HIDE);
  InvalidateRect(top, nullptr, TRUE);
  EXPECT_FALSE(GetUpdateRect(top, &u, FALSE));
}

TEST_F(Painting, UpdateWindowPaintsAtOnce) {
  HWND top = make_top("top", 0, 0, 100, 80);
  make_child("child", top, 10, 10, 30, 20);
  ShowWindow(top, SW_SHOW);
  clear();
  EXPECT_TRUE(UpdateWindow(top));
  EXPECT_EQ(trace({WM_ERASEBKGND}), (Trace{"top:WM_PAINT", "child:WM_PAINT"}));
  clear();
  EXPECT_TRUE(UpdateWindow(top));  // nothing left to paint
  EXPECT_TRUE(log.empty());
}

TEST_F(Painting, ResizingRepaintsAsTheClassStylesAsk) {
  HWND top = make_top("top", 0, 0, 100, 100);
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  // No CS_HREDRAW or CS_VREDRAW: only the new strip needs paint.
  SetWindowPos(top, nullptr, 0, 0, 120, 100, SWP_NOMOVE | SWP_NOZORDER);
  RECT u;
  ASSERT_TRUE(GetUpdateRect(top, &u, FALSE));
  EXPECT_EQ(u.left, 100);
  EXPECT_EQ(w32::testing::window_pixels(top).width, 120);
  ASSERT_TRUE(w32::testing::run_until_idle());

  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"Redrawn";
  RegisterClassExW(&wc);
  HWND redrawn = CreateWindowExW(0, u"Redrawn", u"", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50,
                                 nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(w32::testing::run_until_idle());
  SetWindowPos(redrawn, nullptr, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER);
  ASSERT_TRUE(GetUpdateRect(redrawn, &u, FALSE));
  EXPECT_EQ(u.left, 0);
  EXPECT_EQ(u.right, 60);
  DestroyWindow(redrawn);
  EXPECT_TRUE(UnregisterClassW(u"Redrawn", nullptr));
}

TEST_F(Painting, WindowDcsDrawOnlyWhileTheWindowIsShownAndAlive) {
  HWND top = make_top("top", 0, 0, 60, 60);
  HWND child = make_child("child", top, 10, 10, 20, 20);
  paint_in_colours();
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());

  HDC dc = GetWindowDC(child);
  ASSERT_NE(dc, nullptr);
  RECT all{-50, -50, 100, 100};
  HBRUSH white_brush = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  FillRect(dc, &all, white_brush);  // a child's DC is its own client area, clipped to it
  EXPECT_EQ(pixel_at(top, 10, 10), white);
  EXPECT_EQ(pixel_at(top, 9, 9), red);

  ShowWindow(child, SW_HIDE);
  ASSERT_TRUE(w32::testing::run_until_idle());
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(dc, &all, green);  // hidden: draws nothing
  EXPECT_EQ(pixel_at(top, 15, 15), red);

  DestroyWindow(child);
  FillRect(dc, &all, green);  // gone: the DC stays a handle but draws nothing
  EXPECT_EQ(pixel_at(top, 15, 15), red);
  EXPECT_EQ(ReleaseDC(child, dc), 1);
  DeleteObject(green);
}

// Window DCs are kept in a list and their targets reused: a DC made after a limited paint
// draws on the whole window, and releasing out of order leaves the other DC drawing.
TEST_F(Painting, WindowDcsReleasedInAnyOrderKeepTheirOwnTargets) {
  HWND top = make_top("top", 0, 0, 60, 60);
  HWND child = make_child("child", top, 10, 10, 20, 20);
  ShowWindow(top, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  RECT all{-50, -50, 100, 100};
  RECT corner{0, 0, 5, 5};
  InvalidateRect(top, &corner, FALSE);
  PAINTSTRUCT ps;
  ASSERT_NE(BeginPaint(top, &ps), nullptr);
  EndPaint(top, &ps);

  HDC top_dc = GetDC(top);
  HDC child_dc = GetDC(child);
  FillRect(top_dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
  EXPECT_EQ(pixel_at(top, 59, 59), RGB(0, 0, 0));
  EXPECT_EQ(ReleaseDC(top, top_dc), 1);  // the older one first
  EXPECT_EQ(ReleaseDC(top, top_dc), 0);
  HBRUSH green = CreateSolidBrush(RGB(0, 255, 0));
  FillRect(child_dc, &all, green);
  EXPECT_EQ(pixel_at(top, 10, 10), RGB(0, 255, 0));
  EXPECT_EQ(pixel_at(top, 9, 9), RGB(0, 0, 0));
  EXPECT_EQ(ReleaseDC(child, child_dc), 1);
  DeleteObject(green);
}
// Window DCs are reused from paint to paint, as Win32 reuses them: each paint still gets a DC
// in a new DC's state on its own window, whatever the paint before left in it, and a pen it
// left selected and deleted is freed when its paint ends.
TEST_F(Painting, EveryPaintGetsADcAsNewWhateverTheLastLeftInIt) {
  HWND left = make_top("left", 0, 0, 40, 40);
  HWND right = make_top("right", 50, 0, 40, 40);
  ShowWindow(left, SW_SHOW);
  ShowWindow(right, SW_SHOW);
  ASSERT_TRUE(w32::testing::run_until_idle());
  struct Seen {
    HGDIOBJ pen;
    COLORREF bk_color;
    int rop2;
    POINT position;
  };
  std::vector<Seen> seen;
  hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_PAINT) return false;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    Seen s{GetCurrentObject(dc, OBJ_PEN), GetBkColor(dc), GetROP2(dc), {}};
    MoveToEx(dc, 0, 0, &s.position);
    seen.push_back(s);
    RECT all{0, 0, 40, 40};
    HBRUSH brush = CreateSolidBrush(hwnd == left ? red : blue);
    FillRect(dc, &all, brush);
    DeleteObject(brush);
    SelectObject(dc, CreatePen(PS_SOLID, 2, red));
    DeleteObject(GetCurrentObject(dc, OBJ_PEN));  // freed once the DC lets go of it
    SetBkColor(dc, blue);
    SetROP2(dc, R2_NOT);
    MoveToEx(dc, 7, 7, nullptr);
    EndPaint(hwnd, &ps);
    result = 0;
    return true;
  };
  const int before = w32::testing::live_gdi_objects();
  for (int round = 0; round < 3; ++round) {
    InvalidateRect(left, nullptr, FALSE);
    InvalidateRect(right, nullptr, FALSE);
    ASSERT_TRUE(w32::testing::run_until_idle());
  }
  ASSERT_EQ(seen.size(), 6u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.pen, GetStockObject(BLACK_PEN));
    EXPECT_EQ(s.bk_color, white);
    EXPECT_EQ(s.rop2, R2_COPYPEN);
    EXPECT_EQ(s.position.x, 0);
    EXPECT_EQ(s.position.y, 0);
  }
  EXPECT_EQ(pixel_at(left, 20, 20), red);
  EXPECT_EQ(pixel_at(right, 20, 20), blue);
  EXPECT_EQ(w32::testing::live_gdi_objects(), before);
}

}  // namespace
}  // namespace user_test
