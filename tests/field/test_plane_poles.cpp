// The sums over a snapshot in the plane z = 0 run on the poles packed into pairs of doubles.
// They must give the same bits as the sums over the poles themselves, near tests included,
// and fall back to those sums where a pole cannot be packed.
//
// A draft's sums run in double precision over the poles in lanes of eight. They must agree with
// the exact sums to the precision of a double sum, whatever the number of poles (the padding of
// the last lanes adds nothing), and be exactly those sums, rounded, near a pole and wherever a
// pole lies beyond the lanes' range. The sums along a row of points (eight points at once on
// some processors) agree as well, for any number of points, and tell the points near a pole.

#include "field/PoleSnapshot.h"
#include "field/Vektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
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

void AddPoles(TVecCalc& model, const std::vector<PoleValues>& poles)
{
    for (const PoleValues& p : poles)
        model.Pols.Add(new TPol(p.x, p.y, p.z, p.charge));
}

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
        {0.37L, -0.12L},
        {-3.1L, 2.9L},
        {0, 0.3L},
        {0, 0.31L},
        {0.01L, 0.3L},
        {0.00999L, 0.3L},
        {0.007071L, 0.307071L},
        {-1, 0.26L},
        {-1.0100001L, 0.25L},
        {0.5L, 0},
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVecCalc model;
        AddPoles(model, c.poles);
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

// Charges of both signs and magnitudes 1, 1.5, 2 on a skewed lattice, a few off the plane.
std::vector<PoleValues> SpreadPoles(int count)
{
    std::vector<PoleValues> poles;
    for (int i = 0; i < count; ++i) {
        const Extended magnitude = 1 + 0.5L * (i % 3);
        poles.push_back({(i % 7) * 1.3L - 4 + 0.11L * i, (i / 7) * 1.1L - 3, i % 5 == 0 ? 0.25L : 0,
                         i % 2 == 0 ? magnitude : -magnitude});
    }
    return poles;
}

// The rounding bound of a double sum of n terms: a few n ulps of the sum of the magnitudes.
double DoubleSumBound(int n, Extended magnitudes)
{
    return 4.0 * (n + 2) * std::numeric_limits<double>::epsilon() * static_cast<double>(magnitudes);
}

TEST(PlanePolesTest, DraftSumsAgreeWithTheExactSumsToDoublePrecision)
{
    const Extended points[][2] = {{0.37L, -0.12L}, {-3.1L, 2.9L}, {8.5L, -5.5L}, {0.05L, 0.05L}, {-0.7L, 1.9L}};
    for (const int count : {1, 3, 7, 8, 9, 50}) {
        SCOPED_TRACE(::testing::Message() << count << " poles");
        TVecCalc model;
        const std::vector<PoleValues> poles = SpreadPoles(count);
        AddPoles(model, poles);
        const PoleSnapshot snapshot(model);
        ASSERT_TRUE(snapshot.Lanes().Usable());
        for (const auto& [x, y] : points) {
            SCOPED_TRACE(::testing::Message() << "at (" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")");
            Extended fieldMagnitudes = 0;
            Extended potentialMagnitudes = 0;
            for (const PoleValues& p : poles) {
                const Extended d2 = SquaredSpaceDistance(x - p.x, y - p.y, -p.z);
                fieldMagnitudes += std::fabs(p.charge) / d2;
                potentialMagnitudes += std::fabs(p.charge) / std::sqrt(d2);
            }
            Extended ex, ey;
            SumField(snapshot, x, y, Extended(0), ex, ey);
            double dx, dy;
            DraftField(snapshot, static_cast<double>(x), static_cast<double>(y), dx, dy);
            EXPECT_NEAR(dx, static_cast<double>(ex), DoubleSumBound(count, fieldMagnitudes));
            EXPECT_NEAR(dy, static_cast<double>(ey), DoubleSumBound(count, fieldMagnitudes));
            EXPECT_NEAR(static_cast<double>(DraftPotential(snapshot, x, y)),
                        static_cast<double>(SumPotential(snapshot, x, y, Extended(0))),
                        DoubleSumBound(count, CoulombFactor * potentialMagnitudes));
        }
    }
}

