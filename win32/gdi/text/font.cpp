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

// Font units to pixels at `em` pixels per em.
int scale(int64_t units, int em, int units_per_em) {
  return static_cast<int>(round_div(units * em, units_per_em));
}

int clamp_em(int64_t em) { return static_cast<int>(std::clamp<int64_t>(em, 1, kMaxEmPixels)); }

}  // namespace

StrikeKey strike_spec(const LOGFONTW& lf, Face& face) {
  StrikeKey key;
  key.face = &face;
  // Negative heights are the em size, positive ones the cell (ascent + descent).
  const int64_t height = lf.lfHeight == 0 ? kDefaultCellHeight : int64_t{lf.lfHeight};
  key.em_y = clamp_em(
      height < 0 ? -height : round_div(height * face.units_per_em, face.ascent + face.descent));
  // A width asks for that average character width, scaling the glyphs horizontally.
  const int64_t width = std::abs(int64_t{lf.lfWidth});
  key.em_x =
      width == 0 ? key.em_y : clamp_em(round_div(width * face.units_per_em, face.average_width));
  key.tenths = direction_from_escapement(lf.lfEscapement).tenths;
  key.embolden = requested_weight(lf) >= kBoldWeight && face.weight < kBoldWeight;
  key.oblique = lf.lfItalic != 0 && !face.italic;
  return key;
}

Font make_font(const LOGFONTW& lf, Strike& strike) {
  const Face& face = strike.face();
  const int em_x = strike.key().em_x;
  const int em_y = strike.key().em_y;
  const int upem = face.units_per_em;

  Font font;
  font.strike = &strike;
  TEXTMETRICW& tm = font.metrics;
  tm.tmAscent = scale(face.ascent, em_y, upem);
  tm.tmDescent = scale(face.descent, em_y, upem);
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = tm.tmHeight - em_y;
  tm.tmExternalLeading = scale(face.external_leading, em_y, upem);
  tm.tmAveCharWidth = scale(face.average_width, em_x, upem);
  tm.tmMaxCharWidth = scale(face.max_width, em_x, upem) + strike.embolden_pixels();
  tm.tmWeight = strike.key().embolden ? 700 : face.weight;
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
    const int thickness = std::max(1, scale(face.underline_thickness, em_y, upem));
    const int center = scale(face.underline_center, em_y, upem);
    // Keep the line below the baseline and, where the descent allows, inside the cell.
    const int offset = std::min(center - thickness / 2, tm.tmDescent - thickness);
    font.underline = {std::max(offset, 0), thickness};
  }
  if (lf.lfStrikeOut != 0) {
    const int thickness = std::max(1, scale(face.strikeout_thickness, em_y, upem));
    font.strikeout = {-scale(face.strikeout_top, em_y, upem), thickness};
  }
  return font;
}

}  // namespace w32::text
