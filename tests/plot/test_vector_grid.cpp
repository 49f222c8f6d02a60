// Which grid points carry an arrow at a given grid scale.

#include "plot_fixture.h"

#include <QImage>

namespace {

// In each case below, stride is the smallest whole number for which stride * scale reaches 18:
// scale 17 needs 2 (34, as 17 falls short), scale 6 needs 3, scale 1 needs 18.
struct StrideCase {
    int32_t scale;
    int32_t stride; // every stride-th grid line, counted from the axes
};

class VectorGridTest : public PlotTest, public ::testing::WithParamInterface<StrideCase> {};

// The picture drawn by hand: axes, an arrow on the chosen grid points, the discs on top.
QImage ExpectedPicture(int32_t stride)
{
    // Size and scale are read from Koordinatensystem at the time of the call, so the scale under
    // test must be set there first.
    TKoordinatensystem expected(Koordinatensystem->Height(), Koordinatensystem->Width());
    expected.Scale = Koordinatensystem->Scale;
    expected.UpdateLayout();
    expected.Clear();
    expected.DrawAxes();
    TVector sample;
    for (int32_t x = -expected.RangeX; x <= expected.RangeX; ++x) {
        for (int32_t y = -expected.RangeY; y <= expected.RangeY; ++y) {
            // A negative multiple also leaves remainder 0, so stride 3 keeps -3, 0 and 3; 0 passes
            // at every stride.
            if (x % stride != 0 || y % stride != 0)
                continue;
            sample.X = x;
            sample.Y = y;
            VecCalc->CalcField(sample);
            expected.DrawVector(sample, clBlue);
        }
    }
    for (int32_t i = 0; i < VecCalc->Count(); ++i) {
        const TPol& pole = *VecCalc->Pols[i];
        expected.DrawPol(pole, pole.Charge > 0 ? clRed : clBlue);
    }
    // The deep copy keeps the pixels valid after the local expected is destroyed.
    return expected.Image().copy();
}

TEST_P(VectorGridTest, ArrowsKeepEighteenPixelsApartAndIncludeTheAxes)
{
    const StrideCase c = GetParam();
    VecCalc->AddPol(1, 1, 0, 1);
    VecCalc->AddPol(-2, 1, 0, -1);
    plot().Scale = c.scale;
    plot().UpdateLayout();
    plot().PlotMode = PlotVectors;
    plot().Plot(false);

    EXPECT_EQ(plot().ArrowGridStride(), c.stride);
    EXPECT_EQ(plot().Image(), ExpectedPicture(c.stride));
    // At stride 1 both pictures are the same one, so the inequality can only hold above it.
    if (c.stride > 1) {
        EXPECT_NE(plot().Image(), ExpectedPicture(1)) << "a finer grid would show more arrows";
    }
}

INSTANTIATE_TEST_SUITE_P(Scales, VectorGridTest,
                         ::testing::Values(StrideCase{2147483647, 1}, StrideCase{35, 1}, StrideCase{18, 1}, StrideCase{17, 2}, StrideCase{9, 2},
                                           StrideCase{6, 3}, StrideCase{1, 18}),
                         [](const ::testing::TestParamInfo<StrideCase>& info) {
                             // Test names must be unique within the suite, so no two cases may
                             // share a scale.
                             return "Scale" + std::to_string(info.param.scale);
                         });

} // namespace
