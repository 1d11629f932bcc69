#pragma once
// Points, rectangles and sizes in pixels, signed 32-bit; Right and Bottom lie one past the edge.
#include <cstdint>

struct TPoint {
  int32_t x = 0;
  int32_t y = 0;
  constexpr TPoint() = default;
  constexpr TPoint(int32_t ax, int32_t ay) : x(ax), y(ay) {}
  friend constexpr bool operator==(const TPoint&, const TPoint&) = default;
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;
  constexpr TSize() = default;
  constexpr TSize(int32_t w, int32_t h) : cx(w), cy(h) {}
  friend constexpr bool operator==(const TSize&, const TSize&) = default;
};

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;
  constexpr TRect() = default;
  constexpr TRect(int32_t l, int32_t t, int32_t r, int32_t b) : Left(l), Top(t), Right(r), Bottom(b) {}
  constexpr int64_t Width() const { return int64_t(Right) - Left; }
  constexpr int64_t Height() const { return int64_t(Bottom) - Top; }
  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

// Coordinate sums wrap as the platform's 32-bit integers do instead of overflowing.
constexpr int32_t WrapInt32(int64_t value) { return static_cast<int32_t>(value); }

constexpr TPoint Point(int32_t x, int32_t y) { return {x, y}; }
constexpr TRect Rect(int32_t l, int32_t t, int32_t r, int32_t b) { return {l, t, r, b}; }
