// The drag's draft against the exact picture, each layer alone and both ways: no draft pixel
// farther than 1.5 px from the exact layer, and no more than 1 % of the exact layer's pixels
// farther than that from the draft's (outside the discs), so that no level or line goes
// missing while a pole moves.

#include "plot_fixture.h"

#include "support/draft_fidelity.h"
#include "support/scenes.h"

#include <string>

namespace {

class DraftFidelityTest : public PlotTest {};

TEST_F(DraftFidelityTest, EveryLayerOfTheDraftFollowsTheExactOneBothWays)
{
    struct Scene {
        int poles; // 2: the example
        int32_t scale;
        int shift; // pixels the first pole moves to the right and down
    };
    const Scene scenes[] = {
        {2, 35, 0},
        {2, 20, 17},
        {10, 35, 1},
        {10, 20, 0},
        {50, 35, 0},
        {50, 20, -40},
    };
    struct Layer {
        uint8_t mode;
        TColor colour;
        const char* name;
    };
    const Layer layers[] = {{PlotFieldLines, clRed, "field lines"}, {PlotEquipotentials, clGreen, "levels"}};
    for (const Scene& scene : scenes) {
        while (VecCalc->Count() > 0)
            VecCalc->Pols.Remove(VecCalc->Pols[0]);
        BuildSceneWithPoles(*VecCalc, scene.poles);
        plot().Scale = scene.scale;
        plot().UpdateLayout();
        TPol& moved = *VecCalc->Pols[0];
        moved.X += static_cast<Extended>(scene.shift) / scene.scale;
        moved.Y -= static_cast<Extended>(scene.shift) / scene.scale;
        for (const Layer& layer : layers) {
            SCOPED_TRACE(::testing::Message() << scene.poles << " poles at scale " << scene.scale << ", "
                                              << layer.name);
            const TDraftLayerError error = MeasureDraftLayer(layer.mode, layer.colour);
            ASSERT_GT(error.exactPixels, 1000) << "the layer has something to compare";
            EXPECT_LE(error.largestStray, 1.5);
            EXPECT_LE(static_cast<double>(error.missed), 0.01 * static_cast<double>(error.exactPixels));
        }
    }
}

} // namespace
