/*
 * Converts between uncompressed Windows bitmaps in a stream and rows of 32-bit 0x00RRGGBB pixels,
 * top row first. Reading takes the fixed 54-byte head, checks the fields that later sizes depend
 * on, then loads the rest up to the last pixel row into one buffer and decodes it row by row.
 * Writing produces one format, 24 bits with the bottom row first. Header fields are put together
 * byte by byte, so neither direction depends on the machine's byte order or alignment.
 */
#include "BmpCodec.h"

#include <algorithm>

#include "Streams.h"

namespace {

constexpr int kFileHeaderSize = 14;
constexpr int kInfoHeaderSize = 40;
// Larger images are refused before anything is allocated for them.
constexpr int64_t kMaxPixels = int64_t{1} << 28;

[[noreturn]] void Invalid(const char* why) { throw EInvalidGraphic(UnicodeString("Invalid bitmap: ") + why); }

uint16_t LE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
// Each byte becomes unsigned 32-bit before its shift; a promoted int would run into its sign bit
// at << 24.
uint32_t LE32(const uint8_t* p) { return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24; }

void PutLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void PutLE32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Rgb(0x12, 0x34, 0x56) gives 0x123456; the top byte stays 0.
uint32_t Rgb(uint8_t r, uint8_t g, uint8_t b) { return uint32_t{r} << 16 | uint32_t{g} << 8 | b; }

// One stored row to pixels; palette indices beyond the palette give black.
void DecodeRow(const uint8_t* src, int bpp, int width, const std::vector<uint32_t>& palette, uint32_t* out) {
  auto lookup = [&](unsigned index) { return index < palette.size() ? palette[index] : 0u; };
  for (int x = 0; x < width; ++x) {
    switch (bpp) {
      case 32:
      case 24: {
        const uint8_t* p = src + static_cast<ptrdiff_t>(x) * (bpp / 8);
        // Stored order is blue, green, red. The fourth byte of a 32-bit pixel is ignored.
        out[x] = Rgb(p[2], p[1], p[0]);
        break;
      }
      case 8: out[x] = lookup(src[x]); break;
      // The high nibble is the left pixel: byte 0xA3 gives index 10 at even x and 3 at odd x.
      case 4: out[x] = lookup((src[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F); break;
      // Only depth 1 is left, as ReadBmp refuses other depths. The leftmost pixel is the top bit:
      // x = 10 reads byte 1 shifted right by 5.
      default: out[x] = lookup((src[x / 8] >> (7 - x % 8)) & 1); break;
    }
  }
}

}  // namespace

uint32_t ReadLE32(TStream& stream) {
  uint8_t b[4];
  stream.ReadBuffer(b, 4);
  return LE32(b);
}

void WriteLE32(TStream& stream, uint32_t value) {
  uint8_t b[4];
  PutLE32(b, value);
  stream.WriteBuffer(b, 4);
}

TBmpPixels ReadBmp(TStream& stream) {
  uint8_t head[kFileHeaderSize + kInfoHeaderSize];
  if (stream.Remaining() < static_cast<int64_t>(sizeof(head))) Invalid("file too short");
  stream.ReadBuffer(head, sizeof(head));
  if (head[0] != 'B' || head[1] != 'M') Invalid("no BM signature");
  const uint8_t* info = head + kFileHeaderSize;
  // Kept in 64 bits so that the sums below cannot wrap, whatever the file claims.
  int64_t pixel_offset = LE32(head + 10);
  int64_t info_size = LE32(info);
  int32_t width = static_cast<int32_t>(LE32(info + 4));
  int32_t signed_height = static_cast<int32_t>(LE32(info + 8));
  int bpp = LE16(info + 14);
  uint32_t compression = LE32(info + 16);
  uint32_t colors_used = LE32(info + 32);
  if (info_size < kInfoHeaderSize || LE16(info + 12) != 1) Invalid("unsupported header");
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) Invalid("unsupported bit depth");
  if (compression != 0) Invalid("compressed images are not supported");
  // INT32_MIN has no positive counterpart, so the negation below would overflow.
  if (width < 0 || signed_height == INT32_MIN) Invalid("bad size");
  int height = signed_height < 0 ? -signed_height : signed_height;
  if (int64_t{width} * height > kMaxPixels) Invalid("image too large");

  int64_t header_end = kFileHeaderSize + info_size;
  if (pixel_offset < header_end) Invalid("pixels overlap the header");
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, and (72 + 31) / 32 * 4
  // = 12 bytes.
  int64_t stride = (int64_t{width} * bpp + 31) / 32 * 4;
  int64_t rest = pixel_offset + stride * height - static_cast<int64_t>(sizeof(head));
  // Tested before the buffer is allocated, so a claimed size never exceeds what the stream holds.
  if (rest > stream.Remaining()) Invalid("file truncated");
  std::vector<uint8_t> data(static_cast<size_t>(rest));
  stream.ReadBuffer(data.data(), rest);

  // `data` starts right after the 40-byte header; longer headers are skipped.
  const int64_t palette_at = header_end - static_cast<int64_t>(sizeof(head));
  const int64_t pixels_at = pixel_offset - static_cast<int64_t>(sizeof(head));
  std::vector<uint32_t> palette;
  if (bpp <= 8) {
    // A count of 0 means the full palette, 256 entries at 8 bits; larger claims are cut to the
    // same number.
    int64_t entries = colors_used ? std::min<int64_t>(colors_used, int64_t{1} << bpp) : int64_t{1} << bpp;
    // Entries take 4 bytes and must end before the pixels: a gap of 40 bytes holds at most 10.
    entries = std::min(entries, (pixels_at - palette_at) / 4);
    for (int64_t i = 0; i < entries; ++i) {
      const uint8_t* q = data.data() + palette_at + i * 4;
      palette.push_back(Rgb(q[2], q[1], q[0]));
    }
  }

  TBmpPixels image;
  image.width = width;
  image.height = height;
  // An empty image has no rows worth walking, however many it claims.
  if (width == 0 || height == 0) return image;
  image.pixels.resize(static_cast<size_t>(int64_t{width} * height));
  for (int y = 0; y < height; ++y) {
    // A positive height means the bottom row is stored first: with height 3, y = 0 reads stored
    // row 2.
    int stored_row = signed_height < 0 ? y : height - 1 - y;
    DecodeRow(data.data() + pixels_at + stored_row * stride, bpp, width, palette,
              image.pixels.data() + static_cast<ptrdiff_t>(y) * width);
  }
  return image;
}

void WriteBmp(TStream& stream, int width, int height, const uint32_t* rows) {
  const int64_t stride = (int64_t{width} * 24 + 31) / 32 * 4;
  const int64_t image_size = stride * height;
  // Fields not set below stay 0, among them the compression field, which ReadBmp requires to be 0.
  uint8_t head[kFileHeaderSize + kInfoHeaderSize] = {'B', 'M'};
  PutLE32(head + 2, static_cast<uint32_t>(sizeof(head) + image_size));
  PutLE32(head + 10, sizeof(head));
  uint8_t* info = head + kFileHeaderSize;
  PutLE32(info, kInfoHeaderSize);
  PutLE32(info + 4, static_cast<uint32_t>(width));
  PutLE32(info + 8, static_cast<uint32_t>(height));
  PutLE16(info + 12, 1);
  PutLE16(info + 14, 24);
  PutLE32(info + 20, static_cast<uint32_t>(image_size));
  stream.WriteBuffer(head, sizeof(head));
  if (width <= 0 || height <= 0) return;

  // The loop fills only 3 * width bytes, so the padding at the end keeps the zeros it gets here.
  std::vector<uint8_t> row(static_cast<size_t>(stride));
  for (int y = height - 1; y >= 0; --y) {
    const uint32_t* src = rows + static_cast<ptrdiff_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      row[3 * x] = static_cast<uint8_t>(src[x]);
      row[3 * x + 1] = static_cast<uint8_t>(src[x] >> 8);
      row[3 * x + 2] = static_cast<uint8_t>(src[x] >> 16);
    }
    stream.WriteBuffer(row.data(), stride);
  }
}
