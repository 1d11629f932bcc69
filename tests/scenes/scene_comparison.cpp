/*
 * Counts differing pixels and differing notes, then turns their sum and the tolerated limit into a
 * verdict with a one-line summary. Sizes are compared first, because the pixel loops use the same
 * position in both images.
 */
#include "scene_comparison.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

constexpr uint32_t kDiffRed = 0x00FF0000;

// With a limit of 3, 4 differences fail, 3 pass as known, and 2 pass with a hint to lower the list
// entry. A limit of 0 adds no remark.
SceneVerdict judge(long long differences, long long known_limit, const std::string& detail) {
  SceneVerdict verdict;
  verdict.differences = differences;
  verdict.ok = differences <= known_limit;
  std::ostringstream line;
  if (differences == 0)
    line << "match";
  else
    line << "DIFFERS " << differences;
  if (!detail.empty()) line << (differences ? ": " : " ") << detail;
  if (known_limit > 0) {
    if (differences > known_limit)
      line << "; more than the " << known_limit << " known";
    else if (differences < known_limit)
      line << "; known " << known_limit << ", lower the list entry";
    else
      line << "; known";
  }
  verdict.detail = line.str();
  return verdict;
}

// Scans row by row, so the first difference is the topmost, then the leftmost. Both images must
// have the same size; equal images give an empty string.
std::string first_difference(const SceneImage& ours, const SceneImage& gdi) {
  for (int y = 0; y < ours.height; ++y)
    for (int x = 0; x < ours.width; ++x)
      if (ours.pixel(x, y) != gdi.pixel(x, y)) {
        char text[80];
        std::snprintf(text, sizeof text, "first at (%d,%d): ours %06X gdi32 %06X", x, y,
                      static_cast<unsigned>(ours.pixel(x, y)), static_cast<unsigned>(gdi.pixel(x, y)));
        return text;
      }
  return {};
}

}  // namespace

SceneVerdict compare_pixel_scene(const SceneImage& ours, const SceneImage& gdi,
                                 long long known_limit) {
  if (ours.width != gdi.width || ours.height != gdi.height) {
    std::ostringstream s;
    s << "size " << ours.width << "x" << ours.height << " vs " << gdi.width << "x" << gdi.height;
    // Every gdi pixel counts as differing here and the notes are not compared.
    return judge(static_cast<long long>(gdi.width) * gdi.height, known_limit, s.str());
  }
  long long pixels = 0;
  for (size_t i = 0; i < ours.pixels.size(); ++i) pixels += ours.pixels[i] != gdi.pixels[i];

  long long results = 0;
  std::ostringstream s;
  // Running to the longer list makes a note that only one side has count as a difference.
  const size_t notes = std::max(ours.notes.size(), gdi.notes.size());
  for (size_t i = 0; i < notes; ++i) {
    const bool both = i < ours.notes.size() && i < gdi.notes.size();
    if (both && ours.notes[i] == gdi.notes[i]) continue;
    // All differing notes are counted, but only the first is spelled out.
    if (results++ == 0) {
      s << "result " << i << " is ";
      if (i < ours.notes.size()) s << ours.notes[i]; else s << "missing";
      s << " vs ";
      if (i < gdi.notes.size()) s << gdi.notes[i]; else s << "missing";
    }
  }
  std::ostringstream detail;
  if (pixels) detail << pixels << " px, " << first_difference(ours, gdi);
  if (results) detail << (pixels ? "; " : "") << results << " results differ, " << s.str();
  return judge(pixels + results, known_limit, detail.str());
}

std::vector<uint32_t> difference_picture(const SceneImage& ours, const SceneImage& gdi) {
  std::vector<uint32_t> picture(gdi.pixels.size());
  for (size_t i = 0; i < picture.size(); ++i) {
    // The bounds test matters when ours has fewer pixels; those beyond its end are drawn faded.
    if (i < ours.pixels.size() && ours.pixels[i] != gdi.pixels[i]) {
      picture[i] = kDiffRed;
      continue;
    }
    // Three quarters of the way to white.
    uint32_t faded = 0;
    for (int shift : {0, 8, 16}) {
      const uint32_t channel = (gdi.pixels[i] >> shift) & 0xFF;
      // 0 becomes 765 / 4 = 191 and 255 stays 255, so a faded pixel can never be mistaken for pure
      // red.
      faded |= ((channel + 3 * 255) / 4) << shift;
    }
    picture[i] = faded;
  }
  return picture;
}
