// GDI's size rules and text metrics.
#include "font.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "font_match.h"

namespace w32::text {
namespace {

// Bold starts at FW_SEMIBOLD, as GDI's font mapper counts it.
constexpr int kBoldWeight = 600;

int64_t round_div(int64_t num, int64_t den) {
  return num >= 0 ? (num + den / 2) / den : -((-num + den / 2) / den);
}

int clamp_em(int64_t em) { return static_cast<int>(std::clamp<int64_t>(em, 1, kMaxEmPixels)); }

// The em size for a positive lfHeight, the height of the cell: the nearest em, or one less
// when its cell would be taller.
int em_for_cell(int64_t height, const Face& face) {
  int em = clamp_em(round_div(height * face.units_per_em, face.ascent + face.descent));
  const EmScale scale(em, face.units_per_em);
  if (em > 1 && scale(face.ascent) + scale(face.descent) > height) --em;
  return em;
}

bool draws_gray(int quality, bool antialias, const Face& face, int em) {
  switch (quality) {
    case NONANTIALIASED_QUALITY: return false;
    case ANTIALIASED_QUALITY: break;
    default:
      if (!antialias) return false;
  }
  // The face's own table may ask for crisp glyphs at small sizes.
  return face.gray_at(em);
}

}  // namespace

StrikeKey strike_spec(const LOGFONTW& lf, Face& face, const Smoothing& smoothing) {
  StrikeKey key;
  key.face = &face;
  // Negative heights are the em size, positive ones the cell (ascent + descent).
  const int64_t height = lf.lfHeight == 0 ? kDefaultCellHeight : int64_t{lf.lfHeight};
  key.em_y = height < 0 ? clamp_em(-height) : em_for_cell(height, face);
  // A width asks for that average character width, scaling the glyphs horizontally.
  const int64_t width = std::abs(int64_t{lf.lfWidth});
  key.em_x =
      width == 0 ? key.em_y : clamp_em(round_div(width * face.units_per_em, face.average_width));
  key.tenths = direction_from_escapement(lf.lfEscapement).tenths;
  key.gray = draws_gray(lf.lfQuality, smoothing.antialias, face, key.em_y);
  key.embolden = requested_weight(lf) >= kBoldWeight && face.weight < kBoldWeight;
  key.oblique = lf.lfItalic != 0 && !face.italic;
  return key;
}

Font make_font(const LOGFONTW& lf, std::shared_ptr<Strike> strike) {
  const Face& face = strike->face();
  const int em_x = strike->key().em_x;
  const int em_y = strike->key().em_y;
  const EmScale scale_y(em_y, face.units_per_em);
  const EmScale scale_x(em_x, face.units_per_em);

  Font font;
  TEXTMETRICW& tm = font.metrics;
  tm.tmAscent = scale_y(face.ascent);
  tm.tmDescent = scale_y(face.descent);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = scale_y(face.ascent + face.descent - face.units_per_em);
  tm.tmExternalLeading = scale_y(face.external_leading);
  tm.tmAveCharWidth = scale_x(face.average_width);
  tm.tmMaxCharWidth = scale_x(face.max_width) + strike->embolden_pixels();
  tm.tmWeight = strike->key().embolden ? 700 : face.weight;
  tm.tmOverhang = 0;
  tm.tmDigitizedAspectX = 96;
  tm.tmDigitizedAspectY = 96;
  tm.tmFirstChar = face.first_char;
  tm.tmLastChar = face.last_char;
  tm.tmDefaultChar = face.default_char;
  tm.tmBreakChar = face.break_char;
  tm.tmItalic = lf.lfItalic != 0 ? 1 : 0;
  tm.tmUnderlined = lf.lfUnderline != 0 ? 1 : 0;
  tm.tmStruckOut = lf.lfStrikeOut != 0 ? 1 : 0;
  tm.tmPitchAndFamily = face.pitch_and_family;
  tm.tmCharSet = lf.lfCharSet == 1 ? 0 : lf.lfCharSet;  // DEFAULT_CHARSET realizes as ANSI

  if (lf.lfUnderline != 0) {
    const int thickness = std::max(1, scale_y(face.underline_thickness));
    const int center = scale_y(face.underline_center);
    // Keep the line below the baseline and, where the descent allows, inside the cell.
    const int offset = std::min(center - thickness / 2, tm.tmDescent - thickness);
    font.underline = {std::max(offset, 0), thickness};
  }
  if (lf.lfStrikeOut != 0) {
    const int thickness = std::max(1, scale_y(face.strikeout_thickness));
    font.strikeout = {-scale_y(face.strikeout_top), thickness};
  }
  font.strike = std::move(strike);
  return font;
}

}  // namespace w32::text
