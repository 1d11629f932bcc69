#pragma once
// The subset's rectangle. Rectangles are half-open (right and bottom are outside); one with no
// inside is empty. Coordinates are 64-bit, so any 32-bit rectangle moves by any 32-bit offset,
// or grows by any pen's reach, without overflow; the 32-bit RECT comes back by clamping (for
// pixels, which always lie in range) or by wrapping (Win32's own rectangle arithmetic).
#include <algorithm>
#include <cstdint>
#include <limits>

#include "win32/types.h"

namespace w32 {

struct Rect {
  int64_t left = 0, top = 0, right = 0, bottom = 0;

  constexpr Rect() = default;
  constexpr Rect(int64_t l, int64_t t, int64_t r, int64_t b) : left(l), top(t), right(r), bottom(b) {}
  constexpr Rect(const RECT& r) : Rect(r.left, r.top, r.right, r.bottom) {}

  constexpr bool empty() const { return left >= right || top >= bottom; }
  constexpr int64_t width() const { return right - left; }
  constexpr int64_t height() const { return bottom - top; }
  constexpr bool contains(int64_t x, int64_t y) const {
    return x >= left && x < right && y >= top && y < bottom;
  }
  constexpr bool operator==(const Rect&) const = default;

  // The common part; the empty rectangle (all zero) when there is none.
  constexpr Rect intersected(const Rect& o) const {
    const Rect r{std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                 std::min(bottom, o.bottom)};
    return r.empty() ? Rect{} : r;
  }
  // The bounding rectangle; empty operands are ignored, and two give the empty rectangle.
  constexpr Rect united(const Rect& o) const {
    if (empty()) return o.empty() ? Rect{} : o;
    if (o.empty()) return *this;
    return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
            std::max(bottom, o.bottom)};
  }
  // Moved by (dx, dy); the offsets are 32-bit values, so nothing overflows.
  constexpr Rect translated(int64_t dx, int64_t dy) const {
    return {left + dx, top + dy, right + dx, bottom + dy};
  }

  // Each side held to LONG's range: a rectangle cut to a surface or to a RECT comes back as
  // it is.
  constexpr RECT clamped() const { return {clamp(left), clamp(top), clamp(right), clamp(bottom)}; }
  // Each side wrapped to 32 bits, as Win32's rectangle arithmetic wraps.
  constexpr RECT wrapped() const { return {wrap(left), wrap(top), wrap(right), wrap(bottom)}; }

  static constexpr LONG clamp(int64_t v) {
    return static_cast<LONG>(std::clamp<int64_t>(v, std::numeric_limits<LONG>::min(),
                                                 std::numeric_limits<LONG>::max()));
  }
  static constexpr LONG wrap(int64_t v) {
    return static_cast<LONG>(static_cast<uint32_t>(static_cast<uint64_t>(v)));
  }
};

// A coordinate moved by `b`, wrapping at 32 bits as Win32's arithmetic does.
inline LONG add_wrapping(int64_t a, int64_t b) { return Rect::wrap(a + b); }

}  // namespace w32
