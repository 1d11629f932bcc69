// GDI's text calls over the engine's fonts and strikes: measuring and drawing a string.
#include "text_engine.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "coverage.h"
#include "engine.h"
#include "utf16.h"

namespace w32::text {
namespace {

// Sum of the advances, whole pixels: the width of the unturned cell.
int64_t advance_width(Strike& strike, const char16_t* text, int count) {
  int64_t width = 0;
  for (int i = 0; i < count;) width += strike.glyph(next_code_point(text, count, i)).advance;
  return width;
}

// The cell's frame on the screen: `along` follows the baseline, `down` goes from the top of
// the cell towards its bottom.
struct Frame {
  PointF origin;
  PointF along;
  PointF down;

  PointF at(double a, double d) const {
    return {origin.x + a * along.x + d * down.x, origin.y + a * along.y + d * down.y};
  }
};

// The band between `a0` and `a1` along the baseline and `d0` and `d1` down from the top.
void fill_band(const Surface& surface, const RECT& clip, const Frame& frame, double a0, double a1,
               double d0, double d1, uint32_t color) {
  const PointF corners[4] = {frame.at(a0, d0), frame.at(a1, d0), frame.at(a1, d1),
                             frame.at(a0, d1)};
  fill_quad(Engine::instance().library(), surface, clip, corners, color);
}

RECT clip_to_surface(const Surface& surface, const RECT& clip) {
  return {std::max<LONG>(clip.left, 0), std::max<LONG>(clip.top, 0),
          std::min<LONG>(clip.right, surface.width), std::min<LONG>(clip.bottom, surface.height)};
}

}  // namespace

const Font* font_for(const LOGFONTW& lf) { return Engine::instance().font_for(lf); }

TEXTMETRICW metrics(const Font* font) { return font != nullptr ? font->metrics : TEXTMETRICW{}; }

SIZE extent(const Font* font, const char16_t* text, int count) {
  if (font == nullptr) return {0, 0};
  int64_t width = 0;
  if (text != nullptr && count > 0) {
    std::lock_guard lock(Engine::instance().mutex());
    width = advance_width(*font->strike, text, count);
  }
  return {static_cast<LONG>(std::clamp<int64_t>(width, 0, LONG_MAX)), font->metrics.tmHeight};
}

void draw(const Surface& surface, const RECT& clip, const Font* font, const char16_t* text,
          int count, const DrawArgs& args) {
  if (font == nullptr || text == nullptr || count <= 0 || surface.empty()) return;
  const RECT box = clip_to_surface(surface, clip);
  if (box.left >= box.right || box.top >= box.bottom) return;

  std::lock_guard lock(Engine::instance().mutex());
  Strike& strike = *font->strike;
  const Direction& turn = strike.direction();
  const Frame frame{{double(args.x), double(args.y)}, {turn.cos, -turn.sin}, {turn.sin, turn.cos}};
  const TEXTMETRICW& tm = font->metrics;
  const bool lined = font->underline.thickness > 0 || font->strikeout.thickness > 0;
  const double width = args.opaque || lined ? double(advance_width(strike, text, count)) : 0.0;

  if (args.opaque) fill_band(surface, box, frame, 0, width, 0, tm.tmHeight, args.background);

  const PointF baseline = frame.at(0, tm.tmAscent);
  int64_t pen = 0;
  for (int i = 0; i < count;) {
    const Glyph& glyph = strike.glyph(next_code_point(text, count, i));
    // Whole pixels keep the glyphs of one string on the same grid as their cached bitmaps.
    const auto x = std::llround(baseline.x + double(pen) * frame.along.x);
    const auto y = std::llround(baseline.y + double(pen) * frame.along.y);
    blend_coverage(surface, box, x + glyph.left, y - glyph.top, strike.coverage(glyph), glyph.width,
                   glyph.height, args.color);
    pen += glyph.advance;
  }

  for (const TextLine& line : {font->underline, font->strikeout}) {
    if (line.thickness == 0) continue;
    const double d0 = tm.tmAscent + line.offset;
    fill_band(surface, box, frame, 0, width, d0, d0 + line.thickness, args.color);
  }
}

}  // namespace w32::text
