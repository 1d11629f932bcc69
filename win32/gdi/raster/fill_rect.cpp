// Rectangle fills: the shape every primitive shares, one span per scanline.
#include "contract.h"
#include "raster/raster.h"
#include "span.h"

namespace w32::raster {

void fill_rect(const Surface& s, const Rect& r, const Mix& mix) {
  if (r.empty()) return;
  RASTER_EXPECTS(r.left >= 0 && r.top >= 0 && r.right <= s.width && r.bottom <= s.height);
  // Whole rows of a surface whose rows lie end to end are one span.
  if (r.left == 0 && r.right == s.width && s.stride == s.width) {
    paint_span(s.row(r.top), 0, s.width * r.height(), mix);
    return;
  }
  paint_rect(s.row(r.top), s.stride, r.height(), r.left, r.right, mix);
}

}  // namespace w32::raster
