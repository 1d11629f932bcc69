/*
 * Gives GDI tests a drawing surface whose memory they can read directly. Bitmap32 gets its pixels
 * from make_dib and keeps that DIB section selected into its own DC for its whole life. Tests draw
 * through dc() and then check the result with at, count or pixels_of, which read the same memory
 * the drawing went to. ScopedPen and ScopedBrush borrow the DC, so they must be declared after the
 * Bitmap32 they draw on and so end before it.
 */
#pragma once
// A memory DC holding a top-down 32-bit DIB section, read back pixel by pixel.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "objects.h"
#include "base/surface.h"
#include "win32/gdi.h"

namespace gdi_test {

// The background most tests draw on.
constexpr COLORREF kPaper = RGB(255, 255, 255);

inline HBITMAP make_dib(int width, int height, uint32_t** bits, bool bottom_up = false) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative biHeight puts the top row first in memory, which the y * width_ + x indexing in
  // Bitmap32 depends on.
  info.bmiHeader.biHeight = bottom_up ? height : -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* p = nullptr;
  HBITMAP bm = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &p, nullptr, 0);
  *bits = static_cast<uint32_t*>(p);
  return bm;
}

using Pixels = std::set<std::pair<int, int>>;

class Bitmap32 {
 public:
  Bitmap32(int width, int height, COLORREF fill = RGB(255, 255, 255))
      : width_(width), height_(height) {
    dc_ = CreateCompatibleDC(nullptr);
    bitmap_ = make_dib(width, height, &bits_);
    old_ = SelectObject(dc_, bitmap_);
    clear(fill);
  }
  ~Bitmap32() {
    // The bitmap has to leave the DC first, since a selected bitmap cannot be deleted.
    SelectObject(dc_, old_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  Bitmap32(const Bitmap32&) = delete;
  Bitmap32& operator=(const Bitmap32&) = delete;

  HDC dc() const { return dc_; }
  int width() const { return width_; }
  int height() const { return height_; }
  uint32_t* bits() const { return bits_; }
  // There is no bounds check, so x and y must lie inside the bitmap. Pixels hold red in the high
  // colour byte and COLORREF in the low one, hence the conversion.
  COLORREF at(int x, int y) const { return w32::colorref_from_pixel(bits_[y * width_ + x]); }
  void set(int x, int y, COLORREF c) { bits_[y * width_ + x] = w32::pixel_from_colorref(c); }
  void clear(COLORREF c) {
    for (int i = 0; i < width_ * height_; ++i) bits_[i] = w32::pixel_from_colorref(c);
  }
  // Every pixel of colour c.
  Pixels pixels_of(COLORREF c) const {
    Pixels out;
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (at(x, y) == c) out.insert({x, y});
    return out;
  }
  int count(COLORREF c) const {
    uint32_t p = w32::pixel_from_colorref(c);
    int n = 0;
    for (int i = 0; i < width_ * height_; ++i) n += bits_[i] == p;
    return n;
  }

 private:
  int width_, height_;
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ old_;
  uint32_t* bits_ = nullptr;
};

// Selects a new pen for the scope and deletes it afterwards.
class ScopedPen {
 public:
  ScopedPen(HDC dc, int width, COLORREF color, int style = PS_SOLID) : dc_(dc) {
    pen_ = CreatePen(style, width, color);
    old_ = SelectObject(dc, pen_);
  }
  ~ScopedPen() {
    // Restoring the old pen first lets DeleteObject free this one at once.
    SelectObject(dc_, old_);
    DeleteObject(pen_);
  }

 private:
  HDC dc_;
  HPEN pen_;
  HGDIOBJ old_;
};

class ScopedBrush {
 public:
  ScopedBrush(HDC dc, COLORREF color) : dc_(dc) {
    brush_ = CreateSolidBrush(color);
    old_ = SelectObject(dc, brush_);
  }
  ~ScopedBrush() {
    SelectObject(dc_, old_);
    DeleteObject(brush_);
  }
  HBRUSH handle() const { return brush_; }

 private:
  HDC dc_;
  HBRUSH brush_;
  HGDIOBJ old_;
};

}  // namespace gdi_test
