// Font matching for the WebAssembly build, which has no fontconfig: the page carries a few
// font files under /fonts, and a face name finds them by family, as fontconfig would.
#include <algorithm>

#include "font_match.h"
#include "base/utf16.h"

namespace w32::text {
namespace {

struct EmbeddedFamily {
  const char* family;
  const char* regular;
  const char* bold;
};

// The captions' face and the fallback sans face; the page's build puts these files there.
constexpr EmbeddedFamily kFamilies[] = {
    {"Tahoma", "/fonts/tahoma.ttf", "/fonts/tahomabd.ttf"},
    {"DejaVu Sans", "/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"},
};

// Family names compare as fontconfig compares them: blanks and ASCII case do not count.
std::string folded(const std::string& name) {
  std::string out;
  for (char c : name) {
    if (c == ' ') continue;
    out += c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

const EmbeddedFamily* find_family(const std::string& name) {
  const std::string wanted = folded(name);
  for (const EmbeddedFamily& f : kFamilies)
    if (folded(f.family) == wanted) return &f;
  return nullptr;
}

// The nearer of the two weights, as fontconfig picks among a family's files.
FaceChoice file_of(const EmbeddedFamily& f, int weight) { return {weight > 550 ? f.bold : f.regular, 0}; }

}  // namespace

int requested_weight(const LOGFONTW& lf) {
  return lf.lfWeight == 0 ? 400 : std::clamp<LONG>(lf.lfWeight, 1, 1000);
}

std::vector<FaceChoice> match_faces(const LOGFONTW& lf) {
  const int weight = requested_weight(lf);
  int count = 0;
  while (count < LF_FACESIZE && lf.lfFaceName[count] != 0) ++count;
  std::vector<FaceChoice> choices;
  if (const EmbeddedFamily* f = find_family(to_utf8(lf.lfFaceName, count))) choices.push_back(file_of(*f, weight));
  choices.push_back(file_of(*find_family("DejaVu Sans"), weight));
  return choices;
}

}  // namespace w32::text
