// Opening font files and reading the tables GDI's metrics come from.
#include "face.h"

#include FT_TRUETYPE_TABLES_H

#include <algorithm>

#include "base/utf16.h"

namespace w32::text {
namespace {

// tmPitchAndFamily bits. Note GDI's inversion: the "fixed pitch" bit is set for variable pitch.
constexpr unsigned char kVariablePitch = 0x01;
constexpr unsigned char kVector = 0x02;
constexpr unsigned char kTrueType = 0x04;
constexpr unsigned char kFamilyRoman = 0x10, kFamilySwiss = 0x20, kFamilyModern = 0x30,
                        kFamilyScript = 0x40, kFamilyDecorative = 0x50;

// Fixed pitch wins over PANOSE. Otherwise kind 2 splits on the serif style: 11 to 13, the sans
// serifs, give Swiss and the rest Roman. A result of 0 means no particular family.
unsigned char family_from_panose(const TT_OS2* os2, bool fixed) {
  if (fixed) return kFamilyModern;
  if (os2 == nullptr) return 0;
  const FT_Byte kind = os2->panose[0];
  const FT_Byte serif = os2->panose[1];
  if (kind == 2) return serif >= 11 && serif <= 13 ? kFamilySwiss : kFamilyRoman;
  if (kind == 3) return kFamilyScript;
  if (kind == 4) return kFamilyDecorative;
  return 0;
}

void read_char_range(FT_Face ft, Face& face) {
  FT_UInt glyph = 0;
  FT_ULong c = FT_Get_First_Char(ft, &glyph);
  if (glyph == 0) return;
  face.first_char = static_cast<char16_t>(std::min<FT_ULong>(c, 0xFFFF));
  FT_ULong last = c;
  // Codes come in ascending order, so the walk ends at the first one beyond 16 bits: 0x20, 0x41,
  // 0x1F600 leaves last at 0x41.
  while (glyph != 0 && c <= 0xFFFF) {
    last = c;
    c = FT_Get_Next_Char(ft, c, &glyph);
  }
  face.last_char = static_cast<char16_t>(std::min<FT_ULong>(last, 0xFFFF));
}

// The 'gasp' table: a version, a count, then (highest ppem, flags) pairs, all big-endian.
void read_smoothing(FT_Face ft, Face& face) {
  constexpr FT_ULong kTag = FT_MAKE_TAG('g', 'a', 's', 'p');
  constexpr int kGray = 0x0002;
  FT_ULong length = 0;
  if (FT_Load_Sfnt_Table(ft, kTag, 0, nullptr, &length) != 0 || length < 4) return;
  std::vector<FT_Byte> table(length);
  if (FT_Load_Sfnt_Table(ft, kTag, 0, table.data(), &length) != 0) return;
  const auto word = [&](size_t at) { return table[at] << 8 | table[at + 1]; };
  // The table's own count is capped by the pairs that fit in its length, so a count too large
  // cannot cause reads past the end.
  const size_t count = std::min<size_t>(word(2), (length - 4) / 4);
  for (size_t i = 0; i < count; ++i)
    face.smoothing.push_back({word(4 + 4 * i), (word(6 + 4 * i) & kGray) != 0});
}

}  // namespace

// The first range that reaches ppem decides, so ranges must be in ascending order: with (8, gray),
// (16, not gray), size 12 is not gray. Sizes past the last range, or a font without ranges, get
// gray.
bool Face::gray_at(int ppem) const {
  for (const SmoothingRange& range : smoothing)
    if (ppem <= range.max_ppem) return range.gray;
  return true;
}

Face::~Face() {
  if (ft != nullptr) FT_Done_Face(ft);
}

std::unique_ptr<Face> open_face(FT_Library library, const std::string& path, int index) {
  FT_Face ft = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &ft) != 0) return nullptr;
  auto face = std::make_unique<Face>();
  // Face owns ft from here on, so the early return below closes it through the destructor.
  face->ft = ft;
  if (!FT_IS_SCALABLE(ft) || ft->units_per_EM == 0) return nullptr;

  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(ft, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(ft, FT_SFNT_HHEA));
  // FreeType marks a missing OS/2 table with version 0xFFFF; its other fields must not be used.
  if (os2 != nullptr && os2->version == 0xFFFF) os2 = nullptr;

  const int em = ft->units_per_EM;
  face->units_per_em = em;
  if (os2 != nullptr && os2->usWinAscent + os2->usWinDescent > 0) {
    face->ascent = os2->usWinAscent;
    face->descent = os2->usWinDescent;
  } else if (ft->ascender - ft->descender > 0) {
    face->ascent = ft->ascender;
    // FreeType's descender is negative below the baseline, while descent is kept positive, as
    // usWinDescent already is.
    face->descent = -ft->descender;
  } else {
    face->ascent = em * 4 / 5;
    face->descent = em - face->ascent;
  }
  if (hhea != nullptr) {
    // GDI's external leading: the line gap less what the Windows cell already adds over hhea's.
    const int hhea_height = hhea->Ascender - hhea->Descender;
    // With a cell of 1200, an hhea height of 1100 and a line gap of 150, this gives 150 - 100 =
    // 50; a gap of 60 would give -40 and is raised to 0.
    face->external_leading =
        std::max(0, hhea->Line_Gap - (face->ascent + face->descent - hhea_height));
  }
  face->average_width = os2 != nullptr && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : em / 2;
  face->max_width = ft->bbox.xMax - ft->bbox.xMin;
  face->italic = (ft->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
  face->weight = os2 != nullptr ? os2->usWeightClass
                                : ((ft->style_flags & FT_STYLE_FLAG_BOLD) != 0 ? 700 : 400);

  face->underline_thickness = std::max<int>(1, ft->underline_thickness);
  // The sign is flipped so that positive means below the baseline. A position of 0 counts as not
  // given and becomes a tenth of the em.
  face->underline_center = ft->underline_position != 0 ? -ft->underline_position : em / 10;
  if (os2 != nullptr && os2->yStrikeoutSize > 0) {
    face->strikeout_top = os2->yStrikeoutPosition;
    face->strikeout_thickness = os2->yStrikeoutSize;
  } else {
    // Centres the band a quarter em above the baseline: em 2048 and thickness 150 give a top of
    // 512 + 75 = 587.
    face->strikeout_top = em / 4 + face->underline_thickness / 2;
    face->strikeout_thickness = face->underline_thickness;
  }

  read_char_range(ft, *face);
  read_smoothing(ft, *face);
  face->family = from_utf8(ft->family_name);
  if (os2 != nullptr) {
    face->default_char = os2->usDefaultChar;
    if (os2->usBreakChar != 0) face->break_char = os2->usBreakChar;
  }
  const bool fixed = FT_IS_FIXED_WIDTH(ft);
  // A variable-pitch Swiss font in an SFNT file gives 0x01 | 0x02 | 0x04 | 0x20 = 0x27; a
  // fixed-pitch one gives 0x36.
  face->pitch_and_family =
      static_cast<unsigned char>((fixed ? 0 : kVariablePitch) | kVector |
                                 (FT_IS_SFNT(ft) ? kTrueType : 0) | family_from_panose(os2, fixed));
  return face;
}

}  // namespace w32::text
