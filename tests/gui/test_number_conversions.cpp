/*
 * Checks the conversions between numbers and text in both directions: two number formats, a format
 * for rounded steps, an integer format, and two parsers. Most tests walk a table of inputs and
 * expected results, and the format tables run once with each decimal separator. The parsers return
 * a value and a code: 0 for success, otherwise the 1-based position where reading stopped. The
 * default separator is state shared by the whole process, so a test that overrides it sets it back
 * before it ends. The rows for the largest and smallest values expect the range of the 80-bit
 * extended type.
 */
#include "platform/gui/NumberConversions.h"

#include "support/nice_steps.h"
#include "support/text_conversion.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// Also serves as the direction argument of std::nextafter, to step a value by one bit.
constexpr Extended Inf = std::numeric_limits<Extended>::infinity();
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

// Expected texts are written with "."; each case also runs with "," as the separator.
const QChar Separators[] = {QLatin1Char('.'), QLatin1Char(',')};

// Turns an expected text into its form for the given separator. Every point is replaced, so a text
// may use "." only as the decimal point; texts without one, such as "1E16" or "NAN", come back
// unchanged.
std::string WithSeparator(const char* text, QChar separator)
{
    return QString::fromLatin1(text).replace(QLatin1Char('.'), separator).toStdString();
}

struct GeneralCase {
    const char* name;
    Extended value;
    const char* expected;
};

// Rounding to fifteen digits comes before the choice between plain and exponent form:
// 9999999999999999 has sixteen digits, rounds up to 10^16 and is written "1E16". Plain form covers
// 0.0001 up to fifteen integer digits, so 0.00001 becomes "1E-5" and 10^15 becomes "1E15". The tie
// 1234567890123445 must end in 345; rounding half to even would give 344.
TEST(FormatGeneral, WritesFifteenDigitsPlainOrWithExponent)
{
    const GeneralCase cases[] = {
        {"zero", 0.0L, "0"},
        {"negative zero has no sign", -0.0L, "0"},
        {"one decimal", 1.5L, "1.5"},
        {"negative integer", -2.0L, "-2"},
        {"hundredths", 0.05L, "0.05"},
        {"double 0.05 rounds to the same text", 0.05, "0.05"},
        {"thousandth", 0.001L, "0.001"},
        {"smallest plain exponent, 0.1E-3", 0.0001L, "0.0001"},
        {"below the plain range", 0.00001L, "1E-5"},
        {"digits at the smallest plain exponent", 0.000123L, "0.000123"},
        {"several digits with a negative exponent", -0.0000123L, "-1.23E-5"},
        {"fifteen integer digits stay plain", 999999999999999.0L, "999999999999999"},
        {"sixteen integer digits take the exponent", 1e15L, "1E15"},
        {"larger power of ten", 1e16L, "1E16"},
        {"rounded to fifteen digits", 123456789012345678.0L, "1.23456789012346E17"},
        {"one third", 1.0L / 3.0L, "0.333333333333333"},
        {"two thirds round up", 2.0L / 3.0L, "0.666666666666667"},
        {"carry into a new digit leaves the plain range", 9999999999999999.0L, "1E16"},
        {"an exact half rounds away from zero", 1234567890123445.0L, "1.23456789012345E15"},
        {"negative exact half", -1234567890123445.0L, "-1.23456789012345E15"},
        {"coulomb factor", 8987539421.5115615055L, "8987539421.51156"},
        {"huge", 1e100L, "1E100"},
        {"largest", LDBL_MAX, "1.18973149535723E4932"},
        {"smallest denormal", LDBL_TRUE_MIN, "3.64519953188247E-4951"},
        {"NaN", NaN, "NAN"},
        {"negative NaN has no sign", -NaN, "NAN"},
        {"infinity", Inf, "INF"},
        {"negative infinity", -Inf, "-INF"},
    };
    for (const QChar separator : Separators) {
        for (const GeneralCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(FormatGeneral(c.value, separator).toStdString(), WithSeparator(c.expected, separator));
        }
    }
}

