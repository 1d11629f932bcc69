#pragma once
// Reading Extended values from decimal text, to all 64 bits on every platform we build for.
#include <string_view>

// Parses all of `text` as a decimal float; false when it is not one or is out of range.
bool ParseExtended(std::string_view text, long double* value);
