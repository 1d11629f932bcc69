// Flood fill by spans: a stack of row segments whose neighbours still have to be looked at,
// no recursion, work in proportion to the area filled. Each admitted run is painted as its row
// is scanned, once; a row is looked at again only where a run below or above it sticks out
// past the segment it was found from.
//
// A surface fill recolours what it admits, so a filled pixel is never admitted twice. A border
// fill admits the new colour too, so it remembers filled pixels in a bit set over the clip.
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "contract.h"
#include "raster/raster.h"
#include "span.h"

namespace w32::raster {
namespace {

struct Segment {
  int y, left, right;  // a filled span [left, right] of row y
  int dy;              // the row to look at next is y + dy
};

// Kept between calls so that repeated fills allocate nothing.
std::vector<Segment>& pending() {
  thread_local std::vector<Segment> v;
  return v;
}
std::vector<uint64_t>& seen_bits() {
  thread_local std::vector<uint64_t> v;
  return v;
}

#ifdef __SSE2__
// Where the pixels from `p` on are `wanted`, as a mask of 16 bits: four bits a pixel for four
// pixels, two for eight, one for sixteen.
[[gnu::always_inline]] inline __m128i same4(const uint32_t* p, __m128i wanted) {
  return _mm_cmpeq_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), wanted);
}
[[gnu::always_inline]] inline int same_bits4(const uint32_t* p, __m128i wanted) {
  return _mm_movemask_epi8(same4(p, wanted));
}
[[gnu::always_inline]] inline int same_bits8(const uint32_t* p, __m128i wanted) {
  return _mm_movemask_epi8(_mm_packs_epi32(same4(p, wanted), same4(p + 4, wanted)));
}
[[gnu::always_inline]] inline int same_bits16(const uint32_t* p, __m128i wanted) {
  const __m128i low = _mm_packs_epi32(same4(p, wanted), same4(p + 4, wanted));
  const __m128i high = _mm_packs_epi32(same4(p + 8, wanted), same4(p + 12, wanted));
  return _mm_movemask_epi8(_mm_packs_epi16(low, high));
}
#endif

// The first x in [from, to) whose pixel is `color`, or `to`: eight pixels first, then sixteen
// a turn along a long row. Kept inline: most runs of a band are a few pixels, where a call
// would cost more than the scan.
[[gnu::always_inline]] inline int find_color(const uint32_t* row, int from, int to, uint32_t color) {
  int x = from;
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(color));
  if (x <= to - 8) {
    if (const unsigned same = same_bits8(row + x, wanted)) return x + __builtin_ctz(same) / 2;
    for (x += 8; x <= to - 16; x += 16)
      if (const unsigned same = same_bits16(row + x, wanted)) return x + __builtin_ctz(same);
    if (x <= to - 8) {
      if (const unsigned same = same_bits8(row + x, wanted)) return x + __builtin_ctz(same) / 2;
      x += 8;
    }
  }
  if (x <= to - 4) {
    if (const unsigned same = same_bits4(row + x, wanted)) return x + __builtin_ctz(same) / 4;
    x += 4;
  }
#endif
  while (x < to && row[x] != color) ++x;
  return x;
}

