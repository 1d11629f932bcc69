#pragma once
// The one span writer every primitive ends in: pixels [x0, x1) of one row through a mix.
#include <cstddef>
#include <cstdint>
#include <cwchar>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "raster/mix.h"

namespace w32::raster {

// Spans at least this long are copied by the C library's wide-character fill, which stores
// as wide as the processor can; shorter ones would spend more on the call.
constexpr int kLongSpan = 64;

// A copy writes without reading, four pixels a store and two stores a turn, so the short runs
// of lines and bands cost no set-up, and long spans run at the speed of memory.
inline void paint_span(uint32_t* row, int64_t x0, int64_t x1, const Mix& mix) {
  static_assert(sizeof(wchar_t) == sizeof(uint32_t), "wmemset fills 32-bit pixels");
  uint32_t* p = row + x0;
  int64_t n = x1 - x0;
  if (mix.is_copy()) {
    if (n >= kLongSpan) {
      std::wmemset(reinterpret_cast<wchar_t*>(p), static_cast<wchar_t>(mix.flip), static_cast<size_t>(n));
      return;
    }
#ifdef __SSE2__
    if (n >= 4) {
      // The last four pixels go out in one store that may overlap the one before: no tail.
      const __m128i four = _mm_set1_epi32(static_cast<int>(mix.flip));
      for (; n > 8; n -= 8, p += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p + 4), four);
      }
      if (n > 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(p), four);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(p + n - 4), four);
      return;
    }
#endif
    for (const uint32_t pixel = mix.flip; n > 0; --n) *p++ = pixel;
    return;
  }
  for (; n > 0; --n, ++p) *p = mix(*p);
}

// `count` pixels from `p` on, `step` apart: a column, or a diagonal when the step is a row and
// one pixel. A copy writes four pixels a turn, so the loop's own steps are shared by four
// stores; the colour is read once, as a store could otherwise change it for all the compiler
// knows.
inline void paint_steps(uint32_t* p, ptrdiff_t step, int64_t count, const Mix& mix) {
  if (mix.is_copy()) {
    const uint32_t pixel = mix.flip;
    for (; count >= 4; count -= 4, p += 4 * step) {
      p[0] = pixel;
      p[step] = pixel;
      p[2 * step] = pixel;
      p[3 * step] = pixel;
    }
    for (; count > 0; --count, p += step) *p = pixel;
    return;
  }
  for (const Mix m = mix; count > 0; --count, p += step) *p = m(*p);
}

// Pixels [x0, x1) of `rows` rows from `row` on, `stride` apart: a rectangle, or the column
// of an upright line, which goes down pixel by pixel.
inline void paint_rect(uint32_t* row, ptrdiff_t stride, int64_t rows, int64_t x0, int64_t x1,
                       const Mix& mix) {
  if (x1 - x0 == 1) {
    paint_steps(row + x0, stride, rows, mix);
    return;
  }
  for (; rows > 0; --rows, row += stride) paint_span(row, x0, x1, mix);
}

}  // namespace w32::raster
