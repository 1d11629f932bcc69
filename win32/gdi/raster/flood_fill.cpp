// Flood fill by spans: a stack of row segments whose neighbours still have to be looked at,
// no recursion, work in proportion to the area filled. Each admitted run is found by scanning
// its row once and filled as one span.
//
// A surface fill recolours what it admits, so a filled pixel is never admitted twice. A border
// fill admits the new colour too, so it remembers filled pixels in a bit set over the clip.
#include <vector>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "contract.h"
#include "raster.h"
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

// The first x in [from, to) whose pixel is not `color`, or `to`. Runs are scanned four
// pixels at a time where the machine can.
int end_of_run(const uint32_t* row, int from, int to, uint32_t color) {
  int x = from;
#ifdef __SSE2__
  const __m128i wanted = _mm_set1_epi32(static_cast<int>(color));
  for (; x + 4 <= to; x += 4) {
    const __m128i four = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
    if (_mm_movemask_epi8(_mm_cmpeq_epi32(four, wanted)) != 0xFFFF) break;
  }
#endif
  while (x < to && row[x] == color) ++x;
  return x;
}

// Pixels of one colour.
struct SurfaceRule {
  uint32_t color;
  bool admits(const uint32_t* row, int x, int) const { return row[x] == color; }
  int grow_right(const uint32_t* row, int right, int limit, int) const {
    return end_of_run(row, right + 1, limit, color) - 1;
  }
  void filled(int, int, int) {}
};

// Pixels not of the border colour that this fill has not reached yet.
struct BorderRule {
  uint32_t color;
  const RECT& clip;
  uint64_t* seen;
  size_t width;

  size_t bit(int x, int y) const {
    return static_cast<size_t>(y - clip.top) * width + static_cast<size_t>(x - clip.left);
  }
  bool admits(const uint32_t* row, int x, int y) const {
    const size_t b = bit(x, y);
    return row[x] != color && !((seen[b >> 6] >> (b & 63)) & 1);
  }
  int grow_right(const uint32_t* row, int right, int limit, int y) const {
    while (right + 1 < limit && admits(row, right + 1, y)) ++right;
    return right;
  }
  void filled(int y, int left, int right) {
    for (int x = left; x <= right; ++x) {
      const size_t b = bit(x, y);
      seen[b >> 6] |= uint64_t{1} << (b & 63);
    }
  }
};

template <class Rule>
class Filler {
 public:
  Filler(const Surface& s, const RECT& clip, Rule rule, uint32_t pixel)
      : s_(s), clip_(clip), rule_(rule), fill_(Mix::copy(pixel)) {}

  void run(int x, int y) {
    std::vector<Segment>& stack = pending();
    stack.clear();
    int left = x, right = x;
    grow(s_.row(y), y, left, right);
    push(stack, y, left, right, -1);
    push(stack, y, left, right, +1);
    while (!stack.empty()) {
      const Segment seg = stack.back();
      stack.pop_back();
      const int ny = seg.y + seg.dy;
      uint32_t* row = s_.row(ny);
      // Every admitted run of row ny touching [left, right] is filled and followed further;
      // where it sticks out past the segment, the row it came from is looked at again there.
      int sx = seg.left;
      while (sx <= seg.right) {
        if (!rule_.admits(row, sx, ny)) {
          ++sx;
          continue;
        }
        int l = sx, r = sx;
        grow(row, ny, l, r);
        push(stack, ny, l, r, seg.dy);
        if (l < seg.left - 1) push(stack, ny, l, seg.left - 2, -seg.dy);
        if (r > seg.right + 1) push(stack, ny, seg.right + 2, r, -seg.dy);
        sx = r + 2;
      }
    }
  }

 private:
  // Extends [left, right] over admitted pixels of row y and fills it.
  void grow(uint32_t* row, int y, int& left, int& right) {
    while (left > clip_.left && rule_.admits(row, left - 1, y)) --left;
    right = rule_.grow_right(row, right, clip_.right, y);
    RASTER_EXPECTS(left >= clip_.left && right < clip_.right && y >= clip_.top && y < clip_.bottom);
    paint_span(row, left, right + 1, fill_);
    rule_.filled(y, left, right);
  }

  void push(std::vector<Segment>& stack, int y, int left, int right, int dy) {
    if (y + dy >= clip_.top && y + dy < clip_.bottom) stack.push_back({y, left, right, dy});
  }

  const Surface& s_;
  const RECT clip_;
  Rule rule_;
  const Mix fill_;
};

}  // namespace

bool flood_fill(const Surface& s, const RECT& clip, int x, int y, const FloodRule& rule,
                uint32_t pixel) {
  if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return false;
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
  Filler<BorderRule>(s, clip, BorderRule{rule.color, clip, seen.data(), width}, pixel).run(x, y);
  return true;
}

}  // namespace w32::raster
