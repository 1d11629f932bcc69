/*
 * One recency list owns the glyphs; the map and the low-code-point table hold iterators into it,
 * so all three change together. Lookups move entries to the front, additions trim from the back.
 */
#include "glyph_cache.h"

namespace w32::text {

const Glyph* GlyphCache::find(char32_t c) {
  Order::iterator entry;
  if (c < kTabled) {
    if (!in_table_[c]) return nullptr;
    entry = tabled_[c];
  } else {
    const auto it = index_.find(c);
    if (it == index_.end()) return nullptr;
    entry = it->second;
  }
  // Relinks the node without copying, so stored iterators and glyph pointers stay valid.
  entries_.splice(entries_.begin(), entries_, entry);
  return &entry->glyph;
}

// Leaves the list entry and byte count to the caller.
void GlyphCache::forget(char32_t c) {
  index_.erase(c);
  if (c < kTabled) in_table_[c] = false;
}

const Glyph& GlyphCache::add(char32_t c, Glyph glyph) {
  if (const auto old = index_.find(c); old != index_.end()) {
    bytes_ -= old->second->glyph.bytes();
    entries_.erase(old->second);
    forget(c);
    ++drops_;
  }
  // Counted before the move below empties the glyph's vectors.
  bytes_ += glyph.bytes();
  entries_.push_front({c, std::move(glyph)});
  index_.emplace(c, entries_.begin());
  if (c < kTabled) {
    tabled_[c] = entries_.begin();
    in_table_[c] = true;
  }
  while ((bytes_ > kByteBudget || entries_.size() > kMaxGlyphs) && entries_.size() > 1) {
    const Entry& last = entries_.back();
    bytes_ -= last.glyph.bytes();
    forget(last.c);
    entries_.pop_back();
    ++drops_;
  }
  return entries_.front().glyph;
}

}  // namespace w32::text
