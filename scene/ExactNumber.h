#pragma once

#include "platform/base/Extended.h"

#include <string>
#include <string_view>

// Extended values as JSON numbers, exactly both ways. Writing gives the shortest decimal that
// reads back to the same bits (at most 21 significant digits), with "." whatever the locale;
// negative zero is written "-0.0", since many JSON readers take "-0" for the integer 0.
// The value must be finite: JSON has no infinity or NaN.
std::string ExactNumberText(Extended value);

// Reads a JSON number literal as the correctly rounded extended value, never through double:
// a literal beyond the range gives an infinity, one below it zero or a denormal. The literal
// must already be a valid JSON number.
Extended ExactNumberValue(std::string_view literal);
