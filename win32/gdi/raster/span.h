#pragma once
// The one span writer every primitive ends in: pixels [x0, x1) of one row through a mix.
#include <algorithm>
#include <cstdint>

#include "mix.h"

namespace w32::raster {

// A copy writes without reading, so large fills run at the speed of memory.
inline void paint_span(uint32_t* row, int x0, int x1, const Mix& mix) {
  if (mix.is_copy()) {
    std::fill(row + x0, row + x1, mix.flip);
    return;
  }
  for (int x = x0; x < x1; ++x) row[x] = mix(row[x]);
}

}  // namespace w32::raster
