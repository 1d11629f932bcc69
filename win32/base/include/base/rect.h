#pragma once
// Rectangle arithmetic shared by the rooms of the subset and by Win32's own rectangle calls.
// Rectangles are half-open (right and bottom are outside); one with no inside is empty.
#include <algorithm>
#include <cstdint>

#include "win32/types.h"

namespace w32 {

inline bool rect_empty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

inline bool contains(const RECT& r, POINT p) {
  return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom;
}

// The common part; the empty rectangle (all zero) when there is none.
inline RECT intersect(const RECT& a, const RECT& b) {
  const RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
               std::min(a.bottom, b.bottom)};
  return rect_empty(r) ? RECT{} : r;
}

// The bounding rectangle; empty operands are ignored, and two give the empty rectangle.
inline RECT unite(const RECT& a, const RECT& b) {
  if (rect_empty(a)) return rect_empty(b) ? RECT{} : b;
  if (rect_empty(b)) return a;
  return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
              std::max(a.bottom, b.bottom)};
}

// Moved by (dx, dy), wrapping at 32 bits as Win32's arithmetic does, never overflowing.
inline LONG add_wrapping(int64_t a, int64_t b) {
  return static_cast<LONG>(static_cast<uint32_t>(static_cast<uint64_t>(a + b)));
}
inline RECT offset(const RECT& r, int dx, int dy) {
  return RECT{add_wrapping(r.left, dx), add_wrapping(r.top, dy), add_wrapping(r.right, dx),
              add_wrapping(r.bottom, dy)};
}

}  // namespace w32
