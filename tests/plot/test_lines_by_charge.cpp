// The field-line layer with the lines in proportion to charge: lines where the plain trace
// draws none, and the plain picture where the option is off.

#include "plot_fixture.h"

namespace {

struct TPixelCase {
    const char* name;
    void (*build)();
    // The part of the picture to look at, in world units: [x1, x2] x [y1, y2].
    Extended x1, y1, x2, y2;
};

// A lone -1: lines arrive from far away on every side.
void LoneNegative()
{
    VecCalc->AddPol(0, 0, 0, -1);
}

// +1 at (-1.5, 0), -3 at (1.5, 0): the -3 receives lines on its far side, right of x = 2.5.
void PlusOneMinusThree()
{
    VecCalc->AddPol(-1.5L, 0, 0, 1);
    VecCalc->AddPol(1.5L, 0, 0, -3);
}

const TPixelCase kCases[] = {
    {"a lone -1, everywhere", LoneNegative, -9, -6, 9, 6},
    {"+1 and -3, beyond the -3", PlusOneMinusThree, 2.5L, -6, 9, 6},
};

class LinesByChargePlotTest : public PlotTest {
protected:
    int RedIn(const TPixelCase& c) const
    {
        return countIn(clRed, plot().XToPixel(c.x1), plot().YToPixel(c.y2), plot().XToPixel(c.x2) + 1,
                       plot().YToPixel(c.y1) + 1);
    }
};

TEST_F(LinesByChargePlotTest, NegativePolesGetRedLinesOnlyWithTheOption)
{
    plot().PlotMode = PlotFieldLines;
    for (const TPixelCase& c : kCases) {
        SCOPED_TRACE(c.name);
        VecCalc->Pols.Clear();
        c.build();

        VecCalc->LinesByCharge = false;
        plot().Plot(false);
        EXPECT_EQ(RedIn(c), 0) << "the plain trace starts lines at positive poles only";

        VecCalc->LinesByCharge = true;
        plot().Plot(false);
        // 20 or 30 lines, each crossing the part from its edge to the pole: hundreds of pixels.
        EXPECT_GT(RedIn(c), 20 * 100);
    }
}

} // namespace
