#pragma once
// Glyphs of one strike (face, size, angle), the least recently used dropped first once
// their pixels or their number pass a budget.
#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "raster/raster.h"

namespace w32::text {

struct Glyph {
  int advance = 0;  // along the baseline as drawn upright, whole pixels
  int measure = 0;  // along the baseline in text extents and turned text, whole pixels
  int left = 0;     // the level bitmap's top-left, relative to the pen on the baseline
  int top = 0;      //   (top is upwards from the baseline, turned with the text)
  int width = 0;
  int height = 0;
  std::vector<uint8_t> levels;  // smoothing levels (raster/raster.h), `width` a row, top row first; empty for a
                                // glyph known only by the fields above
  raster::InkBits ink;           // which levels are inked: what drawing the glyph visits
  bool rendered() const { return !levels.empty(); }
  // What the glyph's pixels take in memory.
  size_t bytes() const { return levels.size() + (ink.full.size() + ink.between.size()) * sizeof(uint64_t); }
};

class GlyphCache {
 public:
  // Bytes of glyphs' pixels, and glyphs, kept before the least recently used ones go. The
  // glyph just added is always kept, however large.
  static constexpr size_t kByteBudget = size_t{1} << 18;
  static constexpr size_t kMaxGlyphs = 4096;

  // The cached glyph, now the most recently used; nullptr if not cached.
  const Glyph* find(char32_t c);
  // Stores a glyph, dropping the least recently used ones beyond the budget.
  const Glyph& add(char32_t c, Glyph glyph);

  // How many glyphs were ever dropped or replaced: a pointer to a glyph found while this
  // count was n stays valid as long as it is n.
  uint64_t drops() const { return drops_; }

  size_t glyph_count() const { return entries_.size(); }
  size_t byte_count() const { return bytes_; }

 private:
  struct Entry {
    char32_t c;
    Glyph glyph;
  };
  using Order = std::list<Entry>;  // most recently used first

  void forget(char32_t c);

  Order entries_;
  std::unordered_map<char32_t, Order::iterator> index_;
  // Code points below kTabled are found by a table before the map: captions are mostly made
  // of them, and drawing a string looks each of its glyphs up.
  static constexpr char32_t kTabled = 256;
  std::array<Order::iterator, kTabled> tabled_{};
  std::bitset<kTabled> in_table_;
  size_t bytes_ = 0;
  uint64_t drops_ = 0;
};

}  // namespace w32::text
