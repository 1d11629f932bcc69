#include "band_levels.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>

#include "raster/raster.h"

namespace w32::text {
namespace {

// Sutherland-Hodgman: keeps the part of a convex polygon on the inside of one clip edge.
template <typename Inside, typename Cross>
int clip_polygon(const PointF* in, int count, PointF* out, Inside inside, Cross cross) {
  int n = 0;
  for (int i = 0; i < count; ++i) {
    const PointF& a = in[i];
    const PointF& b = in[(i + 1) % count];
    if (inside(a)) out[n++] = a;
    if (inside(a) != inside(b)) out[n++] = cross(a, b);
  }
  return n;
}

PointF at_x(const PointF& a, const PointF& b, double x) {
  return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}
PointF at_y(const PointF& a, const PointF& b, double y) {
  return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

}  // namespace

LevelMap quad_levels(FT_Library library, const Rect& clip, const PointF (&corners)[4]) {
  LevelMap map;
  if (clip.empty()) return map;
  // Cut the quad to the clip rectangle (one pixel wider, so the edges keep their
  // anti-aliasing) so that far-off corners cannot overflow FreeType's 26.6 coordinates.
  const double left = clip.left - 1.0, right = clip.right + 1.0;
  const double top = clip.top - 1.0, bottom = clip.bottom + 1.0;
  std::array<PointF, 8> a, b;  // a convex quad cut by four edges keeps at most 8 corners
  std::copy(std::begin(corners), std::end(corners), a.begin());
  int n = clip_polygon(
      a.data(), 4, b.data(), [&](const PointF& p) { return p.x >= left; },
      [&](const PointF& p, const PointF& q) { return at_x(p, q, left); });
  n = clip_polygon(
      b.data(), n, a.data(), [&](const PointF& p) { return p.x <= right; },
      [&](const PointF& p, const PointF& q) { return at_x(p, q, right); });
  n = clip_polygon(
      a.data(), n, b.data(), [&](const PointF& p) { return p.y >= top; },
      [&](const PointF& p, const PointF& q) { return at_y(p, q, top); });
  n = clip_polygon(
      b.data(), n, a.data(), [&](const PointF& p) { return p.y <= bottom; },
      [&](const PointF& p, const PointF& q) { return at_y(p, q, bottom); });
  if (n < 3) return map;

  // The pixels the cut quad can touch, inside the clip.
  double x0 = a[0].x, x1 = a[0].x, y0 = a[0].y, y1 = a[0].y;
  for (int i = 1; i < n; ++i) {
    x0 = std::min(x0, a[i].x);
    x1 = std::max(x1, a[i].x);
    y0 = std::min(y0, a[i].y);
    y1 = std::max(y1, a[i].y);
  }
  map.area = Rect{std::llround(std::floor(x0)), std::llround(std::floor(y0)),
                  std::llround(std::ceil(x1)), std::llround(std::ceil(y1))}
                 .intersected(clip);
  const Rect& area = map.area;
  if (area.empty()) return map;

  // FreeType's outline field types differ between releases; take them from the struct.
  // Its space is y-up, with the area's bottom-left at the origin.
  using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
  using ContourEnd = std::remove_pointer_t<decltype(FT_Outline::contours)>;
  std::array<FT_Vector, 8> points;
  std::array<Tag, 8> tags;
  ContourEnd last = static_cast<ContourEnd>(n - 1);
  for (int i = 0; i < n; ++i) {
    points[i] = {std::lround((a[i].x - area.left) * 64), std::lround((area.bottom - a[i].y) * 64)};
    tags[i] = FT_CURVE_TAG_ON;
  }
  FT_Outline outline{};
  outline.n_contours = 1;
  outline.n_points = static_cast<decltype(outline.n_points)>(n);
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = &last;

  const int64_t width = area.width(), height = area.height();
  map.levels.assign(static_cast<size_t>(width * height), 0);
  FT_Bitmap bitmap;
  FT_Bitmap_Init(&bitmap);
  bitmap.width = static_cast<unsigned>(width);
  bitmap.rows = static_cast<unsigned>(height);
  bitmap.pitch = static_cast<int>(width);
  bitmap.pixel_mode = FT_PIXEL_MODE_GRAY;
  bitmap.num_grays = 256;
  bitmap.buffer = map.levels.data();
  if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) {
    map.levels.assign(map.levels.size(), 0);
    return map;
  }
  for (uint8_t& level : map.levels) level = raster::level_of_coverage(level);
  return map;
}

}  // namespace w32::text
