#include "FloatText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

// strtold, not from_chars: MinGW's from_chars reads a long double through a double, and
// glibc's refuses values below the normal range (4e-4951); strtold keeps all the bits of
// both. ERANGE with a nonzero finite result is such a value, not an overflow.
bool ParseExtended(std::string_view text, long double* value) {
  std::string s(text);
  char* end = nullptr;
  errno = 0;
  *value = std::strtold(s.c_str(), &end);
  bool outOfRange = errno == ERANGE && (*value == 0 || !std::isfinite(*value));
  return !s.empty() && end == s.c_str() + s.size() && !outOfRange;
}

namespace {

// Splits the shortest scientific text ("-1.25e+20", "4e-4951") into digits and exponent.
template <class F>
DecimalDigits Shortest(F value) {
  char buf[64];
  char* end = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific).ptr;
  std::string_view text(buf, static_cast<size_t>(end - buf));
  DecimalDigits d;
  d.negative = text.front() == '-';
  if (d.negative) text.remove_prefix(1);
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  int scale = 0;
  std::string_view power = text.substr(e + 1);
  if (power.front() == '+') power.remove_prefix(1);
  std::from_chars(power.data(), power.data() + power.size(), scale);
  d.exponent = scale + 1;
  return d;
}

}  // namespace

DecimalDigits ShortestDigits(float value) { return Shortest(value); }
DecimalDigits ShortestDigits(double value) { return Shortest(value); }
DecimalDigits ShortestDigits(long double value) { return Shortest(value); }
