// BMP files: what the bitmap reads, what it writes, and what it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "Graphics.h"
#include "Streams.h"
#include "graphics_fixtures.h"

namespace {

// A BMP file written byte by byte: `rows` are stored bottom-up unless `top_down`.
struct TBmpFixture {
  int width = 2;
  int height = 2;
  int bpp = 24;
  // Turns the stored height negative, which is how a BMP marks rows that run from the top down.
  bool top_down = false;
  // 0 stands for plain uncompressed pixels.
  uint32_t compression = 0;
  std::vector<uint32_t> palette;                // 0x00RRGGBB
  std::vector<std::vector<uint8_t>> rows;        // stored rows, unpadded, top row first

  // Lays out 14 bytes of file header, 40 of info header, the palette and then the rows. The height
  // in the header comes from `height` and the data from `rows`; nothing makes the two agree, so a
  // test can claim an extent without supplying pixels.
  std::vector<uint8_t> Bytes() const {
    std::vector<uint8_t> b;
    // Appends the low `n` bytes of `v`, lowest first, as BMP stores its numbers.
    auto le = [&](uint32_t v, int n) {
      for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
    };
    // Rows are padded to whole groups of 32 bits: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32
    // = 3 groups, so 12 bytes.
    size_t stride = (static_cast<size_t>(width) * bpp + 31) / 32 * 4;
    // The pixels start after the headers and four bytes for each palette entry: five colours give
    // 54 + 20 = 74.
    uint32_t offset = 54 + static_cast<uint32_t>(palette.size()) * 4;
    b = {'B', 'M'};
    le(offset + static_cast<uint32_t>(stride * rows.size()), 4);
    le(0, 4);
    le(offset, 4);
    le(40, 4);
    le(static_cast<uint32_t>(width), 4);
    le(static_cast<uint32_t>(top_down ? -height : height), 4);
    le(1, 2);
    le(static_cast<uint32_t>(bpp), 2);
    le(compression, 4);
    le(0, 4);
    le(0, 4);
    le(0, 4);
    // The number of palette entries in the file, which may be fewer than the depth allows.
    le(static_cast<uint32_t>(palette.size()), 4);
    le(0, 4);
    for (uint32_t c : palette) le(c, 4);  // B, G, R, 0
    for (size_t i = 0; i < rows.size(); ++i) {
      // `rows` lists the top row first, so a bottom-up file takes them from the back: with two
      // rows, index 1 and then index 0.
      const std::vector<uint8_t>& row = rows[top_down ? i : rows.size() - 1 - i];
      std::vector<uint8_t> padded = row;
      padded.resize(stride, 0);
      b.insert(b.end(), padded.begin(), padded.end());
    }
    return b;
  }
};

// Returns the pixels row by row from the top, whichever way the file stored them. It also checks
// that loading leaves the stream right behind the image.
std::vector<TColor> Load(const std::vector<uint8_t>& bytes, TBitmap& bitmap) {
  TMemoryStream stream(bytes);
  bitmap.LoadFromStream(stream);
  EXPECT_EQ(stream.Position, static_cast<int64_t>(bytes.size()));
  std::vector<TColor> pixels;
  for (int y = 0; y < bitmap.Height; ++y)
    for (int x = 0; x < bitmap.Width; ++x) pixels.push_back(PixelAt(bitmap, x, y));
  return pixels;
}

}  // namespace