struct ReadoutCase {
    const char* name;
    Extended value;
    // Significant digits in total, not decimals. Values below one count as one, so 25 at precision
    // -5 gives "3E1".
    int32_t precision;
    const char* expected;
};

// Two limits apply together: the significant digits of the precision and four decimals. At
// precision 6, 123456.78 keeps no decimals and is padded to "123457.0000"; at precision 10,
// 0.123456 is cut by the four decimals to "0.1235". The exponent form starts when the rounded
// value has more integer digits than the precision: 999999.4 at precision 6 stays plain, while
// 999999.5 rounds to 1000000, seven digits, and becomes "1E6". A negative value that rounds to
// zero loses its sign.
TEST(FormatReadout, RoundsToPrecisionAndFourDecimals)
{
    const ReadoutCase cases[] = {
        {"zero", 0.0L, 10, "0.0000"},
        {"negative zero", -0.0L, 10, "0.0000"},
        {"four decimals", 0.123456L, 10, "0.1235"},
        {"one", 1.0L, 10, "1.0000"},
        {"minus one", -1.0L, 10, "-1.0000"},
        {"exact half away from zero", 0.03125L, 10, "0.0313"},
        {"negative exact half", -0.03125L, 10, "-0.0313"},
        {"tiny negative rounds to unsigned zero", -0.00001L, 10, "0.0000"},
        {"carry over the point", 0.99996L, 10, "1.0000"},
        {"significant digits decide", 123456.78L, 6, "123457.0000"},
        {"precision fills with zeros", 1.23456789L, 3, "1.2300"},
        {"exact half at the last significant digit", 2.5L, 1, "3.0000"},
        {"negative half at the last significant digit", -2.5L, 1, "-3.0000"},
        {"exact tie in the integer digits", 8987539421.5L, 10, "8987539422.0000"},
        {"precision integer digits stay plain", 999999.4L, 6, "999999.0000"},
        {"potential of a unit charge at distance 1", 8987539421.5115615055L, 6, "8.98754E9"},
        {"negative potential", -8987539421.5115615055L, 6, "-8.98754E9"},
        {"exponent form drops trailing zeros", 12345678901.0L, 10, "1.23456789E10"},
        {"exponent form without fraction", 1e30L, 10, "1E30"},
        {"two digits in exponent form", 120.0L, 2, "1.2E2"},
        {"rounding adds an integer digit", 999999.99996L, 6, "1E6"},
        {"exact half adds an integer digit", 999999.5L, 6, "1E6"},
        {"negative half adds an integer digit", -999999.5L, 6, "-1E6"},
        {"ten digits exact half carries", 9999999999.5L, 10, "1E10"},
        {"largest", LDBL_MAX, 10, "1.189731495E4932"},
        {"smallest denormal", LDBL_TRUE_MIN, 10, "0.0000"},
        {"negative smallest denormal", -LDBL_TRUE_MIN, 10, "0.0000"},
        {"precision below one counts as one", 2.5L, 0, "3.0000"},
        {"negative precision counts as one", 25.0L, -5, "3E1"},
        {"NaN", NaN, 10, "NAN"},
        {"negative NaN", -NaN, 6, "NAN"},
        {"infinity", Inf, 6, "INF"},
        {"negative infinity", -Inf, 10, "-INF"},
    };
    for (const QChar separator : Separators) {
        for (const ReadoutCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(FormatReadout(c.value, c.precision, separator).toStdString(),
                      WithSeparator(c.expected, separator));
        }
    }
}

