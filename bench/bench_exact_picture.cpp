// The exact picture drawn anew, as after every change of a pole: Plot(false) of the main
// window's picture (635 x 440, Scale 35) with a pole moved by a hair before each draw, so that
// neither the traced lines nor the equipotentials' steps are kept from the draw before. For
// the example and mixed scenes of 10, 50 and 200 poles, with every layer on and with the field
// lines and the equipotentials alone. Run it under `taskset -c 0,1` for two cores.

#include "support/plot_scene.h"
#include "support/scenes.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

namespace {

// range(0): the layers (PlotMode bits); range(1): the poles, 2 for the example.
void BM_ExactPicture(benchmark::State& state)
{
    TScene scene([&](TVecCalc& model) { BuildSceneWithPoles(model, static_cast<int>(state.range(1))); },
                 static_cast<uint8_t>(state.range(0)));
    TPol& moved = *VecCalc->Pols[VecCalc->Pols.Count() - 1];
    Extended hair = 1e-9L;
    for (auto _ : state) {
        moved.X += hair;
        hair = -hair;
        Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
}

} // namespace

BENCHMARK(BM_ExactPicture)
    ->ArgNames({"layers", "poles"})
    ->ArgsProduct({{PlotVectors | PlotFieldLines | PlotEquipotentials, PlotFieldLines, PlotEquipotentials},
                   {2, 10, 50, 200}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
