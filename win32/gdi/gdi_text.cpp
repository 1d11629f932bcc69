// GDI's text calls over the FreeType text engine: fonts as handles, colours and the DC's
// clip.
#include <algorithm>
#include <cmath>

#include "canvas.h"
#include "text/text_engine.h"

using namespace w32::gdi;

namespace {

// The DC's font, matched on first use; null without one.
const w32::text::FontRef& font_of(Dc& dc) {
  // Gives the no-font case something to return by reference; callers test the result for null
  // before using it.
  static const w32::text::FontRef none;
  FontObject* f = find_font(dc.font);
  if (!f) return none;
  // The match is stored in the font object itself, so every DC that selects this font shares it.
  // The returned reference points into that object and holds only as long as the object lives.
  if (!f->font) f->font = w32::text::font_for(f->logfont);
  return f->font;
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
  const w32::text::FontRef& font = font_of(*dc);
  if (!font) return FALSE;
  // With TA_UPDATECP the caller's x and y are ignored: text starts at the DC's position. The
  // position moves before the canvas is opened, so it advances even when nothing can be drawn.
  if (dc->text_align & TA_UPDATECP) {
    x = dc->position.x;
    y = dc->position.y;
    // The position moves along the text's direction by its width.
    const SIZE extent = w32::text::extent(font, text, count);
    // lfEscapement counts tenths of a degree, so 1800 is pi radians. With escapement 900 and an
    // extent of 50, cos is 0 and sin is 1: x stays and y drops by 50, which is upwards because y
    // grows down. The font lookup cannot fail here, since font_of already returned a match.
    const double angle = find_font(dc->font)->logfont.lfEscapement * (3.14159265358979323846 / 1800.0);
    dc->position.x = x + static_cast<LONG>(std::lround(extent.cx * std::cos(angle)));
    dc->position.y = y - static_cast<LONG>(std::lround(extent.cx * std::sin(angle)));
  }
  if (count == 0) return TRUE;
  Canvas c;
  if (!open_canvas(*dc, c)) return TRUE;
  w32::text::DrawArgs args;
  args.x = x + c.origin.x;
  args.y = y + c.origin.y;
  args.align = dc->text_align;
  args.color = pixel_for(c, dc->text_color);
  args.opaque = dc->bk_mode == OPAQUE;
  args.background = pixel_for(c, dc->bk_color);
  w32::text::draw(c.surface, c.clip, font, text, count, args);
  // The whole clip is reported as damage, not the bounds of the text.
  close_canvas(*dc, Damage{c.clip});
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC handle, LPCWSTR text, int count, LPSIZE size) {
  Dc* dc = find_dc(handle);
  if (!dc || !size || count < 0 || (count > 0 && !text)) return FALSE;
  const w32::text::FontRef& font = font_of(*dc);
  if (!font) return FALSE;
  *size = w32::text::extent(font, text, count);
  return TRUE;
}

BOOL GetTextMetricsW(HDC handle, LPTEXTMETRICW metrics) {
  Dc* dc = find_dc(handle);
  if (!dc || !metrics) return FALSE;
  const w32::text::FontRef& font = font_of(*dc);
  if (!font) return FALSE;
  *metrics = w32::text::metrics(font);
  return TRUE;
}

int GetTextFaceW(HDC handle, int count, LPWSTR name) {
  Dc* dc = find_dc(handle);
  // A count of zero or less is refused only when there is a buffer, which keeps count - 1 below
  // from going negative.
  if (!dc || (name && count <= 0)) return 0;
  const w32::text::FontRef& font = font_of(*dc);
  if (!font) return 0;
  const std::u16string_view face = w32::text::face_name(font);
  const int length = static_cast<int>(face.size());
  // Without a buffer: the length the name needs, its terminator included.
  if (!name) return length + 1;
  // One place is kept for the terminator. A face name of 5 characters with count 4 copies 3,
  // writes the 0 at index 3 and returns 4.
  const int copied = std::min(length, count - 1);
  std::copy_n(face.begin(), copied, name);
  name[copied] = 0;
  return copied + 1;
}
