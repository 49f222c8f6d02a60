// The bounds of the potential from a double sum: wherever they are given, the extended sum of
// the exact picture lies between them; near a pole and beyond their range none are given.

#include "field/PoleSnapshot.h"
#include "field/PotentialEnclosure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

namespace {

// The bounds of the value with its Coulomb factor, rounded in extended as the lattice does.
bool Bounds(const TPotentialEnclosure& enclosure, Extended x, Extended y, Extended& low, Extended& high)
{
    double sum = 0;
    double bound = 0;
    if (!enclosure.Enclose(x, y, sum, bound))
        return false;
    low = CoulombFactor * (Extended(sum) - Extended(bound));
    high = CoulombFactor * (Extended(sum) + Extended(bound));
    return true;
}

TEST(PotentialEnclosureTest, TheExtendedSumLiesWithinTheBoundsWhereverTheyAreGiven)
{
    struct Case {
        const char* name;
        std::vector<TPol> poles;
        Extended centreX, centreY, spread; // the points: around the centre, and next to each pole
    };
    std::vector<TPol> many;
    for (int i = 0; i < 300; ++i)
        many.emplace_back(-8 + 0.0537L * i, std::sin(Extended(i)) * 5, 0, i % 2 == 0 ? 1.5L : -1);
    const Case cases[] = {
        {"the example", {TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)}, 0, 0, 10},
        {"off the plane, odd charges",
         {TPol(0.3L, -0.2L, 0.7L, 2.5L), TPol(-1.1L, 0.9L, -0.05L, -1e-3L), TPol(2, 2, 0, 7e4L)},
         0,
         0,
         6},
        // The coordinates' rounding to double dominates the bound here.
        {"far from the origin", {TPol(54321.123456789L, -98765.4321L, 0, 1), TPol(54321.2L, -98765.5L, 0, -2)}, 54321.15L, -98765.45L, 0.5L},
        {"three hundred poles, nearly cancelling", many, 0, 0, 9},
    };
    std::mt19937_64 random(23);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TPotentialEnclosure enclosure(c.poles);
        TVecCalc model;
        for (const TPol& pole : c.poles)
            model.Pols.Add(new TPol(pole));
        const PoleSnapshot snapshot(model);
        std::uniform_real_distribution<double> around(-1, 1);
        std::uniform_real_distribution<double> near(-0.05, 0.05);
        int given = 0;
        int points = 0;
        const auto check = [&](Extended x, Extended y) {
            ++points;
            Extended low;
            Extended high;
            if (!Bounds(enclosure, x, y, low, high))
                return;
            ++given;
            const Extended v = SumPotential(snapshot, x, y, Extended(0));
            EXPECT_TRUE(low <= v && v <= high) << "at (" << double(x) << ", " << double(y) << ")";
        };
        for (int k = 0; k < 4000; ++k)
            check(c.centreX + c.spread * Extended(around(random)), c.centreY + c.spread * Extended(around(random)));
        for (const TPol& pole : c.poles)
            for (int k = 0; k < 40; ++k)
                check(pole.X + Extended(near(random)), pole.Y + Extended(near(random)));
        // Bounds that are never given would be safe and useless.
        EXPECT_GT(given, points / 2);
    }
}

TEST(PotentialEnclosureTest, NoBoundsNearAPoleOrBeyondTheirRange)
{
    const TPotentialEnclosure example({TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)});
    double sum = 0;
    double bound = 0;
    EXPECT_TRUE(example.Enclose(1.0142L, 1, sum, bound));
    EXPECT_FALSE(example.Enclose(1.014L, 1, sum, bound)) << "within 0.0141 of a pole";
    EXPECT_FALSE(example.Enclose(1, 1, sum, bound)) << "on a pole";
    EXPECT_FALSE(example.Enclose(2e6L, 0, sum, bound)) << "a point beyond the range";
    EXPECT_FALSE(example.Enclose(std::nanl(""), 0, sum, bound));

    const std::vector<TPol> outOfRange[] = {
        {},
        {TPol(2e6L, 0, 0, 1)},
        {TPol(0, 0, 2e6L, 1)},
        {TPol(0, 0, 0, 1e-120L)},
        {TPol(0, 0, 0, 1e120L)},
        {TPol(0, 0, 0, std::numeric_limits<Extended>::infinity())},
    };
    for (const std::vector<TPol>& poles : outOfRange)
        EXPECT_FALSE(TPotentialEnclosure(poles).Enclose(3, 3, sum, bound));
}

} // namespace
