#pragma once

#include "platform/base/Extended.h"

#include <QChar>
#include <QString>

// The numbers of the measuring tools and the motion read-out: three significant digits of the
// exact value, rounded to nearest (ties to even, as the C library rounds), trailing zeros
// dropped. A plain decimal for exponents -2 to 3 ("0,0123", "2,5",
// "1230"), else "m·10ⁿ" with the exponent in superscript digits ("1·10⁻⁹", "2,53·10⁴"); the
// separator given (the locale's by default), U+2212 before a negative number. Zero is "0";
// NaN and infinities read as in the general format.
QString FormatMeasure(Extended value, QChar separator);
QString FormatMeasure(Extended value);
