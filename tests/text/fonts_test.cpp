// Font matching, GDI's size rules, text metrics and the font cache.
#include <gtest/gtest.h>

#include "engine.h"
#include "text_fixture.h"

using namespace w32::text;
using text_test::Canvas;
using text_test::logfont;

namespace {

// What a font looks like from outside: its metrics and the pixels of a sample string.
std::vector<uint32_t> sample_pixels(const FontRef& font) {
  Canvas canvas(120, 40);
  draw(canvas.surface, canvas.all(), font, u"Agx Wq", 6, {.x = 2, .y = 2, .color = 0});
  return canvas.pixels;
}

void draw_sample(const FontRef& font) {
  Canvas canvas(60, 60);
  draw(canvas.surface, canvas.all(), font, u"Ag", 2, {.x = 30, .y = 30, .color = 0});
}

TEST(FontMatching, MissingFacesAllFallBackToTheSameSansFace) {
  const FontRef unknown = font_for(logfont(u"No Such Face 7f3a", -13));
  const FontRef unnamed = font_for(logfont(u"", -13));
  const FontRef dejavu = font_for(logfont(u"DejaVu Sans", -13));
  ASSERT_NE(unknown, nullptr);
  ASSERT_NE(unknown, dejavu);  // different LOGFONTWs stay different fonts...
  EXPECT_EQ(sample_pixels(unknown), sample_pixels(dejavu));  // ...on the same face
  EXPECT_EQ(sample_pixels(unnamed), sample_pixels(dejavu));
  // The face used is named, not the one asked for.
  EXPECT_EQ(face_name(unknown), u"DejaVu Sans");
  EXPECT_EQ(face_name(unnamed), u"DejaVu Sans");
}

// The form's typeface is Wine's Tahoma, with the metrics gdi32 reports for it under Wine.
TEST(FontMatching, TahomaIsTheFormsOwnTypeface) {
  const FontRef regular = font_for(logfont(u"Tahoma", -11));
  EXPECT_EQ(face_name(regular), u"Tahoma");
  const TEXTMETRICW tm = metrics(regular);
  EXPECT_EQ(tm.tmHeight, 13);
  EXPECT_EQ(tm.tmAscent, 11);
  EXPECT_EQ(tm.tmAveCharWidth, 7);
  EXPECT_EQ(extent(regular, u"FmBtn", 5).cx, 33);
  EXPECT_EQ(extent(regular, u"FmBtn", 5).cy, 13);

  LOGFONTW lf = logfont(u"tahoma", -11);  // family names ignore case
  lf.lfWeight = 700;
  const FontRef bold = font_for(lf);
  EXPECT_EQ(face_name(bold), u"Tahoma");
  EXPECT_EQ(metrics(bold).tmWeight, 700);
  EXPECT_GT(extent(bold, u"FmBtn", 5).cx, 33);
}

TEST(FontMatching, InstalledFamilyIsUsedWhenAsked) {
  const FontRef sans = font_for(logfont(u"DejaVu Sans", -13));
  const FontRef mono = font_for(logfont(u"DejaVu Sans Mono", -13));
  EXPECT_EQ(face_name(mono), u"DejaVu Sans Mono");
  EXPECT_NE(sample_pixels(sans), sample_pixels(mono));
  EXPECT_EQ(metrics(mono).tmPitchAndFamily & 0x01, 0);  // fixed pitch clears GDI's pitch bit
  EXPECT_EQ(metrics(sans).tmPitchAndFamily & 0x01, 1);
  EXPECT_EQ(extent(mono, u"iiii", 4).cx, extent(mono, u"WWWW", 4).cx);
}

TEST(FontCache, SameLogfontGivesTheSameFont) {
  LOGFONTW lf = logfont(u"Tahoma", -11);
  const FontRef first = font_for(lf);
  EXPECT_EQ(font_for(lf), first);
  // Bytes after the face name's terminator are not part of the font.
  lf.lfFaceName[LF_FACESIZE - 1] = u'x';
  EXPECT_EQ(font_for(lf), first);
  lf.lfHeight = -12;
  EXPECT_NE(font_for(lf), first);
}

// A caption animated through many sizes and angles cycles through the caches instead of
// growing them; the font in use stays cached.
TEST(FontCache, ManySizesAndAnglesStayWithinTheBound) {
  Engine& engine = Engine::instance();
  const LOGFONTW caption = logfont(u"Tahoma", -11, 450);
  const FontRef kept = font_for(caption);
  const Font* kept_address = kept.get();
  for (LONG step = 0; step < 3 * LONG{Engine::kFontCapacity}; ++step) {
    draw_sample(font_for(logfont(u"Tahoma", -8 - step % 40, step * 7)));
    EXPECT_EQ(font_for(caption).get(), kept_address) << step;  // re-used, so never dropped
    EXPECT_LE(engine.cached_fonts(), Engine::kFontCapacity);
    EXPECT_LE(engine.cached_strikes(), Engine::kStrikeCapacity);
  }
  EXPECT_EQ(engine.cached_fonts(), Engine::kFontCapacity);
  EXPECT_EQ(engine.cached_strikes(), Engine::kStrikeCapacity);

  // A font dropped from the cache still draws for whoever holds it.
  const FontRef first = font_for(logfont(u"Tahoma", -8, 0));
  const std::vector<uint32_t> before = sample_pixels(first);
  for (LONG step = 1; step <= LONG{Engine::kFontCapacity}; ++step)
    draw_sample(font_for(logfont(u"Tahoma", -9, step)));
  EXPECT_NE(font_for(logfont(u"Tahoma", -8, 0)), first);
  EXPECT_EQ(sample_pixels(first), before);
}

// One strike's glyphs stay within their budget; a glyph in steady use stays cached.
TEST(FontCache, GlyphsStayWithinTheBudget) {
  const FontRef font = font_for(logfont(u"DejaVu Sans", -200));
  Strike& strike = *font->strike;
  const Glyph* a = &strike.glyph(U'A');
  for (char32_t c = 0x21; c < 0x21 + 200; ++c) {
    strike.glyph(c);
    EXPECT_EQ(&strike.glyph(U'A'), a) << uint32_t(c);  // found, not rendered again
    EXPECT_LE(strike.cache().byte_count(), GlyphCache::kByteBudget);
  }
  EXPECT_LT(strike.cache().glyph_count(), 200u);
  EXPECT_GT(strike.cache().glyph_count(), 1u);
}

// Strings laid out before are measured and drawn again from what was kept, and give what
// a first drawing gives: after other strings took the kept places, and after the glyphs they
// point at were pushed out of the glyph cache.
TEST(FontCache, LaidOutStringsDrawAsTheFirstTime) {
  const FontRef font = font_for(logfont(u"DejaVu Sans", -200));
  Strike& strike = *font->strike;
  auto picture = [&](const std::u16string& text) {
    Canvas canvas(900, 260);
    draw(canvas.surface, canvas.all(), font, text.data(), int(text.size()), {.x = 2, .y = 2, .color = 0});
    return canvas.pixels;
  };
  const std::u16string caption = u"Agx";
  const std::vector<uint32_t> first = picture(caption);
  const SIZE size = extent(font, caption.data(), 3);
  const std::u16string others[] = {u"Ag", u"Agxy", u"xgA", u"W", u"AgxA"};
  for (const std::u16string& other : others) {
    SCOPED_TRACE(std::string(other.begin(), other.end()));
    EXPECT_NE(picture(other), first);
    EXPECT_EQ(picture(caption), first);
    EXPECT_EQ(extent(font, caption.data(), 3).cx, size.cx);
  }
  // Other glyphs push the caption's out of the cache: the layout, kept, finds them again.
  for (char32_t c = 0x100; c < 0x100 + 200; ++c) strike.glyph(c);
  EXPECT_LT(strike.cache().glyph_count(), 200u);
  EXPECT_EQ(picture(caption), first);
  EXPECT_EQ(extent(font, caption.data(), 3).cx, size.cx);
  // A string whose glyphs cannot all be held at once is still measured and drawn whole.
  std::u16string all;
  for (char16_t d = 0x21; d < 0x21 + 150; ++d) all += d;
  int64_t width = 0;
  for (char16_t d : all) width += strike.glyph(d).measure;
  EXPECT_EQ(extent(font, all.data(), int(all.size())).cx, width);
  Canvas canvas(30000, 260);
  draw(canvas.surface, canvas.all(), font, all.data(), int(all.size()), {.x = 0, .y = 0, .color = 0});
  EXPECT_GT(canvas.changed().right, width - 100);  // the last glyph is drawn too
}

// Measuring and clipped drawing rasterize no glyph that stays outside the clip, so a huge
// font costs what it shows; the visible glyph is drawn as before.
TEST(FontCache, OnlyGlyphsInsideTheClipAreRendered) {
  const FontRef font = font_for(logfont(u"DejaVu Sans", -100));
  Strike& strike = *font->strike;
  const std::u16string text = u"HXYZwxyz";
  EXPECT_GT(extent(font, text.data(), int(text.size())).cx, 400);
  EXPECT_EQ(strike.cache().byte_count(), 0u);  // measured from shapes alone

  Canvas canvas(40, 40);  // holds part of the "H" and nothing of the others
  draw(canvas.surface, canvas.all(), font, text.data(), int(text.size()), {.x = 0, .y = -40, .color = 0});
  EXPECT_LT(canvas.changed().left, canvas.changed().right);
  EXPECT_EQ(strike.cache().glyph_count(), text.size());
  EXPECT_EQ(strike.cache().byte_count(), strike.glyph(U'H').bytes());

  // Shapes cost no pixels, so their number has a bound of its own.
  for (char32_t c = 0x4E00; c < 0x4E00 + GlyphCache::kMaxGlyphs + 100; ++c) strike.shape(c);
  EXPECT_EQ(strike.cache().glyph_count(), GlyphCache::kMaxGlyphs);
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
    const FontRef font = font_for(logfont(u"Tahoma", h));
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
    const FontRef font = font_for(lf);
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
    const FontRef font = font_for(lf);
    ASSERT_NE(font, nullptr) << h;
    EXPECT_EQ(metrics(font).tmHeight, largest.tmHeight) << h;
    Canvas canvas(64, 64);
    draw(canvas.surface, canvas.all(), font, u"W", 1, {.x = 0, .y = 0, .color = 0});
  }
  const TEXTMETRICW smallest = metrics(font_for(logfont(u"Tahoma", -1)));
  EXPECT_GE(smallest.tmHeight, 1);
}

TEST(FontStyle, BoldAndItalicAreRealized) {
  LOGFONTW lf = logfont(u"Tahoma", -20);
  const FontRef regular = font_for(lf);
  lf.lfWeight = 700;
  const FontRef bold = font_for(lf);
  // Wine's Tahoma Bold: the regular outlines on wider advances.
  EXPECT_EQ(metrics(bold).tmWeight, 700);
  EXPECT_GT(extent(bold, u"Bold", 4).cx, extent(regular, u"Bold", 4).cx);

  lf.lfWeight = 400;
  lf.lfItalic = 1;
  const FontRef italic = font_for(lf);
  EXPECT_NE(metrics(italic).tmItalic, 0);
  // An upright "l" has its top and bottom ink in the same columns; a slanted one has its top
  // further right.
  auto top_and_bottom = [](const FontRef& font) {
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
