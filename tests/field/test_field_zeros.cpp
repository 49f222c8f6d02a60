/*
 * Tests FindFieldZeros in two ways. Textbook scenes fix the number and kinds of the zeros and,
 * where a closed form is at hand, their positions. Random scenes are compared in both directions
 * with FineGridMinima, a brute-force scan that yields positions only, so no kinds are checked
 * there. Two smaller tests cover the symmetry of the triangle's saddles and the limits of the
 * search region.
 */
#include "field/FieldZeros.h"

#include "field/FieldJacobian.h"
#include "field/FieldMagnitude.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

using Kind = TFieldZeroKind;

// The region and lattice of a picture at the default scale (35 pixels to the unit).
constexpr Extended Scale = 35;
// The order is left, right, bottom, top, lattice step and a length of half a pixel. By default the
// region is 16 by 12 units, or 560 by 420 pixels, and the step of 8 pixels is about 0.23 units.
TFieldZeroSearch PictureSearch(Extended halfWidth = 8, Extended halfHeight = 6)
{
    return {-halfWidth, halfWidth, -halfHeight, halfHeight, 8 / Scale, 0.5L / Scale};
}

struct ExpectedZero {
    Extended x, y;
    Kind kind;
};

struct ZeroCase {
    const char* name;
    std::vector<TPol> poles;
    std::vector<ExpectedZero> zeros; // a NaN position: only the kind is fixed
};

std::string KindName(Kind kind)
{
    return kind == Kind::Saddle ? "saddle" : kind == Kind::Minimum ? "minimum"
                                                                   : "maximum";
}

TEST(FieldZeros, TheCasesOfATextbook)
{
    const Extended h = std::sqrt(3.0L) / 2;
    // Positions on a line follow from equal strengths: with +1 at 0 and +4 at 3, x = 1 gives 1/1 =
    // 4/4; with -4 instead, x = -3 gives 1/9 = 4/36. The kinds are those of the potential, so a
    // positive pole off the plane makes a maximum at its foot and a negative one a minimum.
    const ZeroCase cases[] = {
        {"two equal charges: a saddle at the midpoint", {TPol(-2.5L, 0, 0, 1), TPol(2.5L, 0, 0, 1)}, {{0, 0, Kind::Saddle}}},
        {"+1 at 0 and +4 at 3: one at x = 1", {TPol(0, 0, 0, 1), TPol(3, 0, 0, 4)}, {{1, 0, Kind::Saddle}}},
        {"+1 at 0 and -4 at 3: one at x = -3", {TPol(0, 0, 0, 1), TPol(3, 0, 0, -4)}, {{-3, 0, Kind::Saddle}}},
        // Corners at distance 2 from the centre; the saddles lie between the centre and the
        // middle of each side, where they are found numerically and only their kind is fixed.
        {"three equal charges on a triangle: the centre a minimum, three saddles",
         {TPol(0, 2, 0, 1), TPol(-2 * h, -1, 0, 1), TPol(2 * h, -1, 0, 1)},
         {{NAN, NAN, Kind::Saddle}, {0, 0, Kind::Minimum}, {NAN, NAN, Kind::Saddle}, {NAN, NAN, Kind::Saddle}}},
        {"square quadrupole: one at the centre",
         {TPol(1, 1, 0, 1), TPol(-1, 1, 0, -1), TPol(-1, -1, 0, 1), TPol(1, -1, 0, -1)},
         {{0, 0, Kind::Saddle}}},
        {"the example dipole: none", {TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)}, {}},
        {"a positive pole above the plane: a maximum below it", {TPol(1, 2, 1.5L, 1)}, {{1, 2, Kind::Maximum}}},
        {"a negative pole below the plane: a minimum above it", {TPol(-1, 0, -0.5L, -2)}, {{-1, 0, Kind::Minimum}}},
        {"two equal charges off the plane: the saddle between them, a maximum near each foot",
         {TPol(-1, 0, 1, 1), TPol(1, 0, -1, 1)},
         {{0, 0, Kind::Saddle}, {NAN, NAN, Kind::Maximum}, {NAN, NAN, Kind::Maximum}}},
        {"no poles", {}, {}},
    };
    for (const ZeroCase& c : cases) {
        const std::vector<TFieldZero> zeros = FindFieldZeros(c.poles, PictureSearch());
        ASSERT_EQ(zeros.size(), c.zeros.size()) << c.name;
        // Multisets keep repeats, so the triangle must yield exactly three saddles. They also
        // cover the entries with a NaN position, which the position check below skips.
        std::multiset<std::string> foundKinds;
        std::multiset<std::string> expectedKinds;
        for (const TFieldZero& zero : zeros) {
            foundKinds.insert(KindName(zero.Kind));
            EXPECT_TRUE(IsFieldZero(c.poles, zero.X, zero.Y)) << c.name;
        }
        for (const ExpectedZero& expected : c.zeros) {
            expectedKinds.insert(KindName(expected.kind));
            if (std::isnan(expected.x))
                continue;
            bool found = false;
            for (const TFieldZero& zero : zeros)
                found = found
                        || (std::fabs(zero.X - expected.x) <= 1e-12L && std::fabs(zero.Y - expected.y) <= 1e-12L
                            && zero.Kind == expected.kind);
            EXPECT_TRUE(found) << c.name << ": no " << KindName(expected.kind) << " at " << double(expected.x)
                               << ", " << double(expected.y);
        }
        EXPECT_EQ(foundKinds, expectedKinds) << c.name;
    }
}

