// Field lines in proportion to charge: how many lines every pole starts, receives or sends
// far away, lines that come back into the region, lines that end in the pole's centre, and
// how the pieces inside the region are stored.

#include "field/ChargeLines.h"
#include "field/TraceBudget.h"
#include "field/Vektor.h"

#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

namespace {

struct TTestPole {
    Extended x;
    Extended y;
    Extended charge;
    bool operator==(const TTestPole&) const = default;
};

// What the lines of a trace do, counted per pole (index in list order).
struct TLineCounts {
    std::map<int32_t, int> started; // forward lines that leave a positive pole
    std::map<int32_t, int> ended;   // lines that end in a negative pole
    int fromFarAway = 0;
    int toFarAway = 0;
    int open = 0; // ends elsewhere
};

TLineCounts Count(const std::vector<TChargeLineGroup>& groups)
{
    TLineCounts c;
    for (const TChargeLineGroup& group : groups) {
        for (const TChargeLine& line : group.Lines) {
            if (line.From >= 0)
                ++c.started[line.From];
            else
                ++c.fromFarAway;
            if (line.To >= 0)
                ++c.ended[line.To];
            else if (line.To == FarAwayEnd)
                ++c.toFarAway;
            else
                ++c.open;
        }
    }
    return c;
}

class ChargeLinesTest : public TraceTest {
protected:
    void SetUp() override
    {
        TraceTest::SetUp();
        model.LinesByCharge = true;
    }

    void AddPoles(const std::vector<TTestPole>& poles)
    {
        model.Pols.Clear();
        for (const TTestPole& p : poles)
            AddPole(p.x, p.y, 0, p.charge);
    }

