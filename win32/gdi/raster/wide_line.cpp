// Geometric lines wider than one pixel, with round caps, as gdi32 draws them.
//
// The stroke is a band along the segment plus a round dot at each end. The band is the
// parallelogram between the segment moved by +-width/2 across itself, with each of the two
// offsets rounded to whole pixels: the one towards the left (or top, for a level line) to the
// nearest pixel, the other one outwards. It is filled like any GDI polygon: a pixel is
// covered when its point (x, y) lies inside, left and top edges included, right and bottom
// edges not. The dot of width w fills the w x w box from (x - w / 2, y - w / 2), keeping the
// pixels whose centres lie within sqrt(R^2 - R / 5) of the box's centre (R = w / 2), a little
// inside the true circle.
#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "contract.h"
#include "raster/raster.h"
#include "span.h"

namespace w32::raster {
namespace {

// Pens wider than this draw as this wide: it covers any surface we make.
constexpr int64_t kMaxWidth = int64_t{1} << 20;
// Coordinates farther than this from the clip are cut, so that products stay in 64 bits.
constexpr int64_t kGuard = int64_t{1} << 22;

struct Span {
  int64_t left, right;  // inclusive; empty when left > right
  bool empty() const { return left > right; }
};

int64_t ceil_div(int64_t num, int64_t den) {  // den > 0
  return num >= 0 ? (num + den - 1) / den : -((-num) / den);
}

// Whole pixels of a fractional offset: rounded half up, down or up.
int64_t nearest(double v) { return std::llround(std::floor(v + 0.5)); }
int64_t floor_int(double v) { return std::llround(std::floor(v)); }
int64_t ceil_int(double v) { return std::llround(std::ceil(v)); }

struct Stroke {
  int64_t ax, ay, bx, by;
  int64_t width;
  int64_t px[4] = {}, py[4] = {};  // the band's corners
  bool has_band = false;
  // A level or upright band is a rectangle: these rows, each the same span.
  bool box_band = false;
  int64_t box_top = 0, box_bottom = 0;
  Span box_span{1, 0};

  Stroke(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t w)
      : ax(x0), ay(y0), bx(x1), by(y1), width(w) {}

  void make_band() {
    int64_t dx = bx - ax, dy = by - ay;
    has_band = dx != 0 || dy != 0;
    if (!has_band) return;
    box_band = dx == 0 || dy == 0;
    if (box_band) {
      // Level and upright lines: the offsets across the line are +-width/2 exactly, and each
      // rounding below comes to rounding them up, so the band is a rectangle reaching
      // width/2 pixels before the line and the rest after it.
      const int64_t before = width / 2, after = (width + 1) / 2;
      if (dx == 0) {
        box_span = {ax - before, ax + after - 1};
        box_top = std::min(ay, by);
        box_bottom = std::max(ay, by);
      } else {
        box_span = {std::min(ax, bx), std::max(ax, bx) - 1};
        box_top = ay - before;
        box_bottom = ay + after;
      }
      return;
    }
    // gdi32 takes the direction in single precision; the offsets follow it to the last bit,
    // which decides where exact halves round.
    const float fdx = dx, fdy = dy;
    const float len = std::sqrt(fdx * fdx + fdy * fdy);
    const double ux = fdx / len, uy = fdy / len;
    double ox = -uy * (width / 2.0), oy = ux * (width / 2.0);
    int64_t sx[2], sy[2];
    for (int side = 0; side < 2; ++side) {
      double vx = side == 0 ? ox : -ox, vy = side == 0 ? oy : -oy;
      // Does this offset move the edge right (down, for a level line)?
      double shift = vx * dy - vy * dx;
      bool outer = dy != 0 ? (dy > 0 ? shift > 0 : shift < 0) : vy > 0;
      if (!outer) {
        sx[side] = nearest(vx);
        sy[side] = nearest(vy);
      } else if (dy == 0) {
        sx[side] = nearest(vx);
        sy[side] = ceil_int(vy);
      } else {
        // Rounded so that the edge moves right: x up, and y whichever way shifts it right.
        sx[side] = ceil_int(vx);
        sy[side] = (dx > 0) == (dy > 0) ? floor_int(vy) : dx != 0 ? ceil_int(vy) : nearest(vy);
      }
    }
    const int64_t corners[4][2] = {{ax + sx[0], ay + sy[0]}, {bx + sx[0], by + sy[0]},
                                   {bx + sx[1], by + sy[1]}, {ax + sx[1], ay + sy[1]}};
    for (int i = 0; i < 4; ++i) {
      px[i] = corners[i][0];
      py[i] = corners[i][1];
    }
  }

