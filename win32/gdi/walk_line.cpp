// One-pixel lines by GDI's line rule.
//
// A line of major length n (the larger of |dx| and |dy|) lights one pixel per major step
// i = 0 .. n-1; the end point itself (step n) is left out. The minor coordinate at step i is
// the ideal i * minor / n rounded to the nearest pixel; `tie_bias` says where an exact half
// goes.
#include <cstdlib>

#include "raster.h"

namespace w32::raster {
namespace {

using i128 = __int128;

// A tie goes to the smaller coordinate of the screen, so a line and its reverse light the same
// pixels apart from their end points. In terms of the offset's magnitude: rounded down (1)
// when the minor coordinate grows along the line, up (0) when it shrinks.
int64_t tie_bias(int64_t minor_sign) { return minor_sign > 0 ? 1 : 0; }

struct Walk {
  int64_t n;       // major length
  int64_t minor;   // |minor delta|
  int64_t bias;    // 1: a tie rounds the minor offset down, 0: up
  // Minor offset at step i: floor((2 i minor + n - bias) / 2n).
  int64_t offset(int64_t i) const {
    return static_cast<int64_t>((i128{2} * i * minor + n - bias) / (i128{2} * n));
  }
};

// First step in [lo, hi) for which `pred` holds, `pred` being false then true along the line.
template <class Pred>
int64_t first_step(int64_t lo, int64_t hi, Pred pred) {
  while (lo < hi) {
    int64_t mid = lo + (hi - lo) / 2;
    if (pred(mid))
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

}  // namespace

void walk_line(const Surface& s, const RECT& clip, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, const Paint& paint) {
  int64_t dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return;
  bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Work in (major, minor) terms; a, b are the start's major and minor coordinates.
  int64_t a = x_major ? x0 : y0, b = x_major ? y0 : x0;
  int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  int64_t sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  Walk w{std::llabs(da), std::llabs(db), tie_bias(sb)};
  int64_t alo = x_major ? clip.left : clip.top, ahi = x_major ? clip.right : clip.bottom;
  int64_t blo = x_major ? clip.top : clip.left, bhi = x_major ? clip.bottom : clip.right;

  // Steps whose major coordinate lies inside the clip.
  int64_t i0 = sa > 0 ? alo - a : a - (ahi - 1);
  int64_t i1 = sa > 0 ? ahi - a : a - alo + 1;
  i0 = std::max<int64_t>(i0, 0);
  i1 = std::min<int64_t>(i1, w.n);
  if (i0 >= i1) return;
  // ... and whose minor coordinate does too; it moves monotonically along the line.
  auto minor_at = [&](int64_t i) { return b + sb * w.offset(i); };
  if (sb > 0) {
    i0 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) >= blo; });
    i1 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) >= bhi; });
  } else {
    i0 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) < bhi; });
    i1 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) < blo; });
  }
  if (i0 >= i1) return;

  // Walk with an error term: num = 2 i minor + n - bias, split into offset and remainder.
  const int64_t two_n = 2 * w.n, step = 2 * w.minor;
  int64_t m = w.offset(i0);
  int64_t rem = static_cast<int64_t>((i128{2} * i0 * w.minor + w.n - w.bias) - i128{m} * two_n);
  int major = static_cast<int>(a + sa * i0);
  int minor = static_cast<int>(b + sb * m);
  if (x_major) {
    // Runs of pixels on one row go out as one span.
    uint32_t* row = s.row(minor);
    int run_start = major;
    for (int64_t i = i0; i < i1; ++i) {
      rem += step;
      bool moves = rem >= two_n;
      if (moves || i + 1 == i1) {
        int lo = std::min(run_start, major), hi = std::max(run_start, major);
        paint_span(row, lo, hi + 1, paint);
      }
      major += static_cast<int>(sa);
      if (moves) {
        rem -= two_n;
        minor += static_cast<int>(sb);
        row += sb * s.stride;
        run_start = major;
      }
    }
  } else {
    uint32_t* row = s.row(major);
    for (int64_t i = i0; i < i1; ++i) {
      paint_span(row, minor, minor + 1, paint);
      row += sa * s.stride;
      rem += step;
      if (rem >= two_n) {
        rem -= two_n;
        minor += static_cast<int>(sb);
      }
    }
  }
}

}  // namespace w32::raster
