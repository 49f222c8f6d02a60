#include "platform/gui/NumberConversions.h"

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
// Powers of ten that a step shows in plain decimals instead of as a power.
constexpr int NiceStepLowestPlainExponent = -2;
constexpr int NiceStepHighestPlainExponent = 3;

QChar separatorOverride;

// printf and strtold follow LC_NUMERIC, which QCoreApplication sets from the environment;
// the conversions here always work in the "C" locale, so their point is ".".
locale_t CLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", nullptr);
    return locale;
}

// A finite non-negative value as its significant decimal digits d1 d2 ... (no leading and no
// trailing zeros) and the exponent e with value = 0.d1d2... * 10^e. Zero has no digits.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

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
    const bool plain = decimal.exponent >= GeneralLowestPlainExponent &&
                       decimal.exponent <= GeneralHighestPlainExponent;
    return SignText(value) +
           (plain ? PlainText(decimal, 0, separator) : ExponentText(decimal, separator));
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
    const int exponent = decimal.exponent - 1; // value = m * 10^exponent
    if (exponent >= NiceStepLowestPlainExponent && exponent <= NiceStepHighestPlainExponent) {
        return PlainText(decimal, 0, separator);
    }
    return QLatin1Char(decimal.digits[0]) + QStringLiteral("\u00B710") + SuperscriptText(exponent);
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
    return SignText(value) + (decimal.exponent <= precision
                                  ? PlainText(decimal, ReadoutDecimals, separator)
                                  : ExponentText(decimal, separator));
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
        } else if (c == QLatin1Char('0') && i + 1 < length &&
                   (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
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
        const int digit = base == 16 ? HexDigitValue(text[i])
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
