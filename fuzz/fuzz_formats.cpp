// FormatGeneral, FormatReadout and the tools' FormatSignificant on any long double and precision:
// - the shape of the text (sign, digits, separator, exponent) follows the format's rules;
// - the text reads back (strtold) to a value within half a unit of the last kept digit,
//   and formatting that value again gives the same text;
// - where a plain reference exists, the text equals it: glibc's "%.15Lg" for the general
//   format (away from exact ties, which glibc rounds to even), and an exact 128-bit integer
//   rounding for read-outs whose four decimals are the limit, and glibc's "%.2Le" for the
//   tools' three digits (again away from exact ties).

#include "FuzzSupport.h"

#include "platform/gui/NumberConversions.h"
#include "platform/gui/SignificantNumber.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

namespace {

struct Input {
    long double value;
    int32_t precision;
    QChar separator;
};

// Values from raw bits reach every exponent; built from small parts they land near the
// digits that matter: m * 10^k, and m / 2^k whose exact halves test the tie rule.
bool MakeInput(const uint8_t* data, size_t size, Input& input)
{
    if (size < 13) {
        return false;
    }
    input.precision = static_cast<int8_t>(data[1]) % 24;
    input.separator = data[2] % 2 ? QLatin1Char(',') : QLatin1Char('.');
    const uint8_t* payload = data + 3;
    int64_t mantissa = 0;
    std::memcpy(&mantissa, payload, sizeof mantissa);
    switch (data[0] % 3) {
    case 0:
        input.value = 0;
        std::memcpy(&input.value, payload, 10);
        break;
    case 1:
        input.value = static_cast<long double>(mantissa >> (payload[8] % 64)) * std::pow(10.0L, static_cast<int8_t>(payload[9]) % 40);
        break;
    default:
        input.value = std::ldexp(static_cast<long double>(mantissa >> (payload[8] % 64)),
                                 -(payload[9] % 80));
        break;
    }
    return true;
}

// x87 bit patterns whose explicit integer bit disagrees with the exponent (unnormals,
// pseudo-denormals, pseudo-NaNs) come from no arithmetic; they only must not crash.
bool IsCanonical(long double value)
{
    unsigned char bytes[10];
    std::memcpy(bytes, &value, sizeof bytes);
    const int exponent = (bytes[9] & 0x7F) << 8 | bytes[8];
    const bool integerBit = (bytes[7] & 0x80) != 0;
    return integerBit == (exponent != 0);
}

std::string Ascii(const QString& text, QChar separator)
{
    QString copy = text;
    copy.replace(separator, QLatin1Char('.'));
    return copy.toStdString();
}

long double ReadBack(const std::string& text)
{
    return std::strtold(text.c_str(), nullptr);
}

bool AllDigits(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// A text "[-]mantissa[Eexponent]" split up; false when it is not of that form.
struct Parts {
    bool negative = false;
    std::string integer;
    bool hasSeparator = false;
    std::string fraction;
    bool hasExponent = false;
    int exponent = 0;
};

bool Split(const std::string& text, Parts& parts)
{
    std::string rest = text;
    if (!rest.empty() && rest[0] == '-') {
        parts.negative = true;
        rest.erase(0, 1);
    }
    const size_t e = rest.find('E');
    if (e != std::string::npos) {
        parts.hasExponent = true;
        std::string exponent = rest.substr(e + 1);
        rest.erase(e);
        const bool negative = !exponent.empty() && exponent[0] == '-';
        const std::string digits = negative ? exponent.substr(1) : exponent;
        if (digits.empty() || !AllDigits(digits) || (digits[0] == '0' && digits.size() > 1) || digits.size() > 5) {
            return false;
        }
        parts.exponent = std::stoi(exponent);
    }
    const size_t point = rest.find('.');
    parts.integer = rest.substr(0, point);
    if (point != std::string::npos) {
        parts.hasSeparator = true;
        parts.fraction = rest.substr(point + 1);
    }
    return !parts.integer.empty() && AllDigits(parts.integer) && AllDigits(parts.fraction) && (!parts.hasSeparator || !parts.fraction.empty());
}

size_t SignificantDigits(const std::string& digits)
{
    const size_t first = digits.find_first_not_of('0');
    const size_t last = digits.find_last_not_of('0');
    return first == std::string::npos ? 0 : last - first + 1;
}

// 0.d1d2... * 10^e of the (non-zero) decimal in the parts.
int DecimalExponent(const Parts& parts)
{
    if (parts.hasExponent) {
        return parts.exponent + 1;
    }
    if (parts.integer != "0") {
        return static_cast<int>(parts.integer.size());
    }
    return -static_cast<int>(parts.fraction.find_first_not_of('0'));
}

// v * 10^k in steps that neither overflow nor underflow on the way.
long double Scale10(long double v, int k)
{
    while (k != 0) {
        const int step = std::clamp(k, -4000, 4000);
        v *= std::pow(10.0L, step);
        k -= step;
    }
    return v;
}

// |x - y| at most half a unit of 10^unitExponent, with room for the rounding of y itself
// (relative for a normal y, one denormal step for a tiny one).
bool CloseEnough(long double x, long double y, int unitExponent)
{
    const long double difference = std::fabs(x - y);
    const long double slack = std::fabs(y) * 0x1p-62L + LDBL_TRUE_MIN;
    if (difference <= slack) {
        return true;
    }
    return Scale10(difference, -unitExponent) <= 0.5L * (1 + 1e-12L) + Scale10(slack, -unitExponent);
}

bool IsExactTieAt15(long double x)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.40Le", std::fabs(x));
    std::string mantissa(digits, std::strchr(digits, 'e'));
    mantissa.erase(1, 1); // the point
    return mantissa[15] == '5' && mantissa.find_first_not_of('0', 16) == std::string::npos;
}

// glibc's %.15Lg uses the same plain range; only the exponent is written differently.
std::string GeneralReference(long double x)
{
    if (x == 0) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.15Lg", x);
    std::string text = buffer;
    const size_t e = text.find('e');
    if (e != std::string::npos) {
        text = text.substr(0, e) + "E" + std::to_string(std::stoi(text.substr(e + 1)));
    }
    return text;
}

// Rounds |x| * 10^4 exactly with 128-bit integers; valid for 2^-15 <= |x| < 2^63.
std::string ReadoutReference(long double x)
{
    const long double magnitude = std::fabs(x);
    if (magnitude < 0x1p-15L) {
        return "0.0000";
    }
    int binaryExponent = 0;
    const long double fraction = std::frexp(magnitude, &binaryExponent);
    const auto mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 64));
    const int shift = 64 - binaryExponent; // magnitude = mantissa / 2^shift, shift in [1, 78]
    const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 10000;
    unsigned __int128 rounded = scaled >> shift;
    const unsigned __int128 remainder = scaled - (rounded << shift);
    if (remainder >= static_cast<unsigned __int128>(1) << (shift - 1)) {
        ++rounded;
    }
    char decimals[8];
    std::snprintf(decimals, sizeof decimals, "%04u", static_cast<unsigned>(rounded % 10000));
    const std::string sign = rounded != 0 && x < 0 ? "-" : "";
    return sign + std::to_string(static_cast<unsigned long long>(rounded / 10000)) + "." + decimals;
}

