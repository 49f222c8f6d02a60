/*
 * Checks FieldReadingAt and VoltageBetween against closed-form Coulomb values: one pole in or off
 * the plane, a dipole on its axis and on its bisector, points almost on a pole, and no poles at
 * all. Expected values carry CoulombFactor, so the readings must include it too. Nonzero values go
 * through NearRelative, while those that must vanish are compared exactly or against a scale taken
 * from the scene.
 */
#include "field/FieldReadings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

constexpr Extended k = CoulombFactor;
constexpr Extended Relative = 1e-15L;

::testing::AssertionResult NearRelative(Extended actual, Extended expected)
{
    const Extended error = std::fabs(actual - expected);
    // A NaN reading fails here, since the comparison is then false. An expected value of zero
    // leaves no tolerance at all, so this helper suits nonzero expectations.
    if (error <= Relative * std::fabs(expected))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << static_cast<double>(actual) << " differs from "
                                         << static_cast<double>(expected) << " by "
                                         << static_cast<double>(error / std::fabs(expected)) << " relative";
}

TEST(FieldReadings, SinglePoleInVoltsPerMetre)
{
    const Extended q = 2e-9L;
    const std::vector<TPol> poles{TPol(1, -1, 0, q)};
    // (4, 3) from the pole: r = 5.
    const TFieldReading reading = FieldReadingAt(poles, 5, 2);
    EXPECT_TRUE(NearRelative(reading.Strength, k * q / 25));
    EXPECT_TRUE(NearRelative(reading.Ex, k * q / 25 * 0.8L));
    EXPECT_TRUE(NearRelative(reading.Ey, k * q / 25 * 0.6L));
    EXPECT_TRUE(NearRelative(reading.Potential, k * q / 5));
    EXPECT_FALSE(reading.NearPole);
}

TEST(FieldReadings, PoleOffThePlaneCountsTheDistanceInSpace)
{
    const Extended q = -1e-9L;
    const std::vector<TPol> poles{TPol(0, 0, 4, q)};
    const TFieldReading reading = FieldReadingAt(poles, 3, 0);
    // r = 5; the in-plane part of E is 3/5 of it.
    EXPECT_TRUE(NearRelative(reading.Ex, k * q / 25 * 0.6L));
    EXPECT_EQ(reading.Ey, 0);
    EXPECT_TRUE(NearRelative(reading.Potential, k * q / 5));
}

// +q at (-a, 0), -q at (a, 0).
class Dipole : public ::testing::Test {
protected:
    const Extended q = 1e-9L;
    const Extended a = 1;
    // The literals repeat a and q, from which the tests build their expected values, so both must
    // change together.
    const std::vector<TPol> poles{TPol(-1, 0, 0, 1e-9L), TPol(1, 0, 0, -1e-9L)};
};

TEST_F(Dipole, OnItsAxis)
{
    for (const Extended x : {3.0L, -2.5L, 0.5L}) {
        const TFieldReading reading = FieldReadingAt(poles, x, 0);
        const Extended toPlus = x + a;
        const Extended toMinus = x - a;
        // Offset over distance cubed keeps the sign that 1/r^2 would lose. At x = 3 the bracket is
        // 4/64 - 2/8 = -3/16, a field towards -x; at x = 0.5, between the poles, both terms point
        // towards +x.
        const Extended ex = k * q * (toPlus / std::pow(std::fabs(toPlus), 3) - toMinus / std::pow(std::fabs(toMinus), 3));
        EXPECT_TRUE(NearRelative(reading.Ex, ex)) << static_cast<double>(x);
        EXPECT_EQ(reading.Ey, 0);
        EXPECT_TRUE(NearRelative(reading.Strength, std::fabs(ex)));
        EXPECT_TRUE(NearRelative(reading.Potential, k * q * (1 / std::fabs(toPlus) - 1 / std::fabs(toMinus))));
    }
}

TEST_F(Dipole, OnItsBisector)
{
    for (const Extended y : {0.0L, 2.0L, -0.75L}) {
        const TFieldReading reading = FieldReadingAt(poles, 0, y);
        // Parallel to the axis, from + to -: 2 k q a / (a^2 + y^2)^1.5.
        const Extended ex = 2 * k * q * a / std::pow(a * a + y * y, 1.5L);
        EXPECT_TRUE(NearRelative(reading.Ex, ex)) << static_cast<double>(y);
        // Ey and the potential cancel between the poles, so a relative error has no meaning;
        // rounding is measured against ex and k q instead.
        EXPECT_TRUE(std::fabs(reading.Ey) <= Relative * ex);
        EXPECT_TRUE(std::fabs(reading.Potential) <= Relative * k * q);
    }
}

TEST_F(Dipole, VoltageAndWorkFromAxisToBisector)
{
    const Extended charge = 3e-9L;
    const TVoltageReading reading = VoltageBetween(poles, -2, 0, 0, 5, charge);
    // phi(A) = k q (1 - 1/3), phi(B) = 0.
    const Extended u = k * q * (1 - 1.0L / 3);
    EXPECT_TRUE(NearRelative(reading.Voltage, u));
    EXPECT_TRUE(NearRelative(reading.Work, charge * u));
    // Reversed, the field does the opposite work.
    const TVoltageReading back = VoltageBetween(poles, 0, 5, -2, 0, charge);
    EXPECT_TRUE(NearRelative(back.Voltage, -u));
    EXPECT_TRUE(NearRelative(back.Work, -charge * u));
}

TEST_F(Dipole, NoReadingOnAPole)
{
    const TFieldReading reading = FieldReadingAt(poles, -1.005L, 0);
    EXPECT_TRUE(reading.NearPole);
    EXPECT_TRUE(std::isnan(reading.Strength));
    EXPECT_TRUE(std::isnan(reading.Potential));
    // A pole at either end spoils the result: here the start is 0.001 from the negative pole, in
    // the next check the end lies on the positive one.
    EXPECT_TRUE(std::isnan(VoltageBetween(poles, 1, 0.001L, 0, 0, q).Voltage));
    EXPECT_TRUE(std::isnan(VoltageBetween(poles, 0, 0, -1, 0, q).Work));
}

TEST(FieldReadings, NoPolesNoField)
{
    const TFieldReading reading = FieldReadingAt({}, 1, 2);
    EXPECT_EQ(reading.Strength, 0);
    EXPECT_EQ(reading.Potential, 0);
    EXPECT_EQ(VoltageBetween({}, 0, 0, 1, 1, 1e-9L).Voltage, 0);
}

} // namespace
