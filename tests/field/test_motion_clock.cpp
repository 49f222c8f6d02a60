#include "field/MotionClock.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(MotionClock, RoundsToOneTwoOrFiveTimesAPowerOfTen)
{
    const struct {
        Extended value;
        Extended expected;
    } cases[] = {{1, 1}, {1.4L, 1}, {1.5L, 2}, {3.1L, 2}, {3.2L, 5}, {7, 5}, {7.1L, 10}, {0.03L, 0.02L}, {0.04L, 0.05L}, {2.4e4L, 2e4L}, {0, 1}, {-5, 1}};
    for (const auto& c : cases)
        EXPECT_NEAR(double(RoundToOneTwoFive(c.value) / c.expected), 1, 1e-15) << double(c.value);
}

TEST(MotionClock, SlowsTheFastestChargeDownToCrossTheRegionInAFewSeconds)
{
    // A charge at 100 m/s with no force crosses 10 m in 0.1 s: 4 s on the screen is a slowdown
    // of 40, shown as 50.
    const TChargeMotion free({}, 1e-9L, 1e-3L, {});
    EXPECT_EQ(ChooseSlowdown({&free}, {{0, 0, 0, 100, 0}}, 10), 50);
    // Falling from rest with a = k q Q / (m r^2) = 8987.5 m/s^2 at 1 m from a pole of -1 C:
    // t = sqrt(2 * 10 / a) = 0.047 s for 10 m, a slowdown of about 85, shown as 100. The
    // faster of two charges sets the clock.
    const TChargeMotion pulled({TPol(0, 0, 0, -1)}, 1e-9L, 1e-3L, {});
    EXPECT_EQ(ChooseSlowdown({&pulled}, {{0, 1, 0, 0, 0}}, 10), 100);
    EXPECT_EQ(ChooseSlowdown({&pulled, &free}, {{0, 1, 0, 0, 0}, {0, 0, 0, 1000, 0}}, 10), 500);
    // Nothing moves: the clock runs as it is.
    EXPECT_EQ(ChooseSlowdown({&free}, {{0, 0, 0, 0, 0}}, 10), 1);
    EXPECT_EQ(ChooseSlowdown({}, {}, 10), 1);
}

} // namespace
