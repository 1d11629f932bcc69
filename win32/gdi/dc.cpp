// Device contexts: creation, selected objects, drawing modes and clipping.
#include <algorithm>
#include <utility>

#include "canvas.h"

using namespace w32::gdi;

namespace {

// `o` is the object `object` names, found by the caller.
void select_into(HGDIOBJ& slot, HGDIOBJ object, Object& o) {
  ++o.selections;
  HGDIOBJ old = slot;
  slot = object;
  release_selection(old);
}

// Selects `object` (found as `o`) in place of the pen or brush that `slot` and `held` name,
// which the DC kept found: no look-up of the old object. Returns the old handle.
template <class T>
HGDIOBJ swap_selection(HGDIOBJ& slot, T*& held, HGDIOBJ object, T* o) {
  ++o->selections;
  HGDIOBJ old = std::exchange(slot, object);
  T* old_object = std::exchange(held, o);
  release_selection(*old_object, old);
  return old;
}

// The objects a new DC starts with, selected into the slots that do not hold them already.
void select_stock_objects(Dc& d) {
  auto start_with = [](HGDIOBJ& slot, HGDIOBJ stock_object) {
    if (slot != stock_object) select_into(slot, stock_object, *find_object(stock_object));
  };
  start_with(d.pen, stock(BLACK_PEN));
  d.pen_object = find_pen(d.pen);
  start_with(d.brush, stock(WHITE_BRUSH));
  d.brush_object = find_brush(d.brush);
  start_with(d.font, stock(SYSTEM_FONT));
  if (!d.target) start_with(d.bitmap, default_bitmap());
}

HDC new_dc(w32::DrawTarget* target) {
  auto dc = std::make_unique<Dc>();
  dc->target = target;
  Dc& d = *dc;
  HDC handle = static_cast<HDC>(add_object(std::move(dc)));
  if (!handle) return nullptr;  // a full table refused the DC, and freed it
  select_stock_objects(d);
  return handle;
}

// A window DC with every setting as a new DC has it; the objects selected into it are given
// back. (Window DCs hold no bitmap.)
void renew_target_dc(Dc& d, w32::DrawTarget* target, bool parked) {
  const HGDIOBJ pen = d.pen, brush = d.brush, font = d.font;
  d = Dc{};
  d.pen = pen;
  d.brush = brush;
  d.font = font;
  d.target = target;
  d.parked = d.detached = parked;
  select_stock_objects(d);
}

RECT normalized(int l, int t, int r, int b) {
  return {std::min(l, r), std::min(t, b), std::max(l, r), std::max(t, b)};
}

int region_kind(const RECT& r) {
  return r.left < r.right && r.top < r.bottom ? SIMPLEREGION : NULLREGION;
}

// The DC's visible area in its own coordinates, before any clip region.
bool visible_area(Dc& dc, RECT& out) {
  Canvas c;
  if (!open_canvas(dc, c)) {
    out = {0, 0, 0, 0};
    return false;
  }
  out = c.clip.translated(-c.origin.x, -c.origin.y).clamped();
  return true;
}

}  // namespace

namespace w32::gdi {

bool find_canvas(Dc& dc, Canvas& c, bool clip_region) {
  if (dc.target) {
    RECT bounds;
    if (dc.detached || !dc.target->resolve(c.surface, c.origin, bounds) || c.surface.empty()) return false;
    c.clip = Rect(bounds).intersected(c.surface.bounds());
    c.monochrome = false;
    c.reports_damage = true;
  } else {
    // A bitmap's surface is never empty but where it has no pixels, and is all visible: this
    // is decided on the bitmap, not read back from the canvas just written.
    if (dc.surface_of != dc.bitmap) {
      Bitmap* b = find_bitmap(dc.bitmap);
      if (!b || b->bits.empty()) return false;
      dc.surface = b->surface();
      dc.monochrome = b->monochrome();
      dc.surface_of = dc.bitmap;
    }
    c.surface = dc.surface;
    c.origin = {0, 0};
    c.clip = dc.surface.bounds();
    c.monochrome = dc.monochrome;
    if (!dc.clipped || !clip_region) return true;
  }
  if (dc.clipped && clip_region) c.clip = c.to_device(dc.clip).intersected(c.clip);
  return !c.clip.empty();
}

void report_damage(Dc& dc, const Damage& damage) {
  if (!dc.detached && !damage.area.empty()) dc.target->drawn(damage.area.clamped());
}

}  // namespace w32::gdi

namespace w32 {

HDC create_target_dc(DrawTarget* target) { return target ? new_dc(target) : nullptr; }

void detach_target_dc(HDC handle) {
  if (gdi::Dc* dc = gdi::find_dc(handle); dc && dc->target) dc->detached = true;
}

bool park_target_dc(HDC handle) {
  gdi::Dc* dc = gdi::find_dc(handle);
  if (!dc || !dc->target || dc->parked) return false;
  renew_target_dc(*dc, dc->target, true);
  --gdi::handle_table.live;
  return true;
}

bool reuse_target_dc(HDC handle, DrawTarget* target) {
  gdi::Dc* dc = gdi::find_dc(handle);
  if (!dc || !dc->parked || !target) return false;
  renew_target_dc(*dc, target, false);
  ++gdi::handle_table.live;
  return true;
}

DrawTarget* target_of_dc(HDC handle) {
  gdi::Dc* dc = gdi::find_dc(handle);
  return dc && !dc->detached ? dc->target : nullptr;
}

}  // namespace w32

HDC CreateCompatibleDC(HDC dc) {
  if (dc && !find_dc(dc)) return nullptr;
  return new_dc(nullptr);
}

