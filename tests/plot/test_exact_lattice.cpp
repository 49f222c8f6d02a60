// The exact equipotentials decide most bands of their lattice from bounds of a double sum and
// form the extended sum only where a level crosses a cell. Handed the extended sum at every
// pixel instead (as the potential map shares it), the lattice must find the same lines bit for
// bit, for level spacings from coarse to far finer than the picture's own.

#include "plot_fixture.h"
#include "shape_fingerprint.h"

#include "bench/support/scenes.h"
#include "field/PoleSnapshot.h"
#include "plot/Equipotentials.h"
#include "plot/PotentialLevels.h"

#include <cmath>
#include <functional>
#include <vector>

namespace {

class ExactLatticeTest : public PlotTest {};

uint64_t Levels(const PoleSnapshot& poles, const TPixelMapping& mapping, Extended step,
                const std::vector<Extended>* everyPixel, bool joined)
{
    TEquipotentialOptions options;
    options.Step = step;
    // The layer remembers the steps of its last lattice: another lattice first, so that this
    // one is marched anew.
    options.GridStep = 3;
    TShapeFingerprint elsewhere(false);
    EmitEquipotentials(poles, mapping, options, elsewhere);
    options.GridStep = TEquipotentialOptions().GridStep;
    options.PixelPotential = everyPixel;
    TShapeFingerprint shapes(joined);
    EmitEquipotentials(poles, mapping, options, shapes);
    return shapes.Value();
}

TEST_F(ExactLatticeTest, BoundedBandsFindTheLinesOfTheExtendedSumEverywhere)
{
    struct Case {
        const char* name;
        std::function<void(TVecCalc&)> build;
    };
    const Case cases[] = {
        {"10 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 10); }},
        {"60 mixed poles", [](TVecCalc& m) { BuildMixedScene(m, 60); }},
        {"a dense grid of 400 poles", [](TVecCalc& m) { BuildPoleGrid(m, 400); }},
        {"nine poles off the plane",
         [](TVecCalc& m) {
             for (int i = 0; i < 9; ++i)
                 m.Pols.Add(new TPol(-6 + 1.5L * i, 3 * std::sin(Extended(i)), 0.1L + 0.05L * i, i % 3 == 0 ? -2 : 1));
         }},
    };
    const TPixelMapping mapping = plot().Mapping();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VecCalc->Pols.Clear();
        c.build(*VecCalc);
        const PoleSnapshot poles(*VecCalc);
        std::vector<Extended> everyPixel(static_cast<size_t>(mapping.Width) * static_cast<size_t>(mapping.Height));
        for (int32_t row = 0; row < mapping.Height; ++row)
            for (int32_t column = 0; column < mapping.Width; ++column)
                everyPixel[static_cast<size_t>(row) * static_cast<size_t>(mapping.Width) + static_cast<size_t>(column)]
                    = SumPotential(poles, mapping.PixelToX(column), mapping.PixelToY(row), Extended(0));
        const Extended chosen = ChoosePotentialStep(poles, mapping);
        ASSERT_GT(chosen, 0);
        // The finest spacings put a level next to almost every sample, where bounds rarely decide.
        for (const Extended step : {chosen * 4, chosen, chosen / 7, chosen / 1000})
            for (const bool joined : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "step " << double(step) << (joined ? ", joined" : ""));
                EXPECT_EQ(Levels(poles, mapping, step, nullptr, joined), Levels(poles, mapping, step, &everyPixel, joined));
            }
    }
}

} // namespace
