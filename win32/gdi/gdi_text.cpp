// GDI's text calls over the FreeType text engine: fonts as handles, alignment, colours and
// the DC's clip.
#include <cmath>

#include "canvas.h"
#include "text_engine.h"

using namespace w32::gdi;

namespace {

const w32::text::Font* font_of(Dc& dc) {
  FontObject* f = find_font(dc.font);
  if (!f) return nullptr;
  if (!f->font) f->font = w32::text::font_for(f->logfont);
  return f->font;
}

// Offset from the point TextOutW was given to the top-left of the text cell, in the text's
// own (unturned) direction.
void alignment_offset(UINT align, SIZE extent, const TEXTMETRICW& tm, double& dx, double& dy) {
  dx = 0;
  if ((align & TA_CENTER) == TA_CENTER)
    dx = -extent.cx / 2;
  else if (align & TA_RIGHT)
    dx = -extent.cx;
  dy = 0;
  if ((align & TA_BASELINE) == TA_BASELINE)
    dy = -tm.tmAscent;
  else if (align & TA_BOTTOM)
    dy = -tm.tmHeight;
}

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* logfont) {
  if (!logfont) return nullptr;
  auto f = std::make_unique<FontObject>();
  f->logfont = *logfont;
  return static_cast<HFONT>(add_object(std::move(f)));
}

BOOL TextOutW(HDC handle, int x, int y, LPCWSTR text, int count) {
  Dc* dc = find_dc(handle);
  if (!dc || count < 0 || (count > 0 && !text)) return FALSE;
  const w32::text::Font* font = font_of(*dc);
  if (!font) return FALSE;
  if (dc->text_align & TA_UPDATECP) {
    x = dc->position.x;
    y = dc->position.y;
  }
  SIZE extent = w32::text::extent(font, text, count);
  FontObject* f = find_font(dc->font);
  double angle = f->logfont.lfEscapement * (3.14159265358979323846 / 1800.0);
  if (dc->text_align & TA_UPDATECP) {
    // The position moves along the text's direction by its width.
    dc->position.x = x + static_cast<LONG>(std::lround(extent.cx * std::cos(angle)));
    dc->position.y = y - static_cast<LONG>(std::lround(extent.cx * std::sin(angle)));
  }
  if (count == 0) return TRUE;
  Canvas c;
  if (!open_canvas(*dc, c)) return TRUE;
  double dx, dy;
  alignment_offset(dc->text_align, extent, w32::text::metrics(font), dx, dy);
  // Counterclockwise on the screen, with y growing downwards.
  double ox = dx * std::cos(angle) + dy * std::sin(angle);
  double oy = -dx * std::sin(angle) + dy * std::cos(angle);
  w32::text::DrawArgs args;
  args.x = static_cast<int>(std::lround(x + ox + c.origin.x));
  args.y = static_cast<int>(std::lround(y + oy + c.origin.y));
  args.color = pixel_for(c, dc->text_color);
  args.opaque = dc->bk_mode == OPAQUE;
  args.background = pixel_for(c, dc->bk_color);
  w32::text::draw(c.surface, c.clip, font, text, count, args);
  close_canvas(*dc, Damage{c.clip});
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
  Dc* dc = find_dc(handle);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  const w32::text::Font* font = font_of(*dc);
  if (!font) return FALSE;
  *size = w32::text::extent(font, text, count);
  return TRUE;
}

BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
  Dc* dc = find_dc(handle);
  if (!dc || !metrics) return FALSE;
  const w32::text::Font* font = font_of(*dc);
  if (!font) return FALSE;
  *metrics = w32::text::metrics(font);
  return TRUE;
}
