// PNG output round trip.
#include <gtest/gtest.h>

#include <filesystem>

#include "png_io.h"

TEST(Png, WrittenPictureReadsBackTheSame) {
  std::vector<uint32_t> pixels(7 * 5);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 0x050301);
  // A bottom-up view: rows are written top row first whatever the stride.
  w32::Surface s{pixels.data() + 4 * 7, 7, 5, -7};
  auto path = std::filesystem::temp_directory_path() / "gdi_png_test.png";
  ASSERT_TRUE(w32::write_png(s, path.c_str()));
  w32::Picture pic;
  ASSERT_TRUE(w32::read_png(path.c_str(), pic));
  std::filesystem::remove(path);
  ASSERT_EQ(pic.width, 7);
  ASSERT_EQ(pic.height, 5);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 7; ++x) EXPECT_EQ(pic.pixels[y * 7 + x], s.row(y)[x]) << x << "," << y;
  EXPECT_FALSE(w32::read_png("/nonexistent/x.png", pic));
  EXPECT_FALSE(w32::write_png(s, "/nonexistent/dir/x.png"));
}
