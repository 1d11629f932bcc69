/*
 * Both directions go through the C library: shortest prints with snprintf at growing precision
 * until parse_float reads the same value back, then rearranges those digits, while parse vets a
 * copy of the input and hands it to the same parse_float. The overloads in namespace std only
 * forward to these two templates. No state is kept between calls, though parse resets and reads
 * errno.
 */
#pragma once
// Floating-point std::to_chars and std::from_chars for the C++ library of Debian's Emscripten,
// which has only the integer ones. The WebAssembly build includes this in every file.
// to_chars gives the shortest text that reads back as the same value, fixed or scientific
// as printf would write it: the one a chars_format asks for, else whichever is shorter (fixed
// on a tie); from_chars reads what strtod reads, without leading blanks, '+' or hexadecimal.
#include <cerrno>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace fmbtn_compat {

// Each type needs its own strto function: reading a float through strtod would round twice and
// could end on a neighbouring value.
template <class F>
F parse_float(const char* text, char** end) {
  if constexpr (sizeof(F) == sizeof(float)) return std::strtof(text, end);
  else if constexpr (sizeof(F) == sizeof(double)) return std::strtod(text, end);
  else return std::strtold(text, end);
}

// With this many significant digits any value of the type reads back unchanged, so the search in
// shortest ends with a match at the latest here.
template <class F>
constexpr int max_digits() {
  if constexpr (sizeof(F) == sizeof(float)) return FLT_DECIMAL_DIG;
  else if constexpr (sizeof(F) == sizeof(double)) return DBL_DECIMAL_DIG;
  else return LDBL_DECIMAL_DIG;
}

// Writes no terminating null, and writes nothing at all when the text does not fit; a text that
// exactly fills the range is accepted.
inline std::to_chars_result copy_out(char* first, char* last, const std::string& text) {
  if (static_cast<size_t>(last - first) < text.size()) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

template <class F>
std::to_chars_result shortest(char* first, char* last, F value,
                              std::chars_format format = std::chars_format::general) {
  // These go first because a NaN equals nothing, itself included, and neither text has the
  // exponent that the code below looks for. The sign of a NaN shows only through signbit.
  if (std::isnan(value)) return copy_out(first, last, std::signbit(value) ? "-nan" : "nan");
  if (std::isinf(value)) return copy_out(first, last, value < 0 ? "-inf" : "inf");
  // The fewest significant digits that read back as `value`, in printf's %e form.
  char scientific[64];
  for (int digits = 1; digits <= max_digits<F>(); ++digits) {
    // %e puts one digit before the point, hence digits - 1. Widening to long double is exact, so
    // one format serves all three types.
    std::snprintf(scientific, sizeof scientific, "%.*Le", digits - 1, static_cast<long double>(value));
    if (parse_float<F>(scientific, nullptr) == value) break;
  }
  std::string text(scientific);
  // Taken from the printed text, so negative zero keeps its sign and gives "-0".
  const bool negative = text[0] == '-';
  const size_t e = text.find('e');
  std::string mantissa = text.substr(negative ? 1 : 0, e - (negative ? 1 : 0));
  const int exponent = std::atoi(text.c_str() + e + 1);
  std::string digits;
  for (char c : mantissa)
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string sci = digits.substr(0, 1);
  if (digits.size() > 1) sci += "." + digits.substr(1);
  char exp_text[16];
  std::snprintf(exp_text, sizeof exp_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  sci += exp_text;
  std::string fixed;
  const int count = static_cast<int>(digits.size());
  // A whole number, padded with zeros: 1500 has digits "15" and exponent 3, so two zeros follow.
  if (exponent >= count - 1) {
    fixed = digits + std::string(static_cast<size_t>(exponent - count + 1), '0');
  } else if (exponent >= 0) {
    // The point falls inside the digits: "125" with exponent 1 becomes "12.5".
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  } else {
    // For 0.00015, digits "15" and exponent -4 give three zeros after the point; at seven
    // characters it ties with "1.5e-04", so fixed wins.
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  }
  const std::string& best = format == std::chars_format::scientific ? sci
                           : format == std::chars_format::fixed    ? fixed
                           : fixed.size() <= sci.size()            ? fixed
                                                                   : sci;
  return copy_out(first, last, (negative ? "-" : "") + best);
}

template <class F>
std::from_chars_result parse(const char* first, const char* last, F& value) {
  // The strto functions need a terminating null, which the caller's range need not have.
  const std::string text(first, last);
  const char* s = text.c_str();
  const char* digits = s + (s[0] == '-' ? 1 : 0);
  const bool hex = digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X');
  if (text.empty() || std::isspace(static_cast<unsigned char>(s[0])) || s[0] == '+' || hex)
    return {first, std::errc::invalid_argument};
  char* end = nullptr;
  // The strto functions set errno on a range error but never clear it.
  errno = 0;
  const F parsed = parse_float<F>(s, &end);
  if (end == s) return {first, std::errc::invalid_argument};
  const char* stop = first + (end - s);
  // ERANGE can also accompany a subnormal result, which is still usable; only overflow to infinity
  // or underflow to zero is refused, leaving `value` untouched.
  if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
  value = parsed;
  return {stop, std::errc()};
}

}  // namespace fmbtn_compat

namespace std {

inline to_chars_result to_chars(char* first, char* last, float value) {
  return fmbtn_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return fmbtn_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, long double value) {
  return fmbtn_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value, chars_format format) {
  return fmbtn_compat::shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format) {
  return fmbtn_compat::shortest(first, last, value, format);
}
inline to_chars_result to_chars(char* first, char* last, long double value, chars_format format) {
  return fmbtn_compat::shortest(first, last, value, format);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return fmbtn_compat::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return fmbtn_compat::parse(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, long double& value) {
  return fmbtn_compat::parse(first, last, value);
}

}  // namespace std
