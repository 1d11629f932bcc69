// Creating, showing, moving and destroying windows: which messages arrive, in which order.
#include "message_log.h"

namespace user_test {
namespace {

using Trace = std::vector<std::string>;

// Pins which messages a window hears during its life, mostly by comparing the fixture's trace with
// an exact list. A test usually builds its windows, calls clear() so that earlier messages drop
// out, makes one call and then reads the log; of() picks out one window's messages of one kind so
// their lparam can be checked. Tests that must act in the middle of a call set hook, which sees
// each message first: returning true answers it with result, returning false lets normal handling
// go on.
class Creation : public MessageLog {};

TEST_F(Creation, TopLevelWindowHearsItsSizeOnlyWhenFirstShown) {
  HWND top = make_top("top");
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(trace(), (Trace{"top:WM_NCCREATE", "top:WM_NCCALCSIZE", "top:WM_CREATE"}));
  EXPECT_FALSE(IsWindowVisible(top));

  clear();
  // ShowWindow returns whether the window was visible before, not whether it succeeded. Hence
  // false here, true for the hide below, and false again for the second show.
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_EQ(trace(), (Trace{"top:WM_SHOWWINDOW", "top:WM_WINDOWPOSCHANGING", "top:WM_ACTIVATE",
                            "top:WM_SETFOCUS", "top:WM_ERASEBKGND", "top:WM_WINDOWPOSCHANGED",
                            "top:WM_SIZE", "top:WM_MOVE"}));
  EXPECT_EQ(of(top, WM_SIZE)[0].lparam, MAKELPARAM(200, 150));
  EXPECT_EQ(of(top, WM_MOVE)[0].lparam, MAKELPARAM(100, 100));
  EXPECT_TRUE(IsWindowVisible(top));
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), top);

  // Hidden and shown again: no second WM_SIZE; the focus and activation leave on hiding.
  clear();
  EXPECT_TRUE(ShowWindow(top, SW_HIDE));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_FALSE(ShowWindow(top, SW_SHOW));
  EXPECT_TRUE(of(top, WM_SIZE).empty());
  // One for hiding and one for showing again.
  EXPECT_EQ(of(top, WM_SHOWWINDOW).size(), 2u);
}

TEST_F(Creation, ChildWindowHearsItsSizeAndPlaceAtOnce) {
  HWND top = make_top("top");
  clear();
  HWND child = make_child("child", top, 10, 20, 30, 40);
  ASSERT_NE(child, nullptr);
  // Unlike a top-level window, a child gets WM_SIZE and WM_MOVE straight after WM_CREATE, although
  // its parent is still hidden and nothing can be seen yet.
  EXPECT_EQ(trace(), (Trace{"child:WM_NCCREATE", "child:WM_NCCALCSIZE", "child:WM_CREATE",
                            "child:WM_SIZE", "child:WM_MOVE", "child:WM_SHOWWINDOW",
                            "child:WM_WINDOWPOSCHANGING", "child:WM_WINDOWPOSCHANGED"}));
  EXPECT_EQ(of(child, WM_SIZE)[0].lparam, MAKELPARAM(30, 40));
  // A child's place is given relative to its parent's client area, not to the screen.
  EXPECT_EQ(of(child, WM_MOVE)[0].lparam, MAKELPARAM(10, 20));
  EXPECT_EQ(GetParent(child), top);
  EXPECT_TRUE(IsChild(top, child));
  EXPECT_FALSE(IsWindowVisible(child));  // visible itself, but inside a hidden window
  ShowWindow(top, SW_SHOW);
  EXPECT_TRUE(IsWindowVisible(child));
}

TEST_F(Creation, CreateStructCarriesTheArguments) {
  int param = 7;
  const CREATESTRUCTW* seen = nullptr;
  CREATESTRUCTW copy{};
  // The CREATESTRUCTW belongs to the call in progress, so its fields are copied inside the
  // handler. The copy is shallow: lpszName still points at the same text. Returning false leaves
  // creation to run its normal course.
  hook = [&](HWND, UINT msg, WPARAM, LPARAM lparam, LRESULT&) {
    if (msg == WM_CREATE) {
      seen = reinterpret_cast<const CREATESTRUCTW*>(lparam);
      copy = *seen;
    }
    return false;
  };
  HWND top = CreateWindowExW(WS_EX_TOOLWINDOW, dblclk_class, u"Title", WS_OVERLAPPED, 5, 6, 70, 80,
                             nullptr, nullptr, GetModuleHandleW(nullptr), &param);
  // This window is created directly, not through make, so its log name has to be added by hand.
  names.emplace_back(top, "top");
  ASSERT_NE(seen, nullptr);
  EXPECT_EQ(copy.lpCreateParams, &param);
  EXPECT_EQ(copy.x, 5);
  EXPECT_EQ(copy.y, 6);
  EXPECT_EQ(copy.cx, 70);
  EXPECT_EQ(copy.cy, 80);
  EXPECT_EQ(copy.dwExStyle, static_cast<DWORD>(WS_EX_TOOLWINDOW));
  EXPECT_EQ(std::u16string(copy.lpszName), u"Title");
  WCHAR text[16];
  EXPECT_EQ(GetWindowTextW(top, text, 16), 5);  // DefWindowProcW took the title from WM_NCCREATE
  EXPECT_EQ(std::u16string(text), u"Title");
}

