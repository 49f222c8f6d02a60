// The picture for a screen of device pixel ratio 1.5, 2 or 3, drawn after each redraw for the
// screen's pixels (TScreenPicture): what a redraw costs on such a screen beyond the raster's
// own, with the lines already traced. range(0): 0 for the example scene, else the poles of a
// mixed scene; range(1): the ratio in tenths.

#include "support/plot_scene.h"
#include "support/scenes.h"

#include "plot/ScreenPicture.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScreenPicture(benchmark::State& state)
{
    const int poles = static_cast<int>(state.range(0));
    TScene scene([&](TVecCalc& model) {
        if (poles == 0)
            BuildExampleScene(model);
        else
            BuildMixedScene(model, poles);
    });
    Koordinatensystem->Plot(false);
    const qreal ratio = static_cast<qreal>(state.range(1)) / 10;
    TScreenPicture screen;
    for (auto _ : state) {
        state.PauseTiming();
        Koordinatensystem->Plot(true); // a new raster, as after every redraw
        state.ResumeTiming();
        benchmark::DoNotOptimize(screen.ForRatio(*Koordinatensystem, ratio).constBits());
    }
}

} // namespace

BENCHMARK(BM_ScreenPicture)
    ->ArgNames({"poles", "ratio10"})
    ->ArgsProduct({{0, 10, 50}, {15, 20, 30}})
    ->Unit(benchmark::kMillisecond);
