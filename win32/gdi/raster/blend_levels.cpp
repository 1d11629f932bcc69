// Smoothing levels blended in the text colour over the surface.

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

}  // namespace w32::raster
