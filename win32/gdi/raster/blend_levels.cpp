// Smoothing levels blended in the text colour over the surface, from a map of levels or by
// the ink marked in it.

#include <bit>
#include <utility>

#include "contract.h"
#include "raster/raster.h"

namespace w32::raster {
namespace {

// How much of the text colour each smoothing level carries, on a scale of 255: not linear,
// so that light levels stay faint and dark ones nearly full.
constexpr uint32_t kRamp[17] = {0,   77,  104, 124, 140, 154, 167, 178, 189,
                                199, 208, 217, 225, 233, 240, 248, 255};

uint32_t blend_pixel(uint32_t dst, uint32_t color, int level) {
  if (level >= kFullInk) return color;
  return blend_channel(dst >> 16 & 0xFF, color >> 16 & 0xFF, level) << 16 |
         blend_channel(dst >> 8 & 0xFF, color >> 8 & 0xFF, level) << 8 |
         blend_channel(dst & 0xFF, color & 0xFF, level);
}

// The blends of one destination pixel value at each level, worked out as they are first
// needed: text mostly lies on a plain background, where every pixel under a glyph has the
// same value.
class BlendMemo {
 public:
  explicit BlendMemo(uint32_t color) : color_(color) {}
  // `level` lies below full ink.
  uint32_t operator()(uint32_t dst, int level) {
    if (dst != dst_) {
      dst_ = dst;
      known_ = 0;
    }
    if (!((known_ >> level) & 1)) {
      blended_[level] = blend_pixel(dst, color_, level);
      known_ |= 1u << level;
    }
    return blended_[level];
  }

 private:
  uint32_t color_;
  uint32_t dst_ = 0;
  uint32_t known_ = 0;  // bit per level
  uint32_t blended_[kFullInk] = {};
};

// Full ink is the text colour itself; the levels between are blended.
void blend_run(uint32_t* dst, const uint8_t* levels, int64_t count, uint32_t color, BlendMemo& blend) {
  for (int64_t i = 0; i < count; ++i) {
    const int level = levels[i];
    if (level >= kFullInk)
      dst[i] = color;
    else if (level > 1)
      dst[i] = blend(dst[i], level);
  }
}

}  // namespace

uint32_t blend_channel(uint32_t dst, uint32_t text, int level) {
  if (level <= 1 || dst == text) return dst;
  if (level >= kFullInk) return text;
  // The level moves the destination towards the text colour, within the range the ramp
  // allows for that text colour.
  if (dst > text) {
    const uint32_t lightest = kRamp[16 - level] + (255 - kRamp[16 - level]) * text / 255;
    return text + (dst - text) * (lightest - text) / (255 - text);
  }
  const uint32_t darkest = kRamp[level] * text / 255;
  return text - (text - dst) * (text - darkest) / text;
}

void blend_levels(const Surface& s, const Rect& r, const uint8_t* levels, ptrdiff_t levels_stride,
                  uint32_t color) {
  RASTER_EXPECTS(0 <= r.left && r.left <= r.right && r.right <= s.width);
  RASTER_EXPECTS(0 <= r.top && r.top <= r.bottom && r.bottom <= s.height);
  BlendMemo blend(color);
  const int64_t width = r.width();
  for (int64_t y = r.top; y < r.bottom; ++y, levels += levels_stride) {
    uint32_t* dst = s.row(y) + r.left;
    blend_run(dst, levels, width, color, blend);
  }
}

InkBits find_ink(const uint8_t* levels, int64_t width, int64_t height) {
  InkBits ink;
  ink.words_per_row = (width + 63) / 64;
  ink.full.assign(static_cast<size_t>(ink.words_per_row * height), 0);
  std::vector<uint64_t> between(ink.full.size(), 0);
  bool any_between = false;
  for (int64_t y = 0; y < height; ++y, levels += width) {
    uint64_t* const full_row = ink.full.data() + y * ink.words_per_row;
    uint64_t* const between_row = between.data() + y * ink.words_per_row;
    for (int64_t x = 0; x < width; ++x) {
      const uint64_t bit = uint64_t{1} << (x & 63);
      if (levels[x] >= kFullInk) {
        full_row[x >> 6] |= bit;
      } else if (levels[x] > 1) {
        between_row[x >> 6] |= bit;
        any_between = true;
      }
    }
  }
  if (any_between) ink.between = std::move(between);
  return ink;
}

namespace {

// Calls `visit(pixel, column, row)` for each pixel of `r` whose bit is set in `bits`, the
// marks of the map whose top-left pixel lies at (left, top), `words_per_row` words a row;
// `column` and `row` are the pixel's place in the map. A glyph's row mostly fits one word.
template <class Visit>
void for_each_marked(const Surface& s, const Rect& r, int64_t left, int64_t top,
                     const uint64_t* bits, int64_t words_per_row, Visit visit) {
  const int64_t c0 = r.left - left, c1 = r.right - left;  // the map's columns inside `r`
  const int64_t w0 = c0 >> 6, w1 = (c1 - 1) >> 6;
  const uint64_t first = ~uint64_t{0} << (c0 & 63), last = ~uint64_t{0} >> (63 - ((c1 - 1) & 63));
  bits += (r.top - top) * words_per_row;
  uint32_t* row = s.row(r.top);
  auto visit_word = [&](int64_t y, int64_t w, uint64_t marked) {
    for (; marked != 0; marked &= marked - 1) {
      const int64_t column = w * 64 + std::countr_zero(marked);
      visit(row[left + column], column, y);
    }
  };
  if (w0 == w1) {
    for (int64_t y = r.top - top; y < r.bottom - top; ++y, bits += words_per_row, row += s.stride)
      visit_word(y, w0, bits[w0] & first & last);
    return;
  }
  for (int64_t y = r.top - top; y < r.bottom - top; ++y, bits += words_per_row, row += s.stride) {
    visit_word(y, w0, bits[w0] & first);
    for (int64_t w = w0 + 1; w < w1; ++w) visit_word(y, w, bits[w]);
    visit_word(y, w1, bits[w1] & last);
  }
}

// The marked levels between blank and full ink, each blended on its own; apart from the
// full ink's loop, which most glyphs need alone.
[[gnu::noinline]] void blend_between(const Surface& s, const Rect& r, int64_t left, int64_t top,
                                     const InkBits& ink, const uint8_t* levels,
                                     ptrdiff_t levels_stride, uint32_t color) {
  BlendMemo blend(color);
  for_each_marked(s, r, left, top, ink.between.data(), ink.words_per_row,
                  [&](uint32_t& pixel, int64_t column, int64_t row) {
                    pixel = blend(pixel, levels[row * levels_stride + column]);
                  });
}

}  // namespace

void blend_ink(const Surface& s, const Rect& r, int64_t left, int64_t top, const InkBits& ink,
               const uint8_t* levels, ptrdiff_t levels_stride, uint32_t color) {
  RASTER_EXPECTS(0 <= r.left && r.left <= r.right && r.right <= s.width);
  RASTER_EXPECTS(0 <= r.top && r.top <= r.bottom && r.bottom <= s.height);
  RASTER_EXPECTS(left <= r.left && top <= r.top);
  if (r.empty()) return;
  for_each_marked(s, r, left, top, ink.full.data(), ink.words_per_row,
                  [color](uint32_t& pixel, int64_t, int64_t) { pixel = color; });
  if (!ink.between.empty()) blend_between(s, r, left, top, ink, levels, levels_stride, color);
}

}  // namespace w32::raster
