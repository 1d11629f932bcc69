// End to end on a real X server (a private Xvfb): a real window, a real pointer click sent
// through XTest, the messages it produces, and the window's pixels read back from the server
// over a connection of the test's own.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "testing.h"
#include "windows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr COLORREF red = RGB(255, 0, 0);
constexpr COLORREF blue = RGB(0, 0, 255);

std::vector<MSG> received;

LRESULT CALLBACK proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  received.push_back(MSG{hwnd, msg, wparam, lparam, 0, {}});
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT r;
    GetClientRect(hwnd, &r);
    HBRUSH brush = CreateSolidBrush(GetParent(hwnd) ? blue : red);
    FillRect(dc, &r, brush);
    DeleteObject(brush);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

// Runs the message loop until `done` holds, for at most a few seconds of wall time.
bool pump_until(const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  MSG m;
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    if (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&m);
      DispatchMessageW(&m);
    } else {
      // Nothing queued: wait briefly for the server, through the same path GetMessageW takes.
      UINT_PTR t = SetTimer(nullptr, 0, 20, nullptr);
      GetMessageW(&m, nullptr, 0, 0);
      KillTimer(nullptr, t);
      TranslateMessage(&m);
      DispatchMessageW(&m);
    }
  }
  return true;
}

class X11 : public ::testing::Test {
 public:
  void SetUp() override {
    ASSERT_FALSE(w32::testing::display_is_headless()) << "the X server did not open";
    observer = XOpenDisplay(nullptr);  // the test's own connection, like another client's
    ASSERT_NE(observer, nullptr);
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = proc;
    wc.lpszClassName = u"X11Test";
    RegisterClassExW(&wc);
    received.clear();
  }
  void TearDown() override {
    if (observer) XCloseDisplay(observer);
  }

  COLORREF screen_pixel(int x, int y) {
    XImage* image = XGetImage(observer, DefaultRootWindow(observer), x, y, 1, 1, AllPlanes, ZPixmap);
    if (!image) return CLR_INVALID;
    unsigned long p = XGetPixel(image, 0, 0);
    XDestroyImage(image);
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
  }

  void click_at(int x, int y) {
    XTestFakeMotionEvent(observer, DefaultScreen(observer), x, y, CurrentTime);
    XTestFakeButtonEvent(observer, 1, True, CurrentTime);
    XTestFakeButtonEvent(observer, 1, False, CurrentTime);
    XFlush(observer);
  }

  // The _NET_WM_NAME of every top-level X window, as the window manager reads it.
  std::vector<std::string> window_manager_titles() {
    const Atom name = XInternAtom(observer, "_NET_WM_NAME", False);
    const Atom utf8 = XInternAtom(observer, "UTF8_STRING", False);
    std::vector<std::string> titles;
    ::Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &children, &count)) return titles;
    for (unsigned i = 0; i < count; ++i) {
      Atom type;
      int format;
      unsigned long items, after;
      unsigned char* data = nullptr;
      if (XGetWindowProperty(observer, children[i], name, 0, 1024, False, utf8, &type, &format, &items,
                             &after, &data) == Success && data) {
        titles.emplace_back(reinterpret_cast<const char*>(data), items);
        XFree(data);
      }
    }
    if (children) XFree(children);
    return titles;
  }

  bool shows_title(const std::string& title) {
    for (const std::string& t : window_manager_titles())
      if (t == title) return true;
    return false;
  }

  bool got(HWND hwnd, UINT msg) const {
    for (const MSG& m : received)
      if (m.hwnd == hwnd && m.message == msg) return true;
    return false;
  }

  Display* observer = nullptr;
};

TEST_F(X11, RealClickArrivesAndPaintedPixelsReachTheServer) {
  HWND top = CreateWindowExW(0, u"X11Test", u"FmBtn X11 test", WS_OVERLAPPEDWINDOW, 50, 60, 200,
                             100, nullptr, nullptr, nullptr, nullptr);
  HWND child = CreateWindowExW(0, u"X11Test", u"", WS_CHILD | WS_VISIBLE, 20, 30, 80, 40, top,
                               nullptr, nullptr, nullptr);
  ASSERT_NE(child, nullptr);
  ShowWindow(top, SW_SHOW);
  // Wait until the server shows what was painted: the pixels are pushed without any call of ours.
  ASSERT_TRUE(pump_until([&] {
    return screen_pixel(50 + 25, 60 + 35) == blue && screen_pixel(50 + 5, 60 + 5) == red;
  }));
  EXPECT_EQ(screen_pixel(50 + 99, 60 + 69), blue);
  EXPECT_EQ(screen_pixel(50 + 100, 60 + 70), red);
  EXPECT_NE(screen_pixel(50 + 200, 60 + 50), red);  // right of the window

  received.clear();
  click_at(50 + 20 + 7, 60 + 30 + 9);
  ASSERT_TRUE(pump_until([&] { return got(child, WM_LBUTTONUP); }));
  std::vector<UINT> buttons;
  for (const MSG& m : received)
    if (m.hwnd == child && m.message >= WM_LBUTTONDOWN && m.message <= WM_MBUTTONDBLCLK) {
      buttons.push_back(m.message);
      EXPECT_EQ(m.lParam, MAKELPARAM(7, 9));
    }
  EXPECT_EQ(buttons, (std::vector<UINT>{WM_LBUTTONDOWN, WM_LBUTTONUP}));

  // A second click at once is a double click, decided on the real clock.
  received.clear();
  click_at(50 + 20 + 7, 60 + 30 + 9);
  ASSERT_TRUE(pump_until([&] { return got(child, WM_LBUTTONUP); }));
  EXPECT_TRUE(got(child, WM_LBUTTONDBLCLK));
  DestroyWindow(top);
}

