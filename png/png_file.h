#pragma once
// PNG files of 0x00RRGGBB pixels, written and read on zlib alone, so that every build (Linux,
// Windows, the tests and the snapshot tool) shares one copy.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace png {

// Writes `width` x `height` pixels, rows `stride` pixels apart, as an 8-bit RGB PNG.
// False when the size is empty or the file cannot be written.
bool write_rgb(const char* path, const uint32_t* pixels, int width, int height, ptrdiff_t stride);

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // 0x00RRGGBB, top-down rows
};

// Reads an 8-bit RGB or RGBA PNG without interlacing (alpha is dropped): the kind every
// picture of this project is. False for any other kind, a damaged file or one that cannot be
// read; `image` is then left as it was.
bool read_rgb(const char* path, Image& image);

}  // namespace png
