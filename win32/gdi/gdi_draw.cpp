// Pixels, lines, rectangles and flood fills: DC bookkeeping around the pixel loops.
#include <algorithm>
#include <utility>

#include "canvas.h"
#include "raster/raster.h"

using namespace w32::gdi;
using w32::Rect;
using w32::raster::Mix;

namespace {

// A brush argument may also be a system colour index + 1, as FillRect allows.
Brush* brush_argument(HBRUSH handle) {
  auto v = reinterpret_cast<uintptr_t>(handle);
  if (v >= 1 && v <= COLOR_MENUBAR + 1) handle = GetSysColorBrush(static_cast<int>(v - 1));
  return find_brush(handle);
}

// The pixels a segment with `reach` pixels of pen around it may touch, inside the clip.
Rect bounds_of(const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1, int64_t reach) {
  return Rect{std::min(x0, x1) - reach, std::min(y0, y1) - reach, std::max(x0, x1) + reach + 1,
              std::max(y0, y1) + reach + 1}
      .intersected(c.clip);
}

// `box` in device coordinates.
void fill_box(const Canvas& c, const Rect& box, const Mix& mix, Damage& damage) {
  const Rect r = box.intersected(c.clip);
  if (r.empty()) return;
  w32::raster::fill_rect(c.surface, r, mix);
  damage.add(r);
}

// One line segment in `pen`, in device coordinates. Cosmetic pens leave out the end point;
// wide pens are capsules that cover both ends. Inline: a paint draws dozens of short lines.
[[gnu::always_inline]] inline void stroke(const Pen& pen, int rop2, const Canvas& c, int64_t x0, int64_t y0, int64_t x1, int64_t y1,
            Damage& damage) {
  const Mix mix = Mix::rop2(rop2, pixel_for(c, pen.color));
  if (pen.width <= 1)
    w32::raster::thin_line(c.surface, c.clip, x0, y0, x1, y1, mix);
  else
    w32::raster::wide_line(c.surface, c.clip, x0, y0, x1, y1, pen.width, mix);
  if (c.reports_damage) damage.add(bounds_of(c, x0, y0, x1, y1, pen.width <= 1 ? 0 : pen.width / 2 + 1));
}

// The DC's pen when it draws anything.
const Pen* drawing_pen(const Dc& dc) {
  return dc.pen_object->style != PS_NULL ? dc.pen_object : nullptr;
}

}  // namespace

COLORREF GetPixel(HDC handle, int x, int y) {
  Dc* dc = find_dc(handle);
  Canvas c;
  if (!dc || !open_canvas(*dc, c)) return CLR_INVALID;
  const int64_t dx = int64_t{x} + c.origin.x, dy = int64_t{y} + c.origin.y;
  if (!c.clip.contains(dx, dy)) return CLR_INVALID;
  return w32::colorref_from_pixel(c.surface.row(dy)[dx]);
}

COLORREF SetPixel(HDC handle, int x, int y, COLORREF color) {
  Dc* dc = find_dc(handle);
  Canvas c;
  if (!dc || !open_canvas(*dc, c)) return CLR_INVALID;
  const int64_t dx = int64_t{x} + c.origin.x, dy = int64_t{y} + c.origin.y;
  if (!c.clip.contains(dx, dy)) return CLR_INVALID;
  uint32_t p = pixel_for(c, color);
  c.surface.row(dy)[dx] = p;
  close_canvas(*dc, Damage{{dx, dy, dx + 1, dy + 1}});
  return w32::colorref_from_pixel(p);
}

BOOL MoveToEx(HDC handle, int x, int y, LPPOINT previous) {
  Dc* dc = find_dc(handle);
  if (!dc) return FALSE;
  if (previous) *previous = dc->position;
  dc->position = {x, y};
  return TRUE;
}

BOOL GetCurrentPositionEx(HDC handle, LPPOINT position) {
  Dc* dc = find_dc(handle);
  if (!dc || !position) return FALSE;
  *position = dc->position;
  return TRUE;
}

BOOL LineTo(HDC handle, int x, int y) {
  Dc* dc = find_dc(handle);
  if (!dc) return FALSE;
  Canvas c;
  const Pen* pen = drawing_pen(*dc);
  if (pen && open_canvas(*dc, c)) {
    Damage damage;
    stroke(*pen, dc->rop2, c, int64_t{dc->position.x} + c.origin.x, int64_t{dc->position.y} + c.origin.y,
           int64_t{x} + c.origin.x, int64_t{y} + c.origin.y, damage);
    close_canvas(*dc, damage);
  }
  dc->position = {x, y};
  return TRUE;
}

