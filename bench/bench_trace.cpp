// TraceFieldLines at the defaults (30 lines, radius 0.2, step 0.05, ArraySize 500) in the
// region of the main window's picture (RangeX 9, RangeY 6), for the example scene and mixed
// scenes of 10 and 50 poles: the model on all hardware threads, the model on one thread, and
// the single-threaded step-by-step baseline. After the runs the program prints the ratio to
// the baseline and the speed-up of all threads over one.
//
// The baseline's stall test on the difference of absolute values lets lines that swing in
// front of a negative pole go on for thousands of points, so it keeps many more points than
// the model; "points" tells how many each kept, and the summary gives the ratio per kept
// point as well. The baseline on 50 poles takes minutes (filter it out with
// --benchmark_filter=-literal/50).

#include "support/literal_field.h"
#include "support/run_benchmarks.h"
#include "support/scenes.h"
#include "support/trace_region.h"

#include "field/Vektor.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <string>
#include <thread>

namespace {

enum Variant {
    AllThreads,
    OneThread,
    Literal,
};

// Wall time per trace and points kept in the last run, by pole count and variant.
std::map<int, std::map<Variant, double>> milliseconds;
std::map<int, std::map<Variant, double>> pointsKept;

void BM_Trace(benchmark::State& state, Variant variant)
{
    const int poles = static_cast<int>(state.range(0));
    SetTraceThreadCount(variant == OneThread ? 1 : 0);
    TVecCalc model;
    BuildSceneWithPoles(model, poles);
    TLines linesX;
    TLines linesY;

    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        if (variant == Literal)
            literal::TraceFieldLines(model, kLineCount, kStartRadius, kTraceBounds, linesX, linesY);
        else
            model.TraceFieldLines(kLineCount, kStartRadius, kTraceBounds);
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;

    const TLines& kept = variant == Literal ? linesX : model.LinesX;
    state.counters["poles"] = model.Count();
    state.counters["points"] = static_cast<double>(TotalPoints(kept));
    milliseconds[poles][variant] = elapsed.count() / static_cast<double>(state.iterations());
    pointsKept[poles][variant] = static_cast<double>(TotalPoints(kept));

    SetTraceThreadCount(0);
}

BENCHMARK_CAPTURE(BM_Trace, model_all_threads, AllThreads)->Arg(2)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, model_one_thread, OneThread)->Arg(2)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_Trace, literal, Literal)->Arg(2)->Arg(10)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();

std::string SceneName(int poles)
{
    return poles == 2 ? "example (2 poles)" : std::to_string(poles) + " mixed poles";
}

} // namespace

int main(int argc, char** argv)
{
    if (!RunBenchmarks(argc, argv))
        return 1;

    std::printf("\nTraceFieldLines, ms per call (%u hardware threads)\n", std::thread::hardware_concurrency());
    std::printf("%-20s %10s %10s %10s %14s %14s %10s %20s\n", "scene", "all", "one", "baseline",
                "baseline/all", "baseline/one", "one/all", "per point: base/one");
    for (auto& [poles, times] : milliseconds) {
        if (times.size() != 3)
            continue;
        const double all = times[AllThreads];
        const double one = times[OneThread];
        const double base = times[Literal];
        const double perPoint = (base / pointsKept[poles][Literal]) / (one / pointsKept[poles][OneThread]);
        std::printf("%-20s %10.2f %10.2f %10.1f %14.1f %14.1f %10.2f %20.1f\n", SceneName(poles).c_str(), all,
                    one, base, base / all, base / one, one / all, perPoint);
    }
    return 0;
}
