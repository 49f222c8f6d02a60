#include "scene/ExactNumber.h"

#include "platform/gui/NumberConversions.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

std::string ExactNumberText(Extended value)
{
    if (value == 0 && std::signbit(value))
        return "-0.0";
    // std::to_chars without a precision is the shortest text that round-trips, and it
    // ignores the locale.
    std::array<char, std::numeric_limits<Extended>::max_digits10 + 16> text{};
    const std::to_chars_result end = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), end.ptr);
}

Extended ExactNumberValue(std::string_view literal)
{
    // The project's text-to-extended reader: strtold in the "C" locale, which rounds
    // correctly; a JSON number is a text it takes as a whole. std::from_chars would do, but
    // it refuses every denormal as out of range.
    Extended value = 0;
    int code = 0;
    TextToExtended(QString::fromLatin1(literal.data(), static_cast<qsizetype>(literal.size())), value, code);
    return value;
}
