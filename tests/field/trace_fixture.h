#pragma once

// A model of its own for every tracing test, traced in the region of the main window's
// picture (635 x 440 pixels at 35 pixels per unit: the ranges 9 and 6) unless a test sets
// other bounds, with a few scenes and checks of the traced lines.

#include "field/TraceBounds.h"
#include "field/Vektor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

inline ::testing::AssertionResult SameShape(const TLines& a, const TLines& b)
{
    if (a.size() != b.size())
        return ::testing::AssertionFailure() << a.size() << " vs " << b.size() << " poles";
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].size() != b[i].size())
            return ::testing::AssertionFailure() << "pole " << i << ": " << a[i].size() << " vs "
                                                 << b[i].size() << " lines";
        for (size_t j = 0; j < a[i].size(); ++j)
            if (a[i][j].size() != b[i][j].size())
                return ::testing::AssertionFailure() << "line (" << i << ", " << j << "): "
                                                     << a[i][j].size() << " vs " << b[i][j].size();
    }
    return ::testing::AssertionSuccess();
}

class TraceTest : public ::testing::Test {
protected:
    void SetUp() override { SetTraceThreadCount(0); }
    void TearDown() override { SetTraceThreadCount(0); }

    void AddPole(Extended x, Extended y, Extended z, Extended charge)
    {
        model.Pols.Add(new TPol(x, y, z, charge));
    }

    // +1 at (1, 1) and -1 at (-2, 1): the example of the main window.
    void AddExampleScene()
    {
        AddPole(1, 1, 0, 1);
        AddPole(-2, 1, 0, -1);
    }

    // Twelve poles of both signs spread over the picture, with lines of every kind: to the
    // bound, into a pole and swinging in front of one.
    void AddMixedScene()
    {
        for (int i = 0; i < 12; ++i) {
            const Extended x = (i % 4) * 4.1L - 6.2L + 0.37L * (i / 4);
            const Extended y = (i / 4) * 3.3L - 3.1L;
            const Extended magnitude = 1 + 0.5L * (i % 3);
            AddPole(x, y, 0, (i % 2 == 0) == (i / 4 == 1) ? magnitude : -magnitude);
        }
    }

    void Trace(int32_t lineCount = 30, Extended startRadius = 0.2L)
    {
        model.TraceFieldLines(lineCount, startRadius, bounds);
        ASSERT_TRUE(SameShape(model.LinesX, model.LinesY));
    }

    Extended BoundX() const { return 2 * static_cast<Extended>(bounds.RangeX); }
    Extended BoundY() const { return 2 * static_cast<Extended>(bounds.RangeY); }

    // Whether the line's last point lies within two steps of the region's edge: the next
    // points would have left it.
    bool EndsAtTheBound(const std::vector<Extended>& xs, const std::vector<Extended>& ys,
                        Extended step) const
    {
        if (xs.empty())
            return false;
        const Extended slack = 2 * std::fabs(step) + 1e-12L;
        return std::fabs(xs.back()) > BoundX() - slack || std::fabs(ys.back()) > BoundY() - slack;
    }

    TTraceBounds bounds{9, 6};
    TVecCalc model;
};
