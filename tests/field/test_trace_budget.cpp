// The budget of one trace: however many poles and lines, a call evaluates a bounded number of
// pole terms and keeps a bounded number of points; where the lines cannot be afforded it
// traces fewer lines per pole, each of some length, and says that the lines are shortened.

#include "field/TraceBudget.h"

#include "trace_fixture.h"

#include <gtest/gtest.h>

namespace {

TEST(TraceBudgetTest, NoCallExceedsItsBudgetAndEveryLineKeepsSomeLength)
{
    struct Case {
        const char* name;
        int32_t lineCount;
        int64_t sources;
        int64_t poles;
        bool allLines; // every line asked for is traced
    };
    const Case cases[] = {
        {"the example", 30, 1, 2, true},
        {"50 poles", 30, 25, 50, true},
        {"200 poles", 30, 100, 200, true},
        {"two poles, 10000 lines", 10000, 1, 2, true},
        {"1000 poles", 30, 500, 1000, false},
        {"one source among 10000 poles, 10000 lines", 10000, 1, 10000, false},
        {"a grid of 10000 poles", 30, 5000, 10000, false},
        {"10000 sources, 10000 lines", 10000, 10000, 10000, false},
        {"no lines", 0, 10, 20, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int32_t perPole = TracedLinesPerPole(c.lineCount, c.sources, c.poles);
        EXPECT_EQ(perPole == c.lineCount, c.allLines) << perPole << " lines per pole";
        EXPECT_LE(perPole, c.lineCount);
        const int64_t lines = c.sources * perPole;
        if (lines == 0)
            continue;
        const int64_t cap = TracePointCapPerLine(lines, c.poles);
        EXPECT_GE(cap, MinPointsPerLine) << "no line is a stub";
        EXPECT_LE(lines * cap, MaxPointsPerCall);
        EXPECT_LE(lines * cap * 4 * c.poles, MaxFieldTermsPerCall) << "four field sums per point";
    }
}

TEST_F(TraceTest, ATraceBeyondTheBudgetTracesFewerLinesAndSaysSo)
{
    AddExampleScene();
    Trace();
    EXPECT_FALSE(model.LinesShortened) << "the example has every line in full";

    // 3000 sources: one line each would already cost more than the budget allows.
    model.Pols.Clear();
    for (int i = 0; i < 3000; ++i)
        AddPole(-8 + i * (16.0L / 3000), 0.5L, 0, 1);
    Trace();
    EXPECT_TRUE(model.LinesShortened);
    ASSERT_EQ(model.LinesX.size(), 3000u);
    EXPECT_TRUE(model.LinesX[0].empty());

    // Two poles of 10000 lines at a tiny step: the lines are cut at the shared point cap.
    model.Pols.Clear();
    AddExampleScene();
    model.StepSize = 1e-6L;
    Trace(10000);
    EXPECT_TRUE(model.LinesShortened);
    ASSERT_EQ(model.LinesX[0].size(), 10000u);
    EXPECT_LE(static_cast<int64_t>(TotalPoints(model.LinesX)), MaxPointsPerCall);
}

} // namespace