TEST(FieldZeros, TheTrianglesSaddlesLieOnItsSymmetryAxes)
{
    const Extended h = std::sqrt(3.0L) / 2;
    const std::vector<TPol> poles{TPol(0, 2, 0, 1), TPol(-2 * h, -1, 0, 1), TPol(2 * h, -1, 0, 1)};
    for (const TFieldZero& zero : FindFieldZeros(poles, PictureSearch())) {
        if (zero.Kind != Kind::Saddle)
            continue;
        // Opposite a corner, at the same distance from the centre for all three.
        const Extended r = std::hypot(zero.X, zero.Y);
        EXPECT_GT(r, 0.5L);
        EXPECT_LT(r, 1);
        // Corners at 90, 210 and 330 degrees put the saddles at 270, 30 and 150. The added full
        // turn makes the angle from atan2 positive, and modulo 120 degrees all three become 30:
        // the first arrives as -90, turns into 270 and leaves 30.
        EXPECT_NEAR(static_cast<double>(std::fabs(std::fmod(std::atan2(zero.Y, zero.X) + 2 * M_PI, 2 * M_PI / 3))),
                    static_cast<double>(M_PI / 6), 1e-12);
    }
}

TEST(FieldZeros, OnlyThoseInTheRegion)
{
    const std::vector<TPol> poles{TPol(0, 0, 0, 1), TPol(3, 0, 0, -4)};
    // The only zero is at x = -3: a left edge of -2 shuts it out, one of -3.5 lets it in.
    EXPECT_TRUE(FindFieldZeros(poles, {-2, 4, -1, 1, 8 / Scale, 0.5L / Scale}).empty());
    EXPECT_EQ(FindFieldZeros(poles, {-3.5L, 4, -1, 1, 8 / Scale, 0.5L / Scale}).size(), 1u);
    EXPECT_TRUE(FindFieldZeros(poles, {-3.5L, 4, -1, 1, 0, 0.5L / Scale}).empty()) << "no lattice, no search";
}

