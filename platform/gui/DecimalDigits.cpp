#include "platform/gui/DecimalDigits.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <vector>

namespace DecimalDigits {

// printf and strtold follow LC_NUMERIC, which QCoreApplication sets from the environment;
// the conversions here always work in the "C" locale, so their point is ".".
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// The exact decimal expansion of |value|. A long double is m * 2^k with a 64-bit m, so for
// k < 0 it has exactly -k decimals: printed with that many, printf has nothing to round.
Decimal ExactDecimal(Extended value)
{
    Decimal result;
    const Extended magnitude = std::fabs(value);
    int binaryExponent = 0;
    const Extended fraction = std::frexp(magnitude, &binaryExponent); // in [0.5, 1)
    if (fraction == 0) {
        return result;
    }
    const auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 64));
    const int lowestBit = binaryExponent - 64 + std::countr_zero(mantissa);
    const int decimals = std::max(0, -lowestBit);
    // 2^e has at most e * log10(2) + 1 integer digits.
    const int integerDigits = binaryExponent > 0 ? binaryExponent * 30103 / 100000 + 2 : 1;

    std::vector<char> text(static_cast<size_t>(integerDigits) + decimals + 8);
    const locale_t previous = uselocale(CLocale());
    std::snprintf(text.data(), text.size(), "%.*Lf", decimals, magnitude);
    uselocale(previous);

    int pointPosition = -1;
    for (const char* c = text.data(); *c != '\0'; ++c) {
        if (*c >= '0' && *c <= '9') {
            result.digits += *c;
        } else if (pointPosition < 0) {
            pointPosition = static_cast<int>(result.digits.size());
        }
    }
    result.exponent = pointPosition < 0 ? static_cast<int>(result.digits.size()) : pointPosition;

    const size_t firstSignificant = result.digits.find_first_not_of('0');
    result.digits.erase(0, firstSignificant);
    result.exponent -= static_cast<int>(firstSignificant);
    result.digits.erase(result.digits.find_last_not_of('0') + 1);
    return result;
}

// Keeps the first `kept` significant digits (none or fewer when kept <= 0), a half rounded
// away from zero. The digits are exact, so the first dropped digit alone decides.
void RoundToDigits(Decimal& decimal, int kept)
{
    if (kept >= static_cast<int>(decimal.digits.size())) {
        return;
    }
    if (kept < 0) {
        decimal = Decimal();
        return;
    }
    const bool roundUp = decimal.digits[kept] >= '5';
    decimal.digits.resize(kept);
    if (roundUp) {
        // A carry turns trailing nines into zeros, which are dropped right away.
        while (!decimal.digits.empty() && decimal.digits.back() == '9') {
            decimal.digits.pop_back();
        }
        if (decimal.digits.empty()) {
            decimal.digits.push_back('1');
            ++decimal.exponent;
        } else {
            ++decimal.digits.back();
        }
    }
    decimal.digits.erase(decimal.digits.find_last_not_of('0') + 1);
}

// Plain notation: the integer digits (0 below 1), then the separator and the fraction,
// which is filled up with zeros to at least minDecimals digits; no separator without one.
QString PlainText(const Decimal& decimal, int minDecimals, QChar separator)
{
    const int count = static_cast<int>(decimal.digits.size());
    QString text;
    if (decimal.exponent <= 0) {
        text += QLatin1Char('0');
    } else {
        for (int i = 0; i < decimal.exponent; ++i) {
            text += QLatin1Char(i < count ? decimal.digits[i] : '0');
        }
    }
    QString fraction;
    for (int i = 0; i < -decimal.exponent; ++i) {
        fraction += QLatin1Char('0');
    }
    for (int i = std::max(decimal.exponent, 0); i < count; ++i) {
        fraction += QLatin1Char(decimal.digits[i]);
    }
    while (fraction.size() < minDecimals) {
        fraction += QLatin1Char('0');
    }
    if (!fraction.isEmpty()) {
        text += separator;
        text += fraction;
    }
    return text;
}

// "-12" as "⁻¹²".
QString SuperscriptText(int value)
{
    static const char16_t digits[] = {u'\u2070', u'\u00B9', u'\u00B2', u'\u00B3', u'\u2074',
                                      u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};
    QString text;
    for (const QChar c : QString::number(value)) {
        text += c == QLatin1Char('-') ? QChar(u'\u207B') : QChar(digits[c.unicode() - u'0']);
    }
    return text;
}

} // namespace DecimalDigits
