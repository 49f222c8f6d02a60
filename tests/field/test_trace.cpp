#include "field/TraceBudget.h"
#include "field/Vektor.h"

#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

namespace {

constexpr Extended kTwoPi = 6.283185307179586477L;

TEST_F(TraceTest, OneEntryPerPositivePoleInListOrderAndEachCallReplacesTheLines)
{
    AddPole(-3, 0, 0, -1);
    AddPole(0, 0, 0, 0);
    AddPole(2, 0.5L, 0, 2);
    AddPole(-1, -2, 0, 0.5L);
    AddPole(4, 4, 0, -0.25L);

    Trace(7);
    ASSERT_EQ(model.LinesX.size(), 2u);
    const Extended centres[2][2] = {{2, 0.5L}, {-1, -2}};
    for (size_t i = 0; i < 2; ++i) {
        ASSERT_EQ(model.LinesX[i].size(), 7u);
        for (size_t j = 0; j < 7; ++j) {
            SCOPED_TRACE(::testing::Message() << "line (" << i << ", " << j << ")");
            ASSERT_FALSE(model.LinesX[i][j].empty());
            const Extended dx = model.LinesX[i][j][0] - centres[i][0];
            const Extended dy = model.LinesY[i][j][0] - centres[i][1];
            EXPECT_NEAR(static_cast<double>(std::hypot(dx, dy)), 0.2, 1e-15) << "starts around its own pole";
        }
    }

    Trace(3);
    ASSERT_EQ(model.LinesX.size(), 2u);
    EXPECT_EQ(model.LinesX[0].size(), 3u);
    EXPECT_EQ(model.LinesX[1].size(), 3u);
}

// The start points lie on the circle of radius r; line j at the angle 2 pi (j + 1) / L,
// clockwise from straight above the pole (the sine goes to x, the cosine to y).
TEST_F(TraceTest, StartPointsRunClockwiseFromAboveThePole)
{
    AddPole(0, 0.01L, 0, 1);
    Trace(30, 0.2L);
    ASSERT_EQ(model.LinesX.size(), 1u);
    const auto& xs = model.LinesX[0];
    const auto& ys = model.LinesY[0];
    ASSERT_EQ(xs.size(), 30u);
    for (size_t j = 0; j < 30; ++j) {
        SCOPED_TRACE(::testing::Message() << "line " << j);
        ASSERT_FALSE(xs[j].empty());
        const Extended dx = xs[j][0];
        const Extended dy = ys[j][0] - 0.01L;
        EXPECT_NEAR(static_cast<double>(std::hypot(dx, dy)), 0.2, 1e-15);
        Extended angle = std::atan2(dx, dy); // from +y towards +x
        if (angle <= 1e-9L)
            angle += kTwoPi;
        EXPECT_NEAR(static_cast<double>(angle), static_cast<double>(kTwoPi * (j + 1) / 30), 1e-12);
    }
    // 12 degrees: (0.2 sin 12, 0.01 + 0.2 cos 12).
    EXPECT_NEAR(static_cast<double>(xs[0][0]), 0.041582, 5e-6);
    EXPECT_NEAR(static_cast<double>(ys[0][0]), 0.205630, 5e-6);
    // The full turn: straight above.
    EXPECT_NEAR(static_cast<double>(xs[29][0]), 0.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(ys[29][0]), 0.21, 1e-15);
}

// The straight-up line of a single pole at (0, 0.01) moves by exactly one step per point,
// from y = 0.21, and keeps every point up to the last one whose successor still lies in
// the region: the point that crosses the bound is dropped together with the one before.
TEST_F(TraceTest, StraightUpLineRunsToTheBound)
{
    struct Case {
        const char* name;
        Extended step;
        int32_t rangeY;
        size_t points;
        Extended lastY;
    };
    const Case cases[] = {
        {"default step: 12.01 would cross 12", 0.05L, 6, 235, 11.91L},
        {"small step: runs past 501 points, moving steadily", 0.02L, 6, 589, 11.97L},
        {"the bound follows the range", 0.05L, 3, 115, 5.91L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.Pols.Clear();
        AddPole(0, 0.01L, 0, 1);
        model.StepSize = c.step;
        bounds.RangeY = c.rangeY;
        Trace();

        const auto& xs = model.LinesX[0][29];
        const auto& ys = model.LinesY[0][29];
        ASSERT_EQ(ys.size(), c.points);
        for (size_t k = 0; k < ys.size(); ++k) {
            ASSERT_NEAR(static_cast<double>(xs[k]), 0.0, 1e-12) << "point " << k;
            ASSERT_NEAR(static_cast<double>(ys[k]), static_cast<double>(0.21L + c.step * k), 1e-9)
                << "point " << k;
        }
        EXPECT_NEAR(static_cast<double>(ys.back()), static_cast<double>(c.lastY), 1e-9);
    }
}

// Four lines of a pole at (0.01, 0.013) run along the axes directions to the four edges of
// the region |x| <= 18, |y| <= 6.
TEST_F(TraceTest, LinesAlongTheAxesStopAtBothBounds)
{
    AddPole(0.01L, 0.013L, 0, 1);
    Trace(4, 0.2L);
    struct Case {
        const char* name;
        size_t line;
        bool alongX;
        size_t points;
        Extended last;
    };
    const Case cases[] = {
        {"right, from x 0.21", 0, true, 355, 17.91L},
        {"down, from y -0.187", 1, false, 236, -11.937L},
        {"left, from x -0.19", 2, true, 356, -17.94L},
        {"up, from y 0.213", 3, false, 235, 11.913L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto& along = c.alongX ? model.LinesX[0][c.line] : model.LinesY[0][c.line];
        ASSERT_EQ(along.size(), c.points);
        EXPECT_NEAR(static_cast<double>(along.back()), static_cast<double>(c.last), 1e-9);
    }
}

// The entry point without bounds asks the bounds source; without one it traces in the region
// of the designed picture.
TEST_F(TraceTest, WithoutBoundsTracesInTheRegionOfTheBoundsSource)
{
    AddExampleScene();
    struct Case {
        const char* name;
        TTraceBoundsSource source;
        TTraceBounds expected;
    };
    const Case cases[] = {
        {"no source: the designed picture", nullptr, {9, 6}},
        {"a source of its own", +[] { return TTraceBounds{5, 3}; }, {5, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bounds = c.expected;
        Trace();
        const TLines expectedX = model.LinesX;
        const TLines expectedY = model.LinesY;

        SetTraceBoundsSource(c.source);
        model.TraceFieldLines(30, 0.2L);
        SetTraceBoundsSource(nullptr);
        EXPECT_TRUE(model.LinesX == expectedX);
        EXPECT_TRUE(model.LinesY == expectedY);
    }
    // The two regions do end the lines at other places.
    bounds = {5, 3};
    Trace();
    const TLines smaller = model.LinesX;
    bounds = {9, 6};
    Trace();
    EXPECT_FALSE(model.LinesX == smaller);
}

TEST_F(TraceTest, StepZeroKeepsEveryLineAt501CopiesOfItsStartPoint)
{
    AddPole(0, 0.01L, 0, 1);
    model.StepSize = 0;
    Trace();
    for (size_t j = 0; j < 30; ++j) {
        SCOPED_TRACE(::testing::Message() << "line " << j);
        const auto& xs = model.LinesX[0][j];
        const auto& ys = model.LinesY[0][j];
        ASSERT_EQ(xs.size(), 501u);
        for (size_t k = 1; k < xs.size(); ++k) {
            ASSERT_EQ(xs[k], xs[0]);
            ASSERT_EQ(ys[k], ys[0]);
        }
    }
}

// Against the field the lines run back into their pole: from 0.2 away at 0.05 per step the
// fourth stage of the point at 0.05 lands on the pole, so 0.2, 0.15 and 0.1 remain.
TEST_F(TraceTest, NegativeStepRunsBackIntoThePole)
{
    AddPole(0, 0.01L, 0, 1);
    model.StepSize = -0.05L;
    Trace();
    for (size_t j = 0; j < 30; ++j) {
        SCOPED_TRACE(::testing::Message() << "line " << j);
        const auto& xs = model.LinesX[0][j];
        const auto& ys = model.LinesY[0][j];
        ASSERT_EQ(xs.size(), 3u);
        for (size_t k = 0; k < xs.size(); ++k)
            EXPECT_NEAR(static_cast<double>(std::hypot(xs[k], ys[k] - 0.01L)), 0.2 - 0.05 * k, 1e-12);
    }
}

TEST_F(TraceTest, LineStartingOnANegativePoleKeepsNoPoints)
{
    AddPole(0, 0, 0, 1);
    AddPole(0, 0.2L, 0, -1);
    Trace();
    ASSERT_EQ(model.LinesX.size(), 1u);
    EXPECT_TRUE(model.LinesX[0][29].empty());
    EXPECT_TRUE(model.LinesY[0][29].empty());
    // The line opposite starts clear of the negative pole and does run.
    EXPECT_GT(model.LinesX[0][14].size(), 1u);
}

// The initial capacity only decides how often a line's arrays grow; a capacity below 1 is
// taken as 1.
TEST_F(TraceTest, ArraySizeDoesNotChangeTheLines)
{
    AddMixedScene();
    Trace();
    const TLines referenceX = model.LinesX;
    const TLines referenceY = model.LinesY;
    ASSERT_GT(TotalPoints(referenceX), 0u);

    for (const int32_t arraySize : {1, 0, -5, 51, 5000}) {
        SCOPED_TRACE(::testing::Message() << "ArraySize " << arraySize);
        model.ArraySize = arraySize;
        Trace();
        EXPECT_TRUE(model.LinesX == referenceX);
        EXPECT_TRUE(model.LinesY == referenceY);
    }
}

TEST_F(TraceTest, NoLinesOrNegativeLineCountLeavesAnEmptyEntryPerPositivePole)
{
    AddPole(1, 0, 0, 1);
    AddPole(-1, 0, 0, -1);
    AddPole(0, 3, 0, 2);
    for (const int32_t lineCount : {0, -1, -30}) {
        SCOPED_TRACE(::testing::Message() << "L = " << lineCount);
        Trace(30); // something to replace
        Trace(lineCount);
        ASSERT_EQ(model.LinesX.size(), 2u);
        EXPECT_TRUE(model.LinesX[0].empty());
        EXPECT_TRUE(model.LinesX[1].empty());
    }
}

TEST_F(TraceTest, PoleSetWithoutPositivePolesLeavesNoEntries)
{
    struct Case {
        const char* name;
        std::vector<Extended> charges;
    };
    const Case cases[] = {
        {"only negative poles", {-1, -2}},
        {"only poles of charge 0", {0, 0}},
        {"negative and charge 0", {0, -1}},
        {"no poles at all", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.Pols.Clear();
        AddPole(5, 5, 0, 1);
        Trace(); // leaves lines that the next call must replace
        ASSERT_FALSE(model.LinesX.empty());

        model.Pols.Clear();
        for (size_t i = 0; i < c.charges.size(); ++i)
            AddPole(static_cast<Extended>(i) * 2, 1, 0, c.charges[i]);
        Trace();
        EXPECT_TRUE(model.LinesX.empty());
        EXPECT_TRUE(model.LinesY.empty());
    }
}

// In the example the lines of +1 either leave the region or end at -1. A line ends at -1 in
// the iteration whose stage points come within 0.01 of it, so its last point lies at most two
// steps and 0.01 away. Lines that come to rest in front of -1 and swing there are ended by
// the stall test as soon as it applies, at 501 points.
TEST_F(TraceTest, ExampleSceneLinesEndAtTheBoundOrAtTheNegativePole)
{
    AddExampleScene();
    Trace();
    ASSERT_EQ(model.LinesX.size(), 1u);
    EXPECT_LT(TotalPoints(model.LinesX), 10'000u);

    const Extended h = model.StepSize;
    int swinging = 0;
    for (size_t j = 0; j < 30; ++j) {
        SCOPED_TRACE(::testing::Message() << "line " << j);
        const auto& xs = model.LinesX[0][j];
        const auto& ys = model.LinesY[0][j];
        ASSERT_GE(xs.size(), 2u);
        if (EndsAtTheBound(xs, ys, h))
            continue;
        const size_t n = xs.size();
        EXPECT_LE(std::hypot(xs[n - 1] + 2, ys[n - 1] - 1), 2 * h + 0.01L + 1e-12L) << "ends at -1";
        const bool standsStill = std::fabs(xs[n - 1] - xs[n - 2]) < h / 2 && std::fabs(ys[n - 1] - ys[n - 2]) < h / 2;
        if (standsStill) {
            EXPECT_EQ(n, 501u) << "a swinging line ends when the stall test first applies";
            ++swinging;
        }
    }
    EXPECT_GT(swinging, 0) << "some lines come to rest in front of the negative pole";
}

// A negative pole off the plane is never near the plane, so a line that runs to it swings
// about its x and y, where the field in the plane is zero; the tracer must still end every
// such line, with a bounded number of points.
TEST_F(TraceTest, LinesAboutAPoleOffThePlaneEnd)
{
    AddPole(0, 0, 0, 1);
    AddPole(2, 0, 0.5L, -1);
    Trace();
    ASSERT_EQ(model.LinesX.size(), 1u);
    for (size_t j = 0; j < 30; ++j) {
        SCOPED_TRACE(::testing::Message() << "line " << j);
        const auto& xs = model.LinesX[0][j];
        const auto& ys = model.LinesY[0][j];
        ASSERT_FALSE(xs.empty());
        EXPECT_LE(static_cast<int64_t>(xs.size()), MaxPointsPerLine);
        for (size_t k = 0; k < xs.size(); ++k)
            ASSERT_TRUE(std::isfinite(xs[k]) && std::isfinite(ys[k])) << "point " << k;
        if (!EndsAtTheBound(xs, ys, model.StepSize)) {
            EXPECT_LT(std::hypot(xs.back() - 2, ys.back()), 0.5L) << "ends at the pole's x and y";
        }
    }
}

// The cap must never cut a line that would reach the region's edge at a step of 0.001 or
// more in a scene of the usual size, whatever else the pole set holds. Poles of charge 0 far
// outside add nothing to the field, so every line of the single source runs straight to the
// edge.
TEST_F(TraceTest, LinesToTheBoundAreNeverCutAtSmallSteps)
{
    struct Case {
        const char* name;
        int neutralPoles;
    };
    const Case cases[] = {
        {"a single pole", 0},
        {"a single source among nine neutral poles", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.Pols.Clear();
        AddPole(0, 0.01L, 0, 1);
        for (int i = 0; i < c.neutralPoles; ++i)
            AddPole(1000 + i, 1000, 0, 0);
        model.StepSize = 0.001L;
        Trace();
        for (size_t j = 0; j < 30; ++j) {
            const auto& xs = model.LinesX[0][j];
            const auto& ys = model.LinesY[0][j];
            ASSERT_FALSE(xs.empty()) << "line " << j;
            EXPECT_TRUE(EndsAtTheBound(xs, ys, model.StepSize))
                << "line " << j << " ends after " << xs.size() << " points at ("
                << static_cast<double>(xs.back()) << ", " << static_cast<double>(ys.back()) << ")";
        }
    }
}

TEST_F(TraceTest, ResultDoesNotDependOnTheThreadCount)
{
    struct Case {
        const char* name;
        std::function<void()> build;
    };
    const Case cases[] = {
        {"example scene", [this] { AddExampleScene(); }},
        {"mixed scene", [this] { AddMixedScene(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.Pols.Clear();
        c.build();

        SetTraceThreadCount(1);
        Trace();
        const TLines singleX = model.LinesX;
        const TLines singleY = model.LinesY;
        ASSERT_GT(TotalPoints(singleX), 0u);

        for (const int32_t threads : {8, 3, 0, -3}) {
            SCOPED_TRACE(::testing::Message() << threads << " threads");
            SetTraceThreadCount(threads);
            Trace();
            EXPECT_TRUE(model.LinesX == singleX);
            EXPECT_TRUE(model.LinesY == singleY);
        }
    }
}

} // namespace

namespace {

// A draft takes its longer step, ends a line at its first point inside the stop radius of a
// pole without positive charge, and ends a swinging line at once; a draft that changes
// nothing traces the exact lines.
TEST_F(TraceTest, ADraftTakesItsStepAndEndsLinesInsideTheSinks)
{
    AddExampleScene();
    Trace();
    const TLines exactX = model.LinesX;
    model.TraceFieldLines(30, 0.2L, bounds, TTraceDraft{0.01L, 0, false});
    EXPECT_TRUE(model.LinesX == exactX) << "a draft step shorter than StepSize keeps StepSize";
    model.StepSize = 0;
    model.TraceFieldLines(30, 0.2L, bounds, TTraceDraft{0.1L, 0, false});
    EXPECT_EQ(model.LinesX[0][0].size(), 501u) << "a zero step stays: the line stands still";
    model.StepSize = 0.05L;

    const TTraceDraft draft{0.1L, 0.2L, true};
    model.TraceFieldLines(30, 0.2L, bounds, draft);
    ASSERT_TRUE(SameShape(model.LinesX, model.LinesY));
    int endingInTheSink = 0;
    size_t draftPoints = 0;
    for (size_t j = 0; j < 30; ++j) {
        SCOPED_TRACE(::testing::Message() << "line " << j);
        const auto& xs = model.LinesX[0][j];
        const auto& ys = model.LinesY[0][j];
        ASSERT_GE(xs.size(), 2u);
        draftPoints += xs.size();
        for (size_t k = 0; k + 1 < xs.size(); ++k) {
            const Extended step = std::hypot(xs[k + 1] - xs[k], ys[k + 1] - ys[k]);
            ASSERT_NEAR(static_cast<double>(step), 0.1, 0.01) << "point " << k;
            ASSERT_GE(std::hypot(xs[k] + 2, ys[k] - 1), 0.2L) << "point " << k << " lies in the sink";
        }
        if (std::hypot(xs.back() + 2, ys.back() - 1) < 0.2L)
            ++endingInTheSink;
        else
            EXPECT_TRUE(EndsAtTheBound(xs, ys, 0.1L));
    }
    EXPECT_GT(endingInTheSink, 15);
    EXPECT_LT(draftPoints, TotalPoints(exactX) / 2);

    // In double precision the draft takes the same steps to within far less than a pixel.
    const TLines extendedX = model.LinesX;
    const TLines extendedY = model.LinesY;
    model.TraceFieldLines(30, 0.2L, bounds, TTraceDraft{0.1L, 0.2L, true, true});
    ASSERT_TRUE(SameShape(model.LinesX, extendedX));
    for (size_t j = 0; j < 30; ++j)
        for (size_t k = 0; k < extendedX[0][j].size(); ++k) {
            ASSERT_NEAR(static_cast<double>(model.LinesX[0][j][k]), static_cast<double>(extendedX[0][j][k]), 1e-9)
                << "line " << j << ", point " << k;
            ASSERT_NEAR(static_cast<double>(model.LinesY[0][j][k]), static_cast<double>(extendedY[0][j][k]), 1e-9)
                << "line " << j << ", point " << k;
        }
}

// A draft in double precision traces a few lines at a time: whatever the groups (within one
// pole's lines, across two poles, a last group of fewer, lines of a group ending in a sink or
// at a field zero long before the others), every line is the one the draft traces in extended
// precision, to far less than a pixel.
TEST_F(TraceTest, ADraftsLinesSideBySideAreEachTheLineTracedAlone)
{
    // Two sources and a sink; a field zero between the two sources.
    model.Pols.Add(new TPol(1, 1, 0, 1));
    model.Pols.Add(new TPol(-1, 1, 0, 1));
    model.Pols.Add(new TPol(0, -2, 0, -1.5L));
    for (const int32_t lineCount : {1, 3, 7, 8}) {
        SCOPED_TRACE(::testing::Message() << lineCount << " lines per pole");
        model.TraceFieldLines(lineCount, 0.2L, bounds, TTraceDraft{0.1L, 0.2L, true, false});
        const TLines extendedX = model.LinesX;
        const TLines extendedY = model.LinesY;
        model.TraceFieldLines(lineCount, 0.2L, bounds, TTraceDraft{0.1L, 0.2L, true, true});
        ASSERT_TRUE(SameShape(model.LinesX, extendedX));
        for (size_t i = 0; i < extendedX.size(); ++i)
            for (size_t j = 0; j < extendedX[i].size(); ++j)
                for (size_t k = 0; k < extendedX[i][j].size(); ++k) {
                    ASSERT_NEAR(static_cast<double>(model.LinesX[i][j][k]), static_cast<double>(extendedX[i][j][k]),
                                1e-9)
                        << "pole " << i << ", line " << j << ", point " << k;
                    ASSERT_NEAR(static_cast<double>(model.LinesY[i][j][k]), static_cast<double>(extendedY[i][j][k]),
                                1e-9)
                        << "pole " << i << ", line " << j << ", point " << k;
                }
    }
}

} // namespace
