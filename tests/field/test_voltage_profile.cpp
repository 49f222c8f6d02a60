/*
 * Checks the samples that VoltageProfile takes along the segment between a voltmeter's two points.
 * Small scenes of one or two poles test how densely the samples lie, whether they agree with
 * FieldReadingAt and VoltageBetween, and what they hold where the segment meets a pole. The tests
 * share no state.
 */
#include "field/VoltageProfile.h"

#include "field/FieldReadings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

TEST(VoltageProfile, EvenSamplesWhereTheCurvesAreStraightMoreWhereTheyBend)
{
    // Far from the only pole both curves are nearly straight over a short segment.
    const std::vector<TPol> far{TPol(1000, 0, 0, 1e-9L)};
    const TVoltmeter shortOne{{0, 0}, {0, 1}, 1e-9L};
    const std::vector<TProfileSample> straight = VoltageProfile(far, shortOne);
    EXPECT_EQ(straight.size(), size_t(ProfileSamples));

    // Past a pole's neighbourhood the potential bends sharply.
    const std::vector<TPol> near{TPol(1, 0.05L, 0, 1e-9L)};
    // Runs along y = 0 and passes the pole at a distance of 0.05; x = 1 is reached at S = 3.
    const TVoltmeter past{{-2, 0}, {4, 0}, 1e-9L};
    const std::vector<TProfileSample> bent = VoltageProfile(near, past);
    EXPECT_GT(bent.size(), size_t(ProfileSamples));
    int closeToPole = 0;
    for (const TProfileSample& s : bent)
        closeToPole += std::fabs(s.S - 3) < 0.1L ? 1 : 0;
    // Samples that even spacing would put in the window from 2.9 to 3.1: its width 0.2 over the
    // spacing of a segment 6 long.
    const Extended evenCount = 0.2L / (6.0L / (ProfileSamples - 1));
    EXPECT_GT(closeToPole, 2 * evenCount) << "denser next to the pole than the even spacing";
}

TEST(VoltageProfile, FromAToBWithTheReadingsOfEveryPoint)
{
    const std::vector<TPol> dipole{TPol(-1, 0, 0, 1e-9L), TPol(1, 0, 0, -1e-9L)};
    const TVoltmeter v{{-3, 1}, {3, -1}, 1e-9L};
    const std::vector<TProfileSample> samples = VoltageProfile(dipole, v);
    ASSERT_GE(samples.size(), size_t(ProfileSamples));
    const Extended length = std::hypot(Extended(6), Extended(2));
    EXPECT_EQ(samples.front().S, 0);
    EXPECT_NEAR(double(samples.back().S), double(length), 1e-15);
    for (size_t i = 0; i < samples.size(); ++i) {
        if (i > 0) {
            // Strict, so a point sampled twice fails too.
            EXPECT_GT(samples[i].S, samples[i - 1].S);
        }
        const Extended t = samples[i].S / length;
        const TFieldReading r = FieldReadingAt(dipole, -3 + 6 * t, 1 - 2 * t);
        // The potential crosses zero midway between the opposite charges, where a purely relative
        // tolerance would shrink to nothing; hence the 1e-18.
        EXPECT_NEAR(double(samples[i].Potential), double(r.Potential), 1e-12 * std::fabs(double(r.Potential)) + 1e-18);
        EXPECT_NEAR(double(samples[i].Strength), double(r.Strength), 1e-12 * double(r.Strength));
    }
    // Start minus end, the sign that VoltageBetween gives.
    EXPECT_NEAR(double(samples.front().Potential - samples.back().Potential),
                double(VoltageBetween(dipole, -3, 1, 3, -1, 1e-9L).Voltage), 1e-12);
}

TEST(VoltageProfile, ThroughAPoleTheValuesThereAreNotNumbers)
{
    const std::vector<TPol> pole{TPol(0, 0, 0, 1e-9L)};
    const std::vector<TProfileSample> samples = VoltageProfile(pole, {{-1, 0}, {1, 0}, 1e-9L});
    int missing = 0;
    for (const TProfileSample& s : samples)
        missing += std::isnan(s.Potential) ? 1 : 0;
    EXPECT_GT(missing, 0);
    EXPECT_LT(missing, 20);
}

} // namespace
