/*
 * Runs a table of values through FormatMeasure and compares whole strings, so digits, sign,
 * separator and exponent are checked together. The value is rounded to three digits before its
 * form is chosen: 9996 becomes 1·10⁴, while 999.6 becomes 1000 and stays plain.
 */
#include "platform/gui/MeasureFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FormatMeasure, ThreeDigitsPlainBetweenHundredthsAndThousandsElseWithASuperscriptExponent)
{
    const struct {
        const char* name;
        // Must have a wider range than double, whose smallest positive value is about 4.9e-324;
        // otherwise the 1e-4000 row would be zero.
        Extended value;
        const char* expected;
    } cases[] = {
        {"a test charge's default charge", 1e-9L, "1·10⁻⁹"},
        {"its default mass", 1e-3L, "1·10⁻³"},
        {"the smallest plain exponent", 0.0123L, "0,0123"},
        {"just below it", 0.00999L, "9,99·10⁻³"},
        {"a speed", 2.5L, "2,5"},
        {"trailing zeros dropped", 2.50001L, "2,5"},
        {"rounded to three digits", 3.14159L, "3,14"},
        {"the largest plain exponent", 1234.5L, "1230"},
        {"a whole number", 1000, "1000"},
        {"rounding up into the next decade", 9996, "1·10⁴"},
        {"rounding up within the plain range", 999.6L, "1000"},
        {"an exponent of two digits", 2.53e14L, "2,53·10¹⁴"},
        {"an energy's drift", -1.23456e-23L, "−1,23·10⁻²³"},
        {"negative and plain", -0.5L, "−0,5"},
        {"far below one", 1e-4000L, "1·10⁻⁴⁰⁰⁰"},
        {"zero", 0, "0"},
        {"negative zero", -0.0L, "0"},
        {"NaN", std::numeric_limits<Extended>::quiet_NaN(), "NAN"},
        {"infinity", std::numeric_limits<Extended>::infinity(), "INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatMeasure(c.value, QLatin1Char(',')), QString::fromUtf8(c.expected));
    }
    EXPECT_EQ(FormatMeasure(2.5L, QLatin1Char('.')), QStringLiteral("2.5"));
    // The separator can be a character outside Latin-1, and it replaces only the decimal mark, not
    // the digits.
    EXPECT_EQ(FormatMeasure(1.5e-7L, QChar(u'\u066B')), QString::fromUtf8("1\u066B5·10⁻⁷"));
}

} // namespace