  // The band's pixels on row y: the edges crossing the row, each over [top, bottom).
  Span band_row(int64_t y) const {
    if (!has_band) return {1, 0};
    if (box_band) return y >= box_top && y < box_bottom ? box_span : Span{1, 0};
    int64_t left = INT64_MAX, right = INT64_MIN;
    for (int i = 0; i < 4; ++i) {
      int64_t xa = px[i], ya = py[i], xb = px[(i + 1) % 4], yb = py[(i + 1) % 4];
      if (ya == yb || y < std::min(ya, yb) || y >= std::max(ya, yb)) continue;
      int64_t num = xa * (yb - ya) + (y - ya) * (xb - xa), den = yb - ya;
      if (den < 0) {
        num = -num;
        den = -den;
      }
      int64_t x = ceil_div(num, den);
      left = std::min(left, x);
      right = std::max(right, x);
    }
    if (left > right) return {1, 0};
    return {left, right - 1};
  }

  // The dot centred on (cx, cy), on row y. Offsets are doubled so that the box centre of an
  // even width (between pixels) stays on integers: a pixel is kept when
  // 5 (u^2 + v^2) <= 5 w^2 - 2 w, u and v being its doubled offsets from that centre.
  Span dot_row(int64_t cx, int64_t cy, int64_t y) const {
    int64_t odd = width % 2 == 0 ? 1 : 0;  // doubled offsets of an even width are odd
    int64_t v = 2 * (y - cy) + odd;
    int64_t room = 5 * width * width - 2 * width - 5 * v * v;
    if (room < 0) return {1, 0};
    int64_t u = floor_int(std::sqrt(room / 5));
    while (u * u > room / 5) --u;
    while ((u + 1) * (u + 1) <= room / 5) ++u;
    if ((u & 1) != odd) --u;
    if (u < 0) return {1, 0};
    return {cx + (-u - odd) / 2, cx + (u - odd) / 2};
  }
};

// Whether the round dot of `width` keeps the corner pixels of its box, and so the whole box:
// only a two-pixel dot does (see dot_row).
bool dot_fills_box(int64_t width) {
  const int64_t corner = width - 1;  // doubled offset of a corner pixel from the box centre
  return width >= 2 && width <= kMaxWidth && 5 * (2 * corner * corner) <= 5 * width * width - 2 * width;
}

// Cuts the segment to `box`, its edges included (Liang-Barsky); false when it misses the box.
bool cut_to(const Rect& box, int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) {
  double t0 = 0, t1 = 1;
  const double dx = x1 - x0, dy = y1 - y0;
  const double p[4] = {-dx, dx, -dy, dy};
  const double left = box.left, top = box.top, right = box.right, bottom = box.bottom;
  const double ax = x0, ay = y0;
  const double q[4] = {ax - left, right - ax, ay - top, bottom - ay};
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

// A level or upright line whose dots fill their boxes: the band reaches width/2 pixels before
// the line, as do the dots, so band and dots make one rectangle.
void paint_box_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0, int64_t x1,
                    int64_t y1, int64_t width, const Mix& mix) {
  const int64_t before = width / 2, after = (width + 1) / 2;
  const Rect box = Rect{std::min(x0, x1) - before, std::min(y0, y1) - before,
                        std::max(x0, x1) + after, std::max(y0, y1) + after}
                       .intersected(clip);
  if (!box.empty()) paint_rect(s.row(box.top), s.stride, box.height(), box.left, box.right, mix);
}

// Cuts a segment that reaches farther than kGuard from the clip to the part within it, so
// that every product below stays in 64 bits; false when none of it is left.
bool cut_near(const Rect& clip, Stroke& k) {
  const Rect guard{clip.left - kGuard, clip.top - kGuard, clip.right + kGuard, clip.bottom + kGuard};
  auto outside = [&](int64_t x, int64_t y) {
    return x < guard.left || x > guard.right || y < guard.top || y > guard.bottom;
  };
  return !(outside(k.ax, k.ay) || outside(k.bx, k.by)) || cut_to(guard, k.ax, k.ay, k.bx, k.by);
}

// Pixels [run.left, run.right] of `row`, cut to the clip's columns.
void paint_run(uint32_t* row, const Span& run, const Rect& clip, const Mix& mix) {
  const int64_t l = std::max(run.left, clip.left), r = std::min(run.right, clip.right - 1);
  if (l <= r) paint_span(row, l, r + 1, mix);
}

// Row y of the stroke. The band and the two dots overlap where they meet; they go out as few
// spans as possible, so that no pixel is mixed twice. On most rows each dot touches the band
// and the three make one span.
void paint_stroke_row(uint32_t* row, int64_t y, const Stroke& k, const Rect& clip, const Mix& mix) {
  std::array<Span, 3> parts = {k.band_row(y), k.dot_row(k.ax, k.ay, y), k.dot_row(k.bx, k.by, y)};
  const Span band = parts[0];
  auto joins_band = [&](const Span& dot) {
    return dot.empty() || (dot.left <= band.right + 1 && dot.right + 1 >= band.left);
  };
  if (!band.empty() && joins_band(parts[1]) && joins_band(parts[2])) {
    Span run = band;
    for (const Span& dot : {parts[1], parts[2]}) {
      if (dot.empty()) continue;
      run.left = std::min(run.left, dot.left);
      run.right = std::max(run.right, dot.right);
    }
    paint_run(row, run, clip, mix);
    return;
  }
  // Apart: from left to right, each part joins the run before it when they touch.
  std::sort(parts.begin(), parts.end(), [](const Span& a, const Span& b) { return a.left < b.left; });
  Span run{1, 0};
  for (const Span& p : parts) {
    if (p.empty()) continue;
    if (!run.empty() && p.left <= run.right + 1) {
      run.right = std::max(run.right, p.right);
      continue;
    }
    if (!run.empty()) paint_run(row, run, clip, mix);
    run = p;
  }
  if (!run.empty()) paint_run(row, run, clip, mix);
}

void paint_stroke_rows(const Surface& s, const Stroke& k, const Rect& clip, int64_t top,
                       int64_t bottom, const Mix& mix) {
  if (top >= bottom) return;
  uint32_t* row = s.row(top);
  for (int64_t y = top; y < bottom; ++y, row += s.stride) paint_stroke_row(row, y, k, clip, mix);
}

// The rows of [top, bottom) where an upright line is its band alone, away from both round
// ends: there every row is the band's one span. None for other lines.
std::pair<int64_t, int64_t> plain_rows(const Stroke& k, int64_t top, int64_t bottom, int64_t reach) {
  if (k.ax != k.bx) return {bottom, bottom};
  const int64_t first = std::clamp(std::min(k.ay, k.by) + reach + 1, top, bottom);
  return {first, std::clamp(std::max(k.ay, k.by) - reach, first, bottom)};
}

// The band and its two round ends, row by row. Kept out of line: its set-up would otherwise
// weigh on the two-pixel level and upright lines, which are a rectangle.
[[gnu::noinline]] void round_capped_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0,
                                         int64_t x1, int64_t y1, int width, const Mix& mix) {
  Stroke k(x0, y0, x1, y1, std::min<int64_t>(width, kMaxWidth));
  if (!cut_near(clip, k)) return;
  k.make_band();
  const int64_t reach = k.width / 2 + 1;
  const int64_t top = std::max(std::min(k.ay, k.by) - reach, clip.top);
  const int64_t bottom = std::min(std::max(k.ay, k.by) + reach + 1, clip.bottom);
  if (top >= bottom) return;
  const auto [plain_top, plain_bottom] = plain_rows(k, top, bottom, reach);
  paint_stroke_rows(s, k, clip, top, plain_top, mix);
  if (plain_top < plain_bottom) {
    const Span band = k.band_row(plain_top);
    const int64_t l = std::max(band.left, clip.left), r = std::min(band.right, clip.right - 1);
    if (l <= r) paint_rect(s.row(plain_top), s.stride, plain_bottom - plain_top, l, r + 1, mix);
  }
  paint_stroke_rows(s, k, clip, plain_bottom, bottom, mix);
}

}  // namespace

void wide_line(const Surface& s, const Rect& clip, int64_t x0, int64_t y0, int64_t x1,
               int64_t y1, int width, const Mix& mix) {
  if ((x0 == x1 || y0 == y1) && dot_fills_box(width)) {
    paint_box_line(s, clip, x0, y0, x1, y1, width, mix);
    return;
  }
  round_capped_line(s, clip, x0, y0, x1, y1, width, mix);
}

}  // namespace w32::raster