// Paints with `fill`, a copy, the run of `color` that starts at `from` (whose pixel is
// `color`) and ends before `to`, and returns its end. Each block of pixels is painted as soon
// as it is found to be all `color`, eight first, as most runs of a band end there, then
// sixteen a turn; the block in which the run ends goes to the span writer up to the run's end.
[[gnu::always_inline]] inline int repaint_run(uint32_t* row, int from, int to, uint32_t color, const Mix& fill) {
  int x = from;  // pixels [from, x) are painted
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(color));
  const __m128i four = _mm_set1_epi32(static_cast<int>(fill.flip));
  auto paint4 = [&](int at) { _mm_storeu_si128(reinterpret_cast<__m128i*>(row + at), four); };
  auto ends_at = [&](int end) {
    paint_span(row, x, end, fill);
    return end;
  };
  if (x <= to - 8) {
    if (const unsigned other = ~same_bits8(row + x, wanted) & 0xFFFF) return ends_at(x + __builtin_ctz(other) / 2);
    paint4(x);
    paint4(x + 4);
    for (x += 8; x <= to - 16; x += 16) {
      if (const unsigned other = ~same_bits16(row + x, wanted) & 0xFFFF) return ends_at(x + __builtin_ctz(other));
      paint4(x);
      paint4(x + 4);
      paint4(x + 8);
      paint4(x + 12);
    }
    if (x <= to - 8) {
      if (const unsigned other = ~same_bits8(row + x, wanted) & 0xFFFF) return ends_at(x + __builtin_ctz(other) / 2);
      paint4(x);
      paint4(x + 4);
      x += 8;
    }
  }
  if (x <= to - 4) {
    if (const unsigned other = ~same_bits4(row + x, wanted) & 0xFFFF) return ends_at(x + __builtin_ctz(other) / 4);
    paint4(x);
    x += 4;
  }
#endif
  for (; x < to && row[x] == color; ++x) row[x] = fill.flip;
  return x;
}

// The first x in [limit, from] such that every pixel of [x, from] is `color`; from + 1 when
// the pixel at `from` is not.
[[gnu::always_inline]] inline int scan_left(const uint32_t* row, int from, int limit, uint32_t color) {
  int x = from + 1;  // pixels [x, from] are known to be `color`
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(color));
  for (const int first = limit + 4; x >= first; x -= 4) {
    const unsigned other = ~same_bits4(row + x - 4, wanted) & 0xFFFF;
    if (other != 0) return x - 4 + (32 - __builtin_clz(other)) / 4;
  }
#endif
  while (x > limit && row[x - 1] == color) --x;
  return x;
}

// A rule says which pixels a fill admits: `admits` one pixel, `next_admitted` the first in
// [from, to) (or `to`), `grow_left` the left end, within the limit, of the admitted run
// through an admitted pixel; `paint_run` paints the admitted run from an admitted pixel
// rightwards, within the limit, and returns its last x.

// Pixels of one colour.
struct SurfaceRule {
  uint32_t color;
  bool admits(const uint32_t* row, int x, int) const { return row[x] == color; }
  int next_admitted(const uint32_t* row, int from, int to, int) const { return find_color(row, from, to, color); }
  int grow_left(const uint32_t* row, int left, int limit, int) const {
    return scan_left(row, left - 1, limit, color);
  }
  [[gnu::always_inline]] int paint_run(uint32_t* row, int left, int limit, int, const Mix& fill) const {
    return repaint_run(row, left, limit, color, fill) - 1;
  }
};

// Pixels not of the border colour that this fill has not reached yet.
struct BorderRule {
  uint32_t color;
  int left, top;  // the clip's top-left pixel, bit 0 of `seen`
  uint64_t* seen;
  size_t width;

  size_t bit(int x, int y) const {
    return static_cast<size_t>(y - top) * width + static_cast<size_t>(x - left);
  }
  bool admits(const uint32_t* row, int x, int y) const {
    const size_t b = bit(x, y);
    return row[x] != color && !((seen[b >> 6] >> (b & 63)) & 1);
  }
  int next_admitted(const uint32_t* row, int from, int to, int y) const {
    while (from < to && !admits(row, from, y)) ++from;
    return from;
  }
  int grow_left(const uint32_t* row, int left, int limit, int y) const {
    while (left > limit && admits(row, left - 1, y)) --left;
    return left;
  }
  int paint_run(uint32_t* row, int left, int limit, int y, const Mix& fill) const {
    int right = left;
    while (right + 1 < limit && admits(row, right + 1, y)) ++right;
    paint_span(row, left, right + 1, fill);
    for (int x = left; x <= right; ++x) {
      const size_t b = bit(x, y);
      seen[b >> 6] |= uint64_t{1} << (b & 63);
    }
    return right;
  }
};

