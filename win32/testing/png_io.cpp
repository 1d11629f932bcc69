// PNG output and input through libpng's simplified API.
#include "png_io.h"

#include <png.h>

#include <cstring>

namespace w32 {

bool write_png(const Surface& surface, const char* path) {
  if (surface.empty() || !path) return false;
  std::vector<uint8_t> rgb(static_cast<size_t>(surface.width) * surface.height * 3);
  uint8_t* out = rgb.data();
  for (int y = 0; y < surface.height; ++y) {
    const uint32_t* row = surface.row(y);
    for (int x = 0; x < surface.width; ++x) {
      *out++ = static_cast<uint8_t>(row[x] >> 16);
      *out++ = static_cast<uint8_t>(row[x] >> 8);
      *out++ = static_cast<uint8_t>(row[x]);
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(surface.width);
  image.height = static_cast<png_uint_32>(surface.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path, 0, rgb.data(), 0, nullptr) != 0;
}

bool read_png(const char* path, Picture& picture) {
  if (!path) return false;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  image.format = PNG_FORMAT_BGRA;  // little-endian 0xAARRGGBB words
  std::vector<uint32_t> pixels(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  for (uint32_t& p : pixels) p &= 0xFFFFFF;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.pixels = std::move(pixels);
  return true;
}

}  // namespace w32
