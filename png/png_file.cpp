/*
 * Turns rows of 32-bit pixels into a PNG and a PNG back into pixels, with zlib supplying
 * compression and CRCs. Writing filters each row, compresses all rows as one block, wraps the
 * result in chunks and saves it in one go. Reading loads the whole file, checks its chunks,
 * inflates the joined image data and undoes the filters row by row. Both directions share
 * `predict`, so the reader adds back exactly what the writer subtracted.
 */
#include "png_file.h"

#include <zlib.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace png {
namespace {

constexpr std::array<uint8_t, 8> kSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Larger pictures are refused on reading, so a damaged header cannot ask for gigabytes.
constexpr uint64_t kMaxPixels = uint64_t{1} << 26;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

void put_u32(std::vector<uint8_t>& out, uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

uint32_t get_u32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
}

void put_chunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
  put_u32(out, static_cast<uint32_t>(size));
  // The CRC covers type and data but not the length, so the start is noted after the length has
  // gone in.
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  if (size) out.insert(out.end(), data, data + size);
  put_u32(out, static_cast<uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the distances are 8, 2 and 6, and b wins.
int paeth(int a, int b, int c) {
  const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
  return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The five filters of a row: the byte left of each (`bpp` back), above, and above-left.
uint8_t predict(int filter, const uint8_t* row, const uint8_t* prior, size_t i, size_t bpp) {
  // Neighbours outside the picture count as 0: the left ones for the first `bpp` bytes, the upper
  // ones when `prior` is null on the top row.
  const int a = i >= bpp ? row[i - bpp] : 0, b = prior ? prior[i] : 0;
  const int c = i >= bpp && prior ? prior[i - bpp] : 0;
  switch (filter) {
    case 1: return static_cast<uint8_t>(a);
    case 2: return static_cast<uint8_t>(b);
    case 3: return static_cast<uint8_t>((a + b) / 2);
    case 4: return static_cast<uint8_t>(paeth(a, b, c));
    default: return 0;
  }
}

}  // namespace

bool write_rgb(const char* path, const uint32_t* pixels, int width, int height, ptrdiff_t stride) {
  if (!path || !pixels || width <= 0 || height <= 0) return false;
  const size_t row_bytes = size_t(width) * 3;
  // Each row takes the filter whose bytes add up to the least, as magnitudes: the usual
  // choice, and what keeps flat faces small.
  std::vector<uint8_t> raw, current(row_bytes), prior(row_bytes), filtered(row_bytes);
  raw.reserve((row_bytes + 1) * size_t(height));
  for (int y = 0; y < height; ++y) {
    // Signed arithmetic lets `stride` be negative, with `pixels` then pointing at the top row of a
    // bottom-up buffer.
    const uint32_t* src = pixels + ptrdiff_t(y) * stride;
    for (int x = 0; x < width; ++x) {
      current[size_t(x) * 3] = static_cast<uint8_t>(src[x] >> 16);
      current[size_t(x) * 3 + 1] = static_cast<uint8_t>(src[x] >> 8);
      current[size_t(x) * 3 + 2] = static_cast<uint8_t>(src[x]);
    }
    int best = 0;
    uint64_t best_cost = UINT64_MAX;
    for (int filter = 0; filter < 5; ++filter) {
      uint64_t cost = 0;
      for (size_t i = 0; i < row_bytes; ++i) {
        // Read as signed, a difference of 255 counts as 1, since it stands for a step of -1.
        const auto d = static_cast<int8_t>(current[i] - predict(filter, current.data(), y ? prior.data() : nullptr, i, 3));
        cost += static_cast<uint64_t>(std::abs(int{d}));
      }
      // The strict comparison leaves a tie with the lower filter number; a black top row costs 0
      // under all five and takes filter 0.
      if (cost < best_cost) best = filter, best_cost = cost;
    }
    raw.push_back(static_cast<uint8_t>(best));
    for (size_t i = 0; i < row_bytes; ++i)
      raw.push_back(static_cast<uint8_t>(current[i] - predict(best, current.data(), y ? prior.data() : nullptr, i, 3)));
    // This row becomes the next one's `prior`; the buffer swapped into `current` is wholly
    // overwritten on the next pass.
    prior.swap(current);
  }

  uLongf packed_size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packed_size);
  if (compress2(packed.data(), &packed_size, raw.data(), static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION) != Z_OK)
    return false;

  std::vector<uint8_t> file(kSignature.begin(), kSignature.end());
  std::vector<uint8_t> header;
  put_u32(header, static_cast<uint32_t>(width));
  put_u32(header, static_cast<uint32_t>(height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits a channel, RGB, no interlace
  put_chunk(file, "IHDR", header.data(), header.size());
  put_chunk(file, "IDAT", packed.data(), packed_size);
  put_chunk(file, "IEND", nullptr, 0);

  const File out(std::fopen(path, "wb"), &std::fclose);
  // The flush brings a write error still hidden in stdio's buffer into the result, before the
  // deleter closes the file.
  return out && std::fwrite(file.data(), 1, file.size(), out.get()) == file.size() && std::fflush(out.get()) == 0;
}

bool read_rgb(const char* path, Image& image) {
  if (!path) return false;
  std::vector<uint8_t> file;
  {
    const File in(std::fopen(path, "rb"), &std::fclose);
    if (!in) return false;
    uint8_t block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, in.get())) > 0) file.insert(file.end(), block, block + n);
    if (std::ferror(in.get())) return false;
  }
  if (file.size() < kSignature.size() || std::memcmp(file.data(), kSignature.data(), kSignature.size()) != 0)
    return false;

