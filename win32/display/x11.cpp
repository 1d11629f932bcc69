// The X11 display: each top-level window is an X window showing the window's pixels, and X
// input events go to the window layer's input sink. The only file that includes X11 headers.
#include <poll.h>

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>

#include "display/display.h"
#include "base/utf16.h"
#include "windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>

namespace w32::display {

namespace {

// Letter and digit virtual keys equal their ASCII codes with letters in upper case, so both cases
// of a letter share one result: XK_c gives 'A' + 2 = 'C'. F keys count up from VK_F1, so XK_F5
// gives VK_F1 + 4. Left and right modifiers fold into one key. 0 means no counterpart, and
// handle() then drops the key.
UINT vk_of(KeySym sym) {
  if (sym >= XK_a && sym <= XK_z) return static_cast<UINT>('A' + (sym - XK_a));
  if (sym >= XK_A && sym <= XK_Z) return static_cast<UINT>('A' + (sym - XK_A));
  if (sym >= XK_0 && sym <= XK_9) return static_cast<UINT>('0' + (sym - XK_0));
  if (sym >= XK_F1 && sym <= XK_F12) return static_cast<UINT>(VK_F1 + (sym - XK_F1));
  switch (sym) {
    case XK_Return: case XK_KP_Enter: return VK_RETURN;
    case XK_Escape: return VK_ESCAPE;
    case XK_BackSpace: return VK_BACK;
    case XK_Tab: return VK_TAB;
    case XK_space: return VK_SPACE;
    case XK_Shift_L: case XK_Shift_R: return VK_SHIFT;
    case XK_Control_L: case XK_Control_R: return VK_CONTROL;
    case XK_Alt_L: case XK_Alt_R: return VK_MENU;
    case XK_Caps_Lock: return VK_CAPITAL;
    case XK_Left: return VK_LEFT;
    case XK_Up: return VK_UP;
    case XK_Right: return VK_RIGHT;
    case XK_Down: return VK_DOWN;
    case XK_Home: return VK_HOME;
    case XK_End: return VK_END;
    case XK_Prior: return VK_PRIOR;
    case XK_Next: return VK_NEXT;
    case XK_Insert: return VK_INSERT;
    case XK_Delete: return VK_DELETE;
    default: return 0;
  }
}

// Requests on a window the server has already dropped are harmless here; Xlib's default
// handler would end the process for them.
int ignore_error(::Display*, XErrorEvent*) { return 0; }

// One connection serves every window. create_window enters the X window in windows_, take_input
// drains the event queue, and handle() looks up the HWND there and calls the sink. ::Display is
// Xlib's connection; plain Display is our interface.
class X11 final : public Display {
 public:
  explicit X11(::Display* dpy) : dpy_(dpy) {
    screen_ = DefaultScreen(dpy_);
    root_ = RootWindow(dpy_, screen_);
    visual_ = DefaultVisual(dpy_, screen_);
    depth_ = DefaultDepth(dpy_, screen_);
    gc_ = DefaultGC(dpy_, screen_);
    // Atoms are looked up once here, since each look-up is a round trip to the server. False
    // creates an atom that does not exist yet.
    wm_protocols_ = XInternAtom(dpy_, "WM_PROTOCOLS", False);
    wm_delete_ = XInternAtom(dpy_, "WM_DELETE_WINDOW", False);
    net_wm_name_ = XInternAtom(dpy_, "_NET_WM_NAME", False);
    utf8_string_ = XInternAtom(dpy_, "UTF8_STRING", False);
  }

  // Our pixels are 0x00RRGGBB words; a 24- or 32-bit TrueColor visual takes them as they are.
  bool usable() const {
    // XPutImage converts no colours, so a visual with other masks would show wrong ones; open_x11
    // gives up on the display in that case.
    return (depth_ == 24 || depth_ == 32) && visual_->red_mask == 0xFF0000 &&
           visual_->green_mask == 0x00FF00 && visual_->blue_mask == 0x0000FF;
  }

  bool headless() const override { return false; }

  SIZE screen_size() override {
    return {DisplayWidth(dpy_, screen_), DisplayHeight(dpy_, screen_)};
  }

