// fontconfig matching of LOGFONTW face names.
#include "font_match.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>

#include "base/utf16.h"

namespace w32::text {
namespace {

std::string face_name_utf8(const LOGFONTW& lf) {
  int count = 0;
  while (count < LF_FACESIZE && lf.lfFaceName[count] != 0) ++count;
  return to_utf8(lf.lfFaceName, count);
}

// Family names compare as fontconfig compares them: blanks and ASCII case do not count.
std::string folded(const char* name) {
  std::string out;
  for (; *name != 0; ++name) {
    if (*name == ' ') continue;
    out += *name >= 'A' && *name <= 'Z' ? static_cast<char>(*name - 'A' + 'a') : *name;
  }
  return out;
}

// Font files that fontconfig's own configuration does not list: the captions' typeface.
constexpr const char* kCaptionFonts[] = {
#define CAPTION_FONT(path) path,
#include "caption_fonts.def"
#undef CAPTION_FONT
};

// Adds the caption font files to the current configuration, once; a file that is missing is
// left out, and its family then falls back like any other the machine lacks.
void add_caption_fonts() {
  static const bool added = [] {
    for (const char* file : kCaptionFonts)
      FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8*>(file));
    return true;
  }();
  (void)added;
}

bool has_family(FcPattern* font, const std::string& family) {
  const std::string wanted = folded(family.c_str());
  FcChar8* name = nullptr;
  for (int n = 0; FcPatternGetString(font, FC_FAMILY, n, &name) == FcResultMatch; ++n) {
    if (folded(reinterpret_cast<const char*>(name)) == wanted) return true;
  }
  return false;
}

// fontconfig's best file for `family`; with `exact`, only if it really is that family
// (fontconfig otherwise answers every name with some font).
void add_match(std::vector<FaceChoice>& choices, const std::string& family, bool exact, int weight,
               bool italic) {
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(weight));
  FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* font = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (font == nullptr) return;
  FcChar8* file = nullptr;
  int index = 0;
  if ((!exact || has_family(font, family)) &&
      FcPatternGetString(font, FC_FILE, 0, &file) == FcResultMatch) {
    FcPatternGetInteger(font, FC_INDEX, 0, &index);
    FcBool antialias = FcTrue;
    FcPatternGetBool(font, FC_ANTIALIAS, 0, &antialias);
    choices.push_back({reinterpret_cast<const char*>(file), index, antialias != FcFalse});
  }
  FcPatternDestroy(font);
}

}  // namespace

int requested_weight(const LOGFONTW& lf) {
  return lf.lfWeight == 0 ? 400 : std::clamp<LONG>(lf.lfWeight, 1, 1000);
}

std::vector<FaceChoice> match_faces(const LOGFONTW& lf) {
  add_caption_fonts();
  const int weight = requested_weight(lf);
  const bool italic = lf.lfItalic != 0;
  std::vector<FaceChoice> choices;
  const std::string name = face_name_utf8(lf);
  if (!name.empty()) add_match(choices, name, true, weight, italic);
  add_match(choices, "DejaVu Sans", true, weight, italic);
  add_match(choices, "sans-serif", false, weight, italic);
  return choices;
}

}  // namespace w32::text
