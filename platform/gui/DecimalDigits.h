#pragma once

// The exact decimal digits of an extended value and the pieces of text the number formats
// build from them. Shared by the formats of NumberConversions.h and SignificantNumber.h.

#include "platform/base/Extended.h"

#include <QChar>
#include <QString>

#include <locale.h>
#include <string>

namespace DecimalDigits {

// printf and strtold follow LC_NUMERIC, which QCoreApplication sets from the environment;
// the conversions always work in the "C" locale, so their point is ".".
locale_t CLocale();

// A finite non-negative value as its significant decimal digits d1 d2 ... (no leading and no
// trailing zeros) and the exponent e with value = 0.d1d2... * 10^e. Zero has no digits.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// The exact decimal expansion of |value|. A long double is m * 2^k with a 64-bit m, so for
// k < 0 it has exactly -k decimals: printed with that many, printf has nothing to round.
Decimal ExactDecimal(Extended value);

// Keeps the first `kept` significant digits (none or fewer when kept <= 0), a half rounded
// away from zero. The digits are exact, so the first dropped digit alone decides.
void RoundToDigits(Decimal& decimal, int kept);

// Plain notation: the integer digits (0 below 1), then the separator and the fraction,
// which is filled up with zeros to at least minDecimals digits; no separator without one.
QString PlainText(const Decimal& decimal, int minDecimals, QChar separator);

// "-12" as "⁻¹²".
QString SuperscriptText(int value);

} // namespace DecimalDigits
