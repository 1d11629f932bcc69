#include "scene_comparison.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <sstream>

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;
constexpr uint32_t kDiffRed = 0x00FF0000;

// Text scene notes: extent cx and cy, reference point x and y, escapement.
enum TextNote { kExtentX, kExtentY, kOriginX, kOriginY, kEscapement, kTextNotes };

// `agreement` names a scene without differences: "match" for pixels, "close" for text.
SceneVerdict judge(const char* agreement, long long differences, long long known_limit,
                   const std::string& detail) {
  SceneVerdict verdict;
  verdict.differences = differences;
  verdict.ok = differences <= known_limit;
  std::ostringstream line;
  if (differences == 0)
    line << agreement;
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
    return judge("match", static_cast<long long>(gdi.width) * gdi.height, known_limit, s.str());
  }
  long long pixels = 0;
  for (size_t i = 0; i < ours.pixels.size(); ++i) pixels += ours.pixels[i] != gdi.pixels[i];

  long long results = 0;
  std::ostringstream s;
  const size_t notes = std::max(ours.notes.size(), gdi.notes.size());
  for (size_t i = 0; i < notes; ++i) {
    const bool both = i < ours.notes.size() && i < gdi.notes.size();
    if (both && ours.notes[i] == gdi.notes[i]) continue;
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
  return judge("match", pixels + results, known_limit, detail.str());
}

TextBox text_box(const SceneImage& scene) {
  TextBox box;
  if (scene.notes.size() < kTextNotes) return box;
  const double angle = scene.notes[kEscapement] / 10.0 * std::numbers::pi / 180.0;
  const double c = std::cos(angle), s = std::sin(angle);
  for (int y = 0; y < scene.height; ++y)
    for (int x = 0; x < scene.width; ++x) {
      if (scene.pixel(x, y) == kWhite) continue;
      // Pixel centres; y grows downwards and a positive escapement turns counterclockwise.
      const double dx = x + 0.5 - scene.notes[kOriginX];
      const double dy = y + 0.5 - scene.notes[kOriginY];
      const double u = dx * c - dy * s;
      const double v = dx * s + dy * c;
      if (box.empty) {
        box = {false, u, u, v, v};
      } else {
        box.u_min = std::min(box.u_min, u);
        box.u_max = std::max(box.u_max, u);
        box.v_min = std::min(box.v_min, v);
        box.v_max = std::max(box.v_max, v);
      }
    }
  return box;
}

SceneVerdict compare_text_scene(const SceneImage& ours, const SceneImage& gdi,
                                long long known_limit) {
  if (ours.notes.size() < kTextNotes || gdi.notes.size() < kTextNotes)
    return judge("close", 1, known_limit, "text measures missing");
  const TextBox a = text_box(ours), b = text_box(gdi);
  if (a.empty || b.empty)
    return judge("close", 1, known_limit, a.empty ? "ours drew nothing" : "gdi32 drew nothing");

  // The faces differ in width more than in height: the far end of the text gets a fifth
  // of the text's length, everything else a few pixels.
  const double near = 3;
  const double far = std::max(near, gdi.notes[kExtentX] / 5.0);
  struct Measure {
    const char* name;
    double ours, gdi, tolerance;
  };
  const Measure measures[] = {
      {"extent cx", double(ours.notes[kExtentX]), double(gdi.notes[kExtentX]), far},
      {"extent cy", double(ours.notes[kExtentY]), double(gdi.notes[kExtentY]), near},
      {"box u_min", a.u_min, b.u_min, near},
      {"box u_max", a.u_max, b.u_max, far},
      {"box v_min", a.v_min, b.v_min, near},
      {"box v_max", a.v_max, b.v_max, near},
  };
  long long out = 0;
  std::ostringstream detail;
  detail.setf(std::ios::fixed);
  detail.precision(1);
  detail << "ours/gdi32";
  for (const Measure& m : measures) {
    const bool within = std::abs(m.ours - m.gdi) <= m.tolerance;
    out += !within;
    detail << (within ? " " : " *") << m.name << " " << m.ours << "/" << m.gdi;
  }
  return judge("close", out, known_limit, detail.str());
}

std::vector<uint32_t> difference_picture(const SceneImage& ours, const SceneImage& gdi) {
  std::vector<uint32_t> picture(gdi.pixels.size());
  for (size_t i = 0; i < picture.size(); ++i) {
    if (i < ours.pixels.size() && ours.pixels[i] != gdi.pixels[i]) {
      picture[i] = kDiffRed;
      continue;
    }
    // Three quarters of the way to white.
    uint32_t faded = 0;
    for (int shift : {0, 8, 16}) {
      const uint32_t channel = (gdi.pixels[i] >> shift) & 0xFF;
      faded |= ((channel + 3 * 255) / 4) << shift;
    }
    picture[i] = faded;
  }
  return picture;
}
