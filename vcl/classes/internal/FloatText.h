#pragma once
// Floats as decimal text, exactly: reading Extended values to all 64 bits, and the shortest
// decimal that reads back as the same bits, on every platform we build for.
#include <string>
#include <string_view>

// Parses all of `text` as a decimal float; false when it is not one or is out of range.
bool ParseExtended(std::string_view text, long double* value);

// A finite value as value = ±0.digits × 10^exponent, with the fewest digits that read back
// as the same value of its own type (zero is the digit "0" with exponent 1).
struct DecimalDigits {
  bool negative = false;
  std::string digits;
  int exponent = 0;
};
DecimalDigits ShortestDigits(float value);
DecimalDigits ShortestDigits(double value);
DecimalDigits ShortestDigits(long double value);