void CheckGeneral(long double x, QChar separator)
{
    const QString text = FormatGeneral(x, separator);
    const std::string ascii = Ascii(text, separator);
    FUZZ_CHECK(!text.contains(separator == QLatin1Char('.') ? QLatin1Char(',') : QLatin1Char('.')),
               text);
    if (x == 0) {
        FUZZ_CHECK(ascii == "0", text);
        return;
    }
    Parts parts;
    FUZZ_CHECK(Split(ascii, parts), text);
    FUZZ_CHECK(parts.negative == (x < 0), text);
    FUZZ_CHECK(parts.fraction.empty() || parts.fraction.back() != '0', text);
    FUZZ_CHECK(SignificantDigits(parts.integer + parts.fraction) <= 15, text);
    const int e = DecimalExponent(parts);
    if (parts.hasExponent) {
        FUZZ_CHECK(parts.integer.size() == 1 && parts.integer != "0", text);
        FUZZ_CHECK(e < -3 || e > 15, text);
    } else {
        FUZZ_CHECK(e >= -3 && e <= 15, text);
        FUZZ_CHECK(parts.integer == "0" || parts.integer[0] != '0', text);
    }
    const long double y = ReadBack(ascii);
    FUZZ_CHECK(std::isfinite(y), text);
    FUZZ_CHECK(CloseEnough(x, y, e - 15), text);
    FUZZ_CHECK(FormatGeneral(y, separator) == text, text);
    if (!IsExactTieAt15(x)) {
        FUZZ_CHECK(ascii == GeneralReference(x), text);
    }
}