TEST(BmpFileTest, ReadsEveryUncompressedDepth) {
  // Each case: a 3 x 2 image whose top row is red, green, blue and bottom row white, black, red.
  const std::vector<TColor> expected = {clRed, clLime, clBlue, clWhite, clBlack, clRed};
  // Entries are 0x00RRGGBB, the reverse of TColor's byte order, so red is 0xFF0000 here. The 8-bit
  // and 4-bit rows index this list: 0, 1, 2 above 3, 4, 0.
  const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x000000};
  struct Case {
    const char* name;
    int bpp;
    bool top_down;
    // True-colour pixels are stored blue, green, red, so red is 0, 0, 255, with a fourth byte of 0
    // at 32 bits. At 4 bits the high half comes first: 0x01, 0x20 are the indices 0, 1, 2 and an
    // unused half.
    std::vector<std::vector<uint8_t>> rows;
  } cases[] = {
      {"24-bit", 24, false, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 0, 0, 255}}},
      {"24-bit top-down", 24, true, {{0, 0, 255, 0, 255, 0, 255, 0, 0}, {255, 255, 255, 0, 0, 0, 0, 0, 255}}},
      {"32-bit", 32, false, {{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0}, {255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 255, 0}}},
      {"8-bit", 8, false, {{0, 1, 2}, {3, 4, 0}}},
      {"4-bit", 4, false, {{0x01, 0x20}, {0x34, 0x00}}},
  };
  for (const Case& k : cases) {
    TBmpFixture f;
    // The height stays at the fixture's default of 2, which matches the two rows of each case.
    f.width = 3;
    f.bpp = k.bpp;
    f.top_down = k.top_down;
    f.rows = k.rows;
    if (k.bpp <= 8) f.palette = palette;
    TBitmap bitmap;
    EXPECT_EQ(Load(f.Bytes(), bitmap), expected) << k.name;
  }
}

TEST(BmpFileTest, ReadsMonochromeAndTreatsMissingPaletteEntriesAsBlack) {
  TBmpFixture f;
  f.width = 10;
  f.height = 1;
  f.bpp = 1;
  f.palette = {0x000000, 0xFFFFFF};
  // The leftmost pixel is the highest bit, so ten pixels take the first byte and the top two bits
  // of the second; the other six bits are filler.
  f.rows = {{0b10100000, 0b01000000}};
  TBitmap bitmap;
  std::vector<TColor> pixels = Load(f.Bytes(), bitmap);
  EXPECT_EQ(pixels, (std::vector<TColor>{clWhite, clBlack, clWhite, clBlack, clBlack, clBlack, clBlack, clBlack,
                                         clBlack, clWhite}));

  TBmpFixture short_palette;
  short_palette.width = 2;
  short_palette.height = 1;
  short_palette.bpp = 8;
  short_palette.palette = {0x00FF00};
  // Index 0 is the only palette entry, lime. Index 200 lies past the end and must give black, not
  // a read beyond the palette.
  short_palette.rows = {{0, 200}};
  // Loads over the 10 x 1 image from above, so the old size and pixels must be replaced as well.
  EXPECT_EQ(Load(short_palette.Bytes(), bitmap), (std::vector<TColor>{clLime, clBlack}));
}

TEST(BmpFileTest, RefusesWhatItCannotRead) {
  TBmpFixture good;
  good.rows = {{1, 2, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12}};
  // Two rows of 6 bytes padded to 8 after 54 bytes of headers make 70 bytes. Each later case
  // spoils one thing in this file.
  std::vector<uint8_t> valid = good.Bytes();

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  cases.push_back({"empty", {}});
  // Twenty bytes end inside the info header, just after the low half of the width.
  cases.push_back({"header only", std::vector<uint8_t>(valid.begin(), valid.begin() + 20)});
  // Overwrites bytes in a copy and leaves its length alone, so the patch must fit in the 70 bytes.
  // The offsets used are 0 signature, 10 start of pixels, 18 width, 26 planes, 28 bits per pixel
  // and 30 compression.
  auto patched = [&](size_t at, std::vector<uint8_t> with) {
    std::vector<uint8_t> b = valid;
    std::copy(with.begin(), with.end(), b.begin() + static_cast<ptrdiff_t>(at));
    return b;
  };
  cases.push_back({"signature", patched(0, {'X', 'M'})});
  cases.push_back({"16-bit", patched(28, {16, 0})});
  cases.push_back({"compressed", patched(30, {1, 0, 0, 0})});
  cases.push_back({"two planes", patched(26, {2, 0})});
  // Offset 20 lies before byte 54, where the headers end.
  cases.push_back({"pixels inside the header", patched(10, {20, 0, 0, 0})});
  cases.push_back({"negative width", patched(18, {0xFF, 0xFF, 0xFF, 0xFF})});
  cases.push_back({"huge", patched(18, {0, 0, 1, 0})});  // 65536 x 2 needs far more bytes than given
  // The largest positive 32-bit width: at 24 bits per pixel the row size no longer fits in 32
  // bits, so a wrapped result could look small enough to accept.
  cases.push_back({"enormous", patched(18, {0xFF, 0xFF, 0xFF, 0x7F})});
  // The byte cut off is only padding of the last stored row, yet the file is still refused.
  cases.push_back({"truncated pixels", std::vector<uint8_t>(valid.begin(), valid.end() - 1)});

  for (const Case& k : cases) {
    TBitmap bitmap;
    // A known 1 x 1 state, unlike the 2 x 2 of the valid file, shows whether a failed load changed
    // the bitmap.
    bitmap.SetSize(1, 1);
    TMemoryStream stream(k.bytes);
    EXPECT_THROW(bitmap.LoadFromStream(stream), EInvalidGraphic) << k.name;
    EXPECT_EQ(bitmap.Width, 1) << k.name << ": a failed load leaves the bitmap as it was";
  }
}

