// Rendering glyphs for one strike with FreeType, as GDI does: the outline is hinted upright,
// then turned, cut to the font's cell and rasterized into a bitmap of whole pixels.
#include "strike.h"

#include FT_BITMAP_H
#include FT_OUTLINE_H
#include FT_TRIGONOMETRY_H
#include FT_SIZES_H

#include <algorithm>
#include <cmath>
#include <cstring>

#include "base/utf16.h"
#include "raster/raster.h"

namespace w32::text {
namespace {

// Slant of synthesized italics: x moves by this much per unit of height (about 11 degrees).
constexpr double kObliqueSlant = 0.2;
constexpr double kPi = 3.14159265358979323846;

FT_Fixed to_fixed(double v) { return static_cast<FT_Fixed>(std::lround(v * 65536.0)); }

FT_Pos floor64(FT_Pos v) { return v & -64; }
FT_Pos ceil64(FT_Pos v) { return (v + 63) & -64; }

// An advance in 26.6 to whole pixels, rounded up.
int whole_pixels(FT_Pos advance) {
  return static_cast<int>(std::clamp<FT_Pos>(ceil64(advance) >> 6, -0xFFFF, 0xFFFF));
}

// A box in FreeType's 26.6 units, y upwards.
struct Box64 {
  FT_Pos left, bottom, right, top;
};

// The box a glyph's bitmap covers: its metrics cut to the cell, whole pixels, then (for a
// turned glyph) the whole-pixel box of that box's turned corners.
Box64 bitmap_box(const FT_Glyph_Metrics& m, int ascent, int descent, const FT_Matrix* turn) {
  const FT_Pos top = std::min<FT_Pos>(m.horiBearingY, FT_Pos{ascent} * 64);
  const FT_Pos bottom = std::max<FT_Pos>(m.horiBearingY - m.height, FT_Pos{-descent} * 64);
  Box64 box{floor64(m.horiBearingX), floor64(bottom), ceil64(m.horiBearingX + m.width),
            ceil64(top)};
  if (turn == nullptr) return box;
  FT_Vector corners[4] = {
      {box.left, box.top}, {box.right, box.top}, {box.left, box.bottom}, {box.right, box.bottom}};
  Box64 turned{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
  for (FT_Vector& v : corners) {
    FT_Vector_Transform(&v, turn);
    turned.left = std::min(turned.left, v.x);
    turned.right = std::max(turned.right, v.x);
    turned.bottom = std::min(turned.bottom, v.y);
    turned.top = std::max(turned.top, v.y);
  }
  return {floor64(turned.left), floor64(turned.bottom), ceil64(turned.right), ceil64(turned.top)};
}

// The outline into the glyph's levels: gray coverage becomes its smoothing level, a set bit
// of a monochrome rendering full ink.
void rasterize(FT_Library library, FT_Outline& outline, const Box64& box, bool gray,
               Glyph& glyph) {
  FT_Outline_Translate(&outline, -box.left, -box.bottom);
  FT_Bitmap bitmap;
  FT_Bitmap_Init(&bitmap);
  bitmap.width = static_cast<unsigned>(glyph.width);
  bitmap.rows = static_cast<unsigned>(glyph.height);
  bitmap.pitch = gray ? (glyph.width + 3) & ~3 : ((glyph.width + 31) >> 5) << 2;
  bitmap.pixel_mode = gray ? FT_PIXEL_MODE_GRAY : FT_PIXEL_MODE_MONO;
  bitmap.num_grays = gray ? 256 : 2;
  std::vector<unsigned char> buffer(static_cast<size_t>(bitmap.pitch) * bitmap.rows);
  bitmap.buffer = buffer.data();
  if (FT_Outline_Get_Bitmap(library, &outline, &bitmap) != 0) return;
  for (int y = 0; y < glyph.height; ++y) {
    const unsigned char* row = buffer.data() + static_cast<size_t>(y) * bitmap.pitch;
    uint8_t* out = glyph.levels.data() + static_cast<size_t>(y) * glyph.width;
    for (int x = 0; x < glyph.width; ++x)
      out[x] = gray ? raster::level_of_coverage(row[x])
                    : (row[x >> 3] & (0x80 >> (x & 7))) != 0 ? raster::kFullInk : 0;
  }
}

// An embedded bitmap of the face, placed into the glyph's box: its set bits are full ink,
// a gray one's coverage is quantized as an outline's would be.
void copy_bitmap(const FT_GlyphSlot slot, const Box64& box, Glyph& glyph) {
  const FT_Bitmap& bitmap = slot->bitmap;
  const int dx = static_cast<int>(box.left >> 6) - slot->bitmap_left;
  const int dy = slot->bitmap_top - static_cast<int>(box.top >> 6);
  for (int y = 0; y < glyph.height; ++y) {
    const int sy = y + dy;
    if (sy < 0 || sy >= static_cast<int>(bitmap.rows)) continue;
    const unsigned char* row = bitmap.buffer + static_cast<ptrdiff_t>(sy) * bitmap.pitch;
    for (int x = 0; x < glyph.width; ++x) {
      const int sx = x + dx;
      if (sx < 0 || sx >= static_cast<int>(bitmap.width)) continue;
      uint8_t& level = glyph.levels[static_cast<size_t>(y) * glyph.width + x];
      if (bitmap.pixel_mode == FT_PIXEL_MODE_MONO)
        level = (row[sx >> 3] & (0x80 >> (sx & 7))) != 0 ? raster::kFullInk : 0;
      else if (bitmap.pixel_mode == FT_PIXEL_MODE_GRAY)
        level = raster::level_of_coverage(row[sx]);
    }
  }
}

// The library compares 16-bit strings a character at a time; captions are compared at every
// measurement and drawing.
bool same_text(const std::u16string& kept, std::u16string_view wanted) {
  return kept.size() == wanted.size() &&
         std::memcmp(kept.data(), wanted.data(), wanted.size() * sizeof(char16_t)) == 0;
}

}  // namespace

Direction direction_from_escapement(long tenths) {
  const double radians = static_cast<double>(tenths) * kPi / 1800.0;
  return {tenths, std::cos(radians), std::sin(radians)};
}

int EmScale::operator()(int64_t units) const {
  const int64_t product = units * factor;
  return static_cast<int>(product >= 0 ? (product + 0x8000) >> 16 : -((-product + 0x8000) >> 16));
}

Strike::Strike(const StrikeKey& key)
    : key_(key), direction_(direction_from_escapement(key.tenths)) {
  FT_Face ft = key.face->ft;
  if (FT_New_Size(ft, &size_) == 0) {
    FT_Activate_Size(size_);
    FT_Set_Pixel_Sizes(ft, static_cast<FT_UInt>(key.em_x), static_cast<FT_UInt>(key.em_y));
  }
  const EmScale scale(key.em_y, key.face->units_per_em);
  ascent_ = scale(key.face->ascent);
  descent_ = scale(key.face->descent);
  // FreeType's unit vector of the angle (16.16 degrees), times the oblique slant:
  // x' = cos x + (cos k - sin) y, y' = sin x + (sin k + cos) y.
  FT_Vector unit;
  FT_Vector_Unit(&unit, static_cast<FT_Angle>(int64_t{key.tenths % 3600} * 65536 / 10));
  const FT_Fixed k = key.oblique ? to_fixed(kObliqueSlant) : 0;
  matrix_ = {unit.x, FT_MulFix(unit.x, k) - unit.y, unit.y, FT_MulFix(unit.y, k) + unit.x};
  transformed_ = key.oblique || key.tenths % 3600 != 0;
  if (key.embolden) embolden_pixels_ = std::max(1, (key.em_y + 12) / 24);
}

Strike::~Strike() {
  if (size_ != nullptr) FT_Done_Size(size_);
}

const Layout& Strike::layout(const char16_t* text, int count) {
  const std::u16string_view wanted(text, static_cast<size_t>(count));
  // Measuring a string and drawing it ask for it twice in a row.
  if (layout_used_[latest_] != 0 && same_text(layouts_[latest_].text, wanted))
    return with_glyphs(layouts_[latest_]);
  size_t oldest = 0;
  for (size_t i = 0; i < kLayouts; ++i) {
    Layout& l = layouts_[i];
    if (layout_used_[i] != 0 && same_text(l.text, wanted)) {
      layout_used_[i] = ++layout_clock_;
      latest_ = i;
      return with_glyphs(l);
    }
    if (layout_used_[i] < layout_used_[oldest]) oldest = i;
  }
  Layout& l = layouts_[oldest];
  l.text.assign(wanted);
  l.glyphs.clear();
  const uint64_t drops = cache_.drops();
  // Upright text advances its pen by the glyphs as drawn, turned text by the measured widths.
  const bool upright = direction_.tenths == 0;
  int64_t pen = 0, width = 0;
  for (int i = 0; i < count;) {
    const char32_t c = next_code_point(text, count, i);
    const Glyph& g = shape(c);
    l.glyphs.push_back({c, pen, &g});
    pen += upright ? g.advance : g.measure;
    width += g.measure;
  }
  l.width = width;
  // A string whose glyphs the cache cannot hold at once keeps no pointers: drawing it looks
  // its glyphs up one by one.
  l.glyphs_as_of = cache_.drops() == drops ? drops : Layout::kStale;
  layout_used_[oldest] = ++layout_clock_;
  latest_ = oldest;
  return l;
}

const Layout& Strike::with_glyphs(Layout& l) {
  const uint64_t drops = cache_.drops();
  if (l.glyphs_as_of == drops || l.glyphs_as_of == Layout::kStale) return l;
  for (Layout::Placed& placed : l.glyphs) placed.glyph = &shape(placed.c);
  l.glyphs_as_of = cache_.drops() == drops ? drops : Layout::kStale;
  return l;
}

Glyph Strike::load(char32_t c, bool render) {
  FT_Face ft = key_.face->ft;
  Glyph glyph;
  if (size_ == nullptr || FT_Activate_Size(size_) != 0) return glyph;
  FT_Set_Transform(ft, nullptr, nullptr);
  // Embedded bitmaps only serve upright monochrome glyphs. Hinting is the font's own, or
  // FreeType's automatic hinter for a font that has none.
  FT_Int32 flags = FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH |
                   (key_.gray ? FT_LOAD_TARGET_NORMAL : FT_LOAD_TARGET_MONO);
  if (key_.gray || transformed_) flags |= FT_LOAD_NO_BITMAP;
  const FT_UInt index = FT_Get_Char_Index(ft, c);
  // Text extents come from the smoothed outline's advances, whatever the glyphs are drawn
  // with; upright text advances its pen by the glyphs as drawn.
  constexpr FT_Int32 kMeasureFlags =
      FT_LOAD_IGNORE_GLOBAL_ADVANCE_WIDTH | FT_LOAD_TARGET_NORMAL | FT_LOAD_NO_BITMAP;
  if (flags != kMeasureFlags && (FT_Load_Glyph(ft, index, kMeasureFlags) == 0 ||
                                 FT_Load_Glyph(ft, index, kMeasureFlags | FT_LOAD_NO_HINTING) == 0))
    glyph.measure = whole_pixels(ft->glyph->metrics.horiAdvance) + embolden_pixels_;
  if (FT_Load_Glyph(ft, index, flags) != 0 &&
      FT_Load_Glyph(ft, index, flags | FT_LOAD_NO_HINTING) != 0)
    return glyph;
  FT_GlyphSlot slot = ft->glyph;
  const bool outline = slot->format == FT_GLYPH_FORMAT_OUTLINE;
  if (!outline && (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pitch < 0))
    return glyph;
  if (outline && embolden_pixels_ > 0) {
    FT_Outline_Embolden(&slot->outline, embolden_pixels_ * 64);
    FT_BBox ink;
    FT_Outline_Get_CBox(&slot->outline, &ink);
    slot->metrics.horiBearingX = ink.xMin;
    slot->metrics.horiBearingY = ink.yMax;
    slot->metrics.width = ink.xMax - ink.xMin;
    slot->metrics.height = ink.yMax - ink.yMin;
  }

  glyph.advance = whole_pixels(slot->metrics.horiAdvance) + embolden_pixels_;
  if (flags == kMeasureFlags) glyph.measure = glyph.advance;
  const Box64 box =
      bitmap_box(slot->metrics, ascent_, descent_, transformed_ ? &matrix_ : nullptr);
  glyph.left = static_cast<int>(box.left >> 6);
  glyph.top = static_cast<int>(box.top >> 6);
  glyph.width = std::max(1, static_cast<int>((box.right - box.left) >> 6));
  glyph.height = std::max(1, static_cast<int>((box.top - box.bottom) >> 6));
  if (!render) return glyph;
  glyph.levels.assign(static_cast<size_t>(glyph.width) * glyph.height, 0);
  if (!outline) {
    copy_bitmap(slot, box, glyph);
  } else {
    if (transformed_) FT_Outline_Transform(&slot->outline, &matrix_);
    rasterize(slot->library, slot->outline, box, key_.gray, glyph);
  }
  glyph.ink = raster::find_ink(glyph.levels.data(), glyph.width, glyph.height);
  return glyph;
}

}  // namespace w32::text
