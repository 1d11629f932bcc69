// Block transfers, one destination row at a time: the row's source pixels are gathered (and
// converted) into a scratch row, then combined with the pattern and the destination.
#include "raster/blit.h"

#include <algorithm>
#include <cstring>
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "contract.h"
#include "span.h"

namespace w32::raster {
namespace {

// `s` is null for ROPs that read no source. The mix is bitwise, so four pixels go at a time
// where the machine can.
void combine_row(uint32_t* d, const uint32_t* s, int64_t n, const SourceMix& mix) {
  if (!s) {
    paint_span(d, 0, n, mix.with_source(0));
    return;
  }
  if (mix.is_source_copy()) {
    std::memcpy(d, s, n * sizeof(uint32_t));
    return;
  }
  int64_t i = 0;
#ifdef __SSE2__
  const __m128i keep0 = _mm_set1_epi32(static_cast<int>(mix.keep0)), keep_s = _mm_set1_epi32(static_cast<int>(mix.keep_s));
  const __m128i flip0 = _mm_set1_epi32(static_cast<int>(mix.flip0)), flip_s = _mm_set1_epi32(static_cast<int>(mix.flip_s));
  for (; i + 4 <= n; i += 4) {
    const __m128i sv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i keep = _mm_xor_si128(keep0, _mm_and_si128(sv, keep_s));
    const __m128i flip = _mm_xor_si128(flip0, _mm_and_si128(sv, flip_s));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_xor_si128(_mm_and_si128(dv, keep), flip));
  }
#endif
  for (; i < n; ++i) d[i] = mix(s[i], d[i]);
}

// One source pixel converted. A monochrome pixel is 0 or white and becomes `zero` or `one`; a
// colour pixel becomes white where it has the key colour, black elsewhere.
uint32_t mono_to_color(uint32_t p, const Conversion& c) { return p ? c.one : c.zero; }
uint32_t color_to_mono(uint32_t p, const Conversion& c) { return p == c.key ? 0xFFFFFFu : 0u; }

// The n source pixels from `from`, converted into `out`, which lies elsewhere: four at a time
// where the machine can, the last four in one step that may overlap the one before.
void convert_run(uint32_t* out, const uint32_t* from, int64_t n, const Conversion& c) {
  if (c.kind == Conversion::none) {
    std::memcpy(out, from, n * sizeof(uint32_t));
    return;
  }
  int64_t i = 0;
#ifdef __SSE2__
  if (n >= 4) {
    auto four = [&](auto convert) {
      for (;; i += 4) {
        if (i + 4 > n) i = n - 4;
        const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), convert(p));
        if (i + 4 == n) return;
      }
    };
    if (c.kind == Conversion::mono_to_color) {
      const __m128i zero = _mm_set1_epi32(static_cast<int>(c.zero)), one = _mm_set1_epi32(static_cast<int>(c.one));
      four([&](__m128i p) {
        const __m128i black = _mm_cmpeq_epi32(p, _mm_setzero_si128());
        return _mm_or_si128(_mm_and_si128(black, zero), _mm_andnot_si128(black, one));
      });
    } else {
      const __m128i key = _mm_set1_epi32(static_cast<int>(c.key)), white = _mm_set1_epi32(0xFFFFFF);
      four([&](__m128i p) { return _mm_and_si128(_mm_cmpeq_epi32(p, key), white); });
    }
    return;
  }
#endif
  if (c.kind == Conversion::mono_to_color)
    for (; i < n; ++i) out[i] = mono_to_color(from[i], c);
  else
    for (; i < n; ++i) out[i] = color_to_mono(from[i], c);
}