// Decimal halves such as 0.00005 are never exact in binary: the long double nearest to one and
// its neighbours lie a hair above or below it, and a reading that rounded an already rounded
// digit string would see a false tie. The side is taken from an exact fused multiply-add:
// sign(x * denominator - numerator), where numerator / denominator is the half.
struct NearHalfCase {
    const char* name;
    // The decimal literal as rounded to long double, so it is already slightly off the half that
    // numerator / denominator gives exactly, such as 1 / 20000 for 0.00005.
    Extended nearest;
    Extended numerator;
    Extended denominator;
    int32_t precision;
    // Expected when the value lies nearer to zero than the half, so both texts are ordered by
    // magnitude: for -2.00005 this is "-2.0000" and the other "-2.0001".
    const char* below;
    const char* above;
};

TEST(FormatReadout, DecimalHalvesRoundByTheExactBinaryValue)
{
    const NearHalfCase cases[] = {
        {"0.00005", 0.00005L, 1, 20000, 10, "0.0000", "0.0001"},
        {"0.99995", 0.99995L, 19999, 20000, 10, "0.9999", "1.0000"},
        {"-2.00005", -2.00005L, -40001, 20000, 10, "-2.0000", "-2.0001"},
        {"12345.65 at precision 6", 12345.65L, 246913, 20, 6,
         "12345.6000", "12345.7000"},
    };
    for (const NearHalfCase& c : cases) {
        // The nearest value lies on one side of the half and one of its neighbours on the other,
        // so each case exercises both expected texts.
        const Extended candidates[] = {
            std::nextafter(c.nearest, -Inf), c.nearest, std::nextafter(c.nearest, Inf)};
        for (const Extended x : candidates) {
            SCOPED_TRACE(c.name);
            // The fused operation rounds only once, after the subtraction, so the sign of the tiny
            // difference survives. With a separate multiplication, x * 20000 could round to
            // exactly 1 and the side would be lost.
            const Extended side = std::fma(x, c.denominator, -c.numerator);
            // Zero would mean that x is the half itself, and then neither expected text would be
            // the right one to compare with.
            ASSERT_NE(side, 0.0L);
            // For a negative half "above" means farther from zero.
            const bool awayFromZero = (side > 0) == (c.numerator > 0);
            // For -2.00005 and an x just below it, side is negative like the numerator; the two
            // signs agree, so the text farther from zero, "-2.0001", is expected.
            EXPECT_EQ(FormatReadout(x, c.precision, QLatin1Char('.')).toStdString(),
                      awayFromZero ? c.above : c.below);
        }
    }
}

TEST(DecimalSeparator, OverrideReachesTheFormatsAndIsUndone)
{
    // Affects later calls that pass no separator, which is why the two formats below are called
    // without one.
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(DecimalSeparator(), QLatin1Char(','));
    EXPECT_EQ(FormatGeneral(1.5L), QStringLiteral("1,5"));
    EXPECT_EQ(FormatReadout(0.5L, 10), QStringLiteral("0,5000"));

    // A null QChar removes the override and brings back the system locale's separator. Without
    // this step the comma would leak into later tests in the same process. The checks above are
    // EXPECT, not ASSERT, so a failure still reaches this line.
    SetDecimalSeparator(QChar());
    EXPECT_EQ(DecimalSeparator(), QLocale::system().decimalPoint().front());
}

// Steps m * 10^n as the level rule computes them, and their neighbours one bit away on either
// side: the text comes from the value's digits, never from a rounded logarithm.
TEST(FormatNiceStep, WritesPowersOfTenInSuperscriptAndSmallStepsPlain)
{
    for (const QChar separator : Separators) {
        for (const NiceStepTexts& c : NiceStepTable) {
            for (int i = 0; i < 3; ++i) {
                // The power is computed in floating point and may miss the exact decimal step
                // slightly, so the format has to recognise a step that is only nearly exact.
                const Extended step = NiceStepMantissas[i] * std::pow(Extended(10), Extended(c.exponent));
                const QString expected = NiceStepText(c, i, separator);
                SCOPED_TRACE(expected.toStdString());
                EXPECT_EQ(FormatNiceStep(step, separator), expected);
                EXPECT_EQ(FormatNiceStep(std::nextafter(step, Inf), separator), expected);
                // One bit below a power of ten the digits begin with 9.99, so taking the exponent
                // from the leading digit without rounding first would give one too few.
                EXPECT_EQ(FormatNiceStep(std::nextafter(step, Extended(0)), separator), expected);
            }
        }
    }
}

