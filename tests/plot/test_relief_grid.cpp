// The relief of the potential for the 3D view: its samples against the potential over the
// picture's region, and the clipping at the 98th percentile of |φ|.

#include "plot_fixture.h"

#include "field/PoleSnapshot.h"
#include "plot/ReliefGrid.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Two unit poles of opposite sign in the plane give the relief both a peak and a well. Relief
// takes a new snapshot of the model on every call, so a pole moved or added shows in the next
// grid. PotentialAt asks the model directly and serves as the reference for the samples.
class ReliefGridTest : public PlotTest {
protected:
    void SetUp() override
    {
        PlotTest::SetUp();
        VecCalc->AddPol(1, 1, 0, 1);
        VecCalc->AddPol(-2, 1, 0, -1);
    }
    static TReliefGrid Relief(int32_t samples = MinReliefSamples)
    {
        return SampleRelief(PoleSnapshot(*VecCalc), plot().Mapping(), samples);
    }
    static Extended PotentialAt(Extended x, Extended y)
    {
        TPos p;
        p.X = x;
        p.Y = y;
        return VecCalc->Potential(p);
    }
};

TEST_F(ReliefGridTest, SamplesThePotentialOverThePicturesRegionClippedAtThe98thPercentile)
{
    const TReliefGrid grid = Relief();
    ASSERT_EQ(grid.Columns, MinReliefSamples);
    ASSERT_EQ(grid.Rows, MinReliefSamples);
    EXPECT_EQ(grid.X(0), plot().PixelToX(0));
    EXPECT_EQ(grid.X(grid.Columns - 1), plot().PixelToX(plot().Width() - 1));
    // Grid rows run upwards while pixel rows run downwards, so row 0 lies on the bottom pixel row.
    EXPECT_EQ(grid.Y(0), plot().PixelToY(plot().Height() - 1));
    EXPECT_EQ(grid.Y(grid.Rows - 1), plot().PixelToY(0));

    // Only finite values are ranked: a NaN would break the ordering std::sort relies on.
    std::vector<Extended> magnitudes;
    for (int32_t r = 0; r < grid.Rows; ++r)
        for (int32_t c = 0; c < grid.Columns; ++c)
            if (const Extended v = PotentialAt(grid.X(c), grid.Y(r)); std::isfinite(v))
                magnitudes.push_back(std::fabs(v));
    std::sort(magnitudes.begin(), magnitudes.end());
    // The rank is cut down to a whole index: 1000 values would give 0.98 * 999 = 979.02, so
    // element 979.
    const Extended clip = magnitudes[static_cast<size_t>(0.98L * static_cast<Extended>(magnitudes.size() - 1))];
    EXPECT_EQ(grid.Clip, clip);
    EXPECT_GT(clip, 0);

    // Counts the compared samples beyond the clip, so that the comparison cannot pass without
    // meeting a clamped one.
    int clipped = 0;
    for (int32_t r = 0; r < grid.Rows; r += 7)
        for (int32_t c = 0; c < grid.Columns; c += 3) {
            const Extended v = PotentialAt(grid.X(c), grid.Y(r));
            EXPECT_EQ(grid.Height(c, r), std::clamp(v, -clip, clip)) << c << ", " << r;
            clipped += std::fabs(v) > clip ? 1 : 0;
        }
    EXPECT_GT(clipped, 0); // the peaks are flattened
}

TEST_F(ReliefGridTest, APoleItselfIsAFlatPeakOrWellOfItsSign)
{
    // The poles moved onto samples, where the potential is not finite.
    const TReliefGrid probe = Relief(201);
    TPol& positive = *VecCalc->Pols[0];
    TPol& negative = *VecCalc->Pols[1];
    // The mapping and the sample count stay the same, so these indices name the same places in the
    // second grid.
    positive.X = probe.X(120);
    positive.Y = probe.Y(150);
    negative.X = probe.X(60);
    negative.Y = probe.Y(150);
    const TReliefGrid grid = Relief(201);
    EXPECT_FALSE(std::isfinite(PotentialAt(grid.X(120), grid.Y(150))));
    EXPECT_EQ(grid.Height(120, 150), grid.Clip);
    EXPECT_EQ(grid.Height(60, 150), -grid.Clip);
    // A NaN height fails here too, since any comparison with NaN is false.
    for (const Extended h : grid.Heights)
        ASSERT_TRUE(std::fabs(h) <= grid.Clip);
}

TEST_F(ReliefGridTest, TheDraftOfADragIsTheExactReliefToTheLastDigitsOfADouble)
{
    VecCalc->AddPol(0.5L, -2.25L, 0.75L, 3); // off the plane, and of another size
    const TReliefGrid exact = Relief();
    const TReliefGrid draft = SampleRelief(PoleSnapshot(*VecCalc), plot().Mapping(), MinReliefSamples, true);
    ASSERT_EQ(draft.Heights.size(), exact.Heights.size());
    EXPECT_NEAR(double(draft.Clip / exact.Clip), 1.0, 1e-13);
    EXPECT_EQ(draft.Scale.Phi0, exact.Scale.Phi0);
    EXPECT_NEAR(double(draft.Scale.PhiMax / exact.Scale.PhiMax), 1.0, 1e-13);
    Extended worst = 0;
    for (size_t i = 0; i < exact.Heights.size(); ++i)
        worst = std::max(worst, std::fabs(draft.Heights[i] - exact.Heights[i]));
    // The error is measured against the clip, not each height, because heights near zero between
    // the opposite poles would inflate a relative error.
    EXPECT_LT(double(worst / exact.Clip), 1e-12);
}

TEST_F(ReliefGridTest, HasAtLeastItsFewestSamplesAndNoneWithoutPixels)
{
    EXPECT_EQ(Relief(10).Columns, MinReliefSamples);
    EXPECT_EQ(Relief(300).Rows, 300);
    TPixelMapping none = plot().Mapping();
    // Changes a copy of the mapping; the plot keeps its width.
    none.Width = 0;
    EXPECT_TRUE(SampleRelief(PoleSnapshot(*VecCalc), none).Heights.empty());
}

} // namespace
