#include "platform/gui/NumberConversions.h"

#include "platform/gui/DecimalDigits.h"
#include "platform/gui/SignificantNumber.h"

#include <QLocale>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <vector>

namespace {

using namespace DecimalDigits;

constexpr int GeneralDigits = 15;
constexpr int GeneralLowestPlainExponent = -3;
constexpr int GeneralHighestPlainExponent = 15;
constexpr int ReadoutDecimals = 4;
// Below 2^-17 (about 7.6E-6) a value rounds to zero at four decimals; the read-out skips its
// exact expansion, which for the smallest values runs to thousands of digits.
constexpr Extended ReadoutZeroBelow = 0x1p-17L;

// A step 1, 2 or 5 times a power of ten, computed in extended precision, lies within a few
// units of its last bit of that value: rounded to this many digits it has a single digit.
constexpr int NiceStepDigits = 15;

QChar separatorOverride;

// Exponent notation: "d", the separator and the further digits if any, "E" and the exponent.
QString ExponentText(const Decimal& decimal, QChar separator)
{
    QString text(QLatin1Char(decimal.digits[0]));
    if (decimal.digits.size() > 1) {
        text += separator;
        text += QString::fromLatin1(decimal.digits.substr(1));
    }
    text += QLatin1Char('E');
    text += QString::number(decimal.exponent - 1);
    return text;
}

QString NonFiniteText(Extended value)
{
    if (std::isnan(value)) {
        return QStringLiteral("NAN");
    }
    return value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
}

QString SignText(Extended value)
{
    return std::signbit(value) ? QStringLiteral("-") : QString();
}

bool IsDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

int HexDigitValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
        return u - u'0';
    }
    if (u >= u'a' && u <= u'f') {
        return u - u'a' + 10;
    }
    if (u >= u'A' && u <= u'F') {
        return u - u'A' + 10;
    }
    return -1;
}

// The 1-based error code for a scan that stopped at the 0-based index `index`.
int ErrorCode(qsizetype index)
{
    return static_cast<int>(std::min<qsizetype>(index + 1, INT_MAX));
}

qsizetype SkipBlanks(const QString& text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' ')) {
        ++i;
    }
    return i;
}

} // namespace

