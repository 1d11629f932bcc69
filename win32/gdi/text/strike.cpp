// Rendering glyphs for one strike with FreeType.
#include "strike.h"

#include FT_OUTLINE_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>

namespace w32::text {
namespace {

// Slant of synthesized italics: x moves by this much per unit of height (about 11 degrees).
constexpr double kObliqueSlant = 0.2;

FT_Fixed to_fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

}  // namespace

Direction direction_from_escapement(long tenths) {
  Direction d;
  d.tenths = static_cast<int>(tenths % 3600);
  if (d.tenths < 0) d.tenths += 3600;
  // Quarter turns exactly, so that 90 degrees does not drift off by a rounding error.
  static constexpr double kQuarterCos[] = {1, 0, -1, 0};
  if (d.tenths % 900 == 0) {
    const int quarter = d.tenths / 900;
    d.cos = kQuarterCos[quarter];
    d.sin = kQuarterCos[(quarter + 3) % 4];
  } else {
    const double radians = d.tenths * (3.14159265358979323846 / 1800.0);
    d.cos = std::cos(radians);
    d.sin = std::sin(radians);
  }
  return d;
}

Strike::Strike(const StrikeKey& key)
    : key_(key), direction_(direction_from_escapement(key.tenths)) {
  FT_Face ft = key.face->ft;
  if (FT_New_Size(ft, &size_) == 0) {
    FT_Activate_Size(size_);
    FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(key.em_x), static_cast<FT_UInt>(key.em_y));
  }
  // Rotation times slant: x' = cos x + (cos k - sin) y, y' = sin x + (sin k + cos) y.
  const double k = key.oblique ? kObliqueSlant : 0.0;
  const double c = direction_.cos, s = direction_.sin;
  matrix_ = {to_fixed(c), to_fixed(c * k - s), to_fixed(s), to_fixed(s * k + c)};
  transformed_ = key.oblique || direction_.tenths != 0;
  if (key.embolden) embolden_pixels_ = std::max(1, (key.em_y + 12) / 24);
}

Strike::~Strike() {
  if (size_ != nullptr) FT_Done_Size(size_);
}

const Glyph& Strike::render(char32_t c) {
  FT_Face ft = key_.face->ft;
  Glyph glyph;
  if (size_ == nullptr || FT_Activate_Size(size_) != 0) return cache_.add(c, glyph, nullptr, 0);
  FT_Set_Transform(ft, transformed_ ? &matrix_ : nullptr, nullptr);
  const FT_UInt index = FT_Get_Char_Index(ft, c);
  bool loaded = FT_Load_Glyph(ft, index, FT_LOAD_NO_BITMAP) == 0;
  if (!loaded && index != 0) loaded = FT_Load_Glyph(ft, 0, FT_LOAD_NO_BITMAP) == 0;
  if (!loaded || ft->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
    return cache_.add(c, glyph, nullptr, 0);

  FT_GlyphSlot slot = ft->glyph;
  // The metrics are those of the upright glyph; the turn only changes where the pen goes.
  glyph.advance =
      static_cast<int>(std::clamp<FT_Pos>((slot->metrics.horiAdvance + 32) >> 6, -0xFFFF, 0xFFFF));
  if (embolden_pixels_ > 0) {
    FT_Outline_Embolden(&slot->outline, embolden_pixels_ * 64);
    glyph.advance += embolden_pixels_;
  }
  if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0 || slot->bitmap.pitch < 0)
    return cache_.add(c, glyph, nullptr, 0);
  glyph.left = slot->bitmap_left;
  glyph.top = slot->bitmap_top;
  glyph.width = static_cast<int>(slot->bitmap.width);
  glyph.height = static_cast<int>(slot->bitmap.rows);
  return cache_.add(c, glyph, slot->bitmap.buffer, slot->bitmap.pitch);
}

}  // namespace w32::text
