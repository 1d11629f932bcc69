#pragma once
// Holds a scene drawn by our subset against the same scene drawn by real GDI.
#include <cstdint>
#include <string>
#include <vector>

#include "scene_dump.h"

struct SceneVerdict {
  bool ok = false;              // matches, or differs no more than its known limit allows
  long long differences = 0;    // differing pixels plus differing results
  std::string detail;           // one line for the summary table
};

// Pixel for pixel, plus the results of the scene's GDI calls. `known_limit` is the number
// of differences tolerated for now (0: none).
SceneVerdict compare_pixel_scene(const SceneImage& ours, const SceneImage& gdi,
                                 long long known_limit);

// For a person to look at: pixels that agree, faded; pixels that differ, red.
std::vector<uint32_t> difference_picture(const SceneImage& ours, const SceneImage& gdi);
