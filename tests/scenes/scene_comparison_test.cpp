// The arbiter itself: the comparison must see every differing pixel and result, and refuse
// malformed dumps and lists.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "known_differences.h"
#include "scene_comparison.h"
#include "scene_dump.h"

namespace {

constexpr uint32_t kWhite = 0x00FFFFFF;

SceneImage blank(int width, int height) {
  SceneImage s;
  s.name = "scene";
  s.width = width;
  s.height = height;
  s.pixels.assign(static_cast<size_t>(width) * height, kWhite);
  return s;
}

// right and bottom are exclusive.
void paint(SceneImage& s, int left, int top, int right, int bottom) {
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) s.pixels[static_cast<size_t>(y) * s.width + x] = 0;
}

// Binary mode keeps the bytes exactly as given. The temporary stream closes at the end of its
// statement, so the content is written out before the path is returned.
std::string write_file(const std::string& name, const std::string& content) {
  const std::string path = testing::TempDir() + name;
  std::ofstream(path, std::ios::binary) << content;
  return path;
}

TEST(PixelSceneComparison, CountsDifferingPixelsAndResultsAgainstTheKnownLimit) {
  SceneImage ours = blank(8, 4), gdi = blank(8, 4);
  // The second note does not fit a signed 32-bit integer, so it also checks that notes stay 64
  // bits wide.
  ours.notes = gdi.notes = {1, 4294967295LL};
  EXPECT_TRUE(compare_pixel_scene(ours, gdi, 0).ok);
  EXPECT_EQ(compare_pixel_scene(ours, gdi, 0).detail, "match");

  // Blackens (5,2) and (6,2); with the changed note below that makes 3 differences.
  paint(ours, 5, 2, 7, 3);
  ours.notes[1] = 0;
  const SceneVerdict v = compare_pixel_scene(ours, gdi, 0);
  EXPECT_FALSE(v.ok);
  EXPECT_EQ(v.differences, 3);
  EXPECT_NE(v.detail.find("first at (5,2)"), std::string::npos) << v.detail;
  EXPECT_NE(v.detail.find("result 1 is 0 vs 4294967295"), std::string::npos) << v.detail;
  // Limits of 3 and 2 sit on either side of the pass mark.
  EXPECT_TRUE(compare_pixel_scene(ours, gdi, 3).ok);
  EXPECT_FALSE(compare_pixel_scene(ours, gdi, 2).ok);

  // Both images hold 32 white pixels, so only the size check can tell them apart.
  EXPECT_EQ(compare_pixel_scene(blank(8, 4), blank(4, 8), 0).differences, 32);
}

TEST(PixelSceneComparison, DifferencePictureMarksExactlyTheDifferingPixels) {
  SceneImage ours = blank(3, 1), gdi = blank(3, 1);
  // Pixel 0 is black in both and pixel 1 white in both, so only pixel 2 differs.
  gdi.pixels[0] = 0;
  ours.pixels[0] = 0;
  ours.pixels[2] = 0;
  const std::vector<uint32_t> diff = difference_picture(ours, gdi);
  EXPECT_EQ(diff[2], 0x00FF0000u);
  EXPECT_NE(diff[0], 0x00FF0000u);
  EXPECT_NE(diff[1], 0x00FF0000u);
}

TEST(SceneFiles, MalformedDumpsAndListsAreRefused) {
  // Declares 2 x 1 pixels and one note, 7, so exactly 8 pixel bytes must follow.
  const std::string header = "gdi-scenes 1\nscene a pixels 2 1 1 7\n";
  const std::string good = write_file("good.dump", header + std::string(8, '\x01'));
  const std::vector<SceneImage> scenes = read_scene_dump(good);
  ASSERT_EQ(scenes.size(), 1u);
  EXPECT_EQ(scenes[0].notes, std::vector<long long>{7});
  EXPECT_EQ(scenes[0].pixel(1, 0), 0x01010101u);
  // One byte short of the declared pixels.
  EXPECT_THROW(read_scene_dump(write_file("short.dump", header + std::string(7, '\x01'))),
               std::runtime_error);
  // A width of zero is refused.
  EXPECT_THROW(read_scene_dump(write_file("bad.dump", "gdi-scenes 1\nscene a pixels 0 1 0\n")),
               std::runtime_error);
  // "pixels" is the only kind the reader accepts.
  EXPECT_THROW(read_scene_dump(write_file("kind.dump", "gdi-scenes 1\nscene a text 1 1 0\n")),
               std::runtime_error);

  // Covers a comment line, a blank line and a comment after an entry.
  const KnownDifferences known =
      read_known_differences(write_file("known.txt", "# why\n\nfill_rects 512  # inside out\n"));
  EXPECT_EQ(known, (KnownDifferences{{"fill_rects", 512}}));
  // In turn: no count, a count of zero, an extra field, and a name listed twice.
  for (const char* bad : {"a\n", "a 0\n", "a 3 4\n", "a 3\na 4\n"})
    EXPECT_THROW(read_known_differences(write_file("bad.txt", bad)), std::runtime_error) << bad;
}

}  // namespace
