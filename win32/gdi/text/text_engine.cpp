// GDI's text calls over the engine's fonts and strikes: measuring and drawing a string.
#include "text/text_engine.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "band_levels.h"
#include "engine.h"
#include "raster/raster.h"
#include "base/utf16.h"

namespace w32::text {
namespace {

// A distance along the text's direction to whole device pixels, as GDI places glyphs:
// each coordinate truncated toward zero.
struct Step {
  int64_t x, y;
};
Step step(const Direction& turn, double along, double down) {
  return {static_cast<int64_t>(along * turn.cos + down * turn.sin),
          static_cast<int64_t>(-along * turn.sin + down * turn.cos)};
}

// The text's frame on the screen: `along` follows the baseline, `down` goes from the
// baseline towards the bottom of the cell.
struct Frame {
  PointF origin;
  PointF along;
  PointF down;

  PointF at(double a, double d) const {
    return {origin.x + a * along.x + d * down.x, origin.y + a * along.y + d * down.y};
  }
};

// The band between `a0` and `a1` along the baseline and `d0` and `d1` down from it.
void draw_band(const Surface& surface, const Rect& clip, const Frame& frame, double a0, double a1,
               double d0, double d1, uint32_t color) {
  const PointF corners[4] = {frame.at(a0, d0), frame.at(a1, d0), frame.at(a1, d1),
                             frame.at(a0, d1)};
  const LevelMap band = quad_levels(Engine::instance().library(), clip, corners);
  if (band.levels.empty()) return;
  raster::blend_levels(surface, band.area, band.levels.data(), band.area.width(), color);
}

// The start of the baseline for a reference point and an alignment, in whole pixels. As
// GDI does it: the horizontal alignment moves the point back by the text's run (`end`, the
// pen's whole-pixel offset after the last glyph; halved for TA_CENTER), then the vertical
// one moves it along the cell's turned "down", truncated after the move.
Step baseline_start(int64_t x, int64_t y, UINT align, Step end, const TEXTMETRICW& tm,
                    const Direction& turn) {
  if ((align & TA_CENTER) == TA_CENTER) {
    x -= end.x / 2;
    y -= end.y / 2;
  } else if (align & TA_RIGHT) {
    x -= end.x;
    y -= end.y;
  }
  double down = tm.tmAscent;
  if ((align & TA_BASELINE) == TA_BASELINE)
    down = 0;
  else if (align & TA_BOTTOM)
    down = -tm.tmDescent;
  return {static_cast<int64_t>(double(x) + down * turn.sin),
          static_cast<int64_t>(double(y) + down * turn.cos)};
}

}  // namespace

FontRef font_for(const LOGFONTW& lf) { return Engine::instance().font_for(lf); }

TEXTMETRICW metrics(const FontRef& font) { return font != nullptr ? font->metrics : TEXTMETRICW{}; }

std::u16string_view face_name(const FontRef& font) {
  return font != nullptr ? std::u16string_view(font->strike->face().family) : std::u16string_view();
}

SIZE extent(const FontRef& font, const char16_t* text, int count) {
  if (font == nullptr) return {0, 0};
  int64_t width = 0;
  if (text != nullptr && count > 0) {
    std::lock_guard lock(Engine::instance().mutex());
    width = font->strike->layout(text, count).width;
  }
  return {static_cast<LONG>(std::clamp<int64_t>(width, 0, LONG_MAX)), font->metrics.tmHeight};
}

void draw(const Surface& surface, const Rect& clip, const FontRef& font, const char16_t* text,
          int count, const DrawArgs& args) {
  if (font == nullptr || text == nullptr || count <= 0 || surface.empty()) return;
  const Rect box = clip.intersected(surface.bounds());
  if (box.empty()) return;

  std::lock_guard lock(Engine::instance().mutex());
  Strike& strike = *font->strike;
  const Direction& turn = strike.direction();
  const TEXTMETRICW& tm = font->metrics;
  const Layout& laid = strike.layout(text, count);
  const int64_t width = laid.width;
  const Step end = step(turn, double(width), 0);
  const Step start = baseline_start(args.x, args.y, args.align, end, tm, turn);
  const int64_t start_x = start.x, start_y = start.y;

  // GDI's background of opaque text is an upright rectangle from the start of the baseline
  // to the end of the text, as high as the cell: for turned text it covers only part of the
  // text, and nothing once the text runs up, down or to the left.
  if (args.opaque) {
    const int64_t top = start_y - tm.tmAscent;
    const Rect cell{start_x, top, start_x + end.x, top + tm.tmHeight};
    raster::fill_rect(surface, cell.intersected(box), raster::Mix::copy(args.background));
  }

  // Only a glyph that reaches into the clip is rasterized: a huge font costs what it shows.
  for (const Layout::Placed& placed : laid.glyphs) {
    // Rendering a glyph replaces its shape in the cache: the pointers after it go stale.
    const Glyph& shape =
        laid.glyphs_as_of == strike.cache().drops() ? *placed.glyph : strike.shape(placed.c);
    const Step at = step(turn, double(placed.pen), 0);
    const int64_t left = start_x + at.x + shape.left, top = start_y + at.y - shape.top;
    // The part of the glyph inside the clip, which lies inside the surface.
    const Rect part = Rect{left, top, left + shape.width, top + shape.height}.intersected(box);
    if (part.empty()) continue;
    const Glyph& glyph = shape.rendered() ? shape : strike.glyph(placed.c);
    raster::blend_ink(surface, part, left, top, glyph.ink, glyph.levels.data(), glyph.width,
                      args.color);
  }

  const Frame frame{{double(start_x), double(start_y)}, {turn.cos, -turn.sin}, {turn.sin, turn.cos}};
  for (const TextLine& line : {font->underline, font->strikeout}) {
    if (line.thickness == 0) continue;
    draw_band(surface, box, frame, 0, double(width), line.offset, line.offset + line.thickness,
              args.color);
  }
}

}  // namespace w32::text