    std::vector<TChargeLineGroup> TraceGroups(int32_t lineCount = 30)
    {
        return TraceLinesByCharge(model, lineCount, 0.2L, bounds);
    }
};

const std::vector<TTestPole> kExample = {{1, 1, 1}, {-2, 1, -1}};
const std::vector<TTestPole> kDipole = {{-1, 0, 1}, {1, 0, -1}};
const std::vector<TTestPole> kQuadrupole = {{1, 1, 1}, {-1, 1, -1}, {-1, -1, 1}, {1, -1, -1}};
const std::vector<TTestPole> kPlusOneMinusThree = {{-1.5L, 0, 1}, {1.5L, 0, -3}};

TEST(LinesForCharge, FollowTheChargeAtLeastOneAndNoneForCharge0)
{
    struct Case {
        Extended charge;
        Extended maxCharge;
        int32_t lineCount;
        int32_t lines;
    };
    const Case cases[] = {
        {3, 3, 30, 30},
        {-3, 3, 30, 30},
        {1, 3, 30, 10},
        {-2, 3, 30, 20},
        {0.01L, 3, 30, 1},
        {0, 3, 30, 0},
        {1, 1, 0, 0},
        {1, 1, -5, 0},
        {1.5L, 2, 7, 5}, // 5.25
        {1, INFINITY, 30, 1},
        {INFINITY, INFINITY, 30, 30},
        {NAN, 1, 30, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LinesForCharge(c.charge, c.maxCharge, c.lineCount), c.lines)
            << "q " << static_cast<double>(c.charge) << ", max " << static_cast<double>(c.maxCharge)
            << ", L " << c.lineCount;
    }
}

// Every pole starts or receives round(L |q| / |q|max) lines, the net charge sends lines to
// far away or brings them from there, within one line, and no line ends anywhere else.
TEST_F(ChargeLinesTest, EveryPoleHasLinesInProportionToItsCharge)
{
    struct Case {
        const char* name;
        std::vector<TTestPole> poles;
        std::map<int32_t, int> started;
        std::map<int32_t, int> ended;
        int fromFarAway;
        int toFarAway;
    };
    const Case cases[] = {
        {"a lone -1", {{0, 0, -1}}, {}, {{0, 30}}, 30, 0},
        {"+1 and -3", kPlusOneMinusThree, {{0, 10}}, {{1, 30}}, 20, 0},
        {"+2 and -1", {{-1.5L, 0, 2}, {1.5L, 0, -1}}, {{0, 30}}, {{1, 15}}, 0, 15},
        {"+1 and +3", {{-1.5L, 0, 1}, {1.5L, 0, 3}}, {{0, 10}, {1, 30}}, {}, 0, 40},
        {"+1, +1 and -2 in a row", {{-3, 0, 1}, {0, 0, 1}, {3, 0, -2}}, {{0, 15}, {1, 15}}, {{2, 30}}, 0, 0},
        {"a quadrupole", kQuadrupole, {{0, 30}, {2, 30}}, {{1, 30}, {3, 30}}, 0, 0},
        {"the example", kExample, {{0, 30}}, {{1, 30}}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPoles(c.poles);
        const TLineCounts counts = Count(TraceGroups());
        EXPECT_EQ(counts.started, c.started) << "forward lines start exactly as many as the rule says";
        std::map<int32_t, int> ended = counts.ended;
        for (const auto& [pole, lines] : c.ended) {
            EXPECT_LE(std::abs(ended[pole] - lines), 1) << "lines into pole " << pole << ": " << ended[pole];
            ended.erase(pole);
        }
        EXPECT_TRUE(ended.empty()) << "no line ends in a pole that should receive none";
        EXPECT_EQ(counts.fromFarAway, c.fromFarAway);
        EXPECT_LE(std::abs(counts.toFarAway - c.toFarAway), 1) << "to far away: " << counts.toFarAway;
        EXPECT_EQ(counts.open, 0);
    }
}

// Without a net charge nothing leaves for good: every line that leaves the region comes back
// and ends in a pole, also the lines that run out to hundreds of units. (A line straight
// along the axis of the example, away from the -1, would never come back: 50 lines have none.)
TEST_F(ChargeLinesTest, EveryLineOfANeutralSceneEndsInAPole)
{
    struct Case {
        const char* name;
        std::vector<TTestPole> poles;
        int32_t lineCount;
    };
    const Case cases[] = {
        {"dipole", kDipole, 30},
        {"quadrupole", kQuadrupole, 30},
        {"example", kExample, 30},
        {"example, 50 lines", kExample, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPoles(c.poles);
        int lines = 0;
        int comeBack = 0;
        for (const TChargeLineGroup& group : TraceGroups(c.lineCount)) {
            for (const TChargeLine& line : group.Lines) {
                ++lines;
                EXPECT_GE(line.To, 0) << "line " << lines << " of pole " << group.Pole;
                if (line.To >= 0) {
                    EXPECT_LT(c.poles[static_cast<size_t>(line.To)].charge, 0);
                }
                comeBack += line.X.size() > 1 ? 1 : 0;
            }
        }
        EXPECT_GT(comeBack, 0) << "some lines leave the region and come back";
    }
}

// A line that comes near a negative pole ends in its centre instead of swinging around it
// just outside the near distance: the points within 0.02 of the pole, the centre aside, are
// at most one per line.
TEST_F(ChargeLinesTest, LinesEndInTheCentreOfTheNegativePoleWithoutOrbiting)
{
    for (const auto& poles : {kExample, kDipole, kQuadrupole}) {
        AddPoles(poles);
        Trace();
        size_t lines = 0;
        size_t near = 0;
        for (const auto& group : model.LinesX)
            lines += group.size();
        for (size_t i = 0; i < model.LinesX.size(); ++i) {
            for (size_t j = 0; j < model.LinesX[i].size(); ++j) {
                const auto& xs = model.LinesX[i][j];
                const auto& ys = model.LinesY[i][j];
                for (const TTestPole& p : poles) {
                    if (p.charge > 0)
                        continue;
                    for (size_t k = 0; k < xs.size(); ++k) {
                        const Extended d = std::hypot(xs[k] - p.x, ys[k] - p.y);
                        near += d > 0 && d <= 0.02L ? 1 : 0;
                    }
                    if (std::hypot(xs.back() - p.x, ys.back() - p.y) < 0.1L) {
                        EXPECT_EQ(xs.back(), p.x) << "ends in the centre";
                        EXPECT_EQ(ys.back(), p.y);
                    }
                }
            }
        }
        EXPECT_LE(near, lines);
    }
}

// LinesX holds the pieces of the lines inside the region: first the positive poles' lines,
// then the lines from far away of every negative pole; within a piece the points follow each
// other at most one step apart (but for the jump into the pole's centre), so no drawn
// segment joins the places where a line leaves the region and comes back.
TEST_F(ChargeLinesTest, StoredPiecesLieInsideTheRegionInTheOrderOfTheGroups)
{
    for (const auto& poles : {kExample, kPlusOneMinusThree}) {
        AddPoles(poles);
        const std::vector<TChargeLineGroup> groups = TraceGroups();
        Trace();
        TLines xs;
        TLines ys;
        StoreLinesByCharge(groups, xs, ys);
        EXPECT_TRUE(xs == model.LinesX);
        EXPECT_TRUE(ys == model.LinesY);

        const Extended h = model.StepSize;
        ASSERT_EQ(groups.size(), model.LinesX.size());
        ASSERT_EQ(groups[0].Pole, 0);
        for (size_t g = 0; g < groups.size(); ++g) {
            size_t piece = 0;
            for (const TChargeLine& line : groups[g].Lines) {
                ASSERT_EQ(line.X.size(), line.Y.size());
                if (line.From >= 0) {
                    ASSERT_FALSE(line.X.empty());
                    const TTestPole& from = poles[static_cast<size_t>(line.From)];
                    EXPECT_NEAR(static_cast<double>(std::hypot(line.X[0][0] - from.x, line.Y[0][0] - from.y)), 0.2, 1e-12);
                }
                for (size_t p = 0; p < line.X.size(); ++p, ++piece) {
                    const auto& px = line.X[p];
                    const auto& py = line.Y[p];
                    ASSERT_GE(px.size(), 2u);
                    for (size_t k = 0; k < px.size(); ++k) {
                        ASSERT_LE(std::fabs(px[k]), BoundX());
                        ASSERT_LE(std::fabs(py[k]), BoundY());
                        // The last point may be the centre of the pole the line ends in: one
                        // step (and the near distance) from where it is caught, or the start
                        // radius from where a line from far away was started.
                        const bool intoCentre = k + 1 == px.size() && line.To >= 0;
                        const Extended longest = intoCentre ? std::max(h + 0.01L, 0.2L) : h;
                        if (k > 0) {
                            ASSERT_LE(std::hypot(px[k] - px[k - 1], py[k] - py[k - 1]), longest + 1e-12L)
                                << "piece " << p << ", point " << k;
                        }
                    }
                    if (p + 1 < line.X.size()) {
                        EXPECT_TRUE(EndsAtTheBound(px, py, h)) << "a piece before a gap ends at the edge";
                    }
                }
            }
            EXPECT_EQ(piece, model.LinesX[g].size());
        }
        if (poles == kPlusOneMinusThree) {
            ASSERT_EQ(groups.size(), 2u);
            EXPECT_EQ(groups[1].Pole, 1);
            for (const TChargeLine& line : groups[1].Lines) {
                EXPECT_EQ(line.From, FarAwayEnd);
                EXPECT_EQ(line.To, 1);
            }
        }
    }
}

// The backward lines of the -3 fill the directions that the +1's lines do not reach: every
// line from far away arrives on the far side of the cone that the forward lines fill.
TEST_F(ChargeLinesTest, LinesFromFarAwayFillTheDirectionsTheForwardLinesLeave)
{
    AddPoles(kPlusOneMinusThree);
    const std::vector<TChargeLineGroup> groups = TraceGroups();
    ASSERT_EQ(groups.size(), 2u);
    // The direction from which a line comes into the -3: its point 0.2 before the centre.
    const auto arrival = [](const TChargeLine& line) {
        const auto& xs = line.X.back();
        const auto& ys = line.Y.back();
        for (size_t k = xs.size(); k-- > 0;) {
            if (std::hypot(xs[k] - 1.5L, ys[k]) >= 0.2L)
                return std::atan2(ys[k], xs[k] - 1.5L);
        }
        return Extended(NAN);
    };
    Extended widestForward = 0; // angle from the direction toward the +1 (pi)
    for (const TChargeLine& line : groups[0].Lines)
        widestForward = std::max(widestForward, Extended(M_PI) - std::fabs(arrival(line)));
    Extended narrowestBackward = 10;
    for (const TChargeLine& line : groups[1].Lines)
        narrowestBackward = std::min(narrowestBackward, Extended(M_PI) - std::fabs(arrival(line)));
    EXPECT_LT(widestForward, narrowestBackward);
    // A flux share of 1/3 is a cone of half-angle acos(1/3) = 70.5 degrees in space.
    EXPECT_NEAR(static_cast<double>((widestForward + narrowestBackward) / 2), std::acos(1.0 / 3), 0.15);
}

TEST_F(ChargeLinesTest, ResultDoesNotDependOnTheThreadCount)
{
    AddPoles({{-1.5L, 0, 1}, {1.5L, 0, -3}, {0, 3, -1}});
    SetTraceThreadCount(1);
    Trace();
    const TLines singleX = model.LinesX;
    const TLines singleY = model.LinesY;
    ASSERT_GT(TotalPoints(singleX), 0u);
    for (const int32_t threads : {8, 3, 0}) {
        SetTraceThreadCount(threads);
        Trace();
        EXPECT_TRUE(model.LinesX == singleX) << threads << " threads";
        EXPECT_TRUE(model.LinesY == singleY) << threads << " threads";
    }
}

TEST_F(ChargeLinesTest, PoleSetsWithoutLinesAndNoLineCount)
{
    struct Case {
        const char* name;
        std::vector<TTestPole> poles;
        int32_t lineCount;
        size_t entries;
    };
    const Case cases[] = {
        {"no poles", {}, 30, 0},
        {"only poles of charge 0", {{0, 0, 0}, {2, 0, 0}}, 30, 0},
        {"L = 0", kPlusOneMinusThree, 0, 1},
        {"L < 0", kPlusOneMinusThree, -4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddPoles({{5, 5, 1}});
        Trace(); // something to replace
        AddPoles(c.poles);
        Trace(c.lineCount);
        ASSERT_EQ(model.LinesX.size(), c.entries);
        for (const auto& entry : model.LinesX)
            EXPECT_TRUE(entry.empty());
    }
}

// Settings and pole sets far from the usual still end every line, with finite points inside
// the region and within the budget of a trace.
TEST_F(ChargeLinesTest, UnusualScenesEndWithBoundedLines)
{
    struct Case {
        const char* name;
        std::vector<TTestPole> poles;
        Extended step;
        Extended z; // of the last pole
    };
    const Case cases[] = {
        {"step 0", kPlusOneMinusThree, 0, 0},
        {"negative step", kPlusOneMinusThree, -0.05L, 0},
        {"step 2", kPlusOneMinusThree, 2, 0},
        {"poles outside the region", {{40, 0, 1}, {-30, 20, -2}}, 0.05L, 0},
        {"a negative pole off the plane", {{0, 0, 1}, {2, 0, -3}}, 0.05L, 0.5L},
        {"almost neutral", {{-1, 0, 1}, {1, 0, -1.001L}}, 0.05L, 0},
        {"huge charges", {{-1, 0, 1e300L}, {1, 0, -1e-300L}}, 0.05L, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        model.Pols.Clear();
        for (size_t i = 0; i < c.poles.size(); ++i)
            AddPole(c.poles[i].x, c.poles[i].y, i + 1 == c.poles.size() ? c.z : 0, c.poles[i].charge);
        model.StepSize = c.step;
        Trace();
        for (const auto& entry : model.LinesX) {
            for (const auto& piece : entry) {
                EXPECT_LE(static_cast<int64_t>(piece.size()), MaxPointsPerLine);
                for (const Extended x : piece)
                    ASSERT_TRUE(std::isfinite(x) && std::fabs(x) <= BoundX());
            }
        }
    }
}

} // namespace
