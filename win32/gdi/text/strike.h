#pragma once
// A strike: one face at one pixel size, turned by one angle, with its glyph cache. Fonts that
// differ only in what does not change glyphs (underline, strikeout, ...) share a strike.
#include "face.h"
#include "glyph_cache.h"

namespace w32::text {

// A turn counterclockwise on the screen. On the screen (y down) the baseline runs along
// (cos, -sin) and the cell's "down" is (sin, cos).
struct Direction {
  int tenths = 0;  // tenths of a degree, 0..3599
  double cos = 1.0;
  double sin = 0.0;
};
// lfEscapement to a direction; any value is taken modulo a full turn.
Direction direction_from_escapement(long tenths);

struct StrikeKey {
  Face* face = nullptr;
  int em_x = 0;  // pixels per em, horizontally and vertically
  int em_y = 0;
  int tenths = 0;
  bool embolden = false;  // the face is lighter than asked for
  bool oblique = false;   // the face is upright but italic was asked for
  auto operator<=>(const StrikeKey&) const = default;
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

  // The glyph for a code point, rendered on first use; the face's missing glyph for
  // characters it lacks.
  const Glyph& glyph(char32_t c) {
    const Glyph* cached = cache_.find(c);
    return cached != nullptr ? *cached : render(c);
  }
  const uint8_t* coverage(const Glyph& glyph) const { return cache_.coverage(glyph); }

 private:
  const Glyph& render(char32_t c);

  StrikeKey key_;
  Direction direction_;
  FT_Size size_ = nullptr;
  FT_Matrix matrix_{};  // turn and oblique slant, in FreeType's y-up space
  bool transformed_ = false;
  int embolden_pixels_ = 0;
  GlyphCache cache_;
};

}  // namespace w32::text