// FieldAt and DraftFieldAt at the N points from `first` on in `points` (cyclically), each
// against Field and DraftField at the point alone, bit for bit.
template <int N>
void ExpectTheFieldAtEach(const PoleSnapshot& snapshot, const std::vector<std::pair<double, double>>& points,
                          size_t first)
{
    double x[N];
    double y[N];
    for (int p = 0; p < N; ++p)
        std::tie(x[p], y[p]) = points[(first + static_cast<size_t>(p)) % points.size()];
    const double untouched = 12345;
    double ex[N];
    double ey[N];
    bool clear[N];
    for (int p = 0; p < N; ++p) {
        ex[p] = ey[p] = untouched;
        clear[p] = false;
    }
    snapshot.Lanes().FieldAt<N>(x, y, ex, ey, clear);
    double draftEx[N];
    double draftEy[N];
    DraftFieldAt<N>(snapshot, x, y, draftEx, draftEy);
    for (int p = 0; p < N; ++p) {
        SCOPED_TRACE(::testing::Message() << N << " points from " << first << ", at (" << x[p] << ", " << y[p] << ")");
        double alone[2] = {untouched, untouched};
        EXPECT_EQ(clear[p], snapshot.Lanes().Field(x[p], y[p], alone[0], alone[1]));
        EXPECT_EQ(std::memcmp(&ex[p], &alone[0], sizeof(double)), 0) << ex[p];
        EXPECT_EQ(std::memcmp(&ey[p], &alone[1], sizeof(double)), 0) << ey[p];
        double draft[2];
        DraftField(snapshot, x[p], y[p], draft[0], draft[1]);
        EXPECT_TRUE(SameBits(draftEx[p], draft[0]) && SameBits(draftEy[p], draft[1]));
    }
}

TEST(PlanePolesTest, TheFieldAtSeveralPointsIsBitForBitTheFieldAtEach)
{
    TVecCalc model;
    std::vector<PoleValues> poles = SpreadPoles(13);
    poles.push_back({0, 0.3L, 0, -1});
    AddPoles(model, poles);
    const PoleSnapshot snapshot(model);
    ASSERT_TRUE(snapshot.Lanes().Usable());
    // In the open, in the near zone of the pole at (0, 0.3) and on it, a point twice.
    const std::vector<std::pair<double, double>> points = {
        {0.37, -0.12},
        {-3.1, 2.9},
        {0.004, 0.3},
        {1.2, 1.7},
        {0, 0.3},
        {2.5, -1.5},
        {2.5, -1.5},
        {0, 0.301},
    };
    for (size_t first = 0; first < points.size(); ++first) {
        ExpectTheFieldAtEach<2>(snapshot, points, first);
        ExpectTheFieldAtEach<3>(snapshot, points, first);
        ExpectTheFieldAtEach<4>(snapshot, points, first);
    }
}

TEST(PlanePolesTest, SumsAlongARowAgreeWithTheExactSumsAndTellThePointsNearAPole)
{
    // The row y = 0.3 passes through the pole at (0, 0.3) of the last pole set; its points step
    // by 0.0037 from x0, so that some of them fall into the pole's near zone.
    const double y = 0.3;
    for (const int poleCount : {1, 8, 13, 50}) {
        TVecCalc model;
        std::vector<PoleValues> poles = SpreadPoles(poleCount);
        poles.push_back({0, 0.3L, 0, -1});
        AddPoles(model, poles);
        const PoleSnapshot snapshot(model);
        ASSERT_TRUE(snapshot.Lanes().Usable());
        for (const size_t pointCount : {size_t{0}, size_t{1}, size_t{7}, size_t{8}, size_t{19}}) {
            SCOPED_TRACE(::testing::Message() << poleCount + 1 << " poles, " << pointCount << " points");
            std::vector<double> xs(pointCount);
            for (size_t i = 0; i < pointCount; ++i)
                xs[i] = -0.02 + 0.0037 * static_cast<double>(i);
            // One more than asked for, to see that nothing is written beyond the row.
            const double untouched = 12345;
            std::vector<double> sums(pointCount + 1, untouched), exs(pointCount + 1, untouched),
                eys(pointCount + 1, untouched);
            std::unique_ptr<bool[]> clear(new bool[pointCount + 1]());
            snapshot.Lanes().PotentialAndFieldAlong(y, xs.data(), pointCount, sums.data(), exs.data(), eys.data(),
                                                    clear.get());
            EXPECT_EQ(sums[pointCount], untouched);
            EXPECT_EQ(exs[pointCount], untouched);
            EXPECT_EQ(eys[pointCount], untouched);
            for (size_t i = 0; i < pointCount; ++i) {
                SCOPED_TRACE(::testing::Message() << "at x = " << xs[i]);
                const double d2 = xs[i] * xs[i];
                EXPECT_EQ(clear[i], !(d2 < static_cast<double>(MaybeNearSquared)));
                if (!clear[i])
                    continue;
                Extended fieldMagnitudes = 0;
                Extended potentialMagnitudes = 0;
                for (const PoleValues& p : poles) {
                    const Extended s2 = SquaredSpaceDistance(xs[i] - p.x, y - p.y, -p.z);
                    fieldMagnitudes += std::fabs(p.charge) / s2;
                    potentialMagnitudes += std::fabs(p.charge) / std::sqrt(s2);
                }
                Extended ex, ey;
                SumField(snapshot, xs[i], y, Extended(0), ex, ey);
                const int n = poleCount + 1;
                EXPECT_NEAR(exs[i], static_cast<double>(ex), DoubleSumBound(n, fieldMagnitudes));
                EXPECT_NEAR(eys[i], static_cast<double>(ey), DoubleSumBound(n, fieldMagnitudes));
                EXPECT_NEAR(static_cast<double>(CoulombFactor) * sums[i],
                            static_cast<double>(SumPotential(snapshot, xs[i], y, Extended(0))),
                            DoubleSumBound(n, CoulombFactor * potentialMagnitudes));
            }
        }
    }
}

