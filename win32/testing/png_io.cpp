// Surfaces as PNG files, through the project's PNG module.
#include "png_io.h"

#include "png_file.h"

namespace w32 {

bool write_png(const Surface& surface, const char* path) {
  if (surface.empty()) return false;
  return png::write_rgb(path, surface.row(0), surface.width, surface.height, surface.stride);
}

bool read_png(const char* path, Picture& picture) {
  png::Image image;
  if (!png::read_rgb(path, image)) return false;
  picture.width = image.width;
  picture.height = image.height;
  picture.pixels = std::move(image.pixels);
  return true;
}

}  // namespace w32
