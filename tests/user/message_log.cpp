/*
 * Logs each message that reaches the recording window procedure, then lets a test's hook answer it
 * or passes it to DefWindowProcW. The procedure finds the running test through a static pointer,
 * set in SetUp and cleared at the end of TearDown, so one fixture records at a time. Windows made
 * through the helpers are remembered with a label, which serves both to turn the log into readable
 * text and to destroy them afterwards. The painting helpers at the end work on a window alone and
 * share none of this state.
 */
#include "message_log.h"

#include <algorithm>
#include <map>

namespace user_test {

MessageLog* MessageLog::current = nullptr;

std::string message_name(UINT msg) {
  static const std::map<UINT, const char*> names = {
      {WM_CREATE, "WM_CREATE"}, {WM_DESTROY, "WM_DESTROY"}, {WM_MOVE, "WM_MOVE"},
      {WM_SIZE, "WM_SIZE"}, {WM_ACTIVATE, "WM_ACTIVATE"}, {WM_SETFOCUS, "WM_SETFOCUS"},
      {WM_KILLFOCUS, "WM_KILLFOCUS"}, {WM_ENABLE, "WM_ENABLE"}, {WM_SETTEXT, "WM_SETTEXT"},
      {WM_GETTEXT, "WM_GETTEXT"}, {WM_GETTEXTLENGTH, "WM_GETTEXTLENGTH"}, {WM_PAINT, "WM_PAINT"},
      {WM_CLOSE, "WM_CLOSE"}, {WM_QUIT, "WM_QUIT"}, {WM_ERASEBKGND, "WM_ERASEBKGND"},
      {WM_SHOWWINDOW, "WM_SHOWWINDOW"}, {WM_CANCELMODE, "WM_CANCELMODE"},
      {WM_MOUSEACTIVATE, "WM_MOUSEACTIVATE"}, {WM_WINDOWPOSCHANGING, "WM_WINDOWPOSCHANGING"},
      {WM_WINDOWPOSCHANGED, "WM_WINDOWPOSCHANGED"}, {WM_NCCREATE, "WM_NCCREATE"},
      {WM_NCDESTROY, "WM_NCDESTROY"}, {WM_NCCALCSIZE, "WM_NCCALCSIZE"},
      {WM_KEYDOWN, "WM_KEYDOWN"}, {WM_KEYUP, "WM_KEYUP"}, {WM_CHAR, "WM_CHAR"},
      {WM_TIMER, "WM_TIMER"}, {WM_MOUSEMOVE, "WM_MOUSEMOVE"}, {WM_LBUTTONDOWN, "WM_LBUTTONDOWN"},
      {WM_LBUTTONUP, "WM_LBUTTONUP"}, {WM_LBUTTONDBLCLK, "WM_LBUTTONDBLCLK"},
      {WM_RBUTTONDOWN, "WM_RBUTTONDOWN"}, {WM_RBUTTONUP, "WM_RBUTTONUP"},
      {WM_RBUTTONDBLCLK, "WM_RBUTTONDBLCLK"}, {WM_MBUTTONDOWN, "WM_MBUTTONDOWN"},
      {WM_MBUTTONUP, "WM_MBUTTONUP"}, {WM_MBUTTONDBLCLK, "WM_MBUTTONDBLCLK"},
      {WM_CAPTURECHANGED, "WM_CAPTURECHANGED"}, {WM_MOUSELEAVE, "WM_MOUSELEAVE"},
      {WM_STYLECHANGING, "WM_STYLECHANGING"}, {WM_STYLECHANGED, "WM_STYLECHANGED"},
      {WM_USER, "WM_USER"}};
  auto it = names.find(msg);
  return it != names.end() ? it->second : "0x" + std::to_string(msg);
}

LRESULT CALLBACK MessageLog::proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  if (current) {
    // Logged before the hook or the default handling runs, so messages sent from inside a handler
    // come after the one that caused them.
    current->log.push_back({hwnd, msg, wparam, lparam});
    LRESULT result = 0;
    if (current->hook && current->hook(hwnd, msg, wparam, lparam, result)) return result;
  }
  return DefWindowProcW(hwnd, msg, wparam, lparam);
}

