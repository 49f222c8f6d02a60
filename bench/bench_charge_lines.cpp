// The field lines in proportion to charge (LinesByCharge) against the plain trace, for the
// main window's example: the trace alone on all hardware threads, and the full redraw with
// all three layers (equipotentials, field lines, arrows) at the main window's size on all
// hardware threads and on one. After the runs the program prints the ratios of the option on
// to the option off, taken from this one run.

#include "support/gui_application.h"
#include "support/run_benchmarks.h"
#include "support/scenes.h"
#include "support/trace_region.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

namespace {

enum Kind {
    Trace,
    RedrawAllThreads,
    RedrawOneThread,
};

// Wall time per call in the last run, by kind and option.
std::map<Kind, std::map<bool, double>> milliseconds;

template <typename Body>
void Measure(benchmark::State& state, Kind kind, bool byCharge, const Body& body)
{
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state)
        body();
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    milliseconds[kind][byCharge] = elapsed.count() / static_cast<double>(state.iterations());
}

void BM_TraceExample(benchmark::State& state, bool byCharge)
{
    SetTraceThreadCount(0);
    TVecCalc model;
    BuildExampleScene(model);
    model.LinesByCharge = byCharge;
    Measure(state, Trace, byCharge, [&] { model.TraceFieldLines(kLineCount, kStartRadius, kTraceBounds); });
    state.counters["points"] = static_cast<double>(TotalPoints(model.LinesX));
}

void BM_RedrawExample(benchmark::State& state, bool byCharge, int32_t threads)
{
    EnsureGuiApplication("bench_charge_lines");
    Koordinatensystem = new TKoordinatensystem(440, 635);
    VecCalc = new TVecCalc;
    Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    BuildExampleScene(*VecCalc);
    VecCalc->LinesByCharge = byCharge;
    SetTraceThreadCount(threads);
    Measure(state, threads == 1 ? RedrawOneThread : RedrawAllThreads, byCharge, [] {
        Koordinatensystem->Plot(false);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    });
    SetTraceThreadCount(0);
    delete Koordinatensystem;
    Koordinatensystem = nullptr;
    delete VecCalc;
    VecCalc = nullptr;
}

BENCHMARK_CAPTURE(BM_TraceExample, plain, false)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_TraceExample, by_charge, true)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RedrawExample, plain_all_threads, false, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RedrawExample, by_charge_all_threads, true, 0)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RedrawExample, plain_one_thread, false, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_RedrawExample, by_charge_one_thread, true, 1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    if (!RunBenchmarks(argc, argv))
        return 1;
    const char* names[] = {"trace, all threads", "redraw, 3 layers, all threads", "redraw, 3 layers, one thread"};
    std::printf("\nThe example, ms per call (%u hardware threads)\n", std::thread::hardware_concurrency());
    std::printf("%-32s %10s %10s %10s\n", "", "plain", "by charge", "by/plain");
    for (auto& [kind, times] : milliseconds) {
        if (times.size() != 2)
            continue;
        std::printf("%-32s %10.3f %10.3f %10.2f\n", names[kind], times[false], times[true], times[true] / times[false]);
    }
    return 0;
}
