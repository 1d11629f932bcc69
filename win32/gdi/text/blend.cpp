/*
 * Paints a solid colour into 32-bit surface pixels, as a plain rectangle or as a convex
 * quadrilateral with smoothed edges. The quadrilateral is cut to the clip, turned into a FreeType
 * outline and rendered in direct mode, which hands coverage spans to blend_spans through a
 * SpanTarget on fill_quad's stack. Neither fill checks the surface's own size, so the clip must
 * lie within it.
 */
#include "blend.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <type_traits>


namespace w32::text {
namespace {

// Adding 127 rounds to the nearest value. Cover 0 gives back dst and 255 gives src exactly; dst
// 100, src 200, cover 128 gives (12700 + 25600 + 127) / 255 = 150.
uint32_t mix_channel(uint32_t dst, uint32_t src, uint32_t cover) {
  return (dst * (255 - cover) + src * cover + 127) / 255;
}

void blend_run(uint32_t* dst, int count, uint32_t cover, uint32_t color) {
  for (int i = 0; i < count; ++i) {
    uint32_t& d = dst[i];
    // Only the low three bytes are rebuilt, so the top byte of a blended pixel becomes zero.
    d = mix_channel(d >> 16 & 0xFF, color >> 16 & 0xFF, cover) << 16 |
        mix_channel(d >> 8 & 0xFF, color >> 8 & 0xFF, cover) << 8 |
        mix_channel(d & 0xFF, color & 0xFF, cover);
  }
}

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

// The divisor cannot be zero here: clip_polygon asks for a crossing only when a and b lie on
// opposite sides of the line.
PointF at_x(const PointF& a, const PointF& b, double x) {
  return {x, a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x)};
}
PointF at_y(const PointF& a, const PointF& b, double y) {
  return {a.x + (b.x - a.x) * (y - a.y) / (b.y - a.y), y};
}

struct SpanTarget {
  const Surface* surface;
  RECT clip;
  uint32_t color;
};

// FreeType's spans come in its y-up space, in which the clip's top-left is the origin.
void blend_spans(int y, int count, const FT_Span* spans, void* user) {
  const auto& target = *static_cast<const SpanTarget*>(user);
  // The first row below the origin is y = -1: with clip.top 10, y = -1 gives row 10 and y = -3
  // gives row 12.
  const int row = target.clip.top - 1 - y;
  if (row < target.clip.top || row >= target.clip.bottom) return;
  uint32_t* pixels = target.surface->row(row);
  for (int i = 0; i < count; ++i) {
    const int x0 = std::max<int>(target.clip.left + spans[i].x, target.clip.left);
    const int x1 = std::min<int>(target.clip.left + spans[i].x + spans[i].len, target.clip.right);
    if (x0 < x1) blend_run(pixels + x0, x1 - x0, spans[i].coverage, target.color);
  }
}

}  // namespace

void fill_rect(const Surface& surface, const RECT& clip, int64_t left, int64_t top, int64_t right,
               int64_t bottom, uint32_t color) {
  const int64_t x0 = std::max<int64_t>(left, clip.left);
  const int64_t x1 = std::min<int64_t>(right, clip.right);
  const int64_t y0 = std::max<int64_t>(top, clip.top);
  const int64_t y1 = std::min<int64_t>(bottom, clip.bottom);
  // Also catches an inside-out clip. Past this point the bounds lie within the clip, so narrowing
  // y0 to int loses nothing.
  if (x0 >= x1 || y0 >= y1) return;
  uint32_t* row = surface.row(static_cast<int>(y0)) + x0;
  for (int64_t y = y0; y < y1; ++y, row += surface.stride) std::fill(row, row + (x1 - x0), color);
}

void fill_quad(FT_Library library, const Surface& surface, const RECT& clip,
               const PointF (&corners)[4], uint32_t color) {
  if (clip.left >= clip.right || clip.top >= clip.bottom) return;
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
  // The four cuts alternate between the two buffers, so the result is back in a. Fewer than three
  // corners enclose no area.
  if (n < 3) return;

  // FreeType's outline field types differ between releases; take them from the struct.
  using Tag = std::remove_pointer_t<decltype(FT_Outline::tags)>;
  using ContourEnd = std::remove_pointer_t<decltype(FT_Outline::contours)>;
  std::array<FT_Vector, 8> points;
  std::array<Tag, 8> tags;
  ContourEnd last = static_cast<ContourEnd>(n - 1);
  for (int i = 0; i < n; ++i) {
    // One pixel is 64 units: a corner 1.5 pixels right of the clip's top-left and 2 below it
    // becomes (96, -128).
    points[i] = {std::lround((a[i].x - clip.left) * 64), std::lround((clip.top - a[i].y) * 64)};
    tags[i] = FT_CURVE_TAG_ON;
  }
  FT_Outline outline{};
  outline.n_contours = 1;
  outline.n_points = static_cast<decltype(outline.n_points)>(n);
  outline.points = points.data();
  outline.tags = tags.data();
  outline.contours = &last;

  SpanTarget target{&surface, clip, color};
  FT_Raster_Params params{};
  params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
  params.gray_spans = blend_spans;
  params.user = &target;
  // The outline may reach one pixel past the clip; this box in whole pixels cuts that off. A 30 by
  // 20 clip gives x 0 to 30, y -20 to 0.
  params.clip_box = {0, clip.top - clip.bottom, clip.right - clip.left, 0};
  FT_Outline_Render(library, &outline, &params);
}

}  // namespace w32::text
