// One-pixel lines by GDI's line rule.
//
// A line of major length n (the larger of |dx| and |dy|) lights one pixel per major step
// i = 0 .. n-1; the end point itself (step n) is left out. The minor coordinate at step i is
// the ideal i * minor / n rounded to the nearest pixel; `tie_bias` says where an exact half
// goes. Clipping finds the steps inside the clip once; the walk then follows an error term
// and divides nothing.
#include <algorithm>
#include <cstdlib>
#include <utility>

#include "contract.h"
#include "raster/raster.h"
#include "span.h"

namespace w32::raster {
namespace {

using i128 = __int128;

// The steps of a one-pixel line that lie inside a clip: where the first lights, how many
// follow, and the error term that says when the minor coordinate moves.
struct LineSteps {
  bool x_major = true;
  int major = 0, minor = 0;  // the first pixel, in (major, minor) terms
  int major_step = 1, minor_step = 1;
  int64_t count = 0;
  int64_t error = 0, error_step = 0, error_limit = 1;
};

// A tie goes to the smaller coordinate of the screen, so a line and its reverse light the same
// pixels apart from their end points. In terms of the offset's magnitude: rounded down (1)
// when the minor coordinate grows along the line, up (0) when it shrinks.
int64_t tie_bias(int64_t minor_sign) { return minor_sign > 0 ? 1 : 0; }

// The error term's numerator at step i: 2 i minor + n - bias. Its quotient by 2n is the minor
// offset of step i.
i128 numerator(int64_t i, int64_t minor, int64_t n, int64_t bias) { return i128{2} * i * minor + n - bias; }

// Lines shorter than this keep their products within 64 bits; longer ones divide in 128.
constexpr int64_t kShort = int64_t{1} << 30;

// The minor offset of step i, floor(numerator / 2n).
int64_t minor_offset(int64_t i, int64_t minor, int64_t n, int64_t bias) {
  if (n < kShort) return (2 * i * minor + n - bias) / (2 * n);
  return static_cast<int64_t>(numerator(i, minor, n, bias) / (2 * i128{n}));
}

// The steps [first, end) of [0, n) at which a coordinate that starts at `from` and moves by
// `step` (-1 or 1) each step lies in [lo, hi).
[[gnu::always_inline]] inline std::pair<int64_t, int64_t> steps_within(int64_t from, int64_t step, int64_t n,
                                                                        int64_t lo, int64_t hi) {
  if (step > 0) return {std::max<int64_t>(lo - from, 0), std::min(hi - from, n)};
  return {std::max<int64_t>(from - (hi - 1), 0), std::min(from - lo + 1, n)};
}

// The pixels [first, end) that a level or upright line lights along its axis, from `from`
// up to but not including `to` ((to, from] when it runs backwards), cut to [lo, hi).
[[gnu::always_inline]] inline std::pair<int64_t, int64_t> run_within(int64_t from, int64_t to, int64_t lo,
                                                                      int64_t hi) {
  return {std::max(from < to ? from : to + 1, lo), std::min(from < to ? to : from + 1, hi)};
}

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

// The part of the line from (x0, y0) up to but not including (x1, y1) that lies inside
// `clip`. False when none does.
bool clip_line(const Rect& clip, int64_t x0, int64_t y0, int64_t x1, int64_t y1, LineSteps& out) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  if (dx == 0 && dy == 0) return false;
  const bool x_major = std::llabs(dx) >= std::llabs(dy);
  // Work in (major, minor) terms; a, b are the start's major and minor coordinates.
  const int64_t a = x_major ? x0 : y0, b = x_major ? y0 : x0;
  const int64_t da = x_major ? dx : dy, db = x_major ? dy : dx;
  const int64_t sa = da < 0 ? -1 : 1, sb = db < 0 ? -1 : 1;
  const int64_t n = std::llabs(da), minor = std::llabs(db), bias = tie_bias(sb);
  const int64_t alo = x_major ? clip.left : clip.top, ahi = x_major ? clip.right : clip.bottom;
  const int64_t blo = x_major ? clip.top : clip.left, bhi = x_major ? clip.bottom : clip.right;

  int64_t i0 = 0, i1 = n;
  // Every lit pixel lies in the box from the start to the last step's major coordinate and
  // the end's minor one; when that box is inside the clip, so is the whole line.
  const int64_t a_last = a + sa * (n - 1), b_end = b + sb * minor;
  const bool inside = std::min(a, a_last) >= alo && std::max(a, a_last) < ahi &&
                      std::min(b, b_end) >= blo && std::max(b, b_end) < bhi;
  if (!inside) {
    auto offset = [&](int64_t i) { return minor_offset(i, minor, n, bias); };
    // Steps whose major coordinate lies inside the clip ...
    i0 = std::max<int64_t>(sa > 0 ? alo - a : a - (ahi - 1), 0);
    i1 = std::min<int64_t>(sa > 0 ? ahi - a : a - alo + 1, n);
    if (i0 >= i1) return false;
    // ... and whose minor coordinate does too; it moves monotonically along the line, and
    // not at all along a level or upright one.
    auto minor_at = [&](int64_t i) { return b + sb * offset(i); };
    if (minor == 0) {
      if (b < blo || b >= bhi) return false;
    } else if (sb > 0) {
      i0 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) >= blo; });
      i1 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) >= bhi; });
    } else {
      i0 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) < bhi; });
      i1 = first_step(i0, i1, [&](int64_t i) { return minor_at(i) < blo; });
    }
    if (i0 >= i1) return false;
  }

  // A line whose first step lies inside starts there, where the error term is n - bias.
  const int64_t m = i0 == 0 || minor == 0 ? 0 : minor_offset(i0, minor, n, bias);
  const int64_t error =
      i0 == 0 ? n - bias : static_cast<int64_t>(numerator(i0, minor, n, bias) - i128{m} * (2 * n));
  out.x_major = x_major;
  out.major = static_cast<int>(a + sa * i0);
  out.minor = static_cast<int>(b + sb * m);
  out.major_step = static_cast<int>(sa);
  out.minor_step = static_cast<int>(sb);
  out.count = i1 - i0;
  out.error = error;
  out.error_step = 2 * minor;
  out.error_limit = 2 * n;
  return true;
}

