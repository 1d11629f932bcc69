// MessageBoxW: a small modal window with the text and an OK button, or, without a display,
// the caption and text on stderr.
#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "display/display.h"
#include "user/user_driver.h"
#include "base/utf16.h"
#include "window.h"

namespace w32::user {

namespace {

constexpr int margin = 16;
constexpr int button_width = 88;
constexpr int button_height = 26;
const char16_t box_class[] = u"W32MessageBox";
const char16_t button_class[] = u"W32MessageBoxButton";

// Splits at line feeds and drops carriage returns. There is at least one line, even for empty
// text, and a trailing line feed adds an empty one: "a\r\nb\n" gives "a", "b" and "".
std::vector<std::u16string> split_lines(const std::u16string& text) {
  std::vector<std::u16string> lines(1);
  for (char16_t c : text) {
    if (c == u'\n')
      lines.emplace_back();
    else if (c != u'\r')
      lines.back() += c;
  }
  return lines;
}

// The text of the box being shown, for its window procedure. Boxes can nest (a box's owner
// may show another while it runs), so each window keeps its own lines in GWLP_USERDATA.
struct BoxText {
  std::vector<std::u16string> lines;
  int line_height = 0;
};

// Centres by halving the space left over: text 20 wide in the 88-wide button starts 34 in from its
// left edge.
void draw_centered(HDC dc, const RECT& r, const std::u16string& text) {
  SIZE size{};
  GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
  TextOutW(dc, r.left + (r.right - r.left - size.cx) / 2, r.top + (r.bottom - r.top - size.cy) / 2,
           text.c_str(), static_cast<int>(text.size()));
}

LRESULT CALLBACK button_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      RECT r;
      GetClientRect(hwnd, &r);
      // Rectangle fills with the selected brush and outlines with the selected pen, so both are
      // chosen before it.
      SelectObject(dc, GetSysColorBrush(COLOR_BTNFACE));
      SelectObject(dc, GetStockObject(BLACK_PEN));
      Rectangle(dc, r.left, r.top, r.right, r.bottom);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
      draw_centered(dc, r, u"OK");
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_LBUTTONDOWN:
      // With the capture held, the release comes here even when the pointer has left the button.
      SetCapture(hwnd);
      return 0;
    case WM_LBUTTONUP: {
      ReleaseCapture();
      RECT r;
      GetClientRect(hwnd, &r);
      // Only a release inside the button dismisses the box, so a press can be taken back by
      // dragging away. Destroying the parent ends the loop in run_box and takes this button with
      // it.
      if (PtInRect(&r, POINT{GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam)}))
        DestroyWindow(GetParent(hwnd));
      return 0;
    }
    default:
      return DefWindowProcW(hwnd, msg, wparam, lparam);
  }
}

LRESULT CALLBACK box_proc(HWND hwnd, UINT msg, WPARAM wparam, LPARAM lparam) {
  switch (msg) {
    case WM_PAINT: {
      // Null until run_box has stored the pointer; the loop below then draws no lines.
      auto* text = reinterpret_cast<const BoxText*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      for (size_t i = 0; text && i < text->lines.size(); ++i)
        TextOutW(dc, margin, margin + static_cast<int>(i) * text->line_height,
                 text->lines[i].c_str(), static_cast<int>(text->lines[i].size()));
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_KEYDOWN:
      // Each of these keys does what the button does. The result needs no storing, as every way
      // out of the box answers IDOK.
      if (wparam == VK_RETURN || wparam == VK_ESCAPE || wparam == VK_SPACE) DestroyWindow(hwnd);
      return 0;
    default:
      return DefWindowProcW(hwnd, msg, wparam, lparam);
  }
}

// Registers both classes on the first call. One structure serves twice, so the button inherits the
// size field and background, and only the procedure and name are replaced.
void register_classes() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  WNDCLASSEXW wc{};
  wc.cbSize = sizeof wc;
  wc.lpfnWndProc = box_proc;
  wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  wc.lpszClassName = box_class;
  RegisterClassExW(&wc);
  wc.lpfnWndProc = button_proc;
  wc.lpszClassName = button_class;
  RegisterClassExW(&wc);
}

