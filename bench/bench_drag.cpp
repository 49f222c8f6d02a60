// One frame of a pole drag with every layer on (arrows, field lines, equipotentials): the
// dragged pole moves by one pixel, then the picture is traced and drawn anew, exactly
// (Plot(false)) or as the draft that the drag shows (PlotDraft). For the example scene and
// mixed scenes of 10, 50 and 200 poles, at the main window's size (635 x 440, Scale 35), at
// 1920 x 1080, and at 635 x 440 shown on a screen of device pixel ratio 2 (the frame drawn
// for the device pixels too), on the threads the process may use (run it under
// `taskset -c 0,1` for a two-core laptop). The summary sets each frame against its target.
// The frames with a colour map beneath the layers (the potential's, the field strength's) have
// 1.3 times the frame without one as their target.
//
// After the runs the program prints how far the draft strays from the exact picture, each
// layer drawn alone: the largest distance in pixels from any red (field line) or green
// (equipotential) pixel of a draft, outside the pole discs, to the nearest pixel of the same
// colour in the exact picture, over three scenes at two scales and a few positions of the
// dragged pole; and, the other way round, the share of the exact layer's pixels that the draft
// leaves more than 1.5 pixels away (not after a run of some frames, --benchmark_filter).

#include "support/draft_fidelity.h"
#include "support/plot_scene.h"
#include "support/run_benchmarks.h"
#include "support/scenes.h"

#include "field/Vektor.h"
#include "plot/PictureExport.h"
#include "plot/Plots.h"

#include <benchmark/benchmark.h>

#include <QImage>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace {

enum Frame {
    Exact,
    Draft,
};

// The globals with the scene of `poles` poles and every layer on, in a picture of the size.
class TDragScene : public TScene {
public:
    explicit TDragScene(int poles, int32_t width = 635, int32_t height = 440, uint8_t map = 0)
        : TScene([poles](TVecCalc& model) { BuildSceneWithPoles(model, poles); },
                 PlotVectors | PlotFieldLines | PlotEquipotentials | map, width, height)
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

// The kinds of frame the summary compares with their targets (two cores, all layers).
struct TFrameKind {
    const char* name;
    Frame frame;
    int32_t width;
    int32_t height;
    int ratio;         // the device pixel ratio the frame is shown at
    double targets[4]; // ms for the example, 10, 50 and 200 poles; 0: none
    uint8_t map;       // a colour map's layer bit, or 0
};
const TFrameKind FrameKinds[] = {
    {"draft, 635 x 440", Draft, 635, 440, 1, {1.5, 3, 8, 16}, 0},
    {"draft, 1920 x 1080", Draft, 1920, 1080, 1, {4, 8, 16, 33}, 0},
    {"draft, scale 2", Draft, 635, 440, 2, {2.5, 5, 12, 0}, 0},
    {"exact, 635 x 440", Exact, 635, 440, 1, {5, 12, 50, 250}, 0},
    {"draft, potential map", Draft, 635, 440, 1, {0, 0, 10.4, 0}, PlotPotentialMap},
    {"draft, field strength map", Draft, 635, 440, 1, {0, 0, 10.4, 0}, PlotFieldStrengthMap},
    {"exact, potential map", Exact, 635, 440, 1, {0, 0, 65, 0}, PlotPotentialMap},
    {"exact, field strength map", Exact, 635, 440, 1, {0, 0, 65, 0}, PlotFieldStrengthMap},
};
constexpr int ScenePoles[] = {2, 10, 50, 200};

// [kind][poles] -> ms per frame
std::map<int, std::map<int, double>> milliseconds;

// range(0): the kind of frame (FrameKinds), range(1): the number of poles (2 for the example
// scene). At a ratio of 2 the frame is drawn for the screen's device pixels too, as the window
// shows it.
void BM_DragFrame(benchmark::State& state)
{
    const int kind = static_cast<int>(state.range(0));
    const TFrameKind& k = FrameKinds[kind];
    const int poles = static_cast<int>(state.range(1));
    state.SetLabel(k.name);
    const TDragScene scene(poles, k.width, k.height, k.map);
    TPol& dragged = *VecCalc->Pols[0];
    const Extended onePixel = Koordinatensystem->PixelToX(Koordinatensystem->OriginX + 1);

    bool forth = true;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        dragged.X += forth ? onePixel : -onePixel;
        forth = !forth;
        scene.Draw(k.frame);
        if (k.ratio != 1) {
            const QImage shown = RenderPicture(*Koordinatensystem, k.ratio);
            benchmark::DoNotOptimize(shown.constBits());
        }
        benchmark::DoNotOptimize(Koordinatensystem->Image().constBits());
    }
    const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
    milliseconds[kind][poles] = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["threads"] = TraceThreadCount();
    state.counters["points"] = static_cast<double>(TotalPoints(VecCalc->LinesX));
}

void RegisterFrames()
{
    for (int kind = 0; kind < static_cast<int>(std::size(FrameKinds)); ++kind)
        for (int i = 0; i < static_cast<int>(std::size(ScenePoles)); ++i)
            if (FrameKinds[kind].targets[i] > 0)
                benchmark::RegisterBenchmark("BM_DragFrame", BM_DragFrame)
                    ->Args({kind, ScenePoles[i]})
                    ->ArgNames({"kind", "poles"})
                    ->Unit(benchmark::kMillisecond)
                    ->UseRealTime();
}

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
    EnsureGuiApplication("kelmora_bench");
    RegisterFrames();
    // A run of some frames only (for a profile, say) leaves the distances out.
    bool someFrames = false;
    for (int i = 1; i < argc; ++i)
        someFrames = someFrames || std::string(argv[i]).rfind("--benchmark_filter", 0) == 0;
    if (!RunBenchmarks(argc, argv))
        return 1;

    std::printf("\nFrame, ms (%d threads), against the target     example      10 poles      50 poles     200 poles\n",
                TraceThreadCount());
    for (const auto& [kind, times] : milliseconds) {
        std::printf("%-44s", FrameKinds[kind].name);
        for (int i = 0; i < static_cast<int>(std::size(ScenePoles)); ++i) {
            const auto t = times.find(ScenePoles[i]);
            if (t == times.end())
                std::printf("  %12s", "-");
            else
                std::printf("  %5.2f / %-4g", t->second, FrameKinds[kind].targets[i]);
        }
        std::printf("\n");
    }

    if (someFrames)
        return 0;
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
