// The discs a draft line ends in: a point is inside when its squared distance from a centre is
// below the squared radius, whichever lane of which block the centre sits in, and the padding
// of the last block contains nothing.

#include "field/SinkDiscs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace {

// centres centres on the line y = 1, at x = 0, 3, 6, ...
TSinkDiscs DiscsAlongALine(int centres, double radius)
{
    std::vector<double> xs;
    std::vector<double> ys;
    for (int i = 0; i < centres; ++i) {
        xs.push_back(3.0 * i);
        ys.push_back(1);
    }
    return TSinkDiscs(xs, ys, radius * radius);
}

TEST(SinkDiscsTest, APointIsInsideOnlyWithinTheRadiusOfSomeCentre)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        double x, y;
        bool inside;
    };
    // Radius 0.5 (exact in binary, so that the boundary is exact too).
    const Case cases[] = {
        {"on the first centre", 0, 1, true},
        {"just inside the first disc", 0.49, 1, true},
        {"on the first disc's edge", 0.5, 1, false},
        {"between two discs", 1.5, 1, false},
        {"just inside the last centre's disc", 3.0 * 8 - 0.3, 1 + 0.3, true},
        {"beyond the last centre", 3.0 * 8 + 0.6, 1, false},
        {"where the padding's centres would lie", infinity, infinity, false},
        {"a NaN point", nan, 1, false},
    };
    // Nine centres: a full block of eight and one in the padded block.
    const TSinkDiscs discs = DiscsAlongALine(9, 0.5);
    EXPECT_FALSE(discs.Empty());
    for (const Case& c : cases)
        EXPECT_EQ(discs.Contain(c.x, c.y), c.inside) << c.name;
}

TEST(SinkDiscsTest, EveryLaneOfEveryBlockCounts)
{
    for (const int centres : {1, 7, 8, 9, 17}) {
        const TSinkDiscs discs = DiscsAlongALine(centres, 0.25);
        for (int i = 0; i < centres; ++i) {
            EXPECT_TRUE(discs.Contain(3.0 * i + 0.2, 1)) << i << " of " << centres;
            EXPECT_FALSE(discs.Contain(3.0 * i + 1, 1)) << i << " of " << centres;
        }
        EXPECT_FALSE(discs.Contain(3.0 * centres, 1)) << "no disc past the last of " << centres;
    }
}

TEST(SinkDiscsTest, NoCentresContainNothing)
{
    const TSinkDiscs none({}, {}, 1);
    EXPECT_TRUE(none.Empty());
    EXPECT_FALSE(none.Contain(0, 0));
    EXPECT_FALSE(TSinkDiscs().Contain(0, 0));
}

} // namespace
