// Block transfers, one destination row at a time: the row's source pixels are gathered (and
// converted) into a scratch row, then combined with the pattern and the destination.
#include "raster/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "contract.h"
#include "span.h"

namespace w32::raster {
namespace {

// `s` is null for ROPs that read no source.
void combine_row(uint32_t* d, const uint32_t* s, int n, const SourceMix& mix) {
  if (!s) {
    paint_span(d, 0, n, mix.with_source(0));
    return;
  }
  if (mix.is_source_copy()) {
    std::memcpy(d, s, n * sizeof(uint32_t));
    return;
  }
  for (int i = 0; i < n; ++i) d[i] = mix(s[i], d[i]);
}

// The source pixels of one destination row, converted: from `columns` when stretched, else
// the n pixels from `first`. One loop per conversion, so none decides per pixel.
void gather_row(uint32_t* out, const uint32_t* srow, const int64_t* columns, int64_t first, int n,
                const Conversion& c) {
  auto each = [&](auto convert) {
    if (columns)
      for (int i = 0; i < n; ++i) out[i] = convert(srow[columns[i]]);
    else
      for (int i = 0; i < n; ++i) out[i] = convert(srow[first + i]);
  };
  switch (c.kind) {
    case Conversion::mono_to_color: each([&](uint32_t p) { return p ? c.one : c.zero; }); return;
    case Conversion::color_to_mono: each([&](uint32_t p) { return p == c.key ? 0xFFFFFFu : 0u; }); return;
    default: each([](uint32_t p) { return p; });
  }
}

// Scratch kept between calls so that blits allocate nothing once warmed up.
std::vector<int64_t>& column_map() {
  thread_local std::vector<int64_t> v;
  return v;
}
std::vector<uint32_t>& scratch_row() {
  thread_local std::vector<uint32_t> v;
  return v;
}

// Source coordinate for destination coordinate `d` along one axis.
int64_t map_axis(int64_t d, int64_t origin, int64_t n, int64_t src_origin, int64_t n_src,
                 bool dst_mirror, bool src_mirror, Axis axis) {
  int64_t i = d - origin;
  int64_t k = source_index(dst_mirror ? n - 1 - i : i, n, n_src, axis, dst_mirror || src_mirror);
  return src_origin + (src_mirror ? n_src - 1 - k : k);
}

}  // namespace

void blit(const Surface& dst, const Surface& src, const Blit& b) {
  int64_t left = std::max<int64_t>(b.x, b.clip.left), right = std::min<int64_t>(b.x + b.width, b.clip.right);
  int64_t top = std::max<int64_t>(b.y, b.clip.top), bottom = std::min<int64_t>(b.y + b.height, b.clip.bottom);
  if (left >= right || top >= bottom) return;
  RASTER_EXPECTS(left >= 0 && top >= 0 && right <= dst.width && bottom <= dst.height);
  const SourceMix mix = SourceMix::rop3(b.rop, b.pattern);
  const bool uses_source = rop_uses_source(b.rop);
  if (!uses_source) {
    for (int64_t y = top; y < bottom; ++y)
      combine_row(dst.row(static_cast<int>(y)) + left, nullptr, static_cast<int>(right - left), mix);
    return;
  }
  if (b.src_width <= 0 || b.src_height <= 0) return;
  // Columns whose source lies outside the readable source are left alone; the mapping is
  // monotonic, so the rest is one run.
  auto sx_of = [&](int64_t x) {
    return map_axis(x, b.x, b.width, b.src_x, b.src_width, b.dst_mirror_x, b.src_mirror_x, Axis::x);
  };
  auto sy_of = [&](int64_t y) {
    return map_axis(y, b.y, b.height, b.src_y, b.src_height, b.dst_mirror_y, b.src_mirror_y, Axis::y);
  };
  auto sx_ok = [&](int64_t x) {
    int64_t s = sx_of(x);
    return s >= b.src_bounds.left && s < b.src_bounds.right;
  };
  auto sy_ok = [&](int64_t y) {
    int64_t s = sy_of(y);
    return s >= b.src_bounds.top && s < b.src_bounds.bottom;
  };
  // Unstretched columns map one to one: destination column x reads source column x + shift,
  // mirrored or not. An unconverted copy of them reads the source row in place.
  const bool unstretched = b.dst_mirror_x == b.src_mirror_x && b.width == b.src_width;
  const bool direct = unstretched && b.convert.kind == Conversion::none;
  const int64_t shift = b.src_x - b.x;
  if (unstretched) {
    left = std::max(left, b.src_bounds.left - shift);
    right = std::min(right, b.src_bounds.right - shift);
  } else {
    while (left < right && !sx_ok(left)) ++left;
    while (right > left && !sx_ok(right - 1)) --right;
  }
  while (top < bottom && !sy_ok(top)) ++top;
  while (bottom > top && !sy_ok(bottom - 1)) --bottom;
  if (left >= right || top >= bottom) return;

  const int n = static_cast<int>(right - left);
  std::vector<int64_t>& columns = column_map();
  std::vector<uint32_t>& row_buf = scratch_row();
  if (row_buf.size() < static_cast<size_t>(n)) {
    columns.resize(n);
    row_buf.resize(n);
  }
  if (!unstretched)
    for (int i = 0; i < n; ++i) columns[i] = sx_of(left + i);
  const int64_t first_column = left + shift;
  // Reading rows bottom up keeps a downward overlapping copy within one surface intact.
  bool upward = dst.pixels == src.pixels && b.dst_mirror_y == b.src_mirror_y &&
                b.height == b.src_height && sy_of(top) < top;
  // Whole rows of two surfaces as wide as the copy lie end to end: one move takes them all.
  if (direct && mix.is_source_copy() && dst.stride == n && src.stride == n && b.height == b.src_height &&
      !b.dst_mirror_y && !b.src_mirror_y) {
    std::memmove(dst.row(static_cast<int>(top)) + left, src.row(static_cast<int>(sy_of(top))) + first_column,
                 static_cast<size_t>(bottom - top) * n * sizeof(uint32_t));
    return;
  }
  for (int64_t k = 0; k < bottom - top; ++k) {
    int64_t y = upward ? bottom - 1 - k : top + k;
    const uint32_t* srow = src.row(static_cast<int>(sy_of(y)));
    uint32_t* drow = dst.row(static_cast<int>(y)) + left;
    if (direct && mix.is_source_copy()) {
      std::memmove(drow, srow + first_column, n * sizeof(uint32_t));
      continue;
    }
    const uint32_t* source = row_buf.data();
    if (!direct)
      gather_row(row_buf.data(), srow, unstretched ? nullptr : columns.data(), first_column, n, b.convert);
    else if (dst.pixels != src.pixels)
      source = srow + first_column;
    else
      std::memcpy(row_buf.data(), srow + first_column, n * sizeof(uint32_t));
    combine_row(drow, source, n, mix);
  }
}

}  // namespace w32::raster
