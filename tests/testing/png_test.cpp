// PNG files: the round trip, and the files the reader refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <utility>
#include <vector>

#include "png_io.h"

// Writes small pictures to the temporary directory and reads them back through the PNG functions.
// One test compares pixels after a round trip; the other spoils a valid file in one way at a time
// and expects a refusal that leaves the caller's picture untouched. The byte helpers work on the
// raw file, relying on the fixed PNG layout in which the header chunk comes first.
TEST(Png, WrittenPictureReadsBackTheSame) {
  std::vector<uint32_t> pixels(7 * 5);
  // Gives the pixels different values without carries between channels: the largest index, 34,
  // gives 170, 102 and 34, or 0xAA6622.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x050301);
  // A bottom-up view: rows are written top row first whatever the stride.
  w32::Surface s{pixels.data() + 4 * 7, 7, 5, -7};
  auto path = std::filesystem::temp_directory_path() / "gdi_png_test.png";
  ASSERT_TRUE(w32::write_png(s, path.c_str()));
  w32::Picture pic;
  ASSERT_TRUE(w32::read_png(path.c_str(), pic));
  // Removed before the size checks, so a failure there leaves no file behind.
  std::filesystem::remove(path);
  ASSERT_EQ(pic.width, 7);
  ASSERT_EQ(pic.height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(pic.pixels[y * 7 + x], s.row(y)[x]) << x << "," << y;
  EXPECT_FALSE(w32::read_png("/nonexistent/x.png", pic));
  EXPECT_FALSE(w32::write_png(s, "/nonexistent/dir/x.png"));
}

namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Opening truncates the file, so nothing of the previous case remains, and the temporary stream
// closes before the reader runs.
void WriteBytes(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The header chunk's fields start after the signature, the length and the type.
constexpr size_t kHeaderData = 16;

// Sets bytes of the header chunk's fields and gives the chunk a correct checksum again.
void SetHeaderFields(std::vector<uint8_t>& png, std::initializer_list<std::pair<size_t, uint8_t>> fields) {
  for (auto [offset, value] : fields) png[kHeaderData + offset] = value;
  uint32_t crc = 0xFFFFFFFF;
  // The checksum covers the 4 type bytes and the 13 field bytes, not the length. Without a
  // matching one, the reader could refuse the file for its checksum and the changed field would go
  // untested.
  for (size_t i = kHeaderData - 4; i < kHeaderData + 13; ++i) {
    crc ^= png[i];
    for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
  }
  crc = ~crc;
  // PNG stores numbers with the highest byte first, so k = 0 takes the top 8 bits.
  for (int k = 0; k < 4; ++k) png[kHeaderData + 13 + k] = static_cast<uint8_t>(crc >> (24 - 8 * k));
}

}  // namespace

TEST(Png, DamagedOrForeignFilesAreRefusedAndLeaveThePictureAlone) {
  std::vector<uint32_t> pixels(6 * 4, 0x00336699);
  const auto dir = std::filesystem::temp_directory_path();
  const auto good = dir / "png_refused_good.png", bad = dir / "png_refused_bad.png";
  ASSERT_TRUE(w32::write_png(w32::Surface{pixels.data(), 6, 4, 6}, good.c_str()));
  const std::vector<uint8_t> valid = ReadBytes(good);
  ASSERT_GT(valid.size(), kHeaderData + 17);

  struct Case {
    const char* what;
    void (*spoil)(std::vector<uint8_t>&);
  };
  // The header chunk ends at 33 and the next chunk's length and type take 8 bytes, so the changed
  // byte is 41 + 2 = 43; its checksum is left stale. Cutting 20 bytes removes the 12-byte end
  // chunk and 8 bytes before it. Field offsets are 0 width, 4 height, 8 bit depth, 9 colour type
  // and 12 interlacing.
  const Case cases[] = {
      {"cut short", [](std::vector<uint8_t>& png) { png.resize(png.size() - 20); }},
      {"a byte of the image data changed", [](std::vector<uint8_t>& png) { png[kHeaderData + 13 + 4 + 8 + 2] ^= 1; }},
      {"not a PNG", [](std::vector<uint8_t>& png) { png[1] = 'Q'; }},
      {"a palette picture", [](std::vector<uint8_t>& png) { SetHeaderFields(png, {{9, 3}}); }},
      {"16 bits a channel", [](std::vector<uint8_t>& png) { SetHeaderFields(png, {{8, 16}}); }},
      {"interlaced", [](std::vector<uint8_t>& png) { SetHeaderFields(png, {{12, 1}}); }},
      {"a header asking for 2^31 x 2^31 pixels",
       [](std::vector<uint8_t>& png) { SetHeaderFields(png, {{0, 0x80}, {4, 0x80}}); }},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> png = valid;
    c.spoil(png);
    WriteBytes(bad, png);
    w32::Picture picture;
    // A marker: a reader that stored the size before refusing would overwrite it.
    picture.width = 1;
    EXPECT_FALSE(w32::read_png(bad.c_str(), picture)) << c.what;
    EXPECT_EQ(picture.width, 1) << c.what;
    EXPECT_TRUE(picture.pixels.empty()) << c.what;
  }
  w32::Picture picture;
  // Shows that the refusals above come from the damage, not from the file they started with.
  EXPECT_TRUE(w32::read_png(good.c_str(), picture)) << "the unspoilt file";
  std::filesystem::remove(good);
  std::filesystem::remove(bad);
}