// Returns the lines with the tallest line's height, and in extent the widest line and the total
// height. It must use the same font as box_proc, or the text would not fit the box.
BoxText measure(const std::u16string& text, SIZE& extent) {
  BoxText box{split_lines(text), 0};
  HDC dc = GetDC(nullptr);
  SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  extent = SIZE{0, 0};
  for (const auto& line : box.lines) {
    SIZE s{};
    // An empty line is measured as one space, so that text made of empty lines still gets a line
    // height. The length of at least 1 matches that space.
    GetTextExtentPoint32W(dc, line.empty() ? u" " : line.c_str(),
                          std::max(1, static_cast<int>(line.size())), &s);
    extent.cx = std::max(extent.cx, s.cx);
    box.line_height = std::max(box.line_height, static_cast<int>(s.cy));
  }
  ReleaseDC(nullptr, dc);
  extent.cy = box.line_height * static_cast<int>(box.lines.size());
  return box;
}

// Shows the box and runs its own message loop until it is dismissed.
void run_box(HWND owner, const std::u16string& text, const std::u16string& caption) {
  register_classes();
  SIZE extent;
  BoxText box = measure(text, extent);
  // The button with its margins sets the least width, 120. Text 100 wide gives 132.
  const int width = std::max<int>(extent.cx + 2 * margin, button_width + 2 * margin);
  const int height = extent.cy + 3 * margin + button_height;
  RECT around{0, 0, 0, 0};
  // Without an owner, or when its rectangle cannot be had, the box is centred on the desktop.
  if (!owner || !GetWindowRect(owner, &around)) GetWindowRect(GetDesktopWindow(), &around);
  const int x = around.left + (around.right - around.left - width) / 2;
  const int y = around.top + (around.bottom - around.top - height) / 2;

  // Created hidden, so the text and the button are in place before ShowWindow lets it paint.
  HWND hwnd = CreateWindowExW(0, box_class, caption.c_str(), WS_POPUP | WS_CAPTION | WS_SYSMENU,
                              x, y, width, height, owner, nullptr, nullptr, nullptr);
  if (!hwnd) return;
  // The window borrows a local variable. That holds because the loop below does not end before the
  // window is destroyed.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&box));
  CreateWindowExW(0, button_class, u"OK", WS_CHILD | WS_VISIBLE, (width - button_width) / 2,
                  height - margin - button_height, button_width, button_height, hwnd, nullptr,
                  nullptr, nullptr);
  // Remembered so that an owner that was disabled beforehand, for instance by an outer box, is not
  // enabled by this one.
  const bool owner_was_enabled = owner && IsWindowEnabled(owner);
  if (owner_was_enabled) EnableWindow(owner, FALSE);
  ShowWindow(hwnd, SW_SHOW);

  MSG msg;
  // The window's existence is the loop condition: the button and the keys end the loop simply by
  // destroying the box. Messages for all other windows are dispatched here too, so they go on
  // painting.
  while (IsWindow(hwnd)) {
    // GetMessageW returns zero when it takes WM_QUIT, which uses the quit up; hence it is posted
    // again.
    if (!GetMessageW(&msg, nullptr, 0, 0)) {
      // The program is quitting: close the box and leave the quit for the program's own loop.
      PostQuitMessage(static_cast<int>(msg.wParam));
      DestroyWindow(hwnd);
      break;
    }
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  if (owner_was_enabled && IsWindow(owner)) {
    EnableWindow(owner, TRUE);
    // The owner was still disabled when the box went, so activation passed it over and may have
    // gone to another window. This brings it back.
    SetActiveWindow(owner);
  }
}

MessageBoxObserver& message_box_observer() {
  static auto* observer = new MessageBoxObserver;
  return *observer;
}

}  // namespace

void observe_message_boxes(MessageBoxObserver observer) {
  message_box_observer() = std::move(observer);
}

}  // namespace w32::user

using namespace w32::user;

int MessageBoxW(HWND owner, LPCWSTR text, LPCWSTR caption, UINT type) {
  const std::u16string body = text ? text : u"";
  const std::u16string title = caption ? caption : u"Error";  // Win32's caption when none is given
  // The observer runs first, with or without a display, and is skipped when the stored function is
  // empty.
  if (const MessageBoxObserver& observe = message_box_observer()) observe(title, body, type);
  // A box belongs to its owner's top-level window, whatever window of it was named.
  Window* o = find_window(owner);
  // The top-level window is what gets disabled, which shuts out input to everything inside it
  // while the box is up.
  owner = o ? top_level_of(*o).handle : nullptr;
  // Without a display nobody could dismiss the box, so the call prints and returns at once instead
  // of waiting.
  if (w32::display::current().headless()) {
    std::fprintf(stderr, "%s: %s\n", w32::text::to_utf8(title).c_str(),
                 w32::text::to_utf8(body).c_str());
    return IDOK;
  }
  run_box(owner, body, title);
  return IDOK;
}
