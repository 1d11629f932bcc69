// Geometric lines wider than one pixel, with round caps.
//
// The stroke is a band along the segment plus a round dot at each end, as gdi32 draws it.
// The band covers every pixel whose point (x, y) lies within width / 2 of the segment across
// it; a pixel exactly on the band's edge is covered when the edge faces up, or faces left
// without facing down (the top-left rule of GDI's fills). The dot of width w fills the w x w
// box from (x - w / 2, y - w / 2), keeping the pixels whose centres lie within
// sqrt(R^2 - R / 5) of the box's centre (R = w / 2): a little inside the true circle, which is
// what gdi32's dots of widths 2 to 15 show. Each row of the band is estimated in floating
// point and settled by the exact integer test.
#include <algorithm>
#include <cmath>
#include <iterator>

#include "raster.h"

namespace w32::raster {
namespace {

using i128 = __int128;

// Pens wider than this draw as this wide: it covers any surface we make.
constexpr int64_t kMaxWidth = int64_t{1} << 20;
// Coordinates farther than this from the clip are cut, so the exact test stays inside 128 bits.
constexpr int64_t kGuard = int64_t{1} << 22;

struct Span {
  int64_t left, right;  // inclusive; empty when left > right
  bool empty() const { return left > right; }
};

struct Stroke {
  int64_t ax, ay, bx, by;
  int64_t width;

  bool band_covers(int64_t x, int64_t y) const {
    int64_t dx = bx - ax, dy = by - ay;
    int64_t vx = x - ax, vy = y - ay;
    i128 len2 = i128{dx} * dx + i128{dy} * dy;
    i128 t = i128{vx} * dx + i128{vy} * dy;
    if (len2 == 0 || t < 0 || t > len2) return false;
    // Compare 4 * distance^2 with width^2, both scaled by len2.
    i128 cross = i128{vx} * dy - i128{vy} * dx;
    i128 lhs = 4 * cross * cross, rhs = i128{width} * width * len2;
    if (lhs != rhs) return lhs < rhs;
    i128 nx = dy * cross, ny = -dx * cross;  // from the segment towards the point
    return ny < 0 || (ny == 0 && nx < 0);
  }

  // The band's pixels on row y within [lo, hi].
  Span band_row(int64_t y, int64_t lo, int64_t hi) const {
    double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
    double len = std::hypot(dx, dy);
    if (len == 0) return {1, 0};
    // 0 <= (p - a) . d <= len^2 and |(p - a) x d| <= r len, each linear in x; a hair wide so
    // that edge pixels are not lost to rounding.
    double r = width / 2.0 + 1e-6, vy = static_cast<double>(y - ay);
    double l = -HUGE_VAL, h = HUGE_VAL;
    auto within = [&](double coef, double base, double min, double max) {
      if (coef == 0) {
        if (base < min - 1e-6 || base > max + 1e-6) l = HUGE_VAL;
        return;
      }
      double u = (min - base) / coef, v = (max - base) / coef;
      l = std::max(l, std::min(u, v));
      h = std::min(h, std::max(u, v));
    };
    within(dx, vy * dy, -1e-6, len * len + 1e-6);
    within(dy, -vy * dx, -r * len, r * len);
    if (l > h) return {1, 0};
    int64_t left = std::max<int64_t>(static_cast<int64_t>(std::floor(l + static_cast<double>(ax))), lo);
    int64_t right = std::min<int64_t>(static_cast<int64_t>(std::ceil(h + static_cast<double>(ax))), hi);
    if (left > right) return {1, 0};
    // The estimate is off by at most a pixel or so: move each end to the exact edge.
    if (band_covers(left, y)) {
      while (left > lo && band_covers(left - 1, y)) --left;
    } else {
      while (left <= right && !band_covers(left, y)) ++left;
    }
    if (band_covers(right, y)) {
      while (right < hi && band_covers(right + 1, y)) ++right;
    } else {
      while (right >= left && !band_covers(right, y)) --right;
    }
    return {left, right};
  }