void MessageLog::SetUp() {
  w32::testing::use_headless_display();
  w32::testing::set_clock(100000);
  current = this;
  for (const char16_t* name : {dblclk_class, plain_class}) {
    WNDCLASSEXW wc{};
    // Window classes outlive a test, and registering a name twice fails, so a class left by an
    // earlier test is used again.
    if (GetClassInfoExW(nullptr, name, &wc)) continue;
    wc.cbSize = sizeof wc;
    // Comparing pointers is enough here, as name is a copy of one of the two members.
    wc.style = name == dblclk_class ? CS_DBLCLKS : 0;
    wc.lpfnWndProc = proc;
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    wc.lpszClassName = name;
    ASSERT_NE(RegisterClassExW(&wc), 0);
  }
}

void MessageLog::TearDown() {
  // Destroying windows sends messages, and a hook may hold references to locals of a test body
  // that has already returned, so it goes first.
  hook = nullptr;
  // The list may still hold windows the test destroyed itself or that went with their parent; for
  // those the call merely fails.
  for (auto& [hwnd, name] : names) DestroyWindow(hwnd);
  // Leave nothing behind for the next test: no windows, no messages, no quit.
  MSG m;
  // This must follow the destruction: a live window with an unpainted area would keep producing
  // WM_PAINT, and the loop would not end.
  while (PeekMessageW(&m, nullptr, 0, 0, PM_REMOVE)) {
  }
  current = nullptr;
}

HWND MessageLog::make(const std::string& name, DWORD style, int x, int y, int w, int h,
                      HWND parent) {
  HWND hwnd = CreateWindowExW(0, dblclk_class, u"", style, x, y, w, h, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  // The creation messages are logged before the label exists. They still get it, because trace
  // looks labels up when it is called.
  if (hwnd) names.emplace_back(hwnd, name);
  return hwnd;
}

HWND MessageLog::make_top(const std::string& name, int x, int y, int w, int h) {
  return make(name, WS_OVERLAPPEDWINDOW, x, y, w, h);
}

HWND MessageLog::make_child(const std::string& name, HWND parent, int x, int y, int w, int h,
                            DWORD extra_style) {
  // extra_style replaces the default WS_VISIBLE, so a caller passing another style must include
  // WS_VISIBLE to get a visible child.
  return make(name, WS_CHILD | extra_style, x, y, w, h, parent);
}

std::vector<std::string> MessageLog::trace(const std::vector<UINT>& skip) const {
  std::vector<std::string> out;
  for (const Logged& l : log) {
    if (std::find(skip.begin(), skip.end(), l.msg) != skip.end()) continue;
    // A window made without the helpers shows as "?" unless the test adds it to names. If a handle
    // value appears twice, the later label wins.
    std::string who = "?";
    for (auto& [hwnd, name] : names)
      if (hwnd == l.hwnd) who = name;
    out.push_back(who + ":" + message_name(l.msg));
  }
  return out;
}

std::vector<Logged> MessageLog::of(HWND hwnd, UINT msg) const {
  std::vector<Logged> out;
  for (const Logged& l : log)
    if (l.hwnd == hwnd && l.msg == msg) out.push_back(l);
  return out;
}

void paint_solid(HWND hwnd, COLORREF colour) {
  PAINTSTRUCT ps;
  // The DC is clipped to the update area, so filling the whole client rectangle below changes only
  // the part that was invalid.
  HDC dc = BeginPaint(hwnd, &ps);
  RECT r;
  GetClientRect(hwnd, &r);
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  EndPaint(hwnd, &ps);
}

COLORREF pixel_at(HWND top, int x, int y) {
  w32::Surface s = w32::testing::window_pixels(top);
  // The far edges are exclusive: in a surface 100 wide, x = 99 is read and x = 100 gives
  // CLR_INVALID.
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return CLR_INVALID;
  return w32::colorref_from_pixel(s.row(y)[x]);
}

}  // namespace user_test
