#include "FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

bool ParseExtended(std::string_view text, long double* value) {
#ifdef _WIN32
  // MinGW's from_chars reads a long double through a double; its strtold keeps all the bits.
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  *value = std::strtold(s.c_str(), &end);
  bool outOfRange = errno == ERANGE && (*value == 0 || !std::isfinite(*value));
  return !s.empty() && end == s.c_str() + s.size() && !outOfRange;
#else
  auto result = std::from_chars(text.data(), text.data() + text.size(), *value);
  return result.ptr == text.data() + text.size() && result.ec == std::errc();
#endif
}