  std::optional<POINT> pointer_position() override {
    ::Window root_return, child;
    int rx, ry, wx, wy;
    unsigned int mask;
    // Fails when the pointer is on another X screen. Xlib wants a place for every result, though
    // only the root coordinates are used.
    if (!XQueryPointer(dpy_, root_, &root_return, &child, &rx, &ry, &wx, &wy, &mask))
      return std::nullopt;
    return POINT{rx, ry};
  }

  NativeWindow create_window(HWND hwnd, const RECT& r) override {
    XSetWindowAttributes attrs{};
    attrs.background_pixel = WhitePixel(dpy_, screen_);
    // The server sends only the kinds of event asked for here, so a new case in handle() may need
    // its mask added. StructureNotifyMask brings ConfigureNotify.
    attrs.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                       KeyPressMask | KeyReleaseMask | StructureNotifyMask;
    ::Window w = XCreateWindow(dpy_, root_, r.left, r.top, extent(r.right - r.left),
                               extent(r.bottom - r.top), 0, CopyFromParent, InputOutput,
                               CopyFromParent, CWBackPixel | CWEventMask, &attrs);
    // With this the window manager sends a ClientMessage when the user closes the window, instead
    // of cutting the connection.
    XSetWMProtocols(dpy_, w, &wm_delete_, 1);
    XSizeHints hints{};
    // Marks position and size as the user's choice, so that window managers tend to keep them
    // rather than place the window themselves.
    hints.flags = USPosition | USSize;
    hints.x = r.left;
    hints.y = r.top;
    hints.width = extent(r.right - r.left);
    hints.height = extent(r.bottom - r.top);
    XSetWMNormalHints(dpy_, w, &hints);
    windows_[w] = hwnd;
    return static_cast<NativeWindow>(w);
  }

  void destroy_window(NativeWindow w) override {
    if (!w) return;
    // Events still queued for this window now find no HWND, and handle() skips them.
    windows_.erase(static_cast<::Window>(w));
    XDestroyWindow(dpy_, static_cast<::Window>(w));
    XFlush(dpy_);
  }

  void set_title(NativeWindow w, const std::u16string& title) override {
    if (!w) return;
    const std::string utf8 = text::to_utf8(title);
    // The title is stored twice: as UTF-8 for window managers that read _NET_WM_NAME, and below as
    // WM_NAME for those that do not.
    XChangeProperty(dpy_, static_cast<::Window>(w), net_wm_name_, utf8_string_, 8,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()),
                    static_cast<int>(utf8.size()));
    XStoreName(dpy_, static_cast<::Window>(w), utf8.c_str());
  }

  void set_visible(NativeWindow w, bool visible) override {
    if (!w) return;
    if (visible)
      XMapRaised(dpy_, static_cast<::Window>(w));
    else
      XUnmapWindow(dpy_, static_cast<::Window>(w));
    XFlush(dpy_);
  }

  void place(NativeWindow w, const RECT& r) override {
    if (!w) return;
    XMoveResizeWindow(dpy_, static_cast<::Window>(w), r.left, r.top, extent(r.right - r.left),
                      extent(r.bottom - r.top));
  }

  void show_pixels(NativeWindow w, const Surface& pixels, const RECT& area) override {
    if (!w || pixels.empty()) return;
    // The image wraps the surface's memory without copying it. The stride counts 32-bit pixels and
    // Xlib wants bytes, so a stride of 104 becomes 416.
    XImage* image = XCreateImage(dpy_, visual_, static_cast<unsigned>(depth_), ZPixmap, 0,
                                 reinterpret_cast<char*>(pixels.pixels),
                                 static_cast<unsigned>(pixels.width),
                                 static_cast<unsigned>(pixels.height), 32,
                                 static_cast<int>(pixels.stride * 4));
    if (!image) return;
    // XCreateImage assumes the server's byte order, but the pixels are words in ours; with the
    // order stated, Xlib swaps them when the two differ.
    image->byte_order = host_byte_order();
    // Source and target corner are the same, as surface and window coordinates agree: area {10,
    // 20, 30, 50} copies 20 x 30 pixels from (10, 20) to (10, 20).
    XPutImage(dpy_, static_cast<::Window>(w), gc_, image, area.left, area.top, area.left,
              area.top, static_cast<unsigned>(area.right - area.left),
              static_cast<unsigned>(area.bottom - area.top));
    image->data = nullptr;  // the pixels belong to the window, not to the image
    XDestroyImage(image);
    XFlush(dpy_);
  }