  uint32_t width = 0, height = 0;
  size_t channels = 0;
  std::vector<uint8_t> packed;
  bool ended = false;
  for (size_t at = kSignature.size(); !ended;) {
    // `at` never passes the end, because each length is checked before the step, so the
    // subtraction cannot wrap. The 12 bytes are length, type and CRC, 4 each.
    if (file.size() - at < 12) return false;
    const uint32_t length = get_u32(&file[at]);
    if (length > file.size() - at - 12) return false;
    const uint8_t* type = &file[at + 4];
    const uint8_t* data = type + 4;
    if (get_u32(data + length) != crc32(0, type, length + 4)) return false;
    if (std::memcmp(type, "IHDR", 4) == 0) {
      if (length != 13) return false;
      width = get_u32(data);
      height = get_u32(data + 4);
      const uint8_t depth = data[8], color = data[9];
      if (depth != 8 || (color != 2 && color != 6) || data[10] != 0 || data[11] != 0 || data[12] != 0) return false;
      channels = color == 2 ? 3 : 4;
      if (width == 0 || height == 0 || uint64_t{width} * height > kMaxPixels) return false;
    } else if (std::memcmp(type, "IDAT", 4) == 0) {
      packed.insert(packed.end(), data, data + length);
    } else if (std::memcmp(type, "IEND", 4) == 0) {
      ended = true;
    } else if (!(type[0] & 0x20)) {
      // Bit 0x20 is the lower-case bit of the first letter: `tEXt` has it and is skipped, `PLTE`
      // lacks it and ends the reading.
      return false;  // a critical chunk this reader does not know (a palette, for one)
    }
    at += size_t{length} + 12;
  }
  if (channels == 0) return false;

  const size_t row_bytes = size_t{width} * channels;
  std::vector<uint8_t> raw((row_bytes + 1) * height);
  uLongf raw_size = static_cast<uLongf>(raw.size());
  // Too much data makes uncompress fail, too little shows in `raw_size`; past this point each row
  // is complete.
  if (uncompress(raw.data(), &raw_size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
      raw_size != raw.size())
    return false;

  std::vector<uint32_t> pixels(size_t{width} * height);
  const uint8_t* prior = nullptr;
  for (uint32_t y = 0; y < height; ++y) {
    uint8_t* row = &raw[y * (row_bytes + 1)];
    const int filter = *row++;
    if (filter > 4) return false;
    // Undone in place from left to right, so the bytes `predict` looks back at, in this row and in
    // `prior`, are already final.
    for (size_t i = 0; i < row_bytes; ++i) row[i] = static_cast<uint8_t>(row[i] + predict(filter, row, prior, i, channels));
    for (uint32_t x = 0; x < width; ++x) {
      const uint8_t* p = row + size_t{x} * channels;
      pixels[size_t{y} * width + x] = uint32_t{p[0]} << 16 | uint32_t{p[1]} << 8 | p[2];
    }
    prior = row;
  }
  // Reached only after the last check, so a failure leaves `image` alone. The casts fit, as
  // neither side can exceed kMaxPixels, 2^26.
  image.width = static_cast<int>(width);
  image.height = static_cast<int>(height);
  image.pixels = std::move(pixels);
  return true;
}

}  // namespace png