void CheckReadout(long double x, int32_t precision, QChar separator)
{
    const QString text = FormatReadout(x, precision, separator);
    const std::string ascii = Ascii(text, separator);
    const int digits = std::max(precision, 1);
    Parts parts;
    FUZZ_CHECK(Split(ascii, parts), text);
    const long double y = ReadBack(ascii);
    if (y == 0) {
        FUZZ_CHECK(ascii == "0.0000", text);
        FUZZ_CHECK(CloseEnough(x, 0, -4), text);
        return;
    }
    FUZZ_CHECK(parts.negative == (x < 0), text);
    const int e = DecimalExponent(parts);
    if (parts.hasExponent) {
        FUZZ_CHECK(parts.integer.size() == 1 && parts.integer != "0", text);
        FUZZ_CHECK(parts.fraction.empty() || parts.fraction.back() != '0', text);
        FUZZ_CHECK(e > digits, text);
    } else {
        FUZZ_CHECK(parts.fraction.size() == 4, text);
        FUZZ_CHECK(parts.integer == "0" || parts.integer[0] != '0', text);
        FUZZ_CHECK(static_cast<int>(parts.integer.size()) <= digits, text);
    }
    FUZZ_CHECK(SignificantDigits(parts.integer + parts.fraction) <= static_cast<size_t>(digits),
               text);
    if (!std::isfinite(y)) {
        // Few digits can round the largest values up past LDBL_MAX (1.2E4932 at precision 2).
        FUZZ_CHECK(parts.hasExponent && parts.exponent == 4932, text);
        return;
    }
    FUZZ_CHECK(CloseEnough(x, y, std::max(e - digits, -4)), text);
    FUZZ_CHECK(FormatReadout(y, precision, separator) == text, text);
    if (digits >= 5 && std::fabs(x) < std::pow(10.0L, digits - 4) && std::fabs(x) < 0x1p63L) {
        FUZZ_CHECK(ascii == ReadoutReference(x), text);
    }
}

} // namespace

bool IsExactTieAt3(long double x)
{
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.40Le", std::fabs(x));
    std::string mantissa(digits, std::strchr(digits, 'e'));
    mantissa.erase(1, 1); // the point
    return mantissa[3] == '5' && mantissa.find_first_not_of('0', 4) == std::string::npos;
}

// The tools' text from glibc's three digits: d.dd and the exponent, trailing zeros dropped,
// plain for exponents -2 to 3, else "m·10ⁿ"; "−" before a negative value.
std::string SignificantReference(long double x)
{
    if (x == 0)
        return "0";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2Le", std::fabs(x));
    const std::string text = buffer;
    std::string digits = text.substr(0, 1) + text.substr(2, 2);
    const int exponent = std::stoi(text.substr(text.find('e') + 1));
    digits.erase(digits.find_last_not_of('0') + 1);
    std::string number;
    if (exponent >= -2 && exponent <= 3) {
        std::string integer = exponent < 0 ? "0" : digits.substr(0, std::min<size_t>(digits.size(), exponent + 1));
        while (exponent >= 0 && integer.size() < static_cast<size_t>(exponent + 1))
            integer += '0';
        std::string fraction = exponent < 0 ? std::string(-exponent - 1, '0') + digits
                                            : (digits.size() > size_t(exponent + 1) ? digits.substr(exponent + 1) : "");
        number = fraction.empty() ? integer : integer + "." + fraction;
    } else {
        static const char* const superscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
        number = digits.size() > 1 ? digits.substr(0, 1) + "." + digits.substr(1) : digits;
        number += "·10";
        const std::string power = std::to_string(exponent);
        for (const char c : power)
            number += c == '-' ? "⁻" : superscripts[c - '0'];
    }
    return (x < 0 ? "−" : "") + number;
}

void CheckSignificant(long double x, QChar separator)
{
    const QString text = FormatSignificant(x, separator);
    if (IsExactTieAt3(x))
        return;
    const std::string expected = SignificantReference(x);
    FUZZ_CHECK(Ascii(text, separator) == expected, QString::fromStdString(expected));
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input;
    if (!MakeInput(data, size, input)) {
        return 0;
    }
    if (!IsCanonical(input.value)) {
        FormatGeneral(input.value, input.separator);
        FormatReadout(input.value, input.precision, input.separator);
        FormatSignificant(input.value, input.separator);
        return 0;
    }
    if (std::isnan(input.value)) {
        FUZZ_CHECK(FormatGeneral(input.value, input.separator) == QStringLiteral("NAN"), QString());
        FUZZ_CHECK(FormatReadout(input.value, input.precision, input.separator) == QStringLiteral("NAN"),
                   QString());
        return 0;
    }
    if (std::isinf(input.value)) {
        const QString expected = input.value < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");
        FUZZ_CHECK(FormatGeneral(input.value, input.separator) == expected, expected);
        FUZZ_CHECK(FormatReadout(input.value, input.precision, input.separator) == expected,
                   expected);
        return 0;
    }
    CheckGeneral(input.value, input.separator);
    CheckReadout(input.value, input.precision, input.separator);
    CheckSignificant(input.value, input.separator);
    return 0;
}
