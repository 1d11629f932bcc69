#pragma once
// A strike: one face at one pixel size, turned by one angle and smoothed one way, with its
// glyph cache. Fonts that differ only in what does not change glyphs (underline, strikeout,
// ...) share a strike.
#include <array>
#include <string>
#include <vector>

#include "face.h"
#include "glyph_cache.h"

namespace w32::text {

// A turn counterclockwise on the screen. On the screen (y down) the baseline runs along
// (cos, -sin) and the cell's "down" is (sin, cos).
struct Direction {
  long tenths = 0;  // lfEscapement as given
  double cos = 1.0;
  double sin = 0.0;
};
// The direction of an lfEscapement: the C library's cosine and sine of its angle.
Direction direction_from_escapement(long tenths);

// Design units to pixels at `em` pixels per em, as GDI scales its metrics: a 16.16 factor,
// each product rounded. Ascent and descent scale apart, so the cell can be a pixel off
// their scaled sum.
struct EmScale {
  EmScale(int em, int units_per_em) : factor((int64_t{em} << 16) / units_per_em) {}
  int operator()(int64_t units) const;
  int64_t factor;
};

struct StrikeKey {
  Face* face = nullptr;
  int em_x = 0;  // pixels per em, horizontally and vertically
  int em_y = 0;
  long tenths = 0;        // lfEscapement
  bool gray = false;      // smoothed glyphs; otherwise one level of ink
  bool embolden = false;  // the face is lighter than asked for
  bool oblique = false;   // the face is upright but italic was asked for
  auto operator<=>(const StrikeKey&) const = default;
};

// A string laid out in one strike: its code points, where the pen stands along the baseline
// at each, their glyphs as the strike's cache holds them, and the width its text extent
// reports.
struct Layout {
  struct Placed {
    char32_t c;
    int64_t pen;
    const Glyph* glyph;  // valid while the cache's drops() is `glyphs_as_of`
  };
  static constexpr uint64_t kStale = ~uint64_t{0};

  std::u16string text;
  std::vector<Placed> glyphs;
  int64_t width = 0;
  uint64_t glyphs_as_of = kStale;
};

class Strike {
 public:
  explicit Strike(const StrikeKey& key);
  Strike(const Strike&) = delete;
  Strike& operator=(const Strike&) = delete;
  ~Strike();

  const StrikeKey& key() const { return key_; }
  const Face& face() const { return *key_.face; }
  const Direction& direction() const { return direction_; }
  int embolden_pixels() const { return embolden_pixels_; }
  int ascent() const { return ascent_; }
  int descent() const { return descent_; }
  const GlyphCache& cache() const { return cache_; }

  // The glyph for a code point, rendered on first use; the face's missing glyph for
  // characters it lacks. Valid until the next call.
  const Glyph& glyph(char32_t c) {
    const Glyph* cached = cache_.find(c);
    return cached != nullptr && cached->rendered() ? *cached : cache_.add(c, load(c, true));
  }
  // The glyph's advances and box without its levels, which may be empty: enough to measure
  // text and to tell whether the glyph lands inside a clip, without rasterizing it.
  const Glyph& shape(char32_t c) {
    const Glyph* cached = cache_.find(c);
    return cached != nullptr ? *cached : cache_.add(c, load(c, false));
  }

  // The string laid out, kept with the last few strings this strike laid out so that
  // measuring and drawing the same caption again costs a comparison. Valid until the next
  // call.
  const Layout& layout(const char16_t* text, int count);

 private:
  Glyph load(char32_t c, bool render);
  // The layout's glyph pointers found again after the cache dropped glyphs, unless the
  // layout keeps none.
  const Layout& with_glyphs(Layout& l);

  StrikeKey key_;
  Direction direction_;
  FT_Size size_ = nullptr;
  FT_Matrix matrix_{};  // turn and oblique slant, in FreeType's y-up space
  bool transformed_ = false;
  int embolden_pixels_ = 0;
  int ascent_ = 0;  // the cell, in pixels: glyphs are cut to it
  int descent_ = 0;
  GlyphCache cache_;
  // Laid-out strings, the least recently used replaced first; their buffers are kept, so a
  // string no longer than one laid out before costs no allocation.
  static constexpr size_t kLayouts = 4;
  std::array<Layout, kLayouts> layouts_;
  std::array<uint64_t, kLayouts> layout_used_{};
  uint64_t layout_clock_ = 0;
  size_t latest_ = 0;  // the string laid out or found last
};

}  // namespace w32::text