QChar DecimalSeparator()
{
    if (!separatorOverride.isNull()) {
        return separatorOverride;
    }
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

void SetDecimalSeparator(QChar separator)
{
    separatorOverride = separator;
}

QString IntToStr(int64_t value)
{
    return QString::number(value);
}

QString FormatGeneral(Extended value, QChar separator)
{
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    Decimal decimal = ExactDecimal(value);
    RoundToDigits(decimal, GeneralDigits);
    if (decimal.digits.empty()) {
        return QStringLiteral("0");
    }
    const bool plain = decimal.exponent >= GeneralLowestPlainExponent && decimal.exponent <= GeneralHighestPlainExponent;
    return SignText(value) + (plain ? PlainText(decimal, 0, separator) : ExponentText(decimal, separator));
}

QString FormatGeneral(Extended value)
{
    return FormatGeneral(value, DecimalSeparator());
}

QString FormatNiceStep(Extended value, QChar separator)
{
    if (!(value > 0) || !std::isfinite(value)) {
        return FormatGeneral(value, separator);
    }
    // The exact digits decide mantissa and exponent, not a logarithm that may be one off
    // next to a power of ten.
    Decimal decimal = ExactDecimal(value);
    RoundToDigits(decimal, NiceStepDigits);
    if (decimal.digits != "1" && decimal.digits != "2" && decimal.digits != "5") {
        return FormatGeneral(value, separator);
    }
    // A single digit 1, 2 or 5 has three significant digits as well: the format of the tools.
    return FormatSignificant(value, separator);
}

QString FormatNiceStep(Extended value)
{
    return FormatNiceStep(value, DecimalSeparator());
}

QString FormatReadout(Extended value, int32_t precision, QChar separator)
{
    if (!std::isfinite(value)) {
        return NonFiniteText(value);
    }
    precision = std::max(precision, int32_t{1});
    Decimal decimal = std::fabs(value) < ReadoutZeroBelow ? Decimal() : ExactDecimal(value);
    if (!decimal.digits.empty()) {
        RoundToDigits(decimal, std::min(precision, decimal.exponent + ReadoutDecimals));
    }
    if (decimal.digits.empty()) {
        return PlainText(decimal, ReadoutDecimals, separator);
    }
    return SignText(value) + (decimal.exponent <= precision ? PlainText(decimal, ReadoutDecimals, separator) : ExponentText(decimal, separator));
}

QString FormatReadout(Extended value, int32_t precision)
{
    return FormatReadout(value, precision, DecimalSeparator());
}

void TextToExtended(const QString& text, Extended& value, int& code)
{
    value = 0;
    const qsizetype length = text.size();
    std::string number; // the text without blanks, in ASCII, for strtold
    qsizetype i = SkipBlanks(text);

    if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        number += text[i++].toLatin1();
    }
    qsizetype mantissaDigits = 0;
    for (; i < length && IsDigit(text[i]); ++i, ++mantissaDigits) {
        number += text[i].toLatin1();
    }
    if (i < length && text[i] == QLatin1Char('.')) {
        number += text[i++].toLatin1();
        for (; i < length && IsDigit(text[i]); ++i, ++mantissaDigits) {
            number += text[i].toLatin1();
        }
    }
    if (mantissaDigits == 0) {
        code = ErrorCode(i);
        return;
    }
    if (i < length && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        number += 'e';
        ++i;
        if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            number += text[i++].toLatin1();
        }
        qsizetype exponentDigits = 0;
        for (; i < length && IsDigit(text[i]); ++i, ++exponentDigits) {
            number += text[i].toLatin1();
        }
        if (exponentDigits == 0) {
            code = ErrorCode(i);
            return;
        }
    }
    if (i < length) {
        code = ErrorCode(i);
        return;
    }
    // glibc's strtold rounds correctly and saturates to infinity or zero beyond the range.
    value = strtold_l(number.c_str(), nullptr, CLocale());
    code = 0;
}

void TextToInt32(const QString& text, int32_t& value, int& code)
{
    value = 0;
    const qsizetype length = text.size();
    qsizetype i = SkipBlanks(text);

    bool negative = false;
    bool hasSign = false;
    if (i < length && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        hasSign = true;
        ++i;
    }
    int base = 10;
    if (!hasSign && i < length) {
        const QChar c = text[i];
        if (c == QLatin1Char('$') || c == QLatin1Char('x') || c == QLatin1Char('X')) {
            base = 16;
            i += 1;
        } else if (c == QLatin1Char('0') && i + 1 < length && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
            base = 16;
            i += 2;
        }
    }
    // A hexadecimal number is a 32-bit pattern: $FFFFFFFF is -1.
    const uint64_t limit = base == 16 ? 0xFFFFFFFFull
                           : negative ? uint64_t{1} << 31
                                      : (uint64_t{1} << 31) - 1;
    uint64_t magnitude = 0;
    qsizetype digits = 0;
    for (; i < length; ++i, ++digits) {
        const int digit = base == 16         ? HexDigitValue(text[i])
                          : IsDigit(text[i]) ? text[i].unicode() - u'0'
                                             : -1;
        if (digit < 0) {
            break;
        }
        magnitude = magnitude * base + digit;
        if (magnitude > limit) {
            code = ErrorCode(i);
            return;
        }
    }
    if (digits == 0 || i < length) {
        code = ErrorCode(i);
        return;
    }
    if (base == 16) {
        value = static_cast<int32_t>(static_cast<uint32_t>(magnitude));
    } else {
        value = static_cast<int32_t>(negative ? -static_cast<int64_t>(magnitude)
                                              : static_cast<int64_t>(magnitude));
    }
    code = 0;
}
