#pragma once
// Holds a scene drawn by our subset against the same scene drawn by real GDI.
#include <cstdint>
#include <string>
#include <vector>

#include "scene_dump.h"

struct SceneVerdict {
  bool ok = false;              // matches, or differs no more than its known limit allows
  long long differences = 0;    // pixel scenes: differing pixels plus differing results;
                                // text scenes: measures out of tolerance
  std::string detail;           // one line for the summary table
};

// Pixel for pixel, plus the results of the scene's GDI calls. `known_limit` is the number
// of differences tolerated for now (0: none).
SceneVerdict compare_pixel_scene(const SceneImage& ours, const SceneImage& gdi,
                                 long long known_limit);

// Text is drawn with different faces, so it is compared by measures: the text extent, and
// the box of the drawn pixels in the text's own frame, each within a tolerance.
SceneVerdict compare_text_scene(const SceneImage& ours, const SceneImage& gdi,
                                long long known_limit);

// The box of the non-white pixels of a text scene in the frame of its text: u runs along
// the baseline from the reference point, v across it towards the descent. Empty when
// nothing was drawn.
struct TextBox {
  bool empty = true;
  double u_min = 0, u_max = 0, v_min = 0, v_max = 0;
};
TextBox text_box(const SceneImage& scene);

// For a person to look at: pixels that agree, faded; pixels that differ, red.
std::vector<uint32_t> difference_picture(const SceneImage& ours, const SceneImage& gdi);