TEST_F(X11, WindowManagerCloseAndMessageBoxDismissedByAClick) {
  HWND top = CreateWindowExW(0, u"X11Test", u"closing", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10,
                             120, 80, nullptr, nullptr, nullptr, nullptr);
  ASSERT_TRUE(pump_until([&] { return screen_pixel(15, 15) == red; }));

  // The message box runs its own loop; a timer of ours clicks its OK button from outside.
  static X11* self = nullptr;
  self = this;
  SetTimer(nullptr, 0, 200, [](HWND, UINT, UINT_PTR id, DWORD) {
    HWND box = GetActiveWindow();
    HWND ok = GetWindow(box, GW_CHILD);
    RECT r;
    if (!ok || !GetWindowRect(ok, &r)) return;
    KillTimer(nullptr, id);
    self->click_at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  });
  w32::testing::MessageBoxRecorder message_boxes;
  EXPECT_EQ(MessageBoxW(top, u"Something went wrong", u"Project1", MB_OK), IDOK);
  ASSERT_EQ(message_boxes.shown().size(), 1u);
  EXPECT_TRUE(IsWindowEnabled(top));  // the owner is usable again

  // The window manager's close: a WM_DELETE_WINDOW client message from another client.
  Atom protocols = XInternAtom(observer, "WM_PROTOCOLS", False);
  Atom del = XInternAtom(observer, "WM_DELETE_WINDOW", False);
  ::Window target = 0;
  ::Window root, parent, *kids = nullptr;
  unsigned count = 0;
  XQueryTree(observer, DefaultRootWindow(observer), &root, &parent, &kids, &count);
  for (unsigned i = 0; i < count; ++i) {
    char* name = nullptr;
    if (XFetchName(observer, kids[i], &name) && name) {
      if (std::string(name) == "closing") target = kids[i];
      XFree(name);
    }
  }
  if (kids) XFree(kids);
  ASSERT_NE(target, 0u);
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = target;
  e.xclient.message_type = protocols;
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(del);
  XSendEvent(observer, target, False, NoEventMask, &e);
  XFlush(observer);
  ASSERT_TRUE(pump_until([&] { return !IsWindow(top); }));
  EXPECT_TRUE(got(top, WM_CLOSE));
}

}  // namespace

TEST_F(X11, TitlesBeyondTheBasicPlaneReachTheWindowManagerAsUtf8) {
  // U+1F600 is a surrogate pair in UTF-16 and four bytes in UTF-8.
  HWND top = CreateWindowExW(0, u"X11Test", u"Smile \U0001F600", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             10, 10, 120, 80, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(pump_until([&] { return shows_title("Smile \xF0\x9F\x98\x80"); }));
  SetWindowTextW(top, u"\U0001F600 \u00E9");
  EXPECT_TRUE(pump_until([&] { return shows_title("\xF0\x9F\x98\x80 \xC3\xA9"); }));
  DestroyWindow(top);
}

// On a real screen a framed top-level window is at most the screen and a frame on each side,
// as under Wine, whatever it asks for.
TEST_F(X11, FramedWindowsShrinkToTheRealScreensTrackingSize) {
  const int screen_x = DisplayWidth(observer, DefaultScreen(observer));
  const int screen_y = DisplayHeight(observer, DefaultScreen(observer));
  EXPECT_EQ(GetSystemMetrics(SM_CXMAXTRACK), screen_x + 12);
  EXPECT_EQ(GetSystemMetrics(SM_CYMAXTRACK), screen_y + 12);
  HWND top = CreateWindowExW(0, u"X11Test", u"big", WS_OVERLAPPEDWINDOW, 0, 0, 4000, 3000, nullptr, nullptr,
                             nullptr, nullptr);
  ASSERT_NE(top, nullptr);
  RECT r;
  GetWindowRect(top, &r);
  EXPECT_EQ(r.right - r.left, screen_x + 12);
  EXPECT_EQ(r.bottom - r.top, screen_y + 12);
  DestroyWindow(top);
}
