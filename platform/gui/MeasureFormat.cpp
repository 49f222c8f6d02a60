/*
 * Lets printf round the magnitude to three digits in exponent form, then cuts digits and exponent
 * out of that text and lays them out as a plain decimal or a power of ten. The sign is left out
 * until the end.
 */
#include "platform/gui/MeasureFormat.h"

#include "platform/gui/NumberConversions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr int LowestPlainExponent = -2;
constexpr int HighestPlainExponent = 3;

} // namespace

QString FormatMeasure(Extended value, QChar separator)
{
    if (!std::isfinite(value))
        return FormatGeneral(value, separator);
    if (value == 0)
        return QStringLiteral("0");
    // The C library rounds the exact binary value to three digits: "d.dde+x".
    char text[64];
    std::snprintf(text, sizeof text, "%.2Le", std::fabs(value));
    std::string digits{text[0], text[2], text[3]};
    // Read after rounding, so a carry is already in it: 9.996 prints as "1.00e+01", giving
    // exponent 1 and "10".
    const int exponent = std::atoi(text + 5);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    QString shown;
    if (exponent >= LowestPlainExponent && exponent <= HighestPlainExponent) {
        if (exponent < 0) {
            // 0.0123 has exponent -2: one zero after the separator, then 123.
            shown = QStringLiteral("0") + separator + QString(-exponent - 1, QLatin1Char('0')) + QString::fromStdString(digits);
        } else {
            const size_t whole = static_cast<size_t>(exponent) + 1;
            // Puts back dropped zeros that hold an integer place: 1200 has digits "12" but whole
            // is 4.
            while (digits.size() < whole)
                digits.push_back('0');
            shown = QString::fromStdString(digits.substr(0, whole));
            if (digits.size() > whole)
                shown += separator + QString::fromStdString(digits.substr(whole));
        }
    } else {
        shown = QLatin1Char(digits[0]);
        if (digits.size() > 1)
            shown += separator + QString::fromStdString(digits.substr(1));
        shown += QStringLiteral("\u00B710") + SuperscriptNumber(exponent);
    }
    return value < 0 ? QChar(u'\u2212') + shown : shown;
}

QString FormatMeasure(Extended value)
{
    return FormatMeasure(value, DecimalSeparator());
}