// A brute-force search on a lattice far finer than the seeds': a zero lies next to every node
// where the field, against the sum of the poles' fields |q| / r^2 there, is smallest among its
// neighbours, and where both components change sign among them. Every zero found has such a
// node nearby, and every such node a zero.
std::vector<std::pair<Extended, Extended>> FineGridMinima(const std::vector<TPol>& poles, Extended half, Extended h)
{
    // Rounding keeps a quotient just under a whole number from losing a step. With half = 3 and h
    // = 0.01 there are 600 steps, hence 601 nodes a side.
    const int n = static_cast<int>(std::lround(2 * half / h));
    struct Node {
        // A node near a pole keeps these defaults: with an infinite ratio it is neither a
        // candidate nor lower than a neighbour.
        Extended relative = INFINITY;
        Extended fx = NAN, fy = NAN;
    };
    std::vector<Node> nodes(static_cast<size_t>((n + 1) * (n + 1)));
    const auto at = [&](int i, int j) -> Node& { return nodes[static_cast<size_t>(j * (n + 1) + i)]; };
    for (int j = 0; j <= n; ++j) {
        for (int i = 0; i <= n; ++i) {
            const Extended x = -half + i * h;
            const Extended y = -half + j * h;
            // Dividing by this sum measures how fully the poles' fields cancel, so that the plain
            // decay with distance does not pose as a dip.
            Extended reference = 0;
            for (const TPol& p : poles)
                reference += std::fabs(p.Charge) / ((x - p.X) * (x - p.X) + (y - p.Y) * (y - p.Y) + p.Z * p.Z);
            const TFieldJacobian f = FieldJacobianAt(poles, x, y);
            if (!f.NearPole)
                at(i, j) = {FieldMagnitude(f.Fx, f.Fy) / reference, f.Fx, f.Fy};
        }
    }
    std::vector<std::pair<Extended, Extended>> minima;
    for (int j = 2; j <= n - 2; ++j)
        for (int i = 2; i <= n - 2; ++i) {
            bool lowest = std::isfinite(at(i, j).relative);
            Extended lowX = INFINITY, highX = -INFINITY, lowY = INFINITY, highY = -INFINITY;
            for (int v = j - 1; lowest && v <= j + 1; ++v)
                for (int u = i - 1; lowest && u <= i + 1; ++u) {
                    const Node& node = at(u, v);
                    if ((u != i || v != j) && node.relative <= at(i, j).relative)
                        lowest = false;
                    // std::min and std::max return their first argument when the second is NaN, so
                    // a node near a pole leaves the range untouched. With the arguments swapped
                    // the NaN would get in.
                    lowX = std::min(lowX, node.fx);
                    highX = std::max(highX, node.fx);
                    lowY = std::min(lowY, node.fy);
                    highY = std::max(highY, node.fy);
                }
            // A low ratio alone may be a dip that stays above zero, so both components must also
            // reach or change sign within the nine nodes.
            if (lowest && lowX <= 0 && highX >= 0 && lowY <= 0 && highY >= 0)
                minima.emplace_back(-half + i * h, -half + j * h);
        }
    return minima;
}

TEST(FieldZeros, RandomScenesAgreeWithAFineGridSearch)
{
    // The fixed seed brings a failing scene, reported by its number, up again on the next run.
    std::mt19937 random(26);
    std::uniform_real_distribution<double> place(-2, 2);
    std::uniform_real_distribution<double> size(0.5, 3);
    std::uniform_int_distribution<int> count(2, 4);
    std::bernoulli_distribution offPlane(0.3);
    // Off the plane by 0.2 or more: closer, the dip below a pole is too narrow for the fine grid.
    std::uniform_real_distribution<double> height(0.2, 1);
    constexpr Extended half = 3;
    constexpr Extended fine = 0.01L;
    for (int scene = 0; scene < 40; ++scene) {
        std::vector<TPol> poles;
        const int n = count(random);
        for (int i = 0; i < n; ++i) {
            const Extended charge = size(random) * (random() % 2 ? 1 : -1);
            poles.emplace_back(place(random), place(random), offPlane(random) ? height(random) * (random() % 2 ? 1 : -1) : 0, charge);
        }
        const std::vector<TFieldZero> zeros = FindFieldZeros(poles, {-half, half, -half, half, 8 / Scale, 0.5L / Scale});
        const auto minima = FineGridMinima(poles, half, fine);
        // Two grid steps, 0.02 units. A zero is at most about 0.007 from its nearest node, but the
        // lowest ratio may fall on a node further off.
        const auto close = [&](Extended x, Extended y, Extended ax, Extended ay) {
            return std::hypot(x - ax, y - ay) <= 2 * fine;
        };
        // The grid's outermost candidates lie at 2.98, so a zero at 2.97 or beyond may have no
        // node to match and is not held to it.
        const auto inner = [&](Extended x, Extended y) {
            return std::fabs(x) < half - 3 * fine && std::fabs(y) < half - 3 * fine;
        };
        for (const TFieldZero& zero : zeros) {
            if (!inner(zero.X, zero.Y))
                continue;
            bool seen = false;
            for (const auto& [x, y] : minima)
                seen = seen || close(zero.X, zero.Y, x, y);
            EXPECT_TRUE(seen) << "scene " << scene << ": zero at " << double(zero.X) << ", " << double(zero.Y);
        }
        // The other direction finds zeros the search missed. Candidates already lie 0.02 or more
        // inside the searched region, so the edge test is not applied to them.
        for (const auto& [x, y] : minima) {
            bool found = false;
            for (const TFieldZero& zero : zeros)
                found = found || close(zero.X, zero.Y, x, y);
            EXPECT_TRUE(found) << "scene " << scene << ": missed a zero near " << double(x) << ", " << double(y);
        }
    }
}

} // namespace