// The source pixels of one destination row, converted: from `columns` when stretched, else
// the n pixels from `first`. One loop per conversion, so none decides per pixel.
void gather_row(uint32_t* out, const uint32_t* srow, const int64_t* columns, int64_t first, int64_t n,
                const Conversion& c) {
  if (!columns) {
    convert_run(out, srow + first, n, c);
    return;
  }
  // Four looks a turn: each pixel is a load of its column and of its source pixel.
  auto each = [&](auto convert) {
    int64_t i = 0;
    for (; i + 4 <= n; i += 4) {
      out[i] = convert(srow[columns[i]]);
      out[i + 1] = convert(srow[columns[i + 1]]);
      out[i + 2] = convert(srow[columns[i + 2]]);
      out[i + 3] = convert(srow[columns[i + 3]]);
    }
    for (; i < n; ++i) out[i] = convert(srow[columns[i]]);
  };
  switch (c.kind) {
    case Conversion::mono_to_color: each([&](uint32_t p) { return mono_to_color(p, c); }); return;
    case Conversion::color_to_mono: each([&](uint32_t p) { return color_to_mono(p, c); }); return;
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

// Where the source pixel of each destination pixel lies, for one blit.
class SourceMap {
 public:
  explicit SourceMap(const Blit& b) : b_(b) {}

  int64_t x(int64_t dx) const {
    return map_axis(dx, b_.x, b_.width, b_.src_x, b_.src_width, b_.dst_mirror_x, b_.src_mirror_x,
                    Axis::x);
  }
  int64_t y(int64_t dy) const {
    return map_axis(dy, b_.y, b_.height, b_.src_y, b_.src_height, b_.dst_mirror_y, b_.src_mirror_y,
                    Axis::y);
  }
  bool x_readable(int64_t dx) const {
    const int64_t sx = x(dx);
    return sx >= b_.src_bounds.left && sx < b_.src_bounds.right;
  }
  bool y_readable(int64_t dy) const {
    const int64_t sy = y(dy);
    return sy >= b_.src_bounds.top && sy < b_.src_bounds.bottom;
  }
  // Unstretched columns map one to one: destination column x reads source column x + shift,
  // mirrored or not.
  bool unstretched() const { return b_.dst_mirror_x == b_.src_mirror_x && b_.width == b_.src_width; }
  int64_t shift() const { return b_.src_x - b_.x; }
  // Rows map one to one, in the same direction.
  bool rows_unstretched() const {
    return b_.dst_mirror_y == b_.src_mirror_y && b_.height == b_.src_height;
  }

 private:
  const Blit& b_;
};

// The part of `area` whose source pixels lie in the readable source: the mapping is monotonic,
// so the columns and the rows left are one run each.
Rect readable_part(const SourceMap& map, const Rect& src_bounds, Rect area) {
  if (map.unstretched()) {
    area.left = std::max(area.left, src_bounds.left - map.shift());
    area.right = std::min(area.right, src_bounds.right - map.shift());
  } else {
    while (area.left < area.right && !map.x_readable(area.left)) ++area.left;
    while (area.right > area.left && !map.x_readable(area.right - 1)) --area.right;
  }
  while (area.top < area.bottom && !map.y_readable(area.top)) ++area.top;
  while (area.bottom > area.top && !map.y_readable(area.bottom - 1)) --area.bottom;
  return area;
}

// A ROP that reads no source: each row with the pattern alone.
void combine_with_pattern(const Surface& dst, const Rect& area, const SourceMix& mix) {
  for (int64_t y = area.top; y < area.bottom; ++y)
    combine_row(dst.row(y) + area.left, nullptr, area.width(), mix);
}

// Source rows read upwards: a copy down within one surface reads each row before it is
// overwritten.
bool bottom_up(const Surface& dst, const Surface& src, const SourceMap& map, int64_t top) {
  return dst.pixels == src.pixels && map.rows_unstretched() && map.y(top) < top;
}

// An unconverted copy whose rows map one to one: each row moves as it is, and all of them in
// one move when the rows of both surfaces lie end to end; `upward` moves the lowest row first.
void move_rows(const Surface& dst, const Surface& src, const Rect& area, int64_t src_top, int64_t first_column,
               bool upward) {
  const int64_t n = area.width();
  const int64_t rows = area.height();
  uint32_t* d = dst.row(area.top) + area.left;
  const uint32_t* s = src.row(src_top) + first_column;
  if (dst.stride == n && src.stride == n) {
    std::memmove(d, s, static_cast<size_t>(rows * n) * sizeof(uint32_t));
    return;
  }
  ptrdiff_t d_stride = dst.stride;
  ptrdiff_t s_stride = src.stride;
  if (upward) {
    d += (rows - 1) * d_stride;
    s += (rows - 1) * s_stride;
    d_stride = -d_stride;
    s_stride = -s_stride;
  }
  for (int64_t k = 0; k < rows; ++k, d += d_stride, s += s_stride) std::memmove(d, s, n * sizeof(uint32_t));
}

// The rows of `area` from the source, converted and combined with the destination. Stretched
// columns are looked up in a map made once; an unconverted unstretched copy reads the source
// row in place, and a plain copy from another surface gathers straight into the destination.
void transfer_rows(const Surface& dst, const Surface& src, const Blit& b, const SourceMap& map,
                   const Rect& area, const SourceMix& mix) {
  const int64_t n = area.width();
  const bool unstretched = map.unstretched();
  const bool direct = unstretched && b.convert.kind == Conversion::none;
  const int64_t first_column = area.left + map.shift();
  const bool upward = bottom_up(dst, src, map, area.top);
  if (direct && mix.is_source_copy() && map.rows_unstretched()) {
    move_rows(dst, src, area, map.y(area.top), first_column, upward);
    return;
  }
  std::vector<int64_t>& columns = column_map();
  std::vector<uint32_t>& row_buf = scratch_row();
  if (row_buf.size() < static_cast<size_t>(n)) {
    columns.resize(n);
    row_buf.resize(n);
  }
  if (!unstretched)
    for (int64_t i = 0; i < n; ++i) columns[i] = map.x(area.left + i);
  const int64_t* stretched_columns = unstretched ? nullptr : columns.data();
  const bool gather_into_destination = !direct && mix.is_source_copy() && dst.pixels != src.pixels;
  for (int64_t k = 0; k < area.height(); ++k) {
    const int64_t y = upward ? area.bottom - 1 - k : area.top + k;
    const uint32_t* srow = src.row(map.y(y));
    uint32_t* drow = dst.row(y) + area.left;
    const uint32_t* source = row_buf.data();
    if (gather_into_destination) {
      gather_row(drow, srow, stretched_columns, first_column, n, b.convert);
      continue;
    }
    if (!direct)
      gather_row(row_buf.data(), srow, stretched_columns, first_column, n, b.convert);
    else if (dst.pixels != src.pixels)
      source = srow + first_column;
    else
      std::memcpy(row_buf.data(), srow + first_column, n * sizeof(uint32_t));
    combine_row(drow, source, n, mix);
  }
}

}  // namespace

void blit(const Surface& dst, const Surface& src, const Blit& b) {
  Rect area = Rect{b.x, b.y, b.x + b.width, b.y + b.height}.intersected(b.clip);
  if (area.empty()) return;
  RASTER_EXPECTS(area.left >= 0 && area.top >= 0 && area.right <= dst.width && area.bottom <= dst.height);
  const SourceMix mix = SourceMix::rop3(b.rop, b.pattern);
  if (!rop_uses_source(b.rop)) {
    combine_with_pattern(dst, area, mix);
    return;
  }
  if (b.src_width <= 0 || b.src_height <= 0) return;
  const SourceMap map(b);
  area = readable_part(map, b.src_bounds, area);
  if (area.empty()) return;
  transfer_rows(dst, src, b, map, area, mix);
}

}  // namespace w32::raster
