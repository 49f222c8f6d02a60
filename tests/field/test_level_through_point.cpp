#include "field/LevelThroughPoint.h"

#include "field/FieldJacobian.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// A picture at the default scale: 35 pixels to the unit.
constexpr Extended Pixel = 1.0L / 35;
const TLevelRegion Region{-8, 8, -6, 6, 3 * Pixel, 0.001L * Pixel};

// The distance of each vertex from the line's level, |V - phi| / |grad phi|, in pixels; the
// largest of them.
Extended LargestVertexError(const std::vector<TPol>& poles, const TLevelLine& line)
{
    Extended largest = 0;
    for (size_t i = 0; i < line.X.size(); ++i) {
        Extended v, gx, gy;
        EXPECT_TRUE(ReducedPotentialAt(poles, line.X[i], line.Y[i], v, gx, gy));
        largest = std::max(largest, std::fabs(v - line.Value) / std::hypot(gx, gy) / Pixel);
    }
    return largest;
}

bool Cross(Extended ax, Extended ay, Extended bx, Extended by, Extended cx, Extended cy, Extended dx, Extended dy)
{
    const auto side = [](Extended px, Extended py, Extended qx, Extended qy, Extended rx, Extended ry) {
        return (qx - px) * (ry - py) - (qy - py) * (rx - px);
    };
    return side(ax, ay, bx, by, cx, cy) * side(ax, ay, bx, by, dx, dy) < 0
           && side(cx, cy, dx, dy, ax, ay) * side(cx, cy, dx, dy, bx, by) < 0;
}

// Whether two steps of the line that do not share a vertex cross each other.
bool CrossesItself(const TLevelLine& line)
{
    const size_t n = line.X.size();
    for (size_t i = 0; i + 1 < n; ++i)
        for (size_t j = i + 2; j + 1 < n; ++j) {
            if (line.Closed && i == 0 && j + 2 == n)
                continue;
            if (Cross(line.X[i], line.Y[i], line.X[i + 1], line.Y[i + 1], line.X[j], line.Y[j], line.X[j + 1], line.Y[j + 1]))
                return true;
        }
    return false;
}

TEST(LevelThroughPoint, AroundASinglePoleACircle)
{
    const std::vector<TPol> poles{TPol(1, -1, 0, 2)};
    const TLevelLine line = TraceLevelThrough(poles, 3, -1, Region);
    ASSERT_TRUE(line.Defined);
    EXPECT_TRUE(line.Closed);
    EXPECT_EQ(line.Value, 1);
    ASSERT_GT(line.X.size(), 20u);
    EXPECT_EQ(line.X.front(), line.X.back());
    EXPECT_EQ(line.Y.front(), line.Y.back());
    EXPECT_LE(LargestVertexError(poles, line), 0.05L);
    Extended angle = 0; // the turn around the pole, summed over the steps
    for (size_t i = 0; i < line.X.size(); ++i) {
        EXPECT_NEAR(static_cast<double>(std::hypot(line.X[i] - 1, line.Y[i] + 1)), 2, 0.05 / 35);
        if (i > 0)
            angle += std::remainder(std::atan2(line.Y[i] + 1, line.X[i] - 1) - std::atan2(line.Y[i - 1] + 1, line.X[i - 1] - 1),
                                    2 * M_PI);
    }
    EXPECT_NEAR(static_cast<double>(std::fabs(angle)), 2 * M_PI, 1e-9) << "once round";
    EXPECT_FALSE(CrossesItself(line));
}

TEST(LevelThroughPoint, OnADipolesBisectorFromEdgeToEdge)
{
    const std::vector<TPol> poles{TPol(-1, 0, 0, 1), TPol(1, 0, 0, -1)};
    const TLevelLine line = TraceLevelThrough(poles, 0, 0.5L, Region);
    ASSERT_TRUE(line.Defined);
    EXPECT_FALSE(line.Closed);
    EXPECT_LE(LargestVertexError(poles, line), 0.05L);
    // The line x = 0, out past the top and the bottom of the region.
    for (size_t i = 0; i < line.X.size(); ++i)
        EXPECT_LE(std::fabs(static_cast<double>(line.X[i])), 0.05 / 35);
    EXPECT_TRUE(line.Y.front() < Region.Bottom || line.Y.front() > Region.Top);
    EXPECT_TRUE(line.Y.back() < Region.Bottom || line.Y.back() > Region.Top);
    EXPECT_LT(line.Y.front() * line.Y.back(), 0) << "both directions";
    for (size_t i = 1; i + 1 < line.X.size(); ++i)
        EXPECT_TRUE(line.Y[i] >= Region.Bottom && line.Y[i] <= Region.Top) << "only the ends lie outside";
}

