#include "field/MotionAhead.h"

#include <gtest/gtest.h>

#include <vector>

// The motions computed ahead on their own thread: the same states as the integrator gives on
// the caller's thread, delivered in order, with their ends.

namespace {

std::vector<TChargeMotion> DipoleMotions()
{
    const std::vector<TPol> dipole{TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)};
    return {TChargeMotion(dipole, 1e-9L, 1e-3L, {0.2L, 90, 60}), TChargeMotion(dipole, -1e-9L, 1e-3L, {0.2L, 90, 60})};
}

TEST(MotionAhead, DeliversTheIntegratorsStatesInOrderUpToTheTimeAskedFor)
{
    const std::vector<TMotionState> starts{{0, -1, 0, 0, 0}, {0, 3, -1, 0, 30}};
    TMotionAhead ahead(DipoleMotions(), starts);
    ahead.Request(0.004L);
    ahead.WaitUntilKnown();
    const auto news = ahead.Collect();
    ASSERT_EQ(news.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const TMotionPath expected = TraceMotion(ahead.Motion(i), starts[i], 0.004L);
        ASSERT_EQ(news[i].States.size(), expected.States.size());
        for (size_t k = 0; k < expected.States.size(); ++k) {
            EXPECT_EQ(news[i].States[k].T, expected.States[k].T);
            EXPECT_EQ(news[i].States[k].X, expected.States[k].X);
            EXPECT_EQ(news[i].States[k].Vy, expected.States[k].Vy);
        }
        EXPECT_EQ(news[i].End, TMotionEnd::None);
    }
    // Nothing new until more is asked for; then the states go on from where they stopped.
    EXPECT_TRUE(ahead.Collect()[0].States.empty());
    ahead.Request(1);
    ahead.WaitUntilKnown();
    const auto later = ahead.Collect();
    ASSERT_FALSE(later[0].States.empty());
    EXPECT_GT(later[0].States.front().T, 0.004L);
    EXPECT_EQ(later[0].End, TMotionEnd::HitPole);
    EXPECT_EQ(later[0].PoleHit, 1);
    EXPECT_NE(later[1].End, TMotionEnd::None);
}

TEST(MotionAhead, StopsItsThreadWhenDestroyedInTheMiddleOfTheWork)
{
    // A bound orbit asked for a long time: the thread is still busy when the object goes.
    const TChargeMotion kepler({TPol(0, 0, 0, -1)}, 1e-9L, 1e-3L, {0.2L});
    TMotionAhead ahead({kepler}, {{0, 1, 0, 0, 94.8L}});
    ahead.Request(1e6L);
}

} // namespace
