// The scenes at the scene file's limits (10000 poles, 10000 lines per pole) with every layer
// on, at the main window's size: the first complete picture of a fresh scene (Plot(false)),
// the same followed by a PNG and a PDF export, and a switch of the arrows that keeps the
// traced lines. Run it under `taskset -c 0,1` for two cores. Each scene reports whether the
// trace shortened its lines (fewer lines per pole, or lines cut, to keep within its budget),
// how many lines and points it kept, and the peak memory of the process while it ran.
//
// The budget of a picture: at most 3 s to the first picture or to an export on two cores, at
// most 3 s for a change, under 500 MB.

#include "support/plot_scene.h"
#include "support/scenes.h"

#include "field/Vektor.h"
#include "plot/PictureExport.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QString>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

namespace {

struct TLargeScene {
    const char* name;
    std::function<void(TVecCalc&)> build;
    int32_t lines;
    Extended step;
};

const TLargeScene Scenes[] = {
    {"10000 poles of +1, 10000 lines", [](TVecCalc& m) { BuildPoleGrid(m, 10000, 1, false); }, 10000, 0.05L},
    {"10000 poles at one point", [](TVecCalc& m) {
         for (int i = 0; i < 10000; ++i)
             m.Pols.Add(new TPol(0.5L, 0.5L, 0, 1));
     },
     30, 0.05L},
    {"a grid of 10000 poles", [](TVecCalc& m) { BuildPoleGrid(m, 10000); }, 30, 0.05L},
    {"two poles, 10000 lines, step 1e-6", [](TVecCalc& m) { BuildExampleScene(m); }, 10000, 1e-6L},
};

// The peak resident memory since the last reset, in MB; the reset is Linux's clear_refs.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }
double PeakMemoryMB()
{
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            double kb = 0;
            status >> kb;
            return kb / 1024;
        }
    }
    return 0;
}

enum TWork { FirstPicture,
             Export,
             ArrowSwitch };

void BM_LargeScene(benchmark::State& state, TWork work)
{
    const TLargeScene& scene = Scenes[state.range(0)];
    state.SetLabel(scene.name);
    ResetPeakMemory();
    for (auto _ : state) {
        state.PauseTiming();
        const TScene plot([&](TVecCalc& model) { scene.build(model); },
                          PlotVectors | PlotFieldLines | PlotEquipotentials);
        Koordinatensystem->LineCount = scene.lines;
        VecCalc->StepSize = scene.step;
        if (work == ArrowSwitch)
            Koordinatensystem->Plot(false);
        state.ResumeTiming();

        if (work == ArrowSwitch)
            Koordinatensystem->PlotMode &= static_cast<uint8_t>(~PlotVectors);
        Koordinatensystem->Plot(false);
        if (work == Export) {
            QString error;
            for (const char* suffix : {"png", "pdf"})
                if (!ExportPicture(*Koordinatensystem, QDir::temp().filePath(QStringLiteral("kelmora_bench.") + suffix),
                                   QSize(), error))
                    state.SkipWithError(error.toStdString().c_str());
        }
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());

        state.PauseTiming();
        size_t lines = 0;
        for (const auto& pole : VecCalc->LinesX)
            lines += pole.size();
        state.counters["shortened"] = VecCalc->LinesShortened ? 1 : 0;
        state.counters["lines"] = static_cast<double>(lines);
        state.counters["points"] = static_cast<double>(TotalPoints(VecCalc->LinesX));
        state.ResumeTiming();
    }
    state.counters["peak_MB"] = PeakMemoryMB();
    state.counters["threads"] = TraceThreadCount();
}

void Register(const char* name, TWork work)
{
    auto* benchmark = benchmark::RegisterBenchmark(name, BM_LargeScene, work);
    for (int i = 0; i < static_cast<int>(std::size(Scenes)); ++i)
        benchmark->Arg(i);
    benchmark->ArgName("scene")->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv)
{
    EnsureGuiApplication("kelmora_bench");
    Register("BM_LargeScene/first_picture", FirstPicture);
    Register("BM_LargeScene/export", Export);
    Register("BM_LargeScene/arrow_switch", ArrowSwitch);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
