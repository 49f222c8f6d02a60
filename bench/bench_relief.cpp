// The relief of "Potentialgebirge" beside the drag's draft frame it runs next to: the relief's
// samples (200 x 200 sums, the scale and the clip), exact and as a drag's draft, for the example
// and the 50-pole scene on all threads and on one, and the draft frame of the same scene. The
// relief runs on a thread of its own, one at a time, so what it costs a drag is the share of
// the CPU it takes from the frames.

#include "support/plot_scene.h"
#include "support/scenes.h"

#include "field/PoleSnapshot.h"
#include "field/Vektor.h"
#include "platform/base/ParallelFor.h"
#include "plot/Plots.h"
#include "plot/ReliefGrid.h"

#include <benchmark/benchmark.h>

namespace {

// range(0): the poles, 2 for the example scene (BuildSceneWithPoles); range(1): threads, 0 all;
// range(2): 1 for the draft's sums, as during a drag.
void BM_ReliefSamples(benchmark::State& state)
{
    TScene scene([&](TVecCalc& model) { BuildSceneWithPoles(model, static_cast<int>(state.range(0))); });
    SetTraceThreadCount(static_cast<int32_t>(state.range(1)));
    const PoleSnapshot poles(*VecCalc);
    for (auto _ : state) {
        const TReliefGrid grid = SampleRelief(poles, Koordinatensystem->Mapping(), MinReliefSamples, state.range(2) == 1);
        benchmark::DoNotOptimize(grid.Heights.data());
    }
    state.counters["threads"] = TraceThreadCount();
}
BENCHMARK(BM_ReliefSamples)
    ->ArgNames({"poles", "threads", "draft"})
    ->ArgsProduct({{2, 50}, {0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The draft frame of a drag in the same scene, arrows and field lines on.
void BM_DraftFrame(benchmark::State& state)
{
    TScene scene([&](TVecCalc& model) { BuildSceneWithPoles(model, static_cast<int>(state.range(0))); });
    for (auto _ : state) {
        Koordinatensystem->PlotDraft();
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
}
BENCHMARK(BM_DraftFrame)->ArgName("poles")->Arg(2)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
