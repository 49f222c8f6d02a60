#pragma once

#include "platform/base/Extended.h"

#include <QChar>
#include <QString>

// The numbers of the measuring tools: three significant digits, a half rounded away from zero
// on the exact decimal value, trailing zeros dropped. With value = m * 10^n (1 <= m < 10) plain
// decimals for -2 <= n <= 3 ("450", "0,0125", "1000"), else "m·10ⁿ" with the exponent in
// superscript digits ("8,99·10⁹", "1·10⁻⁹"). The locale's decimal separator, "−" (U+2212)
// before a negative value, "0" for zero of either sign; "—" for NaN, "∞" and "−∞" for the
// infinities. The status bar's level spacing is written the same way.
inline constexpr int SignificantDigits = 3;

QString FormatSignificant(Extended value, QChar separator);
QString FormatSignificant(Extended value);