TEST(LevelThroughPoint, PassesASaddleWithoutCrossingOver)
{
    // Two equal charges: the saddle at the origin, phi / k = 0.8 there.
    const std::vector<TPol> poles{TPol(-2.5L, 0, 0, 1), TPol(2.5L, 0, 0, 1)};
    // Just below the saddle's level: one line around both poles, above and below the saddle.
    const TLevelLine outer = TraceLevelThrough(poles, 0, 0.05L, Region);
    ASSERT_TRUE(outer.Defined);
    EXPECT_LT(outer.Value, 0.8L);
    EXPECT_TRUE(outer.Closed);
    EXPECT_LE(LargestVertexError(poles, outer), 0.05L);
    EXPECT_FALSE(CrossesItself(outer));
    bool left = false, right = false;
    for (size_t i = 0; i < outer.X.size(); ++i) {
        if (std::fabs(outer.X[i]) < 0.5L) {
            EXPECT_GT(std::fabs(static_cast<double>(outer.Y[i])), 0.04) << "kept off the saddle";
        }
        left = left || outer.X[i] < -2.5L;
        right = right || outer.X[i] > 2.5L;
    }
    EXPECT_TRUE(left && right) << "round both poles";

    // Just above it: the line round the right pole only, turning back before the saddle.
    const TLevelLine inner = TraceLevelThrough(poles, 0.05L, 0, Region);
    ASSERT_TRUE(inner.Defined);
    EXPECT_GT(inner.Value, 0.8L);
    EXPECT_TRUE(inner.Closed);
    EXPECT_LE(LargestVertexError(poles, inner), 0.05L);
    EXPECT_FALSE(CrossesItself(inner));
    for (size_t i = 0; i < inner.X.size(); ++i)
        EXPECT_GT(inner.X[i], 0) << "never across the saddle";
}

TEST(LevelThroughPoint, ThePoleOffThePlaneAndNoLevelOnAPole)
{
    const std::vector<TPol> poles{TPol(0, 0, 1, -1)};
    const TLevelLine line = TraceLevelThrough(poles, 0, 2, Region);
    ASSERT_TRUE(line.Defined);
    EXPECT_TRUE(line.Closed);
    EXPECT_LE(LargestVertexError(poles, line), 0.05L);
    const std::vector<TPol> inPlane{TPol(0, 0, 0, 1)};
    EXPECT_FALSE(TraceLevelThrough(inPlane, 0.001L, 0, Region).Defined);
    EXPECT_FALSE(TraceLevelThrough({}, 1, 1, Region).Defined);
}

TEST(LevelThroughPoint, ThroughASaddleItselfRoundBothLobes)
{
    // The gradient vanishes at the saddle: the line is traced a hair off it, downhill.
    const std::vector<TPol> poles{TPol(-2.5L, 0, 0, 1), TPol(2.5L, 0, 0, 1)};
    const TLevelLine line = TraceLevelThrough(poles, 0, 0, Region);
    ASSERT_TRUE(line.Defined);
    EXPECT_EQ(line.Value, 0.8L) << "the label keeps the point's value";
    EXPECT_TRUE(line.Closed);
    EXPECT_LE(LargestVertexError(poles, line), 0.05L) << "every vertex near the saddle's level";
    EXPECT_FALSE(CrossesItself(line));
    Extended left = 0, right = 0, nearest = 1;
    for (size_t i = 0; i < line.X.size(); ++i) {
        left = std::min(left, line.X[i]);
        right = std::max(right, line.X[i]);
        nearest = std::min(nearest, std::hypot(line.X[i], line.Y[i]));
    }
    EXPECT_LT(left, -2.5L);
    EXPECT_GT(right, 2.5L);
    EXPECT_LT(nearest, 0.05L * Pixel) << "through the saddle, to within a twentieth of a pixel";
}

TEST(LevelThroughPoint, FollowsThePoles)
{
    std::vector<TPol> poles{TPol(0, 0, 0, 1)};
    const TLevelLine before = TraceLevelThrough(poles, 1, 0, Region);
    poles[0].X = -1; // the point stays; its level now has twice the radius
    const TLevelLine after = TraceLevelThrough(poles, 1, 0, Region);
    EXPECT_EQ(before.Value, 1);
    EXPECT_EQ(after.Value, 0.5L);
    for (size_t i = 0; i < after.X.size(); ++i)
        EXPECT_NEAR(static_cast<double>(std::hypot(after.X[i] + 1, after.Y[i])), 2, 0.05 / 35);
}

} // namespace
