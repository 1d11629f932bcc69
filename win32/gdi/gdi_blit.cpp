// PatBlt, BitBlt and StretchBlt: DC bookkeeping around the block transfer loop.
#include "raster/blit.h"
#include "canvas.h"

using namespace w32::gdi;
using w32::raster::Blit;

namespace {

uint8_t rop_index(DWORD rop) { return static_cast<uint8_t>(rop >> 16); }

// A rectangle given as origin and signed extent: normalized, and whether it was mirrored.
// A negative extent covers the pixels from origin + extent (excluded) to origin (included).
void normalize(int64_t& origin, int64_t& extent, bool& mirrored) {
  mirrored = extent < 0;
  if (mirrored) {
    origin += extent + 1;
    extent = -extent;
  }
}

// The brush pixel, or false when the ROP needs a pattern and the DC's brush paints nothing.
bool pattern_of(Dc& dc, const Canvas& c, uint8_t rop, uint32_t& pattern) {
  pattern = 0;
  if (!w32::raster::rop_uses_pattern(rop)) return true;
  Brush* b = find_brush(dc.brush);
  if (!b || b->style == BS_NULL) return false;
  pattern = pixel_for(c, b->color);
  return true;
}

Damage damage(const Canvas& c, const Blit& b) {
  return {w32::Rect{b.x, b.y, b.x + b.width, b.y + b.height}.intersected(c.clip)};
}

BOOL transfer(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
              int src_width, int src_height, DWORD rop_code) {
  Dc* d = find_dc(dst);
  if (!d) return FALSE;
  uint8_t rop = rop_index(rop_code);
  bool uses_source = w32::raster::rop_uses_source(rop);
  Dc* s = uses_source ? find_dc(src) : nullptr;
  if (uses_source && !s) return FALSE;
  Canvas dc;
  if (!open_canvas(*d, dc)) return TRUE;
  Blit b;
  b.x = int64_t{x} + dc.origin.x;
  b.y = int64_t{y} + dc.origin.y;
  b.width = width;
  b.height = height;
  b.clip = dc.clip;
  b.rop = rop;
  normalize(b.x, b.width, b.dst_mirror_x);
  normalize(b.y, b.height, b.dst_mirror_y);
  if (b.width == 0 || b.height == 0) return TRUE;
  if (!pattern_of(*d, dc, rop, b.pattern)) return TRUE;
  Canvas sc;
  if (uses_source) {
    if (!open_canvas(*s, sc, false)) return TRUE;
    b.src_x = int64_t{src_x} + sc.origin.x;
    b.src_y = int64_t{src_y} + sc.origin.y;
    b.src_width = src_width;
    b.src_height = src_height;
    b.src_bounds = sc.clip;
    normalize(b.src_x, b.src_width, b.src_mirror_x);
    normalize(b.src_y, b.src_height, b.src_mirror_y);
    if (b.src_width == 0 || b.src_height == 0) return TRUE;
    // Monochrome sources take the destination's text and background colours; colour sources
    // going to monochrome turn their background colour white and the rest black.
    if (sc.monochrome && !dc.monochrome)
      b.convert = {w32::raster::Conversion::mono_to_color, pixel_for(dc, d->text_color),
                   pixel_for(dc, d->bk_color), 0};
    else if (!sc.monochrome && dc.monochrome)
      b.convert = {w32::raster::Conversion::color_to_mono, 0, 0, pixel_for(sc, s->bk_color)};
  }
  w32::raster::blit(dc.surface, sc.surface, b);
  close_canvas(*d, damage(dc, b));
  return TRUE;
}

}  // namespace

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
  if (w32::raster::rop_uses_source(rop_index(rop))) return FALSE;
  return transfer(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop);
}

// An unstretched copy: a negative extent mirrors the destination and the source alike, so
// the picture is not turned over.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y, DWORD rop) {
  return transfer(dst, x, y, width, height, src, src_x, src_y, width, height, rop);
}

// Nearest-pixel stretching in every stretch mode. A negative extent on one side only
// mirrors the picture.
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int src_x, int src_y,
                int src_width, int src_height, DWORD rop) {
  return transfer(dst, x, y, width, height, src, src_x, src_y, src_width, src_height, rop);
}
