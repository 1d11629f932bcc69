// Flood fill by spans: a stack of row segments whose neighbours still have to be looked at,
// no recursion, work in proportion to the area filled.
//
// A surface fill recolours what it admits, so a filled pixel is never admitted twice. A border
// fill admits the new colour too, so it remembers filled pixels in a bit set over the clip.
#include <vector>

#include "raster.h"

namespace w32::raster {
namespace {

struct Segment {
  int y, left, right;  // a filled span [left, right] of row y
  int dy;              // the row to look at next is y + dy
};

class Filler {
 public:
  Filler(const Surface& s, const RECT& clip, const FloodRule& rule, uint32_t pixel)
      : s_(s), clip_(clip), rule_(rule), pixel_(pixel) {
    if (!rule.surface) {
      width_ = clip.right - clip.left;
      size_t bits = static_cast<size_t>(width_) * (clip.bottom - clip.top);
      seen().assign((bits + 63) / 64, 0);
    }
  }

  bool admits(int x, int y) const {
    uint32_t p = s_.row(y)[x];
    if (rule_.surface) return p == rule_.color;
    return p != rule_.color && !marked(x, y);
  }

  void run(int x, int y) {
    std::vector<Segment>& stack = pending();
    stack.clear();
    int left = x, right = x;
    grow(y, left, right);
    push(stack, y, left, right, -1);
    push(stack, y, left, right, +1);
    while (!stack.empty()) {
      Segment seg = stack.back();
      stack.pop_back();
      int ny = seg.y + seg.dy;
      // Every admitted run of row ny touching [left, right] is filled and followed further;
      // where it sticks out past the segment, the row it came from is looked at again there.
      int sx = seg.left;
      while (sx <= seg.right) {
        if (!admits(sx, ny)) {
          ++sx;
          continue;
        }
        int l = sx, r = sx;
        grow(ny, l, r);
        push(stack, ny, l, r, seg.dy);
        if (l < seg.left - 1) push(stack, ny, l, seg.left - 2, -seg.dy);
        if (r > seg.right + 1) push(stack, ny, seg.right + 2, r, -seg.dy);
        sx = r + 2;
      }
    }
  }

 private:
  // Extends [left, right] over admitted pixels of row y and fills it.
  void grow(int y, int& left, int& right) {
    uint32_t* row = s_.row(y);
    while (left > clip_.left && admits(left - 1, y)) --left;
    while (right + 1 < clip_.right && admits(right + 1, y)) ++right;
    fill_span(row, left, right + 1, pixel_);
    if (!rule_.surface)
      for (int x = left; x <= right; ++x) mark(x, y);
  }

  void push(std::vector<Segment>& stack, int y, int left, int right, int dy) {
    if (y + dy >= clip_.top && y + dy < clip_.bottom) stack.push_back({y, left, right, dy});
  }

  size_t bit(int x, int y) const {
    return static_cast<size_t>(y - clip_.top) * width_ + static_cast<size_t>(x - clip_.left);
  }
  bool marked(int x, int y) const {
    size_t b = bit(x, y);
    return (seen()[b >> 6] >> (b & 63)) & 1;
  }
  void mark(int x, int y) {
    size_t b = bit(x, y);
    seen()[b >> 6] |= uint64_t{1} << (b & 63);
  }

  // Kept between calls so that repeated fills allocate nothing.
  static std::vector<Segment>& pending() {
    thread_local std::vector<Segment> v;
    return v;
  }
  static std::vector<uint64_t>& seen() {
    thread_local std::vector<uint64_t> v;
    return v;
  }

  const Surface& s_;
  RECT clip_;
  FloodRule rule_;
  uint32_t pixel_;
  int width_ = 0;
};

}  // namespace

bool flood_fill(const Surface& s, const RECT& clip, int x, int y, const FloodRule& rule,
                uint32_t pixel) {
  if (x < clip.left || x >= clip.right || y < clip.top || y >= clip.bottom) return false;
  uint32_t seed = s.row(y)[x];
  if (rule.surface ? seed != rule.color : seed == rule.color) return false;
  // Recolouring a surface with its own colour changes nothing.
  if (rule.surface && pixel == rule.color) return true;
  Filler(s, clip, rule, pixel).run(x, y);
  return true;
}

}  // namespace w32::raster
