// The full redraw of the plot surface at the main window's size (635 x 440, Scale 35, so
// RangeX 9 and RangeY 6), arrows and field lines on. Plot(false) traces the field lines and
// draws; Plot(true) redraws with the lines already traced, as a resize does. The
// equipotential benchmarks redraw with all three layers and with the equipotential lines
// alone, on all hardware threads and on one. The colour map benchmarks take its parts apart
// on the 50-pole scene: the sums at every pixel alone (exact and draft), and the whole layer
// (sums, scale, colours, raster) redrawn alone.

#include "support/plot_scene.h"
#include "support/scenes.h"

#include "field/PoleSnapshot.h"
#include "field/Vektor.h"
#include "plot/ColourMap.h"
#include "plot/ExactMapColours.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

#include <functional>

namespace {

void BuildScene(TVecCalc& model, int poles)
{
    if (poles == 0)
        BuildExampleScene(model);
    else
        BuildMixedScene(model, poles);
}

// range(0): 0 for the example scene, else the number of poles of a mixed scene.
void BM_PlotTrace(benchmark::State& state)
{
    TScene scene([&](TVecCalc& model) { BuildScene(model, static_cast<int>(state.range(0))); });
    for (auto _ : state) {
        Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
}

// The number of line segments a redraw draws.
double Segments(const TLines& lines)
{
    double segments = 0;
    for (const auto& pole : lines)
        for (const auto& line : pole)
            segments += line.size() > 1 ? double(line.size() - 1) : 0;
    return segments;
}

void BM_PlotKeepLines(benchmark::State& state)
{
    TScene scene([&](TVecCalc& model) { BuildScene(model, static_cast<int>(state.range(0))); });
    Koordinatensystem->Plot(false);
    for (auto _ : state) {
        Koordinatensystem->Plot(true);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
    state.counters["segments"] = Segments(VecCalc->LinesX);
}

// range(0): 1 for the draft's sums.
void BM_MapSamples(benchmark::State& state, TMapKind kind)
{
    TScene scene([](TVecCalc& model) { BuildMixedScene(model, 50); });
    const PoleSnapshot poles(*VecCalc);
    for (auto _ : state) {
        const TMapSamples samples = SampleMap(kind, poles, Koordinatensystem->Mapping(), {}, state.range(0) == 1);
        benchmark::DoNotOptimize(samples.Values.data());
    }
}
BENCHMARK_CAPTURE(BM_MapSamples, potential, TMapKind::Potential)->ArgName("draft")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MapSamples, field_strength, TMapKind::FieldStrength)->ArgName("draft")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The colours of the exact map from the double lanes' bounds (the scale chosen as well),
// against BM_MapSamples' extended sums at every pixel.
void BM_ExactMapColours(benchmark::State& state, TMapKind kind)
{
    TScene scene([](TVecCalc& model) { BuildMixedScene(model, 50); });
    const PoleSnapshot poles(*VecCalc);
    for (auto _ : state) {
        TMapColours colours;
        ColourExactMap(kind, poles, Koordinatensystem->Mapping(), 1, nullptr, colours);
        benchmark::DoNotOptimize(colours.Colours.data());
    }
}
BENCHMARK_CAPTURE(BM_ExactMapColours, potential, TMapKind::Potential)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ExactMapColours, field_strength, TMapKind::FieldStrength)->Unit(benchmark::kMillisecond)->UseRealTime();

// The map layer alone, redrawn (range(0): 1 for the draft).
void BM_MapLayer(benchmark::State& state, uint8_t layer)
{
    TScene scene([](TVecCalc& model) { BuildMixedScene(model, 50); }, layer);
    for (auto _ : state) {
        if (state.range(0) == 1)
            Koordinatensystem->PlotDraft();
        else
            Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
}
BENCHMARK_CAPTURE(BM_MapLayer, potential, PlotPotentialMap)->ArgName("draft")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_MapLayer, field_strength, PlotFieldStrengthMap)->ArgName("draft")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The picture without any pole: clearing, axes and labels alone.
void BM_PlotAxesOnly(benchmark::State& state)
{
    TScene scene([](TVecCalc&) {});
    for (auto _ : state) {
        Koordinatensystem->Plot(true);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
}

// The heaviest redraws the program can be asked for: the largest window (5000 x 3000), 32
// poles, every layer on. range(0) is the grid scale (1 is the finest grid, 18 the finest that
// still has an arrow on every grid point), range(1) the field lines per pole (10000 is the
// most the settings dialog takes).
void BM_PlotLargestWindow(benchmark::State& state)
{
    TScene scene([](TVecCalc& model) { BuildMixedScene(model, 32); },
                 PlotVectors | PlotFieldLines | PlotEquipotentials, 5000, 3000);
    Koordinatensystem->Scale = static_cast<int32_t>(state.range(0));
    Koordinatensystem->LineCount = static_cast<int32_t>(state.range(1));
    Koordinatensystem->UpdateLayout();
    for (auto _ : state) {
        Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
}

// range(0): the scene as above; range(1): the number of threads, 0 for all.
void PlotWithEquipotentials(benchmark::State& state, uint8_t plotMode)
{
    TScene scene([&](TVecCalc& model) { BuildScene(model, static_cast<int>(state.range(0))); }, plotMode);
    SetTraceThreadCount(static_cast<int32_t>(state.range(1)));
    for (auto _ : state) {
        Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
    state.counters["threads"] = TraceThreadCount();
}

void BM_PlotAllLayers(benchmark::State& state)
{
    PlotWithEquipotentials(state, PlotVectors | PlotFieldLines | PlotEquipotentials);
}

void BM_PlotEquipotentials(benchmark::State& state)
{
    PlotWithEquipotentials(state, PlotEquipotentials);
}

} // namespace

BENCHMARK(BM_PlotLargestWindow)
    ->ArgNames({"scale", "lines"})
    ->Args({1, 30})
    ->Args({18, 30})
    ->Args({35, 30})
    ->Args({1, 10000})
    ->Args({35, 10000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK(BM_PlotTrace)->ArgName("poles")->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotKeepLines)->ArgName("poles")->Arg(0)->Arg(10)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotAxesOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlotAllLayers)
    ->ArgNames({"poles", "threads"})
    ->ArgsProduct({{0, 10, 50}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlotEquipotentials)
    ->ArgNames({"poles", "threads"})
    ->ArgsProduct({{0, 10, 50}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
