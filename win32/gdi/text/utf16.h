#pragma once
// Walking UTF-16 text one code point at a time.
#include <cstdint>

namespace w32::text {

// The code point starting at text[i]; advances i past it. A surrogate pair gives one code
// point; a lone surrogate stands for itself, which no face maps, so it shows as the face's
// missing glyph.
inline char32_t next_code_point(const char16_t* text, int count, int& i) {
  const char32_t unit = text[i++];
  if (unit >= 0xD800 && unit < 0xDC00 && i < count) {
    const char32_t low = text[i];
    if (low >= 0xDC00 && low < 0xE000) {
      ++i;
      return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
    }
  }
  return unit;
}

}  // namespace w32::text