BOOL DeleteDC(HDC handle) {
  Dc* dc = find_dc(handle);
  if (!dc || dc->parked) return FALSE;
  if (Bitmap* b = find_bitmap(dc->bitmap)) b->selected_in = nullptr;
  for (HGDIOBJ o : {dc->bitmap, dc->pen, dc->brush, dc->font}) release_selection(o);
  remove_object(handle);
  return TRUE;
}

HGDIOBJ SelectObject(HDC handle, HGDIOBJ object) {
  Dc* dc = find_dc(handle);
  Object* o = find_object(object);
  if (!dc || !o) return nullptr;
  switch (o->kind) {
    case Kind::pen: return swap_selection(dc->pen, dc->pen_object, object, static_cast<Pen*>(o));
    case Kind::brush: return swap_selection(dc->brush, dc->brush_object, object, static_cast<Brush*>(o));
    case Kind::font: {
      HGDIOBJ old = dc->font;
      select_into(dc->font, object, *o);
      return old;
    }
    case Kind::bitmap: {
      // Only memory DCs hold bitmaps, and a bitmap lives in one DC at a time (the stock
      // 1x1 bitmap excepted: every new memory DC starts with it).
      auto* b = static_cast<Bitmap*>(o);
      if (dc->target) return nullptr;
      if (b->selected_in && b->selected_in != handle) return nullptr;
      HGDIOBJ old = dc->bitmap;
      if (Bitmap* ob = find_bitmap(old)) ob->selected_in = nullptr;
      select_into(dc->bitmap, object, *o);
      dc->surface_of = nullptr;
      if (!b->stock) b->selected_in = handle;
      return old;
    }
    case Kind::region: {
      int kind = SelectClipRgn(handle, static_cast<HRGN>(object));
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(kind == ERROR ? 0 : kind));
    }
    case Kind::dc: return HGDI_ERROR;
  }
  return nullptr;
}

HGDIOBJ GetCurrentObject(HDC handle, UINT type) {
  Dc* dc = find_dc(handle);
  if (!dc) return nullptr;
  switch (type) {
    case OBJ_PEN: return dc->pen;
    case OBJ_BRUSH: return dc->brush;
    case OBJ_FONT: return dc->font;
    case OBJ_BITMAP: return dc->target ? nullptr : dc->bitmap;
    default: return nullptr;
  }
}

// Each setter returns the previous value, or the call's documented failure value for an
// invalid DC or mode.
COLORREF SetBkColor(HDC handle, COLORREF color) {
  Dc* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->bk_color, color);
}
COLORREF GetBkColor(HDC handle) {
  Dc* dc = find_dc(handle);
  return dc ? dc->bk_color : CLR_INVALID;
}
COLORREF SetTextColor(HDC handle, COLORREF color) {
  Dc* dc = find_dc(handle);
  if (!dc) return CLR_INVALID;
  return std::exchange(dc->text_color, color);
}
COLORREF GetTextColor(HDC handle) {
  Dc* dc = find_dc(handle);
  return dc ? dc->text_color : CLR_INVALID;
}
int SetBkMode(HDC handle, int mode) {
  Dc* dc = find_dc(handle);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  return std::exchange(dc->bk_mode, mode);
}
int GetBkMode(HDC handle) {
  Dc* dc = find_dc(handle);
  return dc ? dc->bk_mode : 0;
}
UINT SetTextAlign(HDC handle, UINT align) {
  Dc* dc = find_dc(handle);
  if (!dc) return GDI_ERROR;
  return std::exchange(dc->text_align, align);
}
UINT GetTextAlign(HDC handle) {
  Dc* dc = find_dc(handle);
  return dc ? dc->text_align : GDI_ERROR;
}
int SetROP2(HDC handle, int mode) {
  Dc* dc = find_dc(handle);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  return std::exchange(dc->rop2, mode);
}
int GetROP2(HDC handle) {
  Dc* dc = find_dc(handle);
  return dc ? dc->rop2 : 0;
}
int SetStretchBltMode(HDC handle, int mode) {
  Dc* dc = find_dc(handle);
  if (!dc || mode < BLACKONWHITE || mode > HALFTONE) return 0;
  return std::exchange(dc->stretch_mode, mode);
}
int GetStretchBltMode(HDC handle) {
  Dc* dc = find_dc(handle);
  return dc ? dc->stretch_mode : 0;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto r = std::make_unique<Region>();
  r->rect = normalized(left, top, right, bottom);
  return static_cast<HRGN>(add_object(std::move(r)));
}

HRGN CreateRectRgnIndirect(const RECT* rect) {
  return rect ? CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom) : nullptr;
}

// The DC keeps a copy of the region, so the caller may delete it at once.
int SelectClipRgn(HDC handle, HRGN region) {
  Dc* dc = find_dc(handle);
  if (!dc) return ERROR;
  if (!region) {
    dc->clipped = false;
    RECT area;
    return visible_area(*dc, area) ? SIMPLEREGION : NULLREGION;
  }
  Region* r = find_region(region);
  if (!r) return ERROR;
  dc->clipped = true;
  dc->clip = r->rect;
  return region_kind(r->rect);
}

int IntersectClipRect(HDC handle, int left, int top, int right, int bottom) {
  Dc* dc = find_dc(handle);
  if (!dc) return ERROR;
  RECT r = normalized(left, top, right, bottom);
  if (dc->clipped) {
    RECT both;
    if (!IntersectRect(&both, &dc->clip, &r)) both = {0, 0, 0, 0};
    r = both;
  }
  dc->clipped = true;
  dc->clip = r;
  return region_kind(r);
}

int GetClipBox(HDC handle, LPRECT rect) {
  Dc* dc = find_dc(handle);
  if (!dc || !rect) return ERROR;
  RECT area;
  if (!visible_area(*dc, area)) return NULLREGION;
  *rect = area;
  return SIMPLEREGION;
}