// Lines that are neither level, upright nor diagonal: thin_line draws the others itself.
void walk_line(const Surface& s, const LineSteps& line, const Mix& mix) {
  const int64_t last = line.count - 1;
  RASTER_EXPECTS(line.count > 0);
  int major = line.major, minor = line.minor;
  int64_t error = line.error;
  if (line.x_major) {
    RASTER_EXPECTS(minor >= 0 && minor < s.height && major >= 0 && major < s.width);
    // Runs of pixels on one row go out as one span.
    uint32_t* row = s.row(minor);
    int run_start = major;
    for (int64_t i = 0; i <= last; ++i) {
      error += line.error_step;
      const bool moves = error >= line.error_limit;
      if (moves || i == last) {
        const int lo = std::min(run_start, major), hi = std::max(run_start, major);
        RASTER_EXPECTS(lo >= 0 && hi < s.width && minor >= 0 && minor < s.height);
        paint_span(row, lo, hi + 1, mix);
      }
      major += line.major_step;
      if (moves) {
        error -= line.error_limit;
        minor += line.minor_step;
        row += line.minor_step * s.stride;
        run_start = major;
      }
    }
    return;
  }
  // A column: one pixel per row.
  uint32_t* row = s.row(major);
  const ptrdiff_t down = line.major_step * s.stride;
  for (int64_t i = 0; i <= last; ++i, row += down) {
    RASTER_EXPECTS(minor >= 0 && minor < s.width);
    row[minor] = mix(row[minor]);
    error += line.error_step;
    if (error >= line.error_limit) {
      error -= line.error_limit;
      minor += line.minor_step;
    }
  }
}

// Kept out of line: its set-up would otherwise weigh on every level, upright and diagonal
// line, the lines of most frames.
[[gnu::noinline]] void sloped_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0, int64_t x1,
                                   int64_t y1, const Mix& mix) {
  LineSteps steps;
  if (clip_line(clip, x0, y0, x1, y1, steps)) walk_line(s, steps, mix);
}

}  // namespace

// Level, upright and diagonal lines light (x0 + i sx, y0 + i sy) at step i, exactly as the
// line rule does, and most lines of a frame are of these kinds: a level or upright one is the
// row or column of pixels from its start up to its end, cut to the clip, and a diagonal is cut
// to the clip by its step range alone; none needs an error term.
void thin_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
               const Mix& mix) {
  const int64_t dx = x1 - x0, dy = y1 - y0;
  if (dy == 0) {
    if (y0 < clip.top || y0 >= clip.bottom) return;
    const auto [left, right] = run_within(x0, x1, clip.left, clip.right);
    if (left >= right) return;
    RASTER_EXPECTS(clip.contains(left, y0) && clip.contains(right - 1, y0));
    paint_span(s.row(y0), left, right, mix);
    return;
  }
  if (dx == 0) {
    if (x0 < clip.left || x0 >= clip.right) return;
    const auto [top, bottom] = run_within(y0, y1, clip.top, clip.bottom);
    if (top >= bottom) return;
    RASTER_EXPECTS(clip.contains(x0, top) && clip.contains(x0, bottom - 1));
    paint_steps(s.row(top) + x0, s.stride, bottom - top, mix);
    return;
  }
  const int64_t n = std::llabs(dx);
  if (n != std::llabs(dy)) {
    sloped_line(s, clip, x0, y0, x1, y1, mix);
    return;
  }
  const int64_t sx = dx > 0 ? 1 : -1, sy = dy > 0 ? 1 : -1;
  const auto [x_first, x_end] = steps_within(x0, sx, n, clip.left, clip.right);
  const auto [y_first, y_end] = steps_within(y0, sy, n, clip.top, clip.bottom);
  const int64_t first = std::max(x_first, y_first), count = std::min(x_end, y_end) - first;
  if (count <= 0) return;
  const int64_t x = x0 + first * sx, y = y0 + first * sy;
  RASTER_EXPECTS(clip.contains(x, y) && clip.contains(x + (count - 1) * sx, y + (count - 1) * sy));
  paint_steps(s.row(y) + x, sy * s.stride + sx, count, mix);
}

}  // namespace w32::raster
