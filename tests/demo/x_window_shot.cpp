// x-window-shot NAME OUT.png: waits for the window named NAME to show and paint, saves its
// picture as a PNG and prints its window id. "Painted" is a picture of more than one colour
// that stays the same between two looks: a program paints at its own pace, and a fixed wait is
// either too short on a busy machine or wasted on an idle one. Gives up after 60 seconds.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>
#include <vector>

#include "png_file.h"

namespace {

using Clock = std::chrono::steady_clock;

// The window went away or is not viewable yet: the request fails, the wait goes on.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

bool HasName(Display* dpy, Window w, const char* name) {
  char* title = nullptr;
  const bool same = XFetchName(dpy, w, &title) && title && std::strcmp(title, name) == 0;
  if (title) XFree(title);
  return same;
}

// The first viewable window named `name` below `parent`, or 0.
Window FindViewable(Display* dpy, Window parent, const char* name) {
  Window root, up, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(dpy, parent, &root, &up, &children, &count)) return 0;
  Window found = 0;
  for (unsigned i = 0; i < count && !found; ++i) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(dpy, children[i], &attributes) && attributes.map_state == IsViewable &&
        HasName(dpy, children[i], name)) {
      found = children[i];
    } else {
      found = FindViewable(dpy, children[i], name);
    }
  }
  if (children) XFree(children);
  return found;
}

// One channel of a pixel, scaled to 8 bits, whatever the visual's mask.
uint32_t Channel(unsigned long pixel, unsigned long mask) {
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  const unsigned long top = mask >> shift;
  return static_cast<uint32_t>(((pixel & mask) >> shift) * 255 / top);
}

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB
};

// The window's picture as 0x00RRGGBB pixels; empty when it cannot be read.
Picture Capture(Display* dpy, Window w) {
  Picture picture;
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(dpy, w, &attributes) || attributes.map_state != IsViewable) return picture;
  XImage* image = XGetImage(dpy, w, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
  if (!image) return picture;
  picture.width = attributes.width;
  picture.height = attributes.height;
  picture.pixels.reserve(static_cast<size_t>(picture.width) * picture.height);
  for (int y = 0; y < picture.height; ++y) {
    for (int x = 0; x < picture.width; ++x) {
      const unsigned long p = XGetPixel(image, x, y);
      picture.pixels.push_back(Channel(p, image->red_mask) << 16 | Channel(p, image->green_mask) << 8 |
                               Channel(p, image->blue_mask));
    }
  }
  XDestroyImage(image);
  return picture;
}

bool HasSeveralColours(const Picture& picture) {
  for (uint32_t p : picture.pixels) {
    if (p != picture.pixels.front()) return true;
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: x-window-shot NAME OUT.png\n");
    return 2;
  }
  const char* name = argv[1];
  const char* out = argv[2];
  Display* dpy = XOpenDisplay(nullptr);
  if (!dpy) {
    std::fprintf(stderr, "x-window-shot: cannot open the display\n");
    return 1;
  }
  XSetErrorHandler(IgnoreError);

  const auto deadline = Clock::now() + std::chrono::seconds(60);
  Window window = 0;
  Picture last;
  while (Clock::now() < deadline) {
    if (!window) window = FindViewable(dpy, DefaultRootWindow(dpy), name);
    if (window) {
      Picture now = Capture(dpy, window);
      if (!now.pixels.empty() && HasSeveralColours(now) && now.width == last.width &&
          now.height == last.height && now.pixels == last.pixels) {
        if (!png::write_rgb(out, now.pixels.data(), now.width, now.height, now.width)) {
          std::fprintf(stderr, "x-window-shot: cannot write %s\n", out);
          return 1;
        }
        std::printf("%lu\n", window);
        XCloseDisplay(dpy);
        return 0;
      }
      last = std::move(now);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  std::fprintf(stderr, "x-window-shot: %s\n",
               window ? "the window showed no settled picture within 60 s" : "no window of that name within 60 s");
  XCloseDisplay(dpy);
  return 1;
}
