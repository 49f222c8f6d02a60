#include "platform/gui/SignificantNumber.h"

#include "platform/gui/DecimalDigits.h"
#include "platform/gui/NumberConversions.h"

#include <cmath>

using namespace DecimalDigits;

namespace {

// Powers of ten written in plain decimals instead of as a power.
constexpr int LowestPlainExponent = -2;
constexpr int HighestPlainExponent = 3;

const QChar Minus(u'\u2212');

} // namespace

QString FormatSignificant(Extended value, QChar separator)
{
    if (std::isnan(value))
        return QStringLiteral("\u2014");
    if (std::isinf(value))
        return value < 0 ? QString(Minus) + QChar(u'\u221E') : QString(QChar(u'\u221E'));
    Decimal decimal = ExactDecimal(value);
    RoundToDigits(decimal, SignificantDigits);
    if (decimal.digits.empty())
        return QStringLiteral("0");
    const QString sign = value < 0 ? QString(Minus) : QString();
    const int exponent = decimal.exponent - 1; // value = d1.d2d3 * 10^exponent
    if (exponent >= LowestPlainExponent && exponent <= HighestPlainExponent)
        return sign + PlainText(decimal, 0, separator);
    // The mantissa d1.d2d3 is the plain text of the digits with one integer digit.
    Decimal mantissa = decimal;
    mantissa.exponent = 1;
    return sign + PlainText(mantissa, 0, separator) + QStringLiteral("\u00B710") + SuperscriptText(exponent);
}

QString FormatSignificant(Extended value)
{
    return FormatSignificant(value, DecimalSeparator());
}
