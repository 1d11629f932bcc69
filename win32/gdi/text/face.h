#pragma once
// An opened font file and the design metrics GDI's text metrics are made of.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <memory>
#include <string>
#include <vector>

namespace w32::text {

struct Face {
  FT_Face ft = nullptr;
  // Design metrics in font units. The cell is GDI's: the OS/2 Windows ascent and descent
  // where the file has them.
  int units_per_em = 0;
  int ascent = 0;
  int descent = 0;
  int external_leading = 0;
  int average_width = 0;  // > 0
  int max_width = 0;
  int weight = 400;  // OpenType weight class
  bool italic = false;
  int underline_center = 0;  // below the baseline, positive downwards
  int underline_thickness = 0;
  int strikeout_top = 0;  // above the baseline, positive upwards
  int strikeout_thickness = 0;
  char16_t first_char = 0, last_char = 0, default_char = 0, break_char = 0x20;
  unsigned char pitch_and_family = 0;  // TEXTMETRICW's tmPitchAndFamily
  std::u16string family;               // the face name GetTextFaceW reports

  // The file's grid-fitting and smoothing table: per range of sizes, whether glyphs may be
  // drawn in gray. A face without the table may be drawn in gray at any size.
  struct SmoothingRange {
    int max_ppem = 0;
    bool gray = true;
  };
  std::vector<SmoothingRange> smoothing;
  bool gray_at(int ppem) const;

  Face() = default;
  Face(const Face&) = delete;
  Face& operator=(const Face&) = delete;
  ~Face();
};

// The face at `index` of the file, or nullptr if FreeType cannot open it as a scalable face.
std::unique_ptr<Face> open_face(FT_Library library, const std::string& path, int index);

}  // namespace w32::text
