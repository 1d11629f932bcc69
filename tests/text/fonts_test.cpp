// Font matching, GDI's size rules, text metrics and the font cache.
#include <gtest/gtest.h>

#include "text_fixture.h"

using namespace w32::text;
using text_test::Canvas;
using text_test::logfont;

namespace {

// What a font looks like from outside: its metrics and the pixels of a sample string.
std::vector<uint32_t> sample_pixels(const Font* font) {
  Canvas canvas(120, 40);
  draw(canvas.surface, canvas.all(), font, u"Agx Wq", 6, {.x = 2, .y = 2, .color = 0});
  return canvas.pixels;
}

TEST(FontMatching, MissingFacesAllFallBackToTheSameSansFace) {
  const Font* tahoma = font_for(logfont(u"Tahoma", -13));
  const Font* unknown = font_for(logfont(u"No Such Face 7f3a", -13));
  const Font* unnamed = font_for(logfont(u"", -13));
  const Font* dejavu = font_for(logfont(u"DejaVu Sans", -13));
  ASSERT_NE(tahoma, nullptr);
  ASSERT_NE(tahoma, unknown);  // different LOGFONTWs stay different fonts...
  EXPECT_EQ(sample_pixels(tahoma), sample_pixels(unknown));  // ...on the same face
  EXPECT_EQ(sample_pixels(tahoma), sample_pixels(unnamed));
  EXPECT_EQ(sample_pixels(tahoma), sample_pixels(dejavu));
}

TEST(FontMatching, InstalledFamilyIsUsedWhenAsked) {
  const Font* sans = font_for(logfont(u"DejaVu Sans", -13));
  const Font* mono = font_for(logfont(u"DejaVu Sans Mono", -13));
  EXPECT_NE(sample_pixels(sans), sample_pixels(mono));
  EXPECT_EQ(metrics(mono).tmPitchAndFamily & 0x01, 0);  // fixed pitch clears GDI's pitch bit
  EXPECT_EQ(metrics(sans).tmPitchAndFamily & 0x01, 1);
  EXPECT_EQ(extent(mono, u"iiii", 4).cx, extent(mono, u"WWWW", 4).cx);
}

TEST(FontCache, SameLogfontGivesTheSameFont) {
  LOGFONTW lf = logfont(u"Tahoma", -11);
  const Font* first = font_for(lf);
  EXPECT_EQ(font_for(lf), first);
  // Bytes after the face name's terminator are not part of the font.
  lf.lfFaceName[LF_FACESIZE - 1] = u'x';
  EXPECT_EQ(font_for(lf), first);
  lf.lfHeight = -12;
  EXPECT_NE(font_for(lf), first);
}

TEST(FontSize, NegativeHeightIsTheEmSizeAndPositiveTheCell) {
  for (LONG h : {8, 11, 13, 16, 24, 40, 72}) {
    SCOPED_TRACE(h);
    const TEXTMETRICW em = metrics(font_for(logfont(u"Tahoma", -h)));
    EXPECT_EQ(em.tmHeight, em.tmAscent + em.tmDescent);
    EXPECT_EQ(em.tmHeight - em.tmInternalLeading, h);
    EXPECT_GT(em.tmInternalLeading, 0);

    const TEXTMETRICW cell = metrics(font_for(logfont(u"Tahoma", h)));
    EXPECT_NEAR(cell.tmHeight, h, 1);
    EXPECT_LT(cell.tmHeight - cell.tmInternalLeading, h);
  }
}

TEST(FontSize, ZeroHeightIsTheDefaultCell) {
  EXPECT_NEAR(metrics(font_for(logfont(u"Tahoma", 0))).tmHeight, 16, 1);
}

TEST(FontSize, ExtentGrowsWithSizeAndLength) {
  const char16_t* text = u"FmBtn caption";
  SIZE previous{0, 0};
  for (LONG h : {-8, -10, -13, -17, -24, -40}) {
    const Font* font = font_for(logfont(u"Tahoma", h));
    const SIZE size = extent(font, text, 13);
    EXPECT_GT(size.cx, previous.cx) << h;
    EXPECT_GT(size.cy, previous.cy) << h;
    previous = size;
    for (int n = 1; n < 13; ++n) EXPECT_LT(extent(font, text, n).cx, extent(font, text, n + 1).cx);
  }
}

TEST(FontSize, WidthSetsTheAverageCharacterWidth) {
  LOGFONTW lf = logfont(u"Tahoma", -20);
  const SIZE natural = extent(font_for(lf), u"mmmm", 4);
  for (LONG width : {4, 9, 20}) {
    lf.lfWidth = width;
    const Font* font = font_for(lf);
    EXPECT_NEAR(metrics(font).tmAveCharWidth, width, 1) << width;
    EXPECT_EQ(metrics(font).tmHeight, metrics(font_for(logfont(u"Tahoma", -20))).tmHeight);
  }
  lf.lfWidth = 2 * metrics(font_for(logfont(u"Tahoma", -20))).tmAveCharWidth;
  EXPECT_NEAR(extent(font_for(lf), u"mmmm", 4).cx, 2 * natural.cx, 4 * 2);
}

// Sizes are held to a sane range, so absurd requests still give a drawable font.
TEST(FontSize, ExtremeRequestsAreClamped) {
  const TEXTMETRICW largest = metrics(font_for(logfont(u"Tahoma", -kMaxEmPixels)));
  for (LONG h : {LONG{INT32_MIN}, LONG{-5000000}, LONG{INT32_MAX}}) {
    LOGFONTW lf = logfont(u"Tahoma", h);
    lf.lfWidth = h;
    lf.lfWeight = h;
    lf.lfEscapement = h;
    const Font* font = font_for(lf);
    ASSERT_NE(font, nullptr) << h;
    EXPECT_EQ(metrics(font).tmHeight, largest.tmHeight) << h;
    Canvas canvas(64, 64);
    draw(canvas.surface, canvas.all(), font, u"W", 1, {.x = 0, .y = 0, .color = 0});
  }
  const TEXTMETRICW smallest = metrics(font_for(logfont(u"Tahoma", -1)));
  EXPECT_GE(smallest.tmHeight, 1);
}

TEST(FontStyle, BoldAndItalicAreRealizedEvenWithoutSuchFaces) {
  LOGFONTW lf = logfont(u"Tahoma", -20);
  const Font* regular = font_for(lf);
  lf.lfWeight = 700;
  const Font* bold = font_for(lf);
  EXPECT_GE(metrics(bold).tmWeight, 600);
  EXPECT_GE(extent(bold, u"Bold", 4).cx, extent(regular, u"Bold", 4).cx);

  Canvas thin(100, 40), thick(100, 40);
  draw(thin.surface, thin.all(), regular, u"Bold", 4, {.x = 2, .y = 2, .color = 0});
  draw(thick.surface, thick.all(), bold, u"Bold", 4, {.x = 2, .y = 2, .color = 0});
  EXPECT_GT(thick.count(0), thin.count(0) * 5 / 4);

  lf.lfWeight = 400;
  lf.lfItalic = 1;
  const Font* italic = font_for(lf);
  EXPECT_NE(metrics(italic).tmItalic, 0);
  // An upright "l" has its top and bottom ink in the same columns; a slanted one has its top
  // further right.
  auto top_and_bottom = [](const Font* font) {
    Canvas canvas(40, 40);
    draw(canvas.surface, canvas.all(), font, u"l", 1, {.x = 10, .y = 5, .color = 0});
    const RECT box = canvas.changed();
    auto first_ink = [&](int y) {
      for (int x = 0; x < 40; ++x)
        if (canvas.at(x, y) != text_test::kPaper) return x;
      return -1;
    };
    return std::pair{first_ink(box.top + 1), first_ink(box.bottom - 2)};
  };
  const auto upright = top_and_bottom(regular);
  const auto slanted = top_and_bottom(italic);
  EXPECT_EQ(upright.first, upright.second);
  EXPECT_GE(slanted.first - slanted.second, 2);
}

}  // namespace
