#pragma once
// The dump gdi_scenes writes, one per build. A first line "gdi-scenes 1", then per scene a
// header line
//   scene NAME pixels WIDTH HEIGHT NOTE-COUNT NOTE...
// and WIDTH * HEIGHT pixels of 4 bytes, little-endian 0x00RRGGBB, rows top down. Notes are
// the values the GDI calls of the scene returned (for text: extents, ascents and the length
// of the face name).
#include <cstdint>
#include <string>
#include <vector>

struct SceneImage {
  std::string name;
  int width = 0;
  int height = 0;
  std::vector<long long> notes;
  std::vector<uint32_t> pixels;

  uint32_t pixel(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
};

// Reads a whole dump. Throws std::runtime_error naming the file and the fault.
std::vector<SceneImage> read_scene_dump(const std::string& path);