template <class Rule>
class Filler {
 public:
  Filler(const Surface& s, const RECT& clip, Rule rule, uint32_t pixel)
      : s_(s), clip_(clip), rule_(rule), pixel_(pixel), stack_(pending()) {}

  void run(int x, int y) {
    stack_.clear();
    uint32_t* row = s_.row(y);
    const int left = rule_.grow_left(row, x, clip_.left, y);
    const int right = rule_.paint_run(row, left, clip_.right, y, Mix::copy(pixel_));
    follow({y, left, right, +1});
    follow({y, left, right, -1});
    while (!stack_.empty()) {
      const Segment seg = stack_.back();
      stack_.pop_back();
      follow(seg);
    }
  }

 private:
  // Goes from `seg` row by row while each row goes on in one run: a band is followed without
  // the stack. Where a run sticks out past the span it was found from, the row it came from is
  // looked at again there; where a row holds more runs under the span, the rest of the span is
  // pushed and looked at later, as a segment of its own.
  void follow(Segment seg) {
    // Locals, not members: a pixel store could otherwise change them for all the compiler
    // knows, and every row would read them again.
    const Rule rule = rule_;
    const Mix fill = Mix::copy(pixel_);  // seen as a copy, so the span writer takes no other path
    const int clip_left = clip_.left, clip_right = clip_.right;
    int y = seg.y, left = seg.left, right = seg.right;
    const int dy = seg.dy, end = dy > 0 ? clip_.bottom : clip_.top - 1;
    const ptrdiff_t step = dy * s_.stride;
    uint32_t* row = s_.row(y);
    while ((y += dy) != end) {
      row += step;
      // Most rows of a band go on from the segment's first pixel: one look finds where the run
      // starts, and only then is it followed further left.
      int l = left;
      if (!rule.admits(row, l, y)) {
        l = rule.next_admitted(row, l + 1, right + 1, y);
        if (l > right) return;
      } else if (l > clip_left && rule.admits(row, l - 1, y)) {
        l = rule.grow_left(row, l - 1, clip_left, y);
        if (l < left - 1) stack_.push_back({y, l, left - 2, -dy});
      }
      const int r = rule.paint_run(row, l, clip_right, y, fill);
      RASTER_EXPECTS(l >= clip_left && r < clip_right && y >= clip_.top && y < clip_.bottom);
      // A run that ends within a pixel of the span's end leaves nothing to look at again there.
      if (r > right + 1) {
        stack_.push_back({y, right + 2, r, -dy});
      } else if (r + 2 <= right) {
        stack_.push_back({y - dy, r + 2, right, dy});
      }
      left = l;
      right = r;
    }
  }

  const Surface& s_;
  const RECT clip_;
  Rule rule_;
  const uint32_t pixel_;
  std::vector<Segment>& stack_;
};

}  // namespace

bool flood_fill(const Surface& s, const Rect& area, int64_t seed_x, int64_t seed_y,
                const FloodRule& rule, uint32_t pixel) {
  if (!area.contains(seed_x, seed_y)) return false;
  // Inside the surface, so every coordinate of the fill counts in int.
  const RECT clip = area.clamped();
  const int x = static_cast<int>(seed_x), y = static_cast<int>(seed_y);
  const uint32_t seed = s.row(y)[x];
  if (rule.surface ? seed != rule.color : seed == rule.color) return false;
  if (rule.surface) {
    // Recolouring a surface with its own colour changes nothing.
    if (pixel != rule.color) Filler<SurfaceRule>(s, clip, SurfaceRule{rule.color}, pixel).run(x, y);
    return true;
  }
  const size_t width = static_cast<size_t>(clip.right - clip.left);
  std::vector<uint64_t>& seen = seen_bits();
  seen.assign((width * static_cast<size_t>(clip.bottom - clip.top) + 63) / 64, 0);
  Filler<BorderRule>(s, clip, BorderRule{rule.color, clip.left, clip.top, seen.data(), width}, pixel).run(x, y);
  return true;
}

}  // namespace w32::raster
