// One frame of a pole drag at the main window's size (635 x 440, Scale 35): the dragged pole
// moves by one pixel, then Plot(false) traces the field lines anew and redraws every layer
// (field lines, arrows, and equipotentials where that layer is drawn). For the example scene
// and a mixed scene of 10 poles, on 2 tracing threads and on all hardware threads. Targets:
// the example under 4 ms and 10 poles under 16 ms on 2 threads.

#include "support/gui_application.h"
#include "support/scenes.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

namespace {

// range(0): the number of poles (2 for the example scene); range(1): tracing threads, 0 for
// all hardware threads.
void BM_DragFrame(benchmark::State& state)
{
    EnsureGuiApplication("bench_drag");
    SetTraceThreadCount(static_cast<int32_t>(state.range(1)));
    Koordinatensystem = new TKoordinatensystem(440, 635);
    VecCalc = new TVecCalc;
    Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    BuildSceneWithPoles(*VecCalc, static_cast<int>(state.range(0)));
    TPol& dragged = *VecCalc->Pols[0];
    const Extended onePixel = Koordinatensystem->PixelToX(Koordinatensystem->OriginX + 1);

    bool forth = true;
    for (auto _ : state) {
        dragged.X += forth ? onePixel : -onePixel;
        forth = !forth;
        Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
    state.counters["threads"] = TraceThreadCount();

    delete Koordinatensystem;
    Koordinatensystem = nullptr;
    delete VecCalc;
    VecCalc = nullptr;
    SetTraceThreadCount(0);
}

} // namespace

BENCHMARK(BM_DragFrame)
    ->ArgNames({"poles", "threads"})
    ->ArgsProduct({{2, 10}, {2, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
