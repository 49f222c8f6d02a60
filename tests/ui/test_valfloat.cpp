/*
 * Checks how ValFloat turns typed text into an Extended: a readable text gives code 0 and the
 * value, any other gives the position of the first character it cannot take, with value zero.
 * Tables of texts go through shared helpers, first with the separator as the system has it, then
 * with one set by the test. The last test sends numbers through FormatGeneral and back.
 */
#include "ui/ValFloat.h"

#include "platform/gui/NumberConversions.h"

#include "support/text_conversion.h"

#include <gtest/gtest.h>

namespace {

TEST(ValFloat, ReadsAPointOrOneCommaAsTheDecimalPoint)
{
    const ValidText<Extended> cases[] = {
        {"1.5", 1.5L},
        {"1,5", 1.5L},
        {"-,5", -0.5L},
        {",5", 0.5L},
        {"1,", 1.0L},
        {"   1,5", 1.5L},
        {"0,01", 0.01L},
        {"1,5e3", 1500.0L},
        {"-2,5E-3", -2.5e-3L},
        {"42", 42.0L},
    };
    ExpectReads(ValFloat, cases);
}

TEST(ValFloat, RefusesEverythingElseWithAPositionAndValueZero)
{
    // Positions count from 1. In "1,5,3" the first comma passes as the point and the second,
    // character 4, is refused; in "1,000.5" the comma is already the point, so the later point
    // fails at 6. A lone comma is reported one past its end, at 2.
    const RefusedText cases[] = {
        {"empty", "", 1},
        {"lone comma", ",", 2},
        {"two commas", "1,5,3", 4},
        {"two commas in a row", "1,,5", 3},
        {"comma behind a point", "1.5,3", 4},
        {"comma behind another bad character", "x,5", 1},
        {"comma behind a letter after a digit", "1x,5", 2},
        {"thousands comma", "1,000.5", 6},
        {"thousands point", "1.000,5", 6},
        {"comma in the exponent", "1e3,5", 4},
        {"comma after the exponent letter", "1e,5", 3},
        {"trailing blank", "1,5 ", 4},
        {"trailing blank without comma", "1.5 ", 4},
        {"blank inside", "1, 5", 3},
    };
    ExpectRefuses<Extended>(ValFloat, cases);
}

// The locale's separator comes from the seam; each test brings the system's back.
class ValFloatInLocale : public ::testing::Test {
protected:
    // Runs after a failed assertion too, so a separator set by one test cannot reach the next.
    void TearDown() override { SetDecimalSeparator(QChar()); }
};

const QChar ArabicSeparator(0x066B);

// The retry takes the locale's own separator as it takes a comma: once, as the first bad
// character.
TEST_F(ValFloatInLocale, ReadsTheLocaleSeparatorOnceAsThePoint)
{
    SetDecimalSeparator(ArabicSeparator);
    const ValidText<Extended> reads[] = {
        {"1\u066B5", 1.5L},
        {"-\u066B5", -0.5L},
        {"0\u066B01", 0.01L},
        {"2\u066B5E-3", 2.5e-3L},
        {"1,5", 1.5L},
    };
    ExpectReads(ValFloat, reads);
    const RefusedText refused[] = {
        {"two locale separators", "1\u066B5\u066B3", 4},
        {"locale separator and comma", "1\u066B5,3", 4},
        {"behind a point", "1.5\u066B3", 4},
        {"behind another bad character", "x\u066B5", 1},
        {"in the exponent", "1e3\u066B5", 4},
        {"trailing blank", "1\u066B5 ", 4},
    };
    ExpectRefuses<Extended>(ValFloat, refused);
}

TEST_F(ValFloatInLocale, TakesNoOtherLocalesSeparator)
{
    for (const QChar separator : {QChar(u'.'), QChar(u',')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        SetDecimalSeparator(separator);
        // The 1 is read and the separator behind it is refused at 2, since it belongs to neither
        // of these locales.
        const RefusedText refused[] = {{"arabic separator", "1\u066B5", 2}};
        ExpectRefuses<Extended>(ValFloat, refused);
    }
}

// Every number a dialog shows in the general format reads back, in every locale.
TEST_F(ValFloatInLocale, ReadsBackWhatTheGeneralFormatWrites)
{
    // No value has more than 15 significant digits, and the comparison below is exact, so a value
    // with more digits than the format writes would fail. The last one lies just inside the range
    // of an 80-bit Extended.
    const Extended values[] = {0.05L, -1.5L, 1e-5L, -0.000123L, 1.23456789012346E17L,
                               35.0L, 1234.5678L, -1.18973149535723E4932L};
    for (const QChar separator : {QChar(u'.'), QChar(u','), ArabicSeparator}) {
        // Set before formatting, so that writing and reading happen under the same separator.
        SetDecimalSeparator(separator);
        for (const Extended v : values) {
            const QString text = FormatGeneral(v);
            SCOPED_TRACE(text.toStdString());
            const Conversion<Extended> result = Converted<Extended>(ValFloat, text);
            EXPECT_EQ(result.code, 0);
            EXPECT_EQ(result.value, v);
        }
    }
}

} // namespace