TEST(PlanePolesTest, NearAPoleAndBeyondTheLanesTheDraftSumsAreTheExactOnes)
{
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<PoleValues> poles;
        bool usable;
    };
    const Case cases[] = {
        {"in range, a charge of 0 too", {{1, 0, 0, 1}, {0, 0.3L, 0, -1}, {2, 2, 0, 0}}, true},
        {"a coordinate beyond the range", {{1e20L, 0, 0, 1}, {0, 0.3L, 0, -1}}, false},
        {"a z beyond the range", {{1, 0, -1e20L, 1}, {0, 0.3L, 0, -1}}, false},
        {"a charge below the range", {{1, 0, 0, 1e-20L}, {0, 0.3L, 0, -1}}, false},
        {"a charge beyond the range", {{1, 0, 0, 1e20L}, {0, 0.3L, 0, -1}}, false},
        {"a NaN coordinate", {{nan, 0, 0, 1}, {0, 0.3L, 0, -1}}, false},
        {"no poles", {}, false},
    };
    // In the open; on the pole at (0, 0.3); inside its near zone; just outside the near zone,
    // where only the exact test tells it from near; well clear of it. Doubles, so that the
    // draft's point is the same.
    const Extended points[][2] = {{0.37, -0.12}, {0, 0.3}, {0.006, 0.3}, {0.01001, 0.3}, {0, 0.35}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TVecCalc model;
        AddPoles(model, c.poles);
        const PoleSnapshot snapshot(model);
        EXPECT_EQ(snapshot.Lanes().Usable(), c.usable);
        for (const auto& [x, y] : points) {
            SCOPED_TRACE(::testing::Message() << "at (" << static_cast<double>(x) << ", " << static_cast<double>(y) << ")");
            Extended ex, ey;
            SumField(snapshot, x, y, Extended(0), ex, ey);
            double dx, dy;
            DraftField(snapshot, static_cast<double>(x), static_cast<double>(y), dx, dy);
            const Extended v = SumPotential(snapshot, x, y, Extended(0));
            const Extended draftV = DraftPotential(snapshot, x, y);
            const double d2 = static_cast<double>(x * x + (y - 0.3L) * (y - 0.3L));
            const bool mayBeNear = c.usable && d2 < static_cast<double>(MaybeNearSquared);
            if (c.usable && !mayBeNear) {
                EXPECT_NEAR(dx, static_cast<double>(ex), 1e-12 * std::fabs(static_cast<double>(ex)) + 1e-12);
                EXPECT_NEAR(dy, static_cast<double>(ey), 1e-12 * std::fabs(static_cast<double>(ey)) + 1e-12);
                EXPECT_NEAR(static_cast<double>(draftV), static_cast<double>(v), 1e-12 * std::fabs(static_cast<double>(v)));
                continue;
            }
            // The exact sums themselves: NaN and +INF on the pole and in its near zone.
            EXPECT_TRUE(std::isnan(ex) ? std::isnan(dx) : dx == static_cast<double>(ex)) << dx;
            EXPECT_TRUE(std::isnan(ey) ? std::isnan(dy) : dy == static_cast<double>(ey)) << dy;
            EXPECT_TRUE(std::isnan(v) ? std::isnan(draftV) : draftV == v) << static_cast<double>(draftV);
        }
    }
}

} // namespace
