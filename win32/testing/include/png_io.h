#pragma once
// PNG files of surfaces, for snapshots and golden-picture tests.
#include <vector>

#include "base/surface.h"

namespace w32 {

// Writes the surface as an 8-bit RGB PNG. False when the file cannot be written.
bool write_png(const Surface& surface, const char* path);

// A picture read back from a PNG file, pixels 0x00RRGGBB in top-down rows.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
  Surface surface() { return {pixels.data(), width, height, width}; }
};

// Reads an 8-bit RGB or RGBA PNG without interlacing (alpha is dropped). False for any
// other kind, or when it cannot be read.
bool read_png(const char* path, Picture& picture);

}  // namespace w32
