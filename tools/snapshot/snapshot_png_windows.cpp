// WriteSnapshotPng for Windows builds, which have no libpng: an RGB PNG whose image data is
// zlib-wrapped in stored (uncompressed) deflate blocks. Snapshots are small, so size does not
// matter, and every PNG reader takes stored blocks.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>

#include "snapshot.h"

namespace {

uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0) {
  static const std::array<uint32_t, 256> table = [] {
    std::array<uint32_t, 256> t{};
    for (uint32_t n = 0; n < 256; ++n) {
      uint32_t c = n;
      for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
      t[n] = c;
    }
    return t;
  }();
  crc = ~crc;
  for (size_t i = 0; i < size; ++i) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
  return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  PutBigEndian(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  PutBigEndian(out, Crc32(out.data() + start, out.size() - start));
}

// The rows, each after filter byte 0 (none), as a zlib stream of stored blocks.
std::vector<uint8_t> StoredImageData(const TFormSnapshot& snapshot) {
  std::vector<uint8_t> raw;
  raw.reserve(size_t(snapshot.Height) * (1 + 3 * size_t(snapshot.Width)));
  for (int y = 0; y < snapshot.Height; ++y) {
    raw.push_back(0);
    for (int x = 0; x < snapshot.Width; ++x) {
      const uint32_t p = snapshot.Pixels[size_t(y) * snapshot.Width + x];
      raw.insert(raw.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)});
    }
  }
  std::vector<uint8_t> z{0x78, 0x01};
  size_t at = 0;
  do {
    const size_t length = std::min<size_t>(raw.size() - at, 0xFFFF);
    const bool last = at + length == raw.size();
    z.insert(z.end(), {uint8_t(last), uint8_t(length), uint8_t(length >> 8), uint8_t(~length),
                       uint8_t(~length >> 8)});
    z.insert(z.end(), raw.begin() + at, raw.begin() + at + length);
    at += length;
  } while (at < raw.size());
  uint32_t a = 1, b = 0;
  for (uint8_t byte : raw) {
    a = (a + byte) % 65521;
    b = (b + a) % 65521;
  }
  PutBigEndian(z, (b << 16) | a);
  return z;
}

}  // namespace

bool WriteSnapshotPng(const TFormSnapshot& snapshot, const std::string& path) {
  std::vector<uint8_t> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  PutBigEndian(header, static_cast<uint32_t>(snapshot.Width));
  PutBigEndian(header, static_cast<uint32_t>(snapshot.Height));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8 bits per channel, RGB, no interlace
  PutChunk(png, "IHDR", header);
  PutChunk(png, "IDAT", StoredImageData(snapshot));
  PutChunk(png, "IEND", {});

  const std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  return file && std::fwrite(png.data(), 1, png.size(), file.get()) == png.size();
}
