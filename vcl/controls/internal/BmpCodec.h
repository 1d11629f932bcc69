#pragma once
// BMP files: BITMAPFILEHEADER, BITMAPINFOHEADER, optional palette, rows of pixels.
#include <cstdint>
#include <vector>

class TStream;

// Pixels as 0x00RRGGBB, rows top-down.
struct TBmpPixels {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;
};

// Reads one BMP file from the stream's position and leaves the position after it. Uncompressed
// 1, 4, 8, 24 and 32-bit images; EInvalidGraphic for anything else, a truncated file, or more
// than 2^28 pixels. An image of width or height 0 keeps its other extent and has no pixels.
TBmpPixels ReadBmp(TStream& stream);
// Writes a 24-bit bottom-up BMP file of `height` rows of `width` pixels, `rows` top-down.
void WriteBmp(TStream& stream, int width, int height, const uint32_t* rows);

// Little-endian 32-bit values, as BMP files and stored form data hold them.
uint32_t ReadLE32(TStream& stream);
void WriteLE32(TStream& stream, uint32_t value);
