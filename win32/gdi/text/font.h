#pragma once
// A realized font: a strike plus GDI's metrics and the lines drawn along the text.
#include <memory>
#include <string>

#include "strike.h"
#include "text/text_engine.h"

namespace w32::text {

// lfHeight 0 asks for GDI's default size: a cell this many pixels high.
constexpr int kDefaultCellHeight = 16;

// A line along the baseline, such as the underline; offsets are towards the cell's "down".
struct TextLine {
  int offset = 0;     // from the baseline to the line's near edge
  int thickness = 0;  // 0: not drawn
};

struct Font {
  std::shared_ptr<Strike> strike;
  TEXTMETRICW metrics{};
  TextLine underline;
  TextLine strikeout;
};

// How a face's glyphs are drawn, as far as the request and the machine decide it.
struct Smoothing {
  int quality = 0;        // lfQuality
  bool antialias = true;  // the machine's font configuration smooths this face
};

// The strike a LOGFONTW asks for on `face`: GDI's size rules, smoothing, synthesized bold
// and italic.
StrikeKey strike_spec(const LOGFONTW& lf, Face& face, const Smoothing& smoothing);
Font make_font(const LOGFONTW& lf, std::shared_ptr<Strike> strike);

}  // namespace w32::text
