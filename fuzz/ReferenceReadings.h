#pragma once

// Plain reference readings of the two number grammars, written as transition tables so
// that they share nothing with the scanners under test. The error position of a text is
// where the table has no transition, or just past the end when it stops in a state that
// does not accept; the values come straight from the C library.

#include <QString>

#include <cstdint>
#include <cstdlib>
#include <string>

namespace reference {

constexpr int Dead = -1;

// Character classes of the floating-point grammar.
enum FloatClass {
    FBlank,
    FSign,
    FDigit,
    FPoint,
    FExp,
    FOther,
    FloatClassCount,
};

inline int FloatClassOf(char16_t c)
{
    if (c == u' ') return FBlank;
    if (c == u'+' || c == u'-') return FSign;
    if (c >= u'0' && c <= u'9') return FDigit;
    if (c == u'.') return FPoint;
    if (c == u'e' || c == u'E') return FExp;
    return FOther;
}

// States: 0 blanks, 1 sign, 2 integer digits, 3 point without digits, 4 fraction digits,
// 5 exponent letter, 6 exponent sign, 7 exponent digits.
constexpr int FloatTable[8][FloatClassCount] = {
    //  blank  sign  digit point  exp  other
    {0, 1, 2, 3, Dead, Dead},
    {Dead, Dead, 2, 3, Dead, Dead},
    {Dead, Dead, 2, 4, 5, Dead},
    {Dead, Dead, 4, Dead, Dead, Dead},
    {Dead, Dead, 4, Dead, 5, Dead},
    {Dead, 6, 7, Dead, Dead, Dead},
    {Dead, Dead, 7, Dead, Dead, Dead},
    {Dead, Dead, 7, Dead, Dead, Dead},
};
constexpr bool FloatAccepts[8] = {false, false, true, false, true, false, false, true};

struct FloatReading {
    int code;
    long double value;
};

// The fuzz targets never call setlocale, so strtold reads "." as the point.
inline FloatReading ReadFloat(const QString& text)
{
    int state = 0;
    std::string number;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        state = FloatTable[state][FloatClassOf(c)];
        if (state == Dead) {
            return {static_cast<int>(i + 1), 0.0L};
        }
        if (c != u' ') {
            number += static_cast<char>(c);
        }
    }
    if (!FloatAccepts[state]) {
        return {static_cast<int>(text.size() + 1), 0.0L};
    }
    return {0, std::strtold(number.c_str(), nullptr)};
}

// Character classes of the integer grammar.
enum IntClass {
    IBlank,
    ISign,
    IZero,
    IDecimal,
    IHexLetter,
    IX,
    IDollar,
    IOther,
    IntClassCount,
};

inline int IntClassOf(char16_t c)
{
    if (c == u' ') return IBlank;
    if (c == u'+' || c == u'-') return ISign;
    if (c == u'0') return IZero;
    if (c >= u'1' && c <= u'9') return IDecimal;
    if ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F')) return IHexLetter;
    if (c == u'x' || c == u'X') return IX;
    if (c == u'$') return IDollar;
    return IOther;
}

// States: 0 blanks, 1 sign, 2 decimal digits, 3 a leading zero without sign,
// 4 hexadecimal prefix, 5 hexadecimal digits.
constexpr int IntTable[6][IntClassCount] = {
    //  blank  sign  zero  decimal hexletter  x  dollar other
    {0, 1, 3, 2, Dead, 4, 4, Dead},
    {Dead, Dead, 2, 2, Dead, Dead, Dead, Dead},
    {Dead, Dead, 2, 2, Dead, Dead, Dead, Dead},
    {Dead, Dead, 2, 2, Dead, 4, Dead, Dead},
    {Dead, Dead, 5, 5, 5, Dead, Dead, Dead},
    {Dead, Dead, 5, 5, 5, Dead, Dead, Dead},
};
constexpr bool IntAccepts[6] = {false, false, true, true, false, true};

struct IntReading {
    int code;
    int32_t value;
};

inline IntReading ReadInt32(const QString& text)
{
    int state = 0;
    bool negative = false;
    std::string digits; // the digits of the number read so far, hexadecimal in upper case
    int syntaxCode = 0;
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        const int next = IntTable[state][IntClassOf(c)];
        if (next == Dead) {
            syntaxCode = static_cast<int>(i + 1);
            break;
        }
        if (next == 1) {
            negative = c == u'-';
        } else if (next == 4) {
            digits.clear(); // "0x": the zero was part of the prefix
        } else if (next != 0) {
            digits += static_cast<char>(c >= u'a' ? c - (u'a' - u'A') : c);
        }
        state = next;
    }
    if (syntaxCode == 0 && !IntAccepts[state]) {
        syntaxCode = static_cast<int>(text.size() + 1);
    }

    // The number leaves the range at the first digit whose prefix is above the limit; the
    // digits all stand before any syntax error, so that position comes first.
    const bool hex = state == 4 || state == 5;
    const std::string limit = hex ? "FFFFFFFF" : negative ? "2147483648"
                                                          : "2147483647";
    const qsizetype digitsStart = i - static_cast<qsizetype>(digits.size());
    std::string significant; // the prefix without leading zeros, compared as a number
    for (size_t k = 0; k < digits.size(); ++k) {
        if (significant.empty() && digits[k] == '0') {
            continue;
        }
        significant += digits[k];
        const bool above = significant.size() != limit.size() ? significant.size() > limit.size()
                                                              : significant > limit;
        if (above) {
            return {static_cast<int>(digitsStart + static_cast<qsizetype>(k) + 1), 0};
        }
    }
    if (syntaxCode != 0) {
        return {syntaxCode, 0};
    }
    if (hex) {
        return {0, static_cast<int32_t>(static_cast<uint32_t>(std::strtoull(digits.c_str(), nullptr, 16)))};
    }
    const long long magnitude = std::strtoll(digits.c_str(), nullptr, 10);
    return {0, static_cast<int32_t>(negative ? -magnitude : magnitude)};
}

} // namespace reference
