#include "ui/ValFloat.h"

#include "platform/NumberConversions.h"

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

// Every number a dialog shows in the general format reads back, with either separator.
TEST(ValFloat, ReadsBackWhatTheGeneralFormatWrites)
{
    const Extended values[] = {0.05L, -1.5L, 1e-5L, -0.000123L, 1.23456789012346E17L, 35.0L};
    for (const QChar separator : {QLatin1Char('.'), QLatin1Char(',')}) {
        for (const Extended v : values) {
            const QString text = FormatGeneral(v, separator);
            SCOPED_TRACE(text.toStdString());
            const Conversion<Extended> result = Converted<Extended>(ValFloat, text);
            EXPECT_EQ(result.code, 0);
            EXPECT_EQ(result.value, v);
        }
    }
}

} // namespace
