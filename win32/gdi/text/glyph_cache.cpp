#include "glyph_cache.h"

namespace w32::text {

const Glyph* GlyphCache::find(char32_t c) {
  const auto it = index_.find(c);
  if (it == index_.end()) return nullptr;
  entries_.splice(entries_.begin(), entries_, it->second);
  return &it->second->glyph;
}

const Glyph& GlyphCache::add(char32_t c, Glyph glyph) {
  if (const auto old = index_.find(c); old != index_.end()) {
    pixels_ -= old->second->glyph.levels.size();
    entries_.erase(old->second);
    index_.erase(old);
  }
  pixels_ += glyph.levels.size();
  entries_.push_front({c, std::move(glyph)});
  index_.emplace(c, entries_.begin());
  while ((pixels_ > kPixelBudget || entries_.size() > kMaxGlyphs) && entries_.size() > 1) {
    const Entry& last = entries_.back();
    pixels_ -= last.glyph.levels.size();
    index_.erase(last.c);
    entries_.pop_back();
  }
  return entries_.front().glyph;
}

}  // namespace w32::text
