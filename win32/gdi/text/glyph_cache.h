#pragma once
// Rendered glyphs of one strike (face, size, angle), kept for the process's life.
#include <array>
#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace w32::text {

struct Glyph {
  int advance = 0;  // along the baseline, whole pixels, before turning
  int left = 0;     // coverage bitmap's top-left, relative to the pen on the baseline
  int top = 0;      //   (top is upwards from the baseline, as FreeType gives it)
  int width = 0;
  int height = 0;
  size_t offset = 0;  // of the coverage bytes in the cache's pool, `width` bytes a row
};

class GlyphCache {
 public:
  GlyphCache() { ascii_.fill(kAbsent); }

  const Glyph* find(char32_t c) const {
    if (c < ascii_.size()) return ascii_[c] == kAbsent ? nullptr : &glyphs_[ascii_[c]];
    const auto it = others_.find(c);
    return it == others_.end() ? nullptr : &glyphs_[it->second];
  }
  // Stores a glyph with its coverage rows (`pitch` bytes apart) and returns the stored copy.
  const Glyph& add(char32_t c, Glyph glyph, const uint8_t* rows, int pitch);
  const uint8_t* coverage(const Glyph& glyph) const { return pool_.data() + glyph.offset; }

 private:
  static constexpr uint32_t kAbsent = UINT32_MAX;
  std::array<uint32_t, 128> ascii_;  // the common case without hashing
  std::unordered_map<char32_t, uint32_t> others_;
  std::vector<Glyph> glyphs_;
  std::vector<uint8_t> pool_;
};

}  // namespace w32::text