// The exponents ±4000 are beyond the range of double, so a detour through double would turn these
// steps into zero or infinity. Values that are no step, and also zero, negative and non-finite
// ones, get the general format: 1.5e20 is "1.5E20", and -0.5 stays "-0.5".
TEST(FormatNiceStep, ReachesTheEndsOfTheRangeAndWritesOtherValuesInTheGeneralFormat)
{
    const struct {
        const char* name;
        Extended value;
        const char* expected;
    } cases[] = {
        {"far below one", std::pow(Extended(10), Extended(-4000)), "1·10⁻⁴⁰⁰⁰"},
        {"far above one", 5 * std::pow(Extended(10), Extended(4000)), "5·10⁴⁰⁰⁰"},
        {"exponent 10 in two digits", 2e10L, "2·10¹⁰"},
        {"not a step", 3, "3"},
        {"not a step, with a fraction", 0.25L, "0.25"},
        {"not a step, large", 1.5e20L, "1.5E20"},
        {"zero", 0, "0"},
        {"negative", -0.5L, "-0.5"},
        {"NaN", NaN, "NAN"},
        {"infinity", Inf, "INF"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The expected texts hold a middle dot and superscript digits, so they are decoded as
        // UTF-8 and not as Latin-1 like the other tables.
        EXPECT_EQ(FormatNiceStep(c.value, QLatin1Char('.')), QString::fromUtf8(c.expected));
    }
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(FormatNiceStep(0.05L), QStringLiteral("0,05")) << "the locale's separator by default";
    SetDecimalSeparator(QChar());
}

// INT64_MIN is the edge case: its magnitude 9223372036854775808 does not fit into int64_t, so an
// implementation that simply negates the value would overflow.
TEST(IntToStr, WritesDecimalWithSign)
{
    EXPECT_EQ(IntToStr(0), QStringLiteral("0"));
    EXPECT_EQ(IntToStr(5000), QStringLiteral("5000"));
    EXPECT_EQ(IntToStr(-35), QStringLiteral("-35"));
    EXPECT_EQ(IntToStr(INT64_MIN), QStringLiteral("-9223372036854775808"));
}

// Leaving the range is no error here: "1e5000" reads as infinity and "1e-5000" as zero, while
// "1e-4950" must survive as a denormal. A zero mantissa wins over a huge exponent, so
// "0e99999999999999999999" is 0.
TEST(TextToExtended, ReadsNumbers)
{
    const ValidText<Extended> cases[] = {
        {"0", 0.0L},
        {"1", 1.0L},
        {"   1.5", 1.5L},
        {"+2", 2.0L},
        {"-2", -2.0L},
        {"5.", 5.0L},
        {".5", 0.5L},
        {"-.5", -0.5L},
        {"00012", 12.0L},
        {"1e3", 1000.0L},
        {"1E+3", 1000.0L},
        {"1e-3", 1e-3L},
        {"-2.5E-3", -2.5e-3L},
        {"0.1", 0.1L}, // nearest long double, not the double 0.1
        {"8987539421.5115615055", 8987539421.5115615055L},
        {"123456789012345678901234567890", 123456789012345678901234567890.0L},
        {"1e5000", Inf},
        {"-1e5000", -Inf},
        {"1e-5000", 0.0L},
        {"1e-4950", 1e-4950L}, // a denormal
        {"0e99999999999999999999", 0.0L},
    };
    ExpectReads(TextToExtended, cases);

    // Checked apart from the table because -0 == 0 holds; only signbit shows that the minus was
    // kept.
    const Conversion<Extended> negativeZero = Converted<Extended>(TextToExtended, QStringLiteral("-0"));
    EXPECT_EQ(negativeZero.code, 0);
    EXPECT_TRUE(negativeZero.value == 0 && std::signbit(negativeZero.value));
}

// The code names the first character that cannot continue a number, counting leading blanks. When
// the text ends too early, it points just past the end: "" gives 1 and "1e+" gives 4. Blanks are
// accepted only in front, so "1 " fails at 2.
TEST(TextToExtended, ReportsTheFirstBadPosition)
{
    const RefusedText cases[] = {
        {"empty", "", 1},
        {"one blank", " ", 2},
        {"blanks only", "   ", 4},
        {"lone minus", "-", 2},
        {"lone plus", "+", 2},
        {"lone point", ".", 2},
        {"sign and point", "-.", 3},
        {"point before the exponent", ".e5", 2},
        {"exponent without digits", "1e", 3},
        {"exponent sign without digits", "1e+", 4},
        {"exponent minus without digits", "1.5E-", 6},
        {"exponent first", "e5", 1},
        {"sign then exponent", "-e", 2},
        {"letter", "x", 1},
        {"trailing blank", "1 ", 2},
        {"blank on both sides", " 1 ", 3},
        {"blank inside", "1 000", 2},
        {"trailing blank after exponent", "1e3 ", 4},
        {"second point", "1.5.2", 4},
        {"comma", "1,5", 2},
        {"point in the exponent", "1e5.5", 4},
        {"letter after the exponent", "1e5x", 4},
        {"double sign", "--1", 2},
        {"mixed signs", "+-1", 2},
        {"sign behind", "1+", 2},
        {"double exponent sign", "1e++3", 4},
        {"hexadecimal", "0x10", 2},
        {"infinity word", "inf", 1},
        {"nan word", "nan", 1},
        {"tab is not a blank", "\t1", 1},
        {"trailing tab", "1\t", 2},
    };
    ExpectRefuses<Extended>(TextToExtended, cases);
}

TEST(TextToExtended, TakesOnlyAsciiDigits)
{
    // Fullwidth one, Arabic-Indic three, a NUL inside the text.
    const QString texts[] = {QString(QChar(0xFF11)), QStringLiteral("1") + QChar(0x0663),
                             QStringLiteral("1") + QChar(0) + QStringLiteral("2")};
    // The first text fails at once. The other two begin with a valid "1" and fail at the second
    // character; a reader that took NUL for the end of the text would wrongly accept the last one.
    const int codes[] = {1, 2, 2};
    for (int i = 0; i < 3; ++i) {
        const Conversion<Extended> result = Converted<Extended>(TextToExtended, texts[i]);
        EXPECT_EQ(result.code, codes[i]) << i;
        // The digit already read before the failure must not show up in the value.
        EXPECT_EQ(result.value, 0.0L) << i;
    }
}

// Decimal input is held to the signed range, but hexadecimal input fills the 32-bit pattern:
// "$80000000" is INT32_MIN and "$FFFFFFFF" is -1. Leading zeros do not count towards the width, so
// "$00000000FF" is 255.
TEST(TextToInt32, ReadsDecimalAndHexadecimal)
{
    const ValidText<int32_t> cases[] = {
        {"0", 0},
        {"  42", 42},
        {"+7", 7},
        {"-7", -7},
        {"0007", 7},
        {"2147483647", INT32_MAX},
        {"-2147483648", INT32_MIN},
        {"-0000000000002147483648", INT32_MIN},
        {"$FF", 255},
        {"xff", 255},
        {"X10", 16},
        {"0x7FFFFFFF", INT32_MAX},
        {"0XaBc", 0xABC},
        {"  $10", 16},
        {"$00000000FF", 255},
        {"$80000000", INT32_MIN},
        {"$FFFFFFFF", -1},
    };
    ExpectReads(TextToInt32, cases);
}

// An overflow is reported at the digit that causes it, not at the end: "99999999999" has eleven
// digits but fails at the tenth. The sign and the prefix count as positions, so "-2147483649"
// fails at 11 and "$100000000" at its ninth digit, position 10. A sign rules out a prefix: in
// "+0x10" the 0 reads as decimal and the x at position 3 is refused.
TEST(TextToInt32, ReportsTheFirstBadPosition)
{
    const RefusedText cases[] = {
        {"empty", "", 1},
        {"blank only", " ", 2},
        {"lone minus", "-", 2},
        {"lone plus", "+", 2},
        {"fraction", "12.5", 3},
        {"trailing blank", "12 ", 3},
        {"blank on both sides", " 12 ", 4},
        {"blank inside", "1 000", 2},
        {"comma", "1,5", 2},
        {"exponent", "1e3", 2},
        {"letter behind", "12a", 3},
        {"one past the largest", "2147483648", 10},
        {"one past the smallest", "-2147483649", 11},
        {"far too large: the tenth digit overflows", "99999999999", 10},
        {"more than 32 bits of hexadecimal", "$100000000", 10},
        {"hexadecimal prefix alone", "0x", 3},
        {"dollar alone", "$", 2},
        {"x alone", "x", 2},
        {"sign before dollar", "-$10", 2},
        {"sign before 0x", "+0x10", 3},
        {"negative 0x", "-0x10", 3},
        {"bad hexadecimal digit", "0x1g", 4},
        {"no hexadecimal digit", "$g", 2},
        {"binary prefix", "0b1", 2},
        {"two zeros before x", "00x5", 3},
        {"double x", "0xx", 3},
    };
    ExpectRefuses<int32_t>(TextToInt32, cases);
}

// Every prefix of a valid text either reads or stops too early (code just past its end);
// every suffix reads or is refused with a position inside or just past it. None may crash
// or leave a value behind on failure.
template <typename Value, typename Convert>
void CheckPrefixesAndSuffixes(const char* full, Convert convert)
{
    const QString text = QString::fromLatin1(full);
    // Both ends are included: length 0 tests the empty text and the last round the whole one.
    for (qsizetype length = 0; length <= text.size(); ++length) {
        const QString prefix = text.left(length);
        const QString suffix = text.right(length);
        const Conversion<Value> head = Converted<Value>(convert, prefix);
        // A prefix holds no wrong character, it can only be incomplete, so any failure must point
        // just past its end. This needs a full text that is valid and within range.
        EXPECT_TRUE(head.code == 0 || head.code == prefix.size() + 1) << "prefix " << full << " " << length;
        EXPECT_TRUE(head.code == 0 || head.value == 0) << "prefix " << full << " " << length;

        const Conversion<Value> tail = Converted<Value>(convert, suffix);
        // A suffix may start in the middle of a number, so its failure can lie anywhere: "e+3" is
        // refused at 1.
        EXPECT_TRUE(tail.code >= 0 && tail.code <= suffix.size() + 1) << "suffix " << full << " " << length;
        EXPECT_TRUE(tail.code == 0 || tail.value == 0) << "suffix " << full << " " << length;
    }
}

TEST(TextConversions, PrefixesAndSuffixesOfValidTextsAreHandledCleanly)
{
    for (const char* text : {"   -12.5e+3", "+.5E-7", "8987539421.5115615055", "1.e-0"}) {
        CheckPrefixesAndSuffixes<Extended>(text, TextToExtended);
    }
    // Cutting "  0x1F" behind the 0 leaves a valid decimal zero, while cutting it behind the x
    // leaves a prefix without digits, refused at 5.
    for (const char* text : {"  -2147483648", "$7FFFFFFF", "  0x1F", "X0", "+0"}) {
        CheckPrefixesAndSuffixes<int32_t>(text, TextToInt32);
    }
}

} // namespace
