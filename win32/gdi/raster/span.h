#pragma once
// The one span writer every primitive ends in: pixels [x0, x1) of one row through a mix.
#include <cstdint>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "mix.h"

namespace w32::raster {

// A copy writes without reading, four pixels a store, so large fills run at the speed of
// memory and the short runs of lines and bands cost no set-up.
inline void paint_span(uint32_t* row, int x0, int x1, const Mix& mix) {
  uint32_t* p = row + x0;
  int n = x1 - x0;
  if (mix.is_copy()) {
#ifdef __SSE2__
    const __m128i four = _mm_set1_epi32(static_cast<int>(mix.flip));
    for (; n >= 4; n -= 4, p += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
#endif
    for (; n > 0; --n) *p++ = mix.flip;
    return;
  }
  for (; n > 0; --n, ++p) *p = mix(*p);
}

}  // namespace w32::raster
