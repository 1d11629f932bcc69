#pragma once
// Text for GDI: fonts matched by fontconfig, glyphs rendered by FreeType, cached.
// GDI's text calls (CreateFontIndirectW, TextOutW, GetTextExtentPoint32W, GetTextMetricsW,
// GetTextFaceW) are thin wrappers over this; nothing here knows about handles or DCs.
#include <memory>
#include <string_view>

#include "base/surface.h"
#include "win32/gdi.h"

namespace w32::text {

struct Font;  // immutable: the same LOGFONTW gives the same Font while it stays cached
using FontRef = std::shared_ptr<const Font>;

// Pixel em sizes are held to 1..kMaxEmPixels: larger requests draw at this size, so that a
// glyph's bitmap stays within a few megabytes.
constexpr int kMaxEmPixels = 1024;

// Never null unless the machine has no usable font at all; the other calls accept null and
// then measure and draw nothing.
FontRef font_for(const LOGFONTW& lf);

// Metrics and extents of the unrotated text cell, as GetTextMetricsW / GetTextExtentPoint32W.
TEXTMETRICW metrics(const FontRef& font);
// A count of 0 or less measures the empty string: {0, tmHeight}. Widths beyond LONG's range
// are held at its maximum.
SIZE extent(const FontRef& font, const char16_t* text, int count);
// The name of the face the font draws with, as GetTextFaceW reports it: the requested
// family when the machine has it, otherwise the face it fell back on.
std::u16string_view face_name(const FontRef& font);

struct DrawArgs {
  int x = 0, y = 0;          // reference point in surface coordinates
  UINT align = TA_TOP | TA_LEFT;  // where the reference point lies on the text (TA_ flags)
  uint32_t color = 0;        // text pixel value (0x00RRGGBB)
  bool opaque = false;       // fill the (turned) cell with `background` first
  uint32_t background = 0;   // pixel value
};
// Draws `text` turned counterclockwise on the screen by the font's escapement about the
// reference point, clipped to `clip` (surface coordinates, already inside the surface).
void draw(const Surface& surface, const Rect& clip, const FontRef& font, const char16_t* text,
          int count, const DrawArgs& args);

}  // namespace w32::text
