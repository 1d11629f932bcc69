// Win32's rectangle calls over the subset's rectangle. Moves wrap to 32 bits like Win32's;
// intersections and unions take their sides from the operands, so clamping leaves them as
// they are.
#include "base/rect.h"
#include "win32/gdi.h"

using w32::add_wrapping;
using w32::Rect;

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom) {
  if (!rect) return FALSE;
  *rect = {left, top, right, bottom};
  return TRUE;
}

BOOL SetRectEmpty(LPRECT rect) { return SetRect(rect, 0, 0, 0, 0); }

BOOL CopyRect(LPRECT dst, const RECT* src) {
  if (!dst || !src) return FALSE;
  *dst = *src;
  return TRUE;
}

// dx and dy are widened to 64 bits before negation, since the negative of the lowest int does not
// fit in an int. Negative amounts can turn the rectangle inside out: left 10, right 20 with dx -6
// gives left 16, right 14.
BOOL InflateRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = {add_wrapping(rect->left, -int64_t{dx}), add_wrapping(rect->top, -int64_t{dy}),
           add_wrapping(rect->right, dx), add_wrapping(rect->bottom, dy)};
  return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy) {
  if (!rect) return FALSE;
  *rect = Rect(*rect).translated(dx, dy).wrapped();
  return TRUE;
}

// A null pointer counts as empty, so it gives TRUE here where the other calls give FALSE.
BOOL IsRectEmpty(const RECT* rect) { return !rect || Rect(*rect).empty(); }

BOOL IntersectRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  // Worked out in full before dst is written, so dst may be the same rectangle as a or b.
  const Rect both = Rect(*a).intersected(*b);
  *dst = both.clamped();
  return !both.empty();
}

BOOL UnionRect(LPRECT dst, const RECT* a, const RECT* b) {
  if (!dst || !a || !b) return FALSE;
  const Rect either = Rect(*a).united(*b);
  *dst = either.clamped();
  return !either.empty();
}

// Compares sides only, so two empty rectangles in different places are not equal.
BOOL EqualRect(const RECT* a, const RECT* b) {
  return a && b && a->left == b->left && a->top == b->top && a->right == b->right &&
         a->bottom == b->bottom;
}

BOOL PtInRect(const RECT* rect, POINT p) { return rect && Rect(*rect).contains(p.x, p.y); }
