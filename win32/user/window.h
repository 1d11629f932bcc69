#pragma once
// The window records of the window layer and the table that maps handles to them.
// Handles are never reused, so a stale HWND simply finds nothing. Code that sends a message
// looks its window up again afterwards: the receiver may have destroyed it.
#include <memory>
#include <string>
#include <vector>

#include "display/display.h"
#include "base/rect.h"
#include "windows.h"

namespace w32::user {

struct WindowClass {
  std::u16string name;
  ATOM atom = 0;
  UINT style = 0;
  WNDPROC proc = nullptr;
  int class_extra = 0;
  int window_extra = 0;
  HINSTANCE instance = nullptr;
  HICON icon = nullptr;
  HICON small_icon = nullptr;
  HCURSOR cursor = nullptr;
  HBRUSH background = nullptr;
  int windows = 0;  // live windows of the class: a class in use cannot be unregistered
};

struct Window;

// The pixels of a top-level window; its children draw into them too.
struct WindowPixels {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  Rect dirty;  // drawn since the display last showed it
  display::NativeWindow native = 0;

  Surface surface() {
    return Surface{pixels.empty() ? nullptr : pixels.data(), width, height, width};
  }
  void resize(int new_width, int new_height);
  void mark_dirty(const Rect& area);
};

// Shows every top-level window's newly drawn pixels on the display.
void show_drawn_pixels();
// A window becoming top-level gets pixels and a display window; one becoming a child loses them.
void give_pixels(Window& w);
void take_pixels(Window& w);

// The fields every message and paint reads come first and the record starts on a cache line,
// so that finding, dispatching to and painting a window touches two lines of it: a form of
// many windows visits each once a repaint, long after the last visit has left the caches.
struct alignas(64) Window {
  HWND handle = nullptr;
  WNDPROC proc = nullptr;
  LONG_PTR user_data = 0;
  Window* parent = nullptr;        // nullptr for a top-level window
  std::vector<Window*> children;   // topmost first
  DWORD style = 0;
  bool erase_pending = false;
  bool destroying = false;
  bool shown_once = false;         // an overlapped window's first show sends WM_SIZE and WM_MOVE
  RECT rect{};                     // in the parent's client coordinates; screen for a top-level
  Rect update;                     // bounding rectangle of the update region, client coordinates
  std::unique_ptr<WindowPixels> pixels;  // top-level windows only
  WindowClass* window_class = nullptr;
  DWORD ex_style = 0;
  LONG_PTR id = 0;
  HINSTANCE instance = nullptr;
  HWND owner = nullptr;
  std::u16string text;
  std::vector<unsigned char> extra;

  int width() const { return rect.right - rect.left; }
  int height() const { return rect.bottom - rect.top; }
  Rect client_rect() const { return {0, 0, width(), height()}; }
  bool visible() const { return (style & WS_VISIBLE) != 0; }
  bool enabled() const { return (style & WS_DISABLED) == 0; }
};

// ---- the handle table -----------------------------------------------------------------------
Window* find_window(HWND hwnd);  // nullptr for null, stale, the desktop or garbage handles
// The window a caller found by other means and is about to be asked for: the next find_window
// of its handle needs no look-up in the table.
void remember_found(Window& w);
HWND desktop_handle();
Window& add_window(std::unique_ptr<Window> window);
void remove_window(HWND hwnd);
std::vector<Window*>& top_levels();  // topmost first

// The list of siblings a window sits in (its parent's children or the top-level list).
std::vector<Window*>& siblings_of(Window& w);

// ---- the tree -------------------------------------------------------------------------------
Window& top_level_of(Window& w);
bool is_descendant(const Window& ancestor, const Window& w);  // w inside ancestor, or the same
bool visible_on_screen(const Window& w);   // it and all its ancestors are visible
bool enabled_for_input(const Window& w);   // it and all its ancestors are enabled
POINT client_origin_on_screen(const Window& w);
// Where a window's client area lies in the pixels of its top-level window, found in one walk
// up the tree.
struct TopLevelPlacement {
  Window* top = nullptr;
  POINT origin{0, 0};  // the client area's origin, in top-level client coordinates
  Rect area;           // the part of the client area its ancestors do not clip away, there too
  bool shown = true;   // it and all its ancestors are visible
};
TopLevelPlacement placement_in_top_level(Window& w);
std::vector<HWND> tree_handles(Window& root);  // root first, then its descendants depth first

// Window coordinates stay within Win32's 16-bit message range, so sums of them cannot overflow.
constexpr int coordinate_limit = 32767;
int clamp_coordinate(int v);
int clamp_extent(int v);  // 0 .. coordinate_limit
// A top-level window with a sizing frame, or one that is not a pop-up, grows no larger than
// the screen and a frame on each side (the maximum tracking size), as Win32 keeps it.
SIZE max_tracking_size();
void clamp_to_tracking_size(DWORD style, int& width, int& height);

}  // namespace w32::user
