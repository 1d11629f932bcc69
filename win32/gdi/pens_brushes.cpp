// Pen and brush creation.
#include <cstdlib>

#include "objects.h"

using namespace w32::gdi;

// Solid and null pens. GDI keeps the magnitude of a negative width.
HPEN CreatePen(int style, int width, COLORREF color) {
  if (style != PS_SOLID && style != PS_NULL && style != PS_INSIDEFRAME) return nullptr;
  auto p = std::make_unique<Pen>();
  p->style = static_cast<UINT>(style);
  // std::abs(INT32_MIN) has no int result and is undefined, so that one width becomes INT32_MAX;
  // -3 becomes 3 and 0 stays 0.
  p->width = width == INT32_MIN ? INT32_MAX : std::abs(width);
  p->color = color;
  return static_cast<HPEN>(add_object(std::move(p)));
}

// Style check and width rule are left to CreatePen; the y of lopnWidth is ignored.
HPEN CreatePenIndirect(const LOGPEN* pen) {
  if (!pen) return nullptr;
  return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}

// Leaves the style at Brush's own default.
HBRUSH CreateSolidBrush(COLORREF color) {
  auto b = std::make_unique<Brush>();
  b->color = color;
  return static_cast<HBRUSH>(add_object(std::move(b)));
}

HBRUSH CreateBrushIndirect(const LOGBRUSH* brush) {
  // Hatched and pattern brushes are refused before anything is allocated.
  if (!brush || (brush->lbStyle != BS_SOLID && brush->lbStyle != BS_NULL)) return nullptr;
  auto b = std::make_unique<Brush>();
  b->style = brush->lbStyle;
  // A null brush stores 0, whatever lbColor holds.
  b->color = brush->lbStyle == BS_SOLID ? brush->lbColor : 0;
  return static_cast<HBRUSH>(add_object(std::move(b)));
}
