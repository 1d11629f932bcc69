// Rectangle fills: the shape every primitive shares, one span per scanline.
#include "contract.h"
#include "raster.h"
#include "span.h"

namespace w32::raster {

void fill_rect(const Surface& s, const RECT& r, const Mix& mix) {
  if (r.left >= r.right || r.top >= r.bottom) return;
  RASTER_EXPECTS(r.left >= 0 && r.top >= 0 && r.right <= s.width && r.bottom <= s.height);
  paint_rect(s.row(r.top), s.stride, r.bottom - r.top, r.left, r.right, mix);
}

}  // namespace w32::raster
