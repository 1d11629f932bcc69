#pragma once
// Walking UTF-16 text one code point at a time, and converting between UTF-16 and UTF-8: the
// one conversion of the subset, for fontconfig, font names, the terminal and the window manager.
#include <cstdint>
#include <string>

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

// UTF-8 for fontconfig and the terminal; a lone surrogate becomes U+FFFD.
inline std::string to_utf8(const char16_t* text, int count) {
  std::string out;
  for (int i = 0; i < count;) {
    char32_t c = next_code_point(text, count, i);
    if (c >= 0xD800 && c < 0xE000) c = 0xFFFD;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

inline std::string to_utf8(const std::u16string& text) {
  return to_utf8(text.data(), static_cast<int>(text.size()));
}

// UTF-16 of UTF-8 text such as a font's family name; a malformed sequence becomes U+FFFD.
inline std::u16string from_utf8(const char* text) {
  std::u16string out;
  const auto* p = reinterpret_cast<const unsigned char*>(text);
  while (p != nullptr && *p != 0) {
    const int length = *p < 0x80 ? 1 : *p >> 5 == 6 ? 2 : *p >> 4 == 14 ? 3 : *p >> 3 == 30 ? 4 : 0;
    char32_t c = length == 1 ? *p : length == 0 ? 0 : *p & (0x7F >> length);
    int i = 1;
    for (; i < length && (p[i] & 0xC0) == 0x80; ++i) c = c << 6 | (p[i] & 0x3F);
    if (length == 0 || i < length || c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) {
      out += u'\uFFFD';
      p += i;
      continue;
    }
    p += length;
    if (c >= 0x10000) {
      out += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
      out += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
  }
  return out;
}

}  // namespace w32::text