  bool take_input(InputSink& sink, int timeout_ms) override {
    // Also sends what place() and set_title() left in the output buffer.
    XFlush(dpy_);
    // Xlib may already have read events into its own queue, where poll() cannot see them; polling
    // without this check could sleep while input waits.
    if (timeout_ms != 0 && XPending(dpy_) == 0) {
      pollfd fd{ConnectionNumber(dpy_), POLLIN, 0};
      poll(&fd, 1, timeout_ms);
    }
    while (XPending(dpy_) > 0) {
      XEvent event;
      XNextEvent(dpy_, &event);
      handle(sink, event);
    }
    return true;
  }

 private:
  // X refuses a window with a zero side, so an empty or inverted rectangle becomes 1 pixel: 5 - 5
  // = 0 gives 1, and so does -3.
  static unsigned extent(int v) { return static_cast<unsigned>(std::max(v, 1)); }

  static int host_byte_order() {
    const uint32_t probe = 1;
    return *reinterpret_cast<const unsigned char*>(&probe) == 1 ? LSBFirst : MSBFirst;
  }

  HWND hwnd_of(::Window w) const {
    auto it = windows_.find(w);
    return it == windows_.end() ? nullptr : it->second;
  }

  void handle(InputSink& sink, const XEvent& e) {
    HWND hwnd = hwnd_of(e.xany.window);
    if (!hwnd) return;
    switch (e.type) {
      case Expose:
        // X gives a corner and a size, RECT wants edges: x 10 and width 20 make right 30.
        sink.exposed(hwnd, RECT{e.xexpose.x, e.xexpose.y, e.xexpose.x + e.xexpose.width,
                                e.xexpose.y + e.xexpose.height});
        break;
      case ButtonPress:
      case ButtonRelease: {
        // X numbers the buttons left 1, middle 2, right 3; 4 and up are wheel steps.
        static constexpr int ours[] = {-1, 0, 2, 1};
        if (e.xbutton.button >= 1 && e.xbutton.button <= 3)
          sink.pointer_button(POINT{e.xbutton.x_root, e.xbutton.y_root}, ours[e.xbutton.button],
                              e.type == ButtonPress);
        break;
      }
      case MotionNotify:
        sink.pointer_moved(POINT{e.xmotion.x_root, e.xmotion.y_root});
        break;
      case KeyPress:
      case KeyRelease: {
        XKeyEvent key = e.xkey;
        // Index 0 is the key without modifiers, so Shift+1 still reports '1'. XLookupKeysym takes
        // a non-const event, hence the copy.
        if (UINT vk = vk_of(XLookupKeysym(&key, 0))) sink.key(vk, e.type == KeyPress);
        break;
      }
      case ClientMessage:
        // Only a request is passed on; the X window stays until destroy_window is called.
        if (e.xclient.message_type == wm_protocols_ &&
            static_cast<Atom>(e.xclient.data.l[0]) == wm_delete_)
          sink.close_requested(hwnd);
        break;
      case ConfigureNotify: {
        // A window manager may have put a frame around the window; ask where it really is.
        int x = 0, y = 0;
        ::Window child;
        // Inside a frame the event's own x and y can be relative to that frame. With the frame at
        // (100, 100) and the window at (4, 24) in it, this gives (104, 124). Our own place() can
        // cause this event too.
        XTranslateCoordinates(dpy_, e.xconfigure.window, root_, 0, 0, &x, &y, &child);
        sink.placed(hwnd, RECT{x, y, x + e.xconfigure.width, y + e.xconfigure.height});
        break;
      }
      default:
        break;
    }
  }

  ::Display* dpy_;
  int screen_ = 0;
  ::Window root_ = 0;
  Visual* visual_ = nullptr;
  int depth_ = 0;
  GC gc_{};
  Atom wm_protocols_ = 0, wm_delete_ = 0, net_wm_name_ = 0, utf8_string_ = 0;
  // Holds the windows between create_window and destroy_window.
  std::unordered_map<::Window, HWND> windows_;
};

}  // namespace

std::unique_ptr<Display> open_x11() {
  ::Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) return nullptr;
  // The handler is global to the process, not tied to this connection, and stays set even when the
  // visual is refused below.
  XSetErrorHandler(ignore_error);
  auto x11 = std::make_unique<X11>(dpy);
  if (!x11->usable()) {
    XCloseDisplay(dpy);
    return nullptr;
  }
  return x11;
}

}  // namespace w32::display