BOOL Polyline(HDC handle, const POINT* points, int count) {
  Dc* dc = find_dc(handle);
  if (!dc || !points || count < 2) return FALSE;
  Canvas c;
  const Pen* pen = drawing_pen(*dc);
  if (!pen || !open_canvas(*dc, c)) return TRUE;
  Damage damage;
  for (int i = 1; i < count; ++i)
    stroke(*pen, dc->rop2, c, int64_t{points[i - 1].x} + c.origin.x, int64_t{points[i - 1].y} + c.origin.y,
           int64_t{points[i].x} + c.origin.x, int64_t{points[i].y} + c.origin.y, damage);
  close_canvas(*dc, damage);
  return TRUE;
}

// Filled as PatBlt fills its extent: right and bottom are exclusive, and an inside-out side
// covers (right, left] instead, as GDI does.
int FillRect(HDC handle, const RECT* rect, HBRUSH brush) {
  Dc* dc = find_dc(handle);
  Brush* b = brush_argument(brush);
  if (!dc || !rect || !b) return 0;
  Canvas c;
  if (b->style == BS_NULL || !open_canvas(*dc, c)) return 1;
  auto side = [](int64_t from, int64_t to) {
    return from <= to ? std::pair{from, to} : std::pair{to + 1, from + 1};
  };
  auto [l, r] = side(rect->left, rect->right);
  auto [t, bottom] = side(rect->top, rect->bottom);
  Damage damage;
  fill_box(c, c.to_device({l, t, r, bottom}), Mix::copy(pixel_for(c, b->color)), damage);
  close_canvas(*dc, damage);
  return 1;
}

// The outline in the pen along the rectangle's edge, right and bottom exclusive, and the
// inside in the brush. Without a pen the filled area is a pixel narrower and shorter.
BOOL Rectangle(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = find_dc(handle);
  if (!dc) return FALSE;
  Canvas c;
  if (!open_canvas(*dc, c)) return TRUE;
  Rect box = c.to_device({std::min(left, right), std::min(top, bottom), std::max(left, right),
                          std::max(top, bottom)});
  const Pen* pen = drawing_pen(*dc);
  int64_t inset = pen && pen->width > 1 && pen->style == PS_INSIDEFRAME ? pen->width / 2 : 0;
  box = {box.left + inset, box.top + inset, box.right - inset, box.bottom - inset};
  if (box.width() < 2 || box.height() < 2) return TRUE;
  Damage damage;
  if (const Brush* b = dc->brush_object; b->style == BS_SOLID) {
    const Rect inside = pen ? box : Rect{box.left, box.top, box.right - 1, box.bottom - 1};
    fill_box(c, inside, Mix::rop2(dc->rop2, pixel_for(c, b->color)), damage);
  }
  if (pen) {
    int64_t l = box.left, t = box.top, r = box.right - 1, b = box.bottom - 1;
    if (pen->width > 1) {
      stroke(*pen, dc->rop2, c, l, t, r, t, damage);
      stroke(*pen, dc->rop2, c, r, t, r, b, damage);
      stroke(*pen, dc->rop2, c, r, b, l, b, damage);
      stroke(*pen, dc->rop2, c, l, b, l, t, damage);
    } else {
      const Mix mix = Mix::rop2(dc->rop2, pixel_for(c, pen->color));
      fill_box(c, {l, t, r + 1, t + 1}, mix, damage);
      fill_box(c, {l, b, r + 1, b + 1}, mix, damage);
      fill_box(c, {l, t + 1, l + 1, b}, mix, damage);
      fill_box(c, {r, t + 1, r + 1, b}, mix, damage);
    }
  }
  close_canvas(*dc, damage);
  return TRUE;
}

// Fills with the DC's brush. False when the seed is outside the clip or not of the surface
// colour (or is of the border colour).
BOOL ExtFloodFill(HDC handle, int x, int y, COLORREF color, UINT type) {
  Dc* dc = find_dc(handle);
  if (!dc || (type != FLOODFILLSURFACE && type != FLOODFILLBORDER)) return FALSE;
  const Brush* b = dc->brush_object;
  Canvas c;
  if (b->style == BS_NULL || !open_canvas(*dc, c)) return FALSE;
  const int64_t dx = int64_t{x} + c.origin.x, dy = int64_t{y} + c.origin.y;
  w32::raster::FloodRule rule{pixel_for(c, color), type == FLOODFILLSURFACE};
  if (!w32::raster::flood_fill(c.surface, c.clip, dx, dy, rule, pixel_for(c, b->color)))
    return FALSE;
  close_canvas(*dc, Damage{c.clip});
  return TRUE;
}

BOOL FloodFill(HDC dc, int x, int y, COLORREF border) {
  return ExtFloodFill(dc, x, y, border, FLOODFILLBORDER);
}
