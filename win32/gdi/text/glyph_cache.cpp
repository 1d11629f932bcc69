#include "glyph_cache.h"

namespace w32::text {

const Glyph& GlyphCache::add(char32_t c, Glyph glyph, const uint8_t* rows, int pitch) {
  glyph.offset = pool_.size();
  for (int y = 0; y < glyph.height; ++y) {
    const uint8_t* row = rows + static_cast<ptrdiff_t>(y) * pitch;
    pool_.insert(pool_.end(), row, row + glyph.width);
  }
  const auto slot = static_cast<uint32_t>(glyphs_.size());
  glyphs_.push_back(glyph);
  if (c < ascii_.size()) {
    ascii_[c] = slot;
  } else {
    others_.emplace(c, slot);
  }
  return glyphs_.back();
}

}  // namespace w32::text