  // The dot centred on (cx, cy), on row y. Offsets are doubled so that the box centre of an
  // even width (between pixels) stays on integers: a pixel is kept when
  // 5 (u^2 + v^2) <= 5 w^2 - 2 w, u and v being its doubled offsets from that centre.
  Span dot_row(int64_t cx, int64_t cy, int64_t y) const {
    int64_t odd = width % 2 == 0 ? 1 : 0;  // doubled offsets of an even width are odd
    int64_t v = 2 * (y - cy) + odd;
    int64_t room = 5 * width * width - 2 * width - 5 * v * v;
    if (room < 0) return {1, 0};
    auto u = static_cast<int64_t>(std::sqrt(static_cast<double>(room / 5)));
    while (u * u > room / 5) --u;
    while ((u + 1) * (u + 1) <= room / 5) ++u;
    if ((u & 1) != odd) --u;
    if (u < 0) return {1, 0};
    return {cx + (-u - odd) / 2, cx + (u - odd) / 2};
  }
};

// Cuts the segment to `box` (Liang-Barsky); false when it misses the box.
bool cut_to(double box_l, double box_t, double box_r, double box_b, int64_t& x0, int64_t& y0,
            int64_t& x1, int64_t& y1) {
  double t0 = 0, t1 = 1;
  double dx = static_cast<double>(x1 - x0), dy = static_cast<double>(y1 - y0);
  double p[4] = {-dx, dx, -dy, dy};
  double q[4] = {x0 - box_l, box_r - x0, y0 - box_t, box_b - y0};
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return false;
      continue;
    }
    double t = q[k] / p[k];
    if (p[k] < 0)
      t0 = std::max(t0, t);
    else
      t1 = std::min(t1, t);
  }
  if (t0 > t1) return false;
  int64_t nx0 = std::llround(x0 + t0 * dx), ny0 = std::llround(y0 + t0 * dy);
  int64_t nx1 = std::llround(x0 + t1 * dx), ny1 = std::llround(y0 + t1 * dy);
  x0 = nx0;
  y0 = ny0;
  x1 = nx1;
  y1 = ny1;
  return true;
}

}  // namespace

void wide_line(const Surface& s, const RECT& clip, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, int width, const Paint& paint) {
  Stroke k{x0, y0, x1, y1, std::min<int64_t>(width, kMaxWidth)};
  int64_t reach = k.width / 2 + 1;
  double gl = static_cast<double>(clip.left - kGuard), gt = static_cast<double>(clip.top - kGuard);
  double gr = static_cast<double>(clip.right + kGuard), gb = static_cast<double>(clip.bottom + kGuard);
  auto outside = [&](int64_t x, int64_t y) { return x < gl || x > gr || y < gt || y > gb; };
  if ((outside(k.ax, k.ay) || outside(k.bx, k.by)) &&
      !cut_to(gl, gt, gr, gb, k.ax, k.ay, k.bx, k.by))
    return;

  int64_t top = std::max<int64_t>(std::min(k.ay, k.by) - reach, clip.top);
  int64_t bottom = std::min<int64_t>(std::max(k.ay, k.by) + reach + 1, clip.bottom);
  if (top >= bottom) return;
  const int64_t lo = clip.left, hi = clip.right - 1;
  uint32_t* row = s.row(static_cast<int>(top));
  for (int64_t y = top; y < bottom; ++y, row += s.stride) {
    // The band and the two dots overlap where they meet; they go out as few spans as
    // possible, so that no pixel is mixed twice.
    Span parts[3] = {k.band_row(y, lo, hi), k.dot_row(k.ax, k.ay, y), k.dot_row(k.bx, k.by, y)};
    std::sort(std::begin(parts), std::end(parts),
              [](const Span& a, const Span& b) { return a.left < b.left; });
    Span run{1, 0};
    auto flush = [&] {
      int64_t l = std::max(run.left, lo), r = std::min(run.right, hi);
      if (l <= r) paint_span(row, static_cast<int>(l), static_cast<int>(r) + 1, paint);
    };
    for (const Span& p : parts) {
      if (p.empty()) continue;
      if (!run.empty() && p.left <= run.right + 1) {
        run.right = std::max(run.right, p.right);
        continue;
      }
      if (!run.empty()) flush();
      run = p;
    }
    if (!run.empty()) flush();
  }
}

}  // namespace w32::raster
