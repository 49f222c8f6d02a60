/*
 * Checks FormatSignificant in three ways: against a table of expected strings, with the separator
 * passed in or taken from the shared setting, and against FormatNiceStep for steps of one digit.
 * Strings are compared as UTF-8, so the minus sign and superscripts must match exactly.
 */
#include "platform/gui/SignificantNumber.h"

#include "platform/gui/NumberConversions.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>

namespace {

struct SignificantCase {
    const char* name;
    Extended value;
    const char* expected; // with "," as the separator
};

TEST(FormatSignificant, ThreeDigitsPlainOrAsAPowerOfTen)
{
    // 1.125 is exact in binary, so it is a true tie and shows the rounding rule. 9995 is a tie
    // too: it rounds up to 10000, which leaves the plain range, whereas 9994 gives 9990.
    const SignificantCase cases[] = {
        {"coulomb factor", 8987539421.5115615055L, "8,99·10⁹"},
        {"hundreds stay plain", 450.0L, "450"},
        {"hundredths stay plain", 0.0125L, "0,0125"},
        {"trailing zeros dropped", 1e-9L, "1·10⁻⁹"},
        {"thousands stay plain", 1000.0L, "1000"},
        {"largest plain exponent rounds its last digits", 9994.0L, "9990"},
        {"rounding carries into the power form", 9995.0L, "1·10⁴"},
        {"smallest plain exponent", 0.01L, "0,01"},
        {"below the plain range", 0.00999L, "9,99·10⁻³"},
        {"an exact half rounds away from zero", 1.125L, "1,13"},
        {"minus sign", -2.5e-7L, "−2,5·10⁻⁷"},
        {"negative plain", -0.5L, "−0,5"},
        {"zero", 0.0L, "0"},
        {"negative zero has no sign", -0.0L, "0"},
        {"one third", 1.0L / 3.0L, "0,333"},
        {"largest", LDBL_MAX, "1,19·10⁴⁹³²"},
        {"not a number", std::numeric_limits<Extended>::quiet_NaN(), "—"},
        {"infinity", std::numeric_limits<Extended>::infinity(), "∞"},
        {"negative infinity", -std::numeric_limits<Extended>::infinity(), "−∞"},
    };
    for (const SignificantCase& c : cases)
        EXPECT_EQ(FormatSignificant(c.value, QLatin1Char(',')).toStdString(), c.expected) << c.name;
}

TEST(FormatSignificant, TakesTheGivenSeparator)
{
    EXPECT_EQ(FormatSignificant(8987539421.5L, QLatin1Char('.')).toStdString(), "8.99·10⁹");
    EXPECT_EQ(FormatSignificant(-0.0125L, QLatin1Char('.')).toStdString(), "−0.0125");
    // Without a separator argument, the function uses this shared setting, and a change takes
    // effect at the next call.
    SetDecimalSeparator(QLatin1Char('.'));
    EXPECT_EQ(FormatSignificant(1.5L).toStdString(), "1.5");
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(FormatSignificant(1.5L).toStdString(), "1,5");
    // The setting outlives the test, so the comma is not left behind for later ones. EXPECT does
    // not stop at a failure, so this line is still reached.
    SetDecimalSeparator(QChar());
}

// The status bar's level spacing is a tool's number of a single digit.
TEST(FormatSignificant, AgreesWithTheLevelSpacingForEveryStep)
{
    for (int exponent = -30; exponent <= 30; ++exponent) {
        for (const Extended m : {1.0L, 2.0L, 5.0L}) {
            // Both functions get the same computed step, so an inexact power affects both alike.
            // For m = 5 and exponent -2, the step is 0.05.
            const Extended step = m * std::pow(10.0L, Extended(exponent));
            EXPECT_EQ(FormatNiceStep(step, QLatin1Char(',')), FormatSignificant(step, QLatin1Char(','))) << exponent;
        }
    }
}

} // namespace
