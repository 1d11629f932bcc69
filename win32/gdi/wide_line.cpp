// Geometric lines wider than one pixel, with round caps.
//
// The pen covers every pixel whose point (x, y) lies within width / 2 of the segment: a
// capsule. A pixel exactly on the capsule's edge is covered when the edge faces up, or faces
// left without facing down (the top-left rule of GDI's fills), so a horizontal line of even
// width w covers w rows, like odd widths do. Each row of the capsule is one span: its ends are
// estimated in floating point and settled by the exact integer test.
#include <cmath>

#include "raster.h"

namespace w32::raster {
namespace {

using i128 = __int128;

// Pens wider than this draw as this wide: it covers any surface we make.
constexpr int64_t kMaxWidth = int64_t{1} << 20;
// Coordinates farther than this from the clip are cut, so the exact test stays inside 128 bits.
constexpr int64_t kGuard = int64_t{1} << 22;

struct Capsule {
  int64_t ax, ay, bx, by;
  int64_t width;

  bool covers(int64_t x, int64_t y) const {
    int64_t dx = bx - ax, dy = by - ay;
    int64_t vx = x - ax, vy = y - ay;
    i128 len2 = i128{dx} * dx + i128{dy} * dy;
    i128 t = i128{vx} * dx + i128{vy} * dy;
    i128 lhs, rhs;  // compare 4 * distance^2 with width^2, both scaled alike
    i128 nx, ny;    // direction from the segment to the point
    if (len2 == 0 || t <= 0 || t >= len2) {
      if (len2 != 0 && t >= len2) {
        vx = x - bx;
        vy = y - by;
      }
      lhs = 4 * (i128{vx} * vx + i128{vy} * vy);
      rhs = i128{width} * width;
      nx = vx;
      ny = vy;
    } else {
      i128 cross = i128{vx} * dy - i128{vy} * dx;
      lhs = 4 * cross * cross;
      rhs = i128{width} * width * len2;
      nx = dy * cross;
      ny = -dx * cross;
    }
    if (lhs != rhs) return lhs < rhs;
    return ny < 0 || (ny == 0 && nx < 0);
  }

  // Estimated [lo, hi] of row y, a hair wide so that edge pixels are not lost to rounding;
  // false when the row misses the capsule.
  bool estimate(int64_t y, double& lo, double& hi) const {
    double r = width / 2.0 + 1e-6;
    lo = HUGE_VAL;
    hi = -HUGE_VAL;
    auto disc = [&](double cx, double cy) {
      double h2 = r * r - (y - cy) * (y - cy);
      if (h2 < 0) return;
      double h = std::sqrt(h2);
      lo = std::min(lo, cx - h);
      hi = std::max(hi, cx + h);
    };
    disc(static_cast<double>(ax), static_cast<double>(ay));
    disc(static_cast<double>(bx), static_cast<double>(by));
    double dx = static_cast<double>(bx - ax), dy = static_cast<double>(by - ay);
    double len = std::hypot(dx, dy);
    if (len > 0 && dy != 0) {
      // The band: 0 <= (p - a) . d <= len^2 and |(p - a) x d| <= r len, each linear in x.
      double vy = static_cast<double>(y - ay);
      double l = -HUGE_VAL, h = HUGE_VAL;
      auto within = [&](double coef, double base, double min, double max) {
        if (coef == 0) {
          if (base < min || base > max) l = HUGE_VAL;
          return;
        }
        double u = (min - base) / coef, v = (max - base) / coef;
        l = std::max(l, std::min(u, v));
        h = std::min(h, std::max(u, v));
      };
      within(dx, vy * dy, 0, len * len);
      within(dy, -vy * dx, -r * len, r * len);
      if (l <= h) {
        lo = std::min(lo, l + static_cast<double>(ax));
        hi = std::max(hi, h + static_cast<double>(ax));
      }
    }
    return lo <= hi;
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
  Capsule c{x0, y0, x1, y1, std::min<int64_t>(width, kMaxWidth)};
  int64_t reach = c.width / 2 + 1;
  double gl = static_cast<double>(clip.left - kGuard), gt = static_cast<double>(clip.top - kGuard);
  double gr = static_cast<double>(clip.right + kGuard), gb = static_cast<double>(clip.bottom + kGuard);
  auto outside = [&](int64_t x, int64_t y) { return x < gl || x > gr || y < gt || y > gb; };
  if ((outside(c.ax, c.ay) || outside(c.bx, c.by)) &&
      !cut_to(gl, gt, gr, gb, c.ax, c.ay, c.bx, c.by))
    return;

  int64_t top = std::max<int64_t>(std::min(c.ay, c.by) - reach, clip.top);
  int64_t bottom = std::min<int64_t>(std::max(c.ay, c.by) + reach + 1, clip.bottom);
  if (top >= bottom) return;
  uint32_t* row = s.row(static_cast<int>(top));
  for (int64_t y = top; y < bottom; ++y, row += s.stride) {
    double lo, hi;
    if (!c.estimate(y, lo, hi)) continue;
    int64_t left = std::max<int64_t>(static_cast<int64_t>(std::floor(lo)), clip.left);
    int64_t right = std::min<int64_t>(static_cast<int64_t>(std::ceil(hi)), clip.right - 1);
    if (left > right) continue;
    // The estimate is off by at most a pixel or so: move each end to the exact edge.
    if (c.covers(left, y)) {
      while (left > clip.left && c.covers(left - 1, y)) --left;
    } else {
      while (left <= right && !c.covers(left, y)) ++left;
    }
    if (c.covers(right, y)) {
      while (right < clip.right - 1 && c.covers(right + 1, y)) ++right;
    } else {
      while (right >= left && !c.covers(right, y)) --right;
    }
    if (left > right) continue;
    paint_span(row, static_cast<int>(left), static_cast<int>(right) + 1, paint);
  }
}

}  // namespace w32::raster