TEST_F(Creation, FailingCreateDestroysTheWindow) {
  HWND seen = nullptr;
  hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT& result) {
    if (msg != WM_CREATE) return false;
    seen = hwnd;
    // An answer of -1 to WM_CREATE abandons the creation. It counts only because the hook returns
    // true.
    result = -1;
    return true;
  };
  EXPECT_EQ(make_top("top"), nullptr);
  // The caller gets null back, so the handle saved in the hook is the only way to ask about the
  // window.
  EXPECT_FALSE(IsWindow(seen));
  ASSERT_FALSE(log.empty());
  // A failed creation goes through the full teardown, so a window procedure can free in
  // WM_NCDESTROY whatever it set up earlier.
  EXPECT_EQ(message_name(log.back().msg), "WM_NCDESTROY");
  // The class is free again: nothing of the window is left holding it.
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = u"Throwaway";
  ASSERT_NE(RegisterClassExW(&wc), 0);
  EXPECT_TRUE(UnregisterClassW(u"Throwaway", nullptr));
}

TEST_F(Creation, DestroyingInsideCreateFailsTheCreation) {
  hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    // The hook returns false and never answers -1, so creation has to notice by itself that the
    // window died during WM_CREATE and must not return a dead handle.
    if (msg == WM_CREATE) DestroyWindow(hwnd);
    return false;
  };
  EXPECT_EQ(make_top("top"), nullptr);
}

TEST_F(Creation, DestructionGoesParentFirstAndFreesChildrenFirst) {
  HWND top = make_top("top");
  HWND child = make_child("child", top, 0, 0, 50, 50);
  HWND grandchild = make_child("grandchild", child, 0, 0, 10, 10);
  HWND sibling = make_child("sibling", top, 60, 0, 50, 50);
  ShowWindow(top, SW_SHOW);
  SetFocus(grandchild);
  clear();
  EXPECT_TRUE(DestroyWindow(top));
  // Hiding and the loss of focus come first. WM_DESTROY then runs from the top down, siblings in
  // creation order, while children still exist. WM_NCDESTROY runs in exactly the reverse order, so
  // a parent outlives its children.
  EXPECT_EQ(trace({WM_ACTIVATE}),
            (Trace{"top:WM_WINDOWPOSCHANGING", "top:WM_WINDOWPOSCHANGED", "grandchild:WM_KILLFOCUS",
                   "top:WM_DESTROY", "child:WM_DESTROY", "grandchild:WM_DESTROY",
                   "sibling:WM_DESTROY", "sibling:WM_NCDESTROY", "grandchild:WM_NCDESTROY",
                   "child:WM_NCDESTROY", "top:WM_NCDESTROY"}));
  for (HWND h : {top, child, grandchild, sibling}) EXPECT_FALSE(IsWindow(h));
  EXPECT_EQ(GetFocus(), nullptr);
  EXPECT_EQ(GetActiveWindow(), nullptr);
  EXPECT_FALSE(DestroyWindow(top));
}

TEST_F(Creation, DestroyingAChildRepaintsWhereItWas) {
  HWND top = make_top("top");
  HWND child = make_child("child", top, 10, 10, 20, 20);
  ShowWindow(top, SW_SHOW);
  // Letting the first paint finish empties the update region, so what is found below can only come
  // from destroying the child. Its rectangle runs from 10 to 10 + 20 = 30.
  ASSERT_TRUE(w32::testing::run_until_idle());
  DestroyWindow(child);
  RECT update;
  EXPECT_TRUE(GetUpdateRect(top, &update, FALSE));
  EXPECT_EQ(update.left, 10);
  EXPECT_EQ(update.bottom, 30);
}

TEST_F(Creation, WindowManagerCloseDestroysThroughDefWindowProc) {
  HWND top = make_top("top");
  ShowWindow(top, SW_SHOW);
  clear();
  w32::testing::request_close(top);
  EXPECT_FALSE(IsWindow(top));
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(message_name(log.front().msg), "WM_CLOSE");

  // A window that answers WM_CLOSE itself stays.
  HWND stubborn = make_top("stubborn");
  // Answering WM_CLOSE keeps it from DefWindowProcW, which is what would destroy the window.
  hook = [](HWND, UINT msg, WPARAM, LPARAM, LRESULT&) { return msg == WM_CLOSE; };
  w32::testing::request_close(stubborn);
  EXPECT_TRUE(IsWindow(stubborn));
}

