// The sums over a snapshot in the plane z = 0 run on the poles packed into pairs of doubles.
// They must give the same bits as the sums over the poles themselves, near tests included,
// and fall back to those sums where a pole cannot be packed.

#include "field/FieldSum.h"
#include "field/Vektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

bool SameBits(Extended a, Extended b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::memcmp(&a, &b, 10) == 0;
}

struct PoleValues {
    Extended x, y, z, charge;
};

TEST(PlanePolesTest, SumsOverTheSnapshotGiveTheBitsOfTheSumsOverThePoles)
{
    struct Case {
        const char* name;
        std::vector<PoleValues> poles;
        bool packs;
    };
    const Case cases[] = {
        {"values of 64 significant bits, off the plane too",
         {{1.0L / 3, 2.0L / 7, 0, 1.0L / 9}, {-2.3L, 1.1L, 0.7L / 3, -1.5L}, {0.05L, -0.01L, -0.3L, 2}},
         true},
        {"signed zeros", {{-0.0L, -0.0L, -0.0L, 1}, {0.5L, 0, 0, -0.0L}, {-1, 0.25L, 0, -1}}, true},
        {"a coordinate beyond the range of a double", {{1e400L, 0, 0, 1}, {0, 0.3L, 0, -1}}, false},
        {"a charge below the smallest double", {{1, 0, 0, 1e-4000L}, {0, 0.3L, 0, -1}}, false},
        {"a z whose square has no pair", {{1, 0, 1e200L, 1}, {0, 0.3L, 0, -1}}, false},
        {"a NaN coordinate", {{std::numeric_limits<Extended>::quiet_NaN(), 0, 0, 1}, {0, 0.3L, 0, -1}}, false},
    };
    // Points in the open, one on a pole, and some at the edge of the near zone of the last
    // pole at (0, 0.3) or (-1, 0.25).
    const Extended points[][2] = {
        {0.37L, -0.12L}, {-3.1L, 2.9L}, {0, 0.3L}, {0, 0.31L}, {0.01L, 0.3L}, {0.00999L, 0.3L},
        {0.007071L, 0.307071L}, {-1, 0.26L}, {-1.0100001L, 0.25L}, {0.5L, 0}, {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVecCalc model;
        for (const PoleValues& p : c.poles)
            model.Pols.Add(new TPol(p.x, p.y, p.z, p.charge));
        const PoleSnapshot snapshot(model);
        EXPECT_EQ(!snapshot.Plane().empty(), c.packs);
        const PoleSetView poles(model);
        for (const auto& [x, y] : points) {
            SCOPED_TRACE(::testing::Message() << "at (" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")");
            Extended ex, ey, rx, ry;
            SumField(snapshot, x, y, Extended(0), ex, ey);
            SumField(poles, x, y, Extended(0), rx, ry);
            EXPECT_TRUE(SameBits(ex, rx)) << static_cast<double>(ex) << " vs " << static_cast<double>(rx);
            EXPECT_TRUE(SameBits(ey, ry)) << static_cast<double>(ey) << " vs " << static_cast<double>(ry);
            const Extended v = SumPotential(snapshot, x, y, Extended(0));
            const Extended r = SumPotential(poles, x, y, Extended(0));
            EXPECT_TRUE(SameBits(v, r)) << static_cast<double>(v) << " vs " << static_cast<double>(r);
        }
    }
}

TEST(PlanePolesTest, APairJoinsToExactlyItsValue)
{
    const Extended values[] = {1.0L / 3, -1.0L / 3, 0.0L, -0.0L, 1e300L, 3e-300L, 0x1.fffffffffffffffep0L};
    for (const Extended v : values) {
        TExactPair pair;
        ASSERT_TRUE(SplitExactly(v, pair)) << static_cast<double>(v);
        const Extended joined = pair.Joined();
        EXPECT_TRUE(std::memcmp(&joined, &v, 10) == 0) << static_cast<double>(v);
    }
    const Extended unpackable[] = {1e400L, -1e400L, 1e-320L / 3, std::numeric_limits<Extended>::infinity(),
                                   std::numeric_limits<Extended>::quiet_NaN()};
    for (const Extended v : unpackable) {
        TExactPair pair;
        EXPECT_FALSE(SplitExactly(v, pair)) << static_cast<double>(v);
    }
}

} // namespace
