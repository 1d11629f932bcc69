#pragma once
// A realized font: a strike plus GDI's metrics and the lines drawn along the text.
#include "strike.h"
#include "text_engine.h"

namespace w32::text {

// lfHeight 0 asks for GDI's default size: a cell this many pixels high.
constexpr int kDefaultCellHeight = 16;

// A line along the baseline, such as the underline; offsets are towards the cell's "down".
struct TextLine {
  int offset = 0;     // from the baseline to the line's near edge
  int thickness = 0;  // 0: not drawn
};

struct Font {
  Strike* strike = nullptr;
  TEXTMETRICW metrics{};
  TextLine underline;
  TextLine strikeout;
};

// The strike a LOGFONTW asks for on `face`: GDI's size rules, synthesized bold and italic.
StrikeKey strike_spec(const LOGFONTW& lf, Face& face);
Font make_font(const LOGFONTW& lf, Strike& strike);

}  // namespace w32::text
