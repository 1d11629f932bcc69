// The gallery's forms rendered by the snapshot renderer, compared pixel by pixel with the
// pictures beside them in docs/gallery (and the demonstration's form with tests/golden/demo.png):
// the gallery shows what the renderer draws, one copy of each picture. A failed comparison leaves the actual picture and a
// difference picture (differing pixels red over a faded copy) in the build tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FormText.h"
#include "Streams.h"
#include "System.h"
#include "snapshot.h"
#include "png_io.h"

namespace {

// Renders form files to in-memory snapshots and checks the pixels against PNG pictures read from
// the source tree. The case table feeds a parameterised test, which loads a form and its picture
// and hands both to Compare; that counts the differing pixels and writes the failure pictures. The
// remaining tests need no reference picture: one checks that a form renders alike from text and
// binary and that unsuitable roots throw, the other probes single pixels of the demonstration
// form.
const std::filesystem::path kSource = FMBTN_SOURCE_DIR;
const std::filesystem::path kFailures = FMBTN_FAILURE_DIR;

struct GalleryCase {
  const char* name;
  const char* form;
  const char* picture;
};

class GalleryTest : public ::testing::TestWithParam<GalleryCase> {};

// Writes the actual picture and the difference picture; returns how many pixels differ.
int Compare(const TFormSnapshot& actual, w32::Picture& expected, const std::string& name) {
  // The loop below uses one index for both pictures, so unequal sizes must leave here. The
  // rendered area then stands in for the count and no failure pictures are written.
  if (actual.Width != expected.width || actual.Height != expected.height) return actual.Width * actual.Height;
  int differing = 0;
  TFormSnapshot difference = actual;
  for (size_t i = 0; i < actual.Pixels.size(); ++i) {
    // Drops the top byte of the rendered pixel. The expected pixel is compared unmasked, so it
    // matches only if its own top byte is zero.
    const uint32_t a = actual.Pixels[i] & 0xFFFFFF;
    // Quarters each channel and lifts it into C0 to FF; the 3F mask removes bits shifted in from
    // the neighbouring channel. A channel of 80 becomes 20, then E0. No faded pixel can therefore
    // equal the pure red of a difference.
    const uint32_t faded = 0xC0C0C0 | ((a >> 2) & 0x3F3F3F);
    difference.Pixels[i] = a == expected.pixels[i] ? faded : 0xFF0000;
    differing += a != expected.pixels[i];
  }
  if (differing) {
    std::filesystem::create_directories(kFailures);
    WriteSnapshotPng(actual, (kFailures / (name + ".actual.png")).string());
    WriteSnapshotPng(difference, (kFailures / (name + ".difference.png")).string());
  }
  return differing;
}

TEST_P(GalleryTest, RendersAsTheReferencePicture) {
  const auto [name, form, picture] = GetParam();
  const TFormSnapshot actual = RenderFormSnapshot(ReadFileBytes((kSource / form).string()));
  w32::Picture expected;
  ASSERT_TRUE(w32::read_png((kSource / picture).string().c_str(), expected));
  // A size mismatch does not stop the test here; Compare checks the sizes again before it touches
  // the pixels.
  EXPECT_EQ(actual.Width, expected.width);
  EXPECT_EQ(actual.Height, expected.height);
  EXPECT_EQ(Compare(actual, expected, name), 0) << "see " << (kFailures / name).string() << ".*.png";
}

// The case name becomes the test's suffix and the stem of its failure pictures, so it must be
// unique and, for GoogleTest, made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Gallery, GalleryTest,
                         ::testing::Values(
                             GalleryCase{"default", "docs/gallery/default.dfm", "docs/gallery/default.png"},
                             GalleryCase{"pressed", "docs/gallery/pressed.dfm", "docs/gallery/pressed.png"},
                             GalleryCase{"latched", "docs/gallery/latched.dfm", "docs/gallery/latched.png"},
                             GalleryCase{"picture", "docs/gallery/picture.dfm", "docs/gallery/picture.png"},
                             GalleryCase{"anchors", "docs/gallery/anchors.dfm", "docs/gallery/anchors.png"},
                             GalleryCase{"angles", "docs/gallery/angles.dfm", "docs/gallery/angles.png"},
                             GalleryCase{"thick", "docs/gallery/thick.dfm", "docs/gallery/thick.png"},
                             GalleryCase{"noinner", "docs/gallery/noinner.dfm", "docs/gallery/noinner.png"},
                             GalleryCase{"demo", "demo/Unit1.dfm", "tests/golden/demo.png"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SnapshotTest, ReadsBinaryFormsAsTextOnesAndRejectsWhatIsNoForm) {
  const std::vector<uint8_t> text = ReadFileBytes((kSource / "docs/gallery/default.dfm").string());
  const std::vector<uint8_t> binary =
      ObjectTextToBinary(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
  EXPECT_EQ(RenderFormSnapshot(binary).Pixels, RenderFormSnapshot(text).Pixels);

  const std::string unknown = "object X: TNoSuchForm\nend\n";
  EXPECT_THROW(RenderFormSnapshot(std::vector<uint8_t>(unknown.begin(), unknown.end())), Exception);
  // A button is a known component but not a form, so it must be refused as a root just like an
  // unknown class.
  const std::string button = "object X: TFMBtn\nend\n";
  EXPECT_THROW(RenderFormSnapshot(std::vector<uint8_t>(button.begin(), button.end())), Exception);
}

TEST(SnapshotTest, TheDemonstrationFormShowsItsButtonAtTheTopLeft) {
  const TFormSnapshot demo =
      RenderFormSnapshot(ReadFileBytes((kSource / "demo/Unit1.dfm").string()));
  EXPECT_EQ(demo.Width, 246);
  EXPECT_EQ(demo.Height, 97);
  EXPECT_EQ(demo.Pixels[0] & 0xFFFFFF, 0x000000u);                  // outer frame
  // Pixels lie row by row, so the index is row times width plus column: 3 * 246 + 45 = 783 is
  // column 45 of row 3.
  EXPECT_EQ(demo.Pixels[3 * 246 + 45] & 0xFFFFFF, 0xC0C0C0u);       // top band
  EXPECT_EQ(demo.Pixels[20 * 246 + 87] & 0xFFFFFF, 0x808080u);      // right band
  // Column 95 lies past the 90-wide button, so it must match a far point of the form, whatever the
  // form's colour is.
  EXPECT_EQ(demo.Pixels[20 * 246 + 95] & 0xFFFFFF,                  // the form beside it
            demo.Pixels[90 * 246 + 200] & 0xFFFFFF);
}

}  // namespace
