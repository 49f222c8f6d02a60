// One frame of a pole drag at the main window's size (635 x 440, Scale 35) with every layer on
// (arrows, field lines, equipotentials): the dragged pole moves by one pixel, then the picture
// is traced and drawn anew, exactly (Plot(false)) or as the draft that the drag shows
// (PlotDraft). For the example scene and mixed scenes of 10 and 50 poles, on the threads the
// process may use (run it under `taskset -c 0,1` for a two-core laptop).
//
// After the runs the program prints the frame times and how far the draft strays from the
// exact picture, each layer drawn alone: the largest distance in pixels from any red (field
// line) or green (equipotential) pixel of a draft, outside the pole discs, to the nearest pixel
// of the same colour in the exact picture, over the three scenes at two scales and a few
// positions of the dragged pole; and, the other way round, the share of the exact layer's
// pixels that the draft leaves more than 1.5 pixels away.

#include "support/draft_fidelity.h"
#include "support/plot_scene.h"
#include "support/run_benchmarks.h"
#include "support/scenes.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

enum Frame { Exact, Draft };

// The globals with the scene of `poles` poles and every layer on.
class TDragScene : public TScene {
public:
    explicit TDragScene(int poles)
        : TScene([poles](TVecCalc& model) { BuildSceneWithPoles(model, poles); },
            PlotVectors | PlotFieldLines | PlotEquipotentials)
    {
    }

    void Draw(Frame frame) const
    {
        if (frame == Draft)
            Koordinatensystem->PlotDraft();
        else
            Koordinatensystem->Plot(false);
    }
};

std::map<int, std::map<Frame, double>> milliseconds;

// range(0): the number of poles (2 for the example scene).
void BM_DragFrame(benchmark::State& state, Frame frame)
{
    const int poles = static_cast<int>(state.range(0));
    const TDragScene scene(poles);
    TPol& dragged = *VecCalc->Pols[0];
    const Extended onePixel = Koordinatensystem->PixelToX(Koordinatensystem->OriginX + 1);

    bool forth = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        dragged.X += forth ? onePixel : -onePixel;
        forth = !forth;
        scene.Draw(frame);
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    milliseconds[poles][frame] = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["threads"] = TraceThreadCount();
    state.counters["points"] = static_cast<double>(TotalPoints(VecCalc->LinesX));
}

BENCHMARK_CAPTURE(BM_DragFrame, exact, Exact)->ArgName("poles")->Arg(2)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DragFrame, draft, Draft)->ArgName("poles")->Arg(2)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// The draft against the exact picture of one layer of the scene at `scale` with its first pole
// moved by `shift` pixels to the right and down.
TDraftLayerError MeasureDraft(int poles, int32_t scale, int shift, uint8_t layer, TColor colour)
{
    const TDragScene scene(poles);
    Koordinatensystem->Scale = scale;
    Koordinatensystem->UpdateLayout();
    TPol& dragged = *VecCalc->Pols[0];
    dragged.X += Koordinatensystem->PixelToX(Koordinatensystem->OriginX + shift);
    dragged.Y += Koordinatensystem->PixelToY(Koordinatensystem->OriginY + shift);
    return MeasureDraftLayer(layer, colour);
}

std::string SceneName(int poles)
{
    return poles == 2 ? "example" : std::to_string(poles) + " poles";
}

} // namespace

int main(int argc, char** argv)
{
    if (!RunBenchmarks(argc, argv))
        return 1;

    std::printf("\nDrag frame, ms (%d threads)     exact      draft   exact/draft\n", TraceThreadCount());
    for (auto& [poles, times] : milliseconds) {
        if (times.count(Exact) == 0 || times.count(Draft) == 0)
            continue;
        std::printf("%-26s %10.2f %10.2f %13.2f\n", SceneName(poles).c_str(), times[Exact], times[Draft],
                    times[Exact] / times[Draft]);
    }

    std::printf("\nDraft against exact, each layer alone, outside the discs, over four positions of the\n"
                "dragged pole: the largest distance of a draft pixel from the exact layer, and the share\n"
                "of the exact layer's pixels farther than 1.5 px from the draft's\n");
    std::printf("%-12s %6s   %14s %12s   %14s %12s\n", "scene", "scale", "lines: stray", "missed",
                "levels: stray", "missed");
    double largest = 0;
    double mostMissed = 0;
    for (const int poles : {2, 10, 50}) {
        for (const int32_t scale : {35, 20}) {
            std::printf("%-12s %6d", SceneName(poles).c_str(), scale);
            const std::pair<uint8_t, TColor> layers[] = {{PlotFieldLines, clRed}, {PlotEquipotentials, clGreen}};
            for (const auto& [layer, colour] : layers) {
                TDraftLayerError sum;
                for (const int shift : {0, 1, 17, -40}) {
                    const TDraftLayerError e = MeasureDraft(poles, scale, shift, layer, colour);
                    sum.largestStray = std::max(sum.largestStray, e.largestStray);
                    sum.exactPixels += e.exactPixels;
                    sum.missed += e.missed;
                }
                const double missed
                    = 100.0 * static_cast<double>(sum.missed) / static_cast<double>(std::max(sum.exactPixels, 1LL));
                largest = std::max(largest, sum.largestStray);
                mostMissed = std::max(mostMissed, missed);
                std::printf("   %11.2f px %10.2f %%", sum.largestStray, missed);
            }
            std::printf("\n");
        }
    }
    std::printf("largest stray %.2f px, most missed %.2f %%\n", largest, mostMissed);
    return 0;
}
