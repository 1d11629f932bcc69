#pragma once
// Text for GDI: fonts matched by fontconfig, glyphs rendered by FreeType, cached.
// GDI's text calls (CreateFontIndirectW, TextOutW, GetTextExtentPoint32W, GetTextMetricsW)
// are thin wrappers over this; nothing here knows about handles or DCs.
#include "surface.h"
#include "win32/gdi.h"

namespace w32::text {

struct Font;  // immutable and cached: the same LOGFONTW gives the same Font, for the process's life

// Pixel em sizes are held to 1..kMaxEmPixels: larger requests draw at this size, so that a
// glyph's coverage bitmap stays within a few megabytes.
constexpr int kMaxEmPixels = 1024;

// Never nullptr unless the machine has no usable font at all; the other calls accept nullptr
// and then measure and draw nothing.
const Font* font_for(const LOGFONTW& lf);

// Metrics and extents of the unrotated text cell, as GetTextMetricsW / GetTextExtentPoint32W.
TEXTMETRICW metrics(const Font* font);
// A count of 0 or less measures the empty string: {0, tmHeight}. Widths beyond LONG's range
// are held at its maximum.
SIZE extent(const Font* font, const char16_t* text, int count);

struct DrawArgs {
  int x = 0, y = 0;        // reference point in surface coordinates: top-left of the text cell
  uint32_t color = 0;      // text pixel value (0x00RRGGBB)
  bool opaque = false;     // fill the (turned) cell with `background` first
  uint32_t background = 0; // pixel value
};
// Draws `text` turned counterclockwise on the screen by the font's escapement about (x, y),
// clipped to `clip` (surface coordinates, already inside the surface).
void draw(const Surface& surface, const RECT& clip, const Font* font, const char16_t* text,
          int count, const DrawArgs& args);

}  // namespace w32::text
