// Rectangle fills: the shape every primitive shares, one span per scanline.
#include "raster.h"

namespace w32::raster {

void fill_rect(const Surface& s, const RECT& r, const Paint& paint) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  uint32_t* row = s.row(r.top);
  for (int y = r.top; y < r.bottom; ++y, row += s.stride) paint_span(row, r.left, r.right, paint);
}

}  // namespace w32::raster
