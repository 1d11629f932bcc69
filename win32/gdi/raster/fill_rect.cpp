// Rectangle fills: the shape every primitive shares, one span per scanline.
#include "contract.h"
#include "raster.h"
#include "span.h"

namespace w32::raster {

void fill_rect(const Surface& s, const RECT& r, const Mix& mix) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  RASTER_EXPECTS(r.left >= 0 && r.top >= 0 && r.right <= s.width && r.bottom <= s.height);
  uint32_t* row = s.row(r.top);
  for (int y = r.top; y < r.bottom; ++y, row += s.stride) paint_span(row, r.left, r.right, mix);
}

}  // namespace w32::raster