TEST_F(Creation, NothingIsSentToWhatADestroyHandlerDestroysAgain) {
  HWND top = make_top("top");
  HWND child = make_child("child", top, 0, 0, 10, 10);
  // Sums the BOOL results of the nested calls, so a single one that succeeds makes the total
  // non-zero.
  int nested_results = 0;
  hook = [&](HWND hwnd, UINT msg, WPARAM, LPARAM, LRESULT&) {
    if (msg == WM_DESTROY) {
      // Destroying again, or destroying a child being destroyed, does nothing.
      nested_results += DestroyWindow(hwnd) + DestroyWindow(child);
      // Creating a child in a window on its way out fails.
      EXPECT_EQ(make_child("late", hwnd, 0, 0, 1, 1), nullptr);
    }
    return false;
  };
  EXPECT_TRUE(DestroyWindow(top));
  EXPECT_EQ(nested_results, 0);
  EXPECT_EQ(of(child, WM_NCDESTROY).size(), 1u);
  EXPECT_EQ(of(top, WM_NCDESTROY).size(), 1u);
}

TEST_F(Creation, MovingSendsPositionMessagesAndMapsCoordinates) {
  HWND top = make_top("top", 100, 50, 300, 200);
  HWND child = make_child("child", top, 10, 20, 100, 100);
  HWND inner = make_child("inner", child, 5, 6, 10, 10);
  ShowWindow(top, SW_SHOW);
  clear();
  // The position changes and the width grows from 100 to 120, so both WM_MOVE and WM_SIZE are due.
  EXPECT_TRUE(MoveWindow(child, 30, 40, 120, 100, TRUE));
  // What the move uncovers and what moved is erased at once, before the move is reported.
  EXPECT_EQ(trace(), (Trace{"child:WM_WINDOWPOSCHANGING", "top:WM_ERASEBKGND",
                            "child:WM_ERASEBKGND", "inner:WM_ERASEBKGND",
                            "child:WM_WINDOWPOSCHANGED", "child:WM_MOVE", "child:WM_SIZE"}));
  EXPECT_EQ(of(child, WM_MOVE)[0].lparam, MAKELPARAM(30, 40));

  clear();
  // With move, size and order all ruled out, the position pair is still sent, but there is no
  // erasing, WM_MOVE or WM_SIZE.
  SetWindowPos(child, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(trace(), (Trace{"child:WM_WINDOWPOSCHANGING", "child:WM_WINDOWPOSCHANGED"}));

  POINT p{1, 2};
  EXPECT_TRUE(ClientToScreen(inner, &p));
  // Each term is one origin on the way up: top at 100, child at 30 after its move, inner at 5,
  // then the point itself.
  EXPECT_EQ(p.x, 100 + 30 + 5 + 1);
  EXPECT_EQ(p.y, 50 + 40 + 6 + 2);
  EXPECT_TRUE(ScreenToClient(inner, &p));
  EXPECT_EQ(p.x, 1);
  RECT r;
  GetWindowRect(inner, &r);
  EXPECT_EQ(r.left, 135);
  EXPECT_EQ(r.right, 145);
  GetClientRect(child, &r);
  EXPECT_EQ(r.right, 120);
  POINT pts[2] = {{0, 0}, {3, 3}};
  // The result packs the shift that was applied: 30 + 5 = 35 across and 40 + 6 = 46 down. The
  // point (3, 3) therefore becomes (38, 49).
  EXPECT_EQ(MapWindowPoints(inner, top, pts, 2), MAKELONG(35, 46));
  EXPECT_EQ(pts[1].x, 38);
  EXPECT_EQ(pts[1].y, 49);
}

TEST_F(Creation, ReparentingKeepsCoordinatesAndMovesPixels) {
  HWND a = make_top("a", 0, 0, 100, 100);
  HWND b = make_top("b", 200, 0, 100, 100);
  HWND child = make_child("child", a, 10, 10, 20, 20);
  // SetParent returns the previous parent. The child keeps its offset of 10 within the new one, so
  // on screen it lands at 200 + 10 = 210.
  EXPECT_EQ(SetParent(child, b), a);
  EXPECT_EQ(GetParent(child), b);
  RECT r;
  GetWindowRect(child, &r);
  EXPECT_EQ(r.left, 210);
  EXPECT_EQ(SetParent(b, child), nullptr);  // a window cannot go inside its own child
  // Getting b back also shows that the refused call above left the tree as it was.
  EXPECT_EQ(SetParent(child, nullptr), b);  // to the desktop: a top-level window with pixels
  ShowWindow(child, SW_SHOW);
  EXPECT_EQ(w32::testing::window_pixels(child).width, 20);
}

}  // namespace
}  // namespace user_test
