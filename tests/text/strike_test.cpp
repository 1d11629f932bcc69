// Synthesized bold and italic, checked on a strike directly: the faces installed here may all
// have real bold and oblique files, which would hide the synthesis from the public calls.
#include <gtest/gtest.h>

#include "engine.h"
#include "raster/raster.h"
#include "text_fixture.h"

using namespace w32::text;

namespace {

struct InkColumns {
  int ink = 0;           // sum of levels
  int top_left = -1;     // first inked column of the top row
  int bottom_left = -1;  // and of the bottom row
};

InkColumns ink_of(Strike& strike, char32_t c) {
  const Glyph& g = strike.glyph(c);
  InkColumns result;
  for (const uint8_t level : g.levels) result.ink += level;
  auto first_inked = [&](int row) {
    for (int x = 0; x < g.width; ++x)
      if (g.levels[row * g.width + x] > w32::raster::kFullInk / 2) return x;
    return -1;
  };
  result.top_left = first_inked(0);
  result.bottom_left = first_inked(g.height - 1);
  return result;
}

class SynthesizedStyle : public testing::Test {
 protected:
  void SetUp() override {
    const auto choices = match_faces(text_test::logfont(u"DejaVu Sans", -24));
    ASSERT_FALSE(choices.empty());
    face = open_face(Engine::instance().library(), choices.front().path, choices.front().index);
    ASSERT_NE(face, nullptr);
    key = {.face = face.get(), .em_x = 24, .em_y = 24, .gray = true};
  }
  std::unique_ptr<Face> face;
  StrikeKey key;
};

TEST_F(SynthesizedStyle, EmboldenedGlyphsAreWiderAndDarker) {
  Strike regular(key);
  key.embolden = true;
  Strike bold(key);
  ASSERT_GE(bold.embolden_pixels(), 1);
  for (char32_t c : {U'H', U'i', U'm', U'.'}) {
    EXPECT_EQ(bold.glyph(c).advance, regular.glyph(c).advance + bold.embolden_pixels());
    EXPECT_GT(ink_of(bold, c).ink, ink_of(regular, c).ink * 11 / 10);
  }
}

TEST_F(SynthesizedStyle, ObliqueGlyphsLeanRightKeepingTheirAdvance) {
  Strike upright(key);
  key.oblique = true;
  Strike slanted(key);
  const InkColumns straight = ink_of(upright, U'l');
  const InkColumns leaning = ink_of(slanted, U'l');
  EXPECT_EQ(straight.top_left, straight.bottom_left);
  EXPECT_GE(leaning.top_left - leaning.bottom_left, 3);
  EXPECT_EQ(slanted.glyph(U'l').advance, upright.glyph(U'l').advance);
}

}  // namespace
