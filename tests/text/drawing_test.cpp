// Where draw() puts its pixels: the cell at every angle, clipping, lines, colours, odd input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "raster/raster.h"
#include "text_fixture.h"

using namespace w32::text;
using text_test::Canvas;
using text_test::kPaper;
using text_test::logfont;

namespace {

constexpr uint32_t kInk = 0x000000;
constexpr uint32_t kBack = 0x0000FF;

// True for an empty `inner` too.
bool inside(const RECT& inner, const RECT& outer) {
  if (inner.left >= inner.right || inner.top >= inner.bottom) return true;
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

RECT grown(const RECT& r, int by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

// The background of opaque text is the cell the extent measures. Glyphs drawn from the
// face's own small bitmaps advance by those bitmaps' widths, so their ink may run a pixel or
// two past the measured cell, as it does in gdi32 (a "g" at 9 pixels, for one).
TEST(DrawPlacement, UnturnedCellMatchesTheExtent) {
  for (LONG h : {-9, -13, -20, 31}) {
    const FontRef font = font_for(logfont(u"Tahoma", h));
    for (const std::u16string text : {u"FmBtn", u"Ag", u"W W.", u"|"}) {
      SCOPED_TRACE(testing::Message() << h << " " << text.size());
      const SIZE size = extent(font, text.data(), int(text.size()));
      const RECT cell{30, 20, 30 + size.cx, 20 + size.cy};

      Canvas opaque(200, 100);
      draw(opaque.surface, opaque.all(), font, text.data(), int(text.size()),
           {.x = 30, .y = 20, .color = kInk, .opaque = true, .background = kBack});
      RECT filled{200, 100, 0, 0};
      for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x)
          if (opaque.at(x, y) == kBack)
            filled = {std::min<LONG>(filled.left, x), std::min<LONG>(filled.top, y),
                      std::max<LONG>(filled.right, x + 1), std::max<LONG>(filled.bottom, y + 1)};
      EXPECT_EQ(filled.left, cell.left);
      EXPECT_EQ(filled.top, cell.top);
      EXPECT_EQ(filled.right, cell.right);
      EXPECT_EQ(filled.bottom, cell.bottom);

      Canvas plain(200, 100);
      draw(plain.surface, plain.all(), font, text.data(), int(text.size()),
           {.x = 30, .y = 20, .color = kInk});
      EXPECT_TRUE(inside(plain.changed(), grown(cell, 2)));
      EXPECT_TRUE(inside(opaque.changed(), grown(cell, 2)));
    }
  }
}

// The turned cell on the screen: the baseline runs along (cos a, -sin a) from the reference
// point and the cell's "down" is (sin a, cos a).
struct TurnCase {
  LONG tenths;
  RECT (*cell)(int x, int y, int w, int h);
};

const TurnCase kTurns[] = {
    {0,
     [](int x, int y, int w, int h) {
       return RECT{x, y, x + w, y + h};
     }},
    // Runs upwards from the reference point, the cell to its right.
    {900,
     [](int x, int y, int w, int h) {
       return RECT{x, y - w, x + h, y};
     }},
    // Upside down, to the left of and above the reference point.
    {1800,
     [](int x, int y, int w, int h) {
       return RECT{x - w, y - h, x, y};
     }},
    // Runs downwards, the cell to the left.
    {2700,
     [](int x, int y, int w, int h) {
       return RECT{x - h, y, x, y + w};
     }},
    // Up and to the right; the corners are (x, y), (x + w c, y - w c), (x + h c, y + h c).
    {450,
     [](int x, int y, int w, int h) {
       const double c = std::sqrt(0.5);
       return RECT{x, int(std::floor(y - w * c)), int(std::ceil(x + (w + h) * c)),
                   int(std::ceil(y + h * c))};
     }},
    {-900,
     [](int x, int y, int w, int h) {
       return RECT{x - h, y, x, y + w};
     }},
};

TEST(DrawPlacement, TurnedCellLiesWhereTheAngleSays) {
  const char16_t* text = u"FmBtn";
  for (const TurnCase& turn : kTurns) {
    SCOPED_TRACE(turn.tenths);
    const FontRef font = font_for(logfont(u"Tahoma", -24, turn.tenths));
    const SIZE size = extent(font, text, 5);
    EXPECT_EQ(size.cy, metrics(font).tmHeight);  // the extent is the unturned cell
    const RECT cell = turn.cell(150, 150, size.cx, size.cy);
    const bool diagonal = turn.tenths % 900 != 0;

    Canvas plain(300, 300);
    draw(plain.surface, plain.all(), font, text, 5, {.x = 150, .y = 150, .color = kInk});
    const RECT ink = plain.changed();
    EXPECT_TRUE(inside(ink, grown(cell, 1)));
    // The ink spans most of the cell's length along the baseline.
    const double along = turn.tenths % 1800 == 0 ? ink.right - ink.left : ink.bottom - ink.top;
    const double length = diagonal ? (ink.right - ink.left) * std::sqrt(2.0) : along;
    EXPECT_GT(length, size.cx * 0.75);
  }
}

// Opaque text fills an upright rectangle as high as the cell, from the start of the baseline
// to the end of the text's run along x: the whole cell for upright text, part of it for
// turned text, and nothing for text running up, down or to the left.
TEST(DrawPlacement, OpaqueBackgroundIsUprightFromTheStartOfTheBaseline) {
  const struct {
    LONG tenths;
    RECT background;  // for "FmBtn Wg" in Tahoma at -20 (91 x 24, ascent 20) at (100, 100)
  } cases[] = {
      {0, {100, 100, 191, 124}},    {450, {114, 94, 178, 118}},  {-300, {90, 97, 168, 121}},
      {123, {104, 99, 192, 123}},   {900, {0, 0, 0, 0}},         {1800, {0, 0, 0, 0}},
      {2700, {0, 0, 0, 0}},
  };
  for (const auto& [tenths, background] : cases) {
    SCOPED_TRACE(tenths);
    LOGFONTW lf = logfont(u"Tahoma", -20, tenths);
    lf.lfQuality = NONANTIALIASED_QUALITY;  // ink of one colour, whatever lies below
    const FontRef font = font_for(lf);
    Canvas opaque(220, 220);
    draw(opaque.surface, opaque.all(), font, u"FmBtn Wg", 8,
         {.x = 100, .y = 100, .color = kInk, .opaque = true, .background = kBack});
    Canvas plain(220, 220);
    draw(plain.surface, plain.all(), font, u"FmBtn Wg", 8, {.x = 100, .y = 100, .color = kInk});
    int filled = 0;
    for (int y = 0; y < 220; ++y)
      for (int x = 0; x < 220; ++x) {
        const bool in = x >= background.left && x < background.right && y >= background.top &&
                        y < background.bottom;
        // The text is drawn over the background as over any other pixels.
        const uint32_t expected = in && plain.at(x, y) == kPaper ? kBack : plain.at(x, y);
        if (opaque.at(x, y) != expected) {
          ADD_FAILURE() << "at " << x << "," << y;
          return;
        }
        filled += opaque.at(x, y) == kBack;
      }
    EXPECT_EQ(filled > 0, background.right > background.left);
  }
}

// A bottom-up DIB is walked from its top row with a negative stride; the picture is the same.
TEST(DrawPlacement, BottomUpSurfaceGetsTheSamePicture) {
  LOGFONTW lf = logfont(u"Tahoma", -18, 300);
  lf.lfUnderline = 1;
  const FontRef font = font_for(lf);
  const DrawArgs args{.x = 10, .y = 50, .color = kInk, .opaque = true, .background = kBack};
  Canvas top_down(120, 70);
  draw(top_down.surface, {5, 5, 110, 60}, font, u"Flipped", 7, args);

  Canvas bottom_up(120, 70);
  bottom_up.surface.pixels = bottom_up.pixels.data() + 69 * 120;
  bottom_up.surface.stride = -120;
  draw(bottom_up.surface, {5, 5, 110, 60}, font, u"Flipped", 7, args);
  ASSERT_GT(top_down.inked(), 0);
  for (int y = 0; y < 70; ++y)
    for (int x = 0; x < 120; ++x) ASSERT_EQ(top_down.at(x, y), bottom_up.at(x, 69 - y));
}

TEST(DrawClipping, NothingOutsideTheClipRectangle) {
  // Clips around the reference point meet the cell at every angle; the corner one at none.
  const struct {
    RECT rect;
    bool meets;
  } clips[] = {{{135, 130, 175, 160}, true},
               {{-50, -50, 400, 152}, true},
               {{0, 0, 3, 3}, false}};
  for (const TurnCase& turn : kTurns) {
    LOGFONTW lf = logfont(u"Tahoma", -30, turn.tenths);
    lf.lfUnderline = 1;
    lf.lfStrikeOut = 1;
    const FontRef font = font_for(lf);
    for (const auto& [clip, meets] : clips) {
      SCOPED_TRACE(testing::Message() << turn.tenths << " " << clip.left << "," << clip.top);
      Canvas canvas(300, 300);
      draw(canvas.surface, clip, font, u"Clipped text", 12,
           {.x = 150, .y = 150, .color = kInk, .opaque = true, .background = kBack});
      EXPECT_TRUE(inside(canvas.changed(), clip));
      EXPECT_EQ(canvas.inked() > 0, meets);
    }
    // Around the reference point the upright cell covers exactly one quadrant of a small clip.
    if (turn.tenths == 0) {
      Canvas canvas(300, 300);
      draw(canvas.surface, {148, 148, 152, 152}, font, u"Clipped text", 12,
           {.x = 150, .y = 150, .color = kInk, .opaque = true, .background = kBack});
      EXPECT_EQ(canvas.inked(), 4);
    }
  }
}

// Rows (or, turned by 90 degrees, columns) completely inked across the cell's length.
int full_rows(const Canvas& canvas, int from, int to, int x0, int x1) {
  int rows = 0;
  for (int y = from; y < to; ++y) {
    bool full = true;
    for (int x = x0; x < x1; ++x) full = full && canvas.at(x, y) == kInk;
    rows += full;
  }
  return rows;
}

TEST(DrawLines, UnderlineBelowAndStrikeoutAboveTheBaseline) {
  LOGFONTW lf = logfont(u"Tahoma", -20);
  lf.lfUnderline = 1;
  const FontRef underlined = font_for(lf);
  lf.lfUnderline = 0;
  lf.lfStrikeOut = 1;
  const FontRef struck = font_for(lf);
  const TEXTMETRICW tm = metrics(underlined);
  EXPECT_EQ(tm.tmUnderlined, 1);
  EXPECT_EQ(metrics(struck).tmStruckOut, 1);
  const SIZE size = extent(underlined, u"x x", 3);
  const int baseline = 10 + tm.tmAscent;

  Canvas under(120, 60), strike(120, 60);
  draw(under.surface, under.all(), underlined, u"x x", 3, {.x = 10, .y = 10, .color = kInk});
  draw(strike.surface, strike.all(), struck, u"x x", 3, {.x = 10, .y = 10, .color = kInk});
  EXPECT_GE(full_rows(under, baseline, 10 + tm.tmHeight, 10, 10 + size.cx), 1);
  EXPECT_EQ(full_rows(under, 10, baseline, 10, 10 + size.cx), 0);
  EXPECT_GE(full_rows(strike, 10, baseline, 10, 10 + size.cx), 1);
  EXPECT_EQ(full_rows(strike, baseline, 60, 10, 10 + size.cx), 0);
  EXPECT_TRUE(inside(under.changed(), {10, 10, 10 + size.cx, 10 + tm.tmHeight}));

  // Turned a quarter, the underline is a column right of the baseline (cell "down" is +x).
  lf = logfont(u"Tahoma", -20, 900);
  lf.lfUnderline = 1;
  Canvas turned(60, 120);
  draw(turned.surface, turned.all(), font_for(lf), u"x x", 3, {.x = 10, .y = 100, .color = kInk});
  int full_columns = 0;
  for (int x = baseline; x < 10 + tm.tmHeight; ++x) {
    bool full = true;
    for (int y = 100 - size.cx; y < 100; ++y) full = full && turned.at(x, y) == kInk;
    full_columns += full;
  }
  EXPECT_GE(full_columns, 1);
}

TEST(DrawColour, EdgesBlendBetweenTextAndDestination) {
  constexpr uint32_t red = 0xFF0000, green = 0x00FF00;
  const FontRef font = font_for(logfont(u"Tahoma", -20, 300));
  Canvas canvas(100, 60);
  std::fill(canvas.pixels.begin(), canvas.pixels.end(), green);
  draw(canvas.surface, canvas.all(), font, u"Sample", 6, {.x = 10, .y = 40, .color = red});
  int solid = 0, mixed = 0;
  for (const uint32_t p : canvas.pixels) {
    EXPECT_EQ(p & 0xFF, 0u);  // each channel between the text's and the destination's
    solid += p == red;
    mixed += p != red && p != green;
  }
  EXPECT_GT(solid, 10);
  EXPECT_GT(mixed, 10);
}

// The smoothing levels 0 to 16 blend along GDI's ramp, not linearly; levels 0 and 1 leave
// the destination alone. Values as gdi32 draws them under Wine.
TEST(DrawColour, LevelsBlendAlongTheRamp) {
  const uint32_t ramp[17] = {0,   77,  104, 124, 140, 154, 167, 178, 189,
                             199, 208, 217, 225, 233, 240, 248, 255};
  const uint32_t black_on_f0[17] = {0xF0, 0xF0, 225, 219, 211, 204, 195, 187, 177,
                                    167,  157,  144, 131, 116, 97,  72,  0};
  for (int level = 0; level <= 16; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(w32::raster::blend_channel(0, 0xFF, level), level <= 1 ? 0 : ramp[level]);
    EXPECT_EQ(w32::raster::blend_channel(0xFF, 0, level), level <= 1 ? 0xFF : ramp[16 - level]);
    EXPECT_EQ(w32::raster::blend_channel(0xF0, 0, level), black_on_f0[level]);
    EXPECT_EQ(w32::raster::blend_channel(0x80, 0x80, level), 0x80u);
  }
}

// Each pixel of a block of levels is its own blend, whatever its neighbours: a row of every
// level (and two past full ink, which count as full ink) over a destination that changes from
// pixel to pixel and back, read from inside a wider map of levels.
TEST(DrawColour, EachLevelBlendsItsOwnPixel) {
  constexpr uint32_t text = 0x2080C0;
  constexpr uint32_t dst[3] = {0xF0F0F0, 0x102030, 0xF0F0F0};
  std::vector<uint8_t> levels{0, 0};  // the first is outside the rectangle drawn
  for (int level = 0; level <= w32::raster::kFullInk; ++level) levels.push_back(uint8_t(level));
  levels.push_back(w32::raster::kFullInk + 1);
  levels.push_back(255);
  const int width = static_cast<int>(levels.size()) - 1;
  Canvas canvas(width, 3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < width; ++x) canvas.pixels[size_t(y) * width + x] = dst[(x + y) % 3];
  // Three rows of the same levels.
  std::vector<uint8_t> map;
  for (int y = 0; y < 3; ++y) map.insert(map.end(), levels.begin(), levels.end());
  w32::raster::blend_levels(canvas.surface, {0, 0, width, 3}, map.data() + 1,
                            static_cast<ptrdiff_t>(levels.size()), text);
  for (int y = 0; y < 3; ++y) {
    for (int x = 0; x < width; ++x) {
      SCOPED_TRACE(testing::Message() << "x " << x << " y " << y);
      const int level = std::min<int>(levels[size_t(x) + 1], w32::raster::kFullInk);
      const uint32_t under = dst[(x + y) % 3];
      uint32_t want = 0;
      for (int shift : {16, 8, 0})
        want |= w32::raster::blend_channel(under >> shift & 0xFF, text >> shift & 0xFF, level) << shift;
      EXPECT_EQ(canvas.at(x, y), want);
    }
  }
}

// A map drawn by its marked ink gives what blending all its levels gives, cut anywhere: at
// the map's edges, inside and across the 64-column words of its marks, down to one pixel.
// The map holds every level and two past full ink, and lies partly off the surface.
TEST(DrawColour, MarkedInkBlendsAsEveryLevel) {
  constexpr int kWidth = 150, kHeight = 6;
  constexpr int64_t kLeft = -3, kTop = -1;  // the map's top-left on the surface
  std::vector<uint8_t> levels(size_t(kWidth) * kHeight);
  for (size_t i = 0; i < levels.size(); ++i) levels[i] = uint8_t(i * 7 % 19);
  const w32::raster::InkBits ink = w32::raster::find_ink(levels.data(), kWidth, kHeight);
  const w32::Rect cuts[] = {{0, 0, 147, 5},  {0, 0, 61, 5},   {61, 1, 62, 2},  {59, 0, 70, 5},
                            {60, 2, 125, 4}, {124, 0, 147, 3}, {130, 4, 131, 5}, {5, 3, 5, 4}};
  for (const w32::Rect& cut : cuts) {
    SCOPED_TRACE(testing::Message() << cut.left << "," << cut.top << " " << cut.right << "," << cut.bottom);
    Canvas every(kWidth, kHeight), marked(kWidth, kHeight);
    for (Canvas* c : {&every, &marked})
      for (size_t i = 0; i < c->pixels.size(); ++i) c->pixels[i] = i % 5 == 0 ? 0x102030 : 0xF0F0F0;
    const uint8_t* corner = levels.data() + (cut.top - kTop) * kWidth + (cut.left - kLeft);
    w32::raster::blend_levels(every.surface, cut, corner, kWidth, 0x2080C0);
    w32::raster::blend_ink(marked.surface, cut, kLeft, kTop, ink, levels.data(), kWidth, 0x2080C0);
    EXPECT_EQ(marked.pixels, every.pixels);
  }
  // Levels between blank and full ink are marked apart; a crisp map has none of them.
  EXPECT_FALSE(ink.between.empty());
  const std::vector<uint8_t> crisp(12, w32::raster::kFullInk);
  EXPECT_TRUE(w32::raster::find_ink(crisp.data(), 4, 3).between.empty());
}

TEST(DrawInput, EmptyOrInvalidTextDrawsNothing) {
  const FontRef font = font_for(logfont(u"Tahoma", -13));
  const LONG height = metrics(font).tmHeight;
  Canvas canvas(50, 30);
  const DrawArgs opaque{.x = 5, .y = 5, .color = kInk, .opaque = true, .background = kBack};
  for (int count : {0, -1, INT32_MIN}) {
    draw(canvas.surface, canvas.all(), font, u"abc", count, opaque);
    EXPECT_EQ(extent(font, u"abc", count).cx, 0);
    EXPECT_EQ(extent(font, u"abc", count).cy, height);
  }
  draw(canvas.surface, canvas.all(), font, nullptr, 3, opaque);
  draw(canvas.surface, canvas.all(), nullptr, u"abc", 3, opaque);
  draw(canvas.surface, {20, 20, 10, 10}, font, u"abc", 3, opaque);
  draw(w32::Surface{}, canvas.all(), font, u"abc", 3, opaque);
  EXPECT_EQ(canvas.inked(), 0);
  EXPECT_EQ(extent(nullptr, u"abc", 3).cx, 0);
}

TEST(DrawInput, FarAwayReferencePointsAreSafe) {
  const POINT points[] = {{INT32_MAX, INT32_MAX},
                          {INT32_MIN, INT32_MIN},
                          {INT32_MAX - 5, 10},
                          {10, INT32_MIN + 3},
                          {INT32_MIN, 20}};
  for (LONG tenths : {0, 450, 900, 1800, 3150}) {
    LOGFONTW lf = logfont(u"Tahoma", -40, tenths);
    lf.lfUnderline = 1;
    const FontRef font = font_for(lf);
    for (const POINT& p : points) {
      Canvas canvas(64, 64);
      draw(canvas.surface, canvas.all(), font, u"Far away", 8,
           {.x = p.x, .y = p.y, .color = kInk, .opaque = true, .background = kBack});
      EXPECT_EQ(canvas.inked(), 0) << tenths << " " << p.x << "," << p.y;
    }
  }
  // Text starting left of the surface shows its tail only.
  const FontRef font = font_for(logfont(u"Tahoma", -20));
  const SIZE size = extent(font, u"Tail", 4);
  Canvas canvas(64, 40);
  draw(canvas.surface, canvas.all(), font, u"Tail", 4, {.x = 10 - size.cx, .y = 5, .color = kInk});
  EXPECT_GT(canvas.inked(), 0);
  EXPECT_LE(canvas.changed().right, 10);
}

TEST(DrawInput, SurrogatesZeroWidthAndMissingCharacters) {
  const FontRef font = font_for(logfont(u"DejaVu Sans", -16));
  // U+E000 and U+10FFFD are private-use code points no font here maps.
  const LONG missing = extent(font, u"\uE000", 1).cx;
  const LONG a = extent(font, u"A", 1).cx;
  EXPECT_GT(missing, 0);
  EXPECT_EQ(extent(font, u"\U0010FFFD", 2).cx, missing);  // a pair is one character
  const char16_t lone_high[] = {0xD800, u'A'};
  EXPECT_EQ(extent(font, lone_high, 2).cx, missing + a);
  EXPECT_EQ(extent(font, u"A\xDC00", 2).cx, a + missing);  // a lone low surrogate
  EXPECT_EQ(extent(font, u"\xD800", 1).cx, missing);       // a pair cut by the count
  // Zero-width characters and combining marks take no room of their own; marks still draw.
  EXPECT_EQ(extent(font, u"A\u200BA", 3).cx, 2 * a);
  EXPECT_EQ(extent(font, u"e\u0301", 2).cx, extent(font, u"e", 1).cx);
  Canvas plain(40, 40), marked(40, 40);
  draw(plain.surface, plain.all(), font, u"e", 1, {.x = 5, .y = 5, .color = kInk});
  draw(marked.surface, marked.all(), font, u"e\u0301", 2, {.x = 5, .y = 5, .color = kInk});
  EXPECT_GT(marked.inked(), plain.inked());
  Canvas box(40, 40);
  draw(box.surface, box.all(), font, u"\U0010FFFD", 2, {.x = 5, .y = 5, .color = kInk});
  EXPECT_GT(box.inked(), 0);  // the face's missing glyph
}

}  // namespace