TEST(BmpFileTest, SaveAndLoadRoundTripThroughStreamsAndFiles) {
  TBitmap bitmap;
  bitmap.SetSize(5, 3);
  // Red follows x, green follows y and blue mixes both, so swapped channels, axes or rows would
  // show. The largest values, at (4, 2), are 200, 200 and 42, all within a byte.
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) bitmap.Canvas->Pixels[x][y] = TColor(RGB(x * 50, y * 100, x * 10 + y));

  TMemoryStream stream;
  bitmap.SaveToStream(stream);
  const std::vector<uint8_t>& bytes = stream.Bytes();
  ASSERT_EQ(bytes.size(), 54u + 16u * 3u);  // 24-bit rows of 15 bytes padded to 16
  // Byte 28 is the low byte of the bits per pixel.
  EXPECT_EQ(bytes[28], 24);

  TBitmap loaded;
  stream.Position = 0;
  loaded.LoadFromStream(stream);
  std::string file = (std::filesystem::path(testing::TempDir()) / "graphics_round_trip.bmp").string();
  // Saves the loaded bitmap and not the first one, so the pixels in the file have been through two
  // saves.
  loaded.SaveToFile(file);
  TBitmap from_file;
  from_file.LoadFromFile(file);
  std::filesystem::remove(file);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(PixelAt(loaded, x, y), PixelAt(bitmap, x, y)) << x << "," << y;
      EXPECT_EQ(PixelAt(from_file, x, y), PixelAt(bitmap, x, y)) << x << "," << y;
    }
}

TEST(BmpFileTest, EmptyBitmapRoundTripsAsEmpty) {
  TBitmap empty;
  TMemoryStream stream;
  empty.SaveToStream(stream);
  auto bitmap = FilledBitmap(2, 2, clRed);
  stream.Position = 0;
  // The target starts out red and 2 x 2, so the load must clear an existing image and not merely
  // leave an empty one empty.
  bitmap->LoadFromStream(stream);
  EXPECT_TRUE(bitmap->Empty);
}

// An image with no pixels claims any extent in its other direction; it loads as an empty
// bitmap without walking its rows, and saves to a header that loads back the same.
TEST(BmpFileTest, EmptyImagesOfAnyClaimedExtentCostNothing) {
  struct Case {
    // A negative height stands for a top-down file.
    int width, height;
  } cases[] = {{0, 2147483647}, {956301319, 0}, {0, -5}};
  for (const Case& k : cases) {
    TBmpFixture f;
    f.width = k.width;
    // The fixture takes the height as positive and the direction apart from it: -5 becomes 5 with
    // `top_down` set.
    f.height = k.height < 0 ? -k.height : k.height;
    f.top_down = k.height < 0;
    TBitmap bitmap;
    // `rows` stays empty, so the file is 54 bytes long whatever extent it claims.
    TMemoryStream file(f.Bytes());
    bitmap.LoadFromStream(file);
    EXPECT_TRUE(bitmap.Empty) << k.width << " x " << k.height;
    EXPECT_EQ(bitmap.Width, k.width);
    // A top-down file reports a positive height too: -5 in the header gives 5.
    EXPECT_EQ(bitmap.Height, f.height);

    TMemoryStream saved;
    bitmap.SaveToStream(saved);
    EXPECT_EQ(saved.Size, 54) << "a header and no rows";
    TBitmap again;
    saved.Position = 0;
    again.LoadFromStream(saved);
    EXPECT_EQ(again.Width, k.width);
    EXPECT_EQ(again.Height, f.height);
  }
}
