// One frame of a pole drag at the main window's size (635 x 440, Scale 35) with every layer on
// (arrows, field lines, equipotentials): the dragged pole moves by one pixel, then the picture
// is traced and drawn anew, exactly (Plot(false)) or as the draft that the drag shows
// (PlotDraft). For the example scene and mixed scenes of 10 and 50 poles, on the threads the
// process may use (run it under `taskset -c 0,1` for a two-core laptop).
//
// The same frames with a colour map beneath the layers (the potential's, the field strength's)
// give the map's cost: the summary prints each frame's time with the map against the time
// without it.
//
// After the runs the program prints the frame times and how far the draft strays from the
// exact picture: the largest distance in pixels from any red (field line) or green
// (equipotential) pixel of a draft, outside the pole discs, to the nearest pixel of the same
// colour in the exact picture, over the three scenes and a few positions of the dragged pole;
// and, the other way round, the share of the exact picture's pixels that the draft leaves
// more than a pixel away.

#include "support/picture_distance.h"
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
// The layers of a frame besides arrows, field lines and equipotentials.
enum Map { NoMap = 0, PotentialMap = PlotPotentialMap, FieldStrengthMap = PlotFieldStrengthMap };

class TDragScene : public TScene {
public:
    explicit TDragScene(int poles, Map map = NoMap)
        : TScene([poles](TVecCalc& model) { BuildSceneWithPoles(model, poles); },
            PlotVectors | PlotFieldLines | PlotEquipotentials | map)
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
std::map<Map, std::map<Frame, double>> mapMilliseconds; // of the 50-pole scene

// range(0): the number of poles (2 for the example scene).
void BM_DragFrame(benchmark::State& state, Frame frame, Map map = NoMap)
{
    const int poles = static_cast<int>(state.range(0));
    const TDragScene scene(poles, map);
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
    const double perFrame = elapsed.count() / static_cast<double>(state.iterations());
    if (map == NoMap)
        milliseconds[poles][frame] = perFrame;
    if (poles == 50)
        mapMilliseconds[map][frame] = perFrame;
    state.counters["threads"] = TraceThreadCount();
    state.counters["points"] = static_cast<double>(TotalPoints(VecCalc->LinesX));
}

BENCHMARK_CAPTURE(BM_DragFrame, exact, Exact)->ArgName("poles")->Arg(2)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DragFrame, draft, Draft)->ArgName("poles")->Arg(2)->Arg(10)->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DragFrame, exact_potential_map, Exact, PotentialMap)->ArgName("poles")->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DragFrame, draft_potential_map, Draft, PotentialMap)->ArgName("poles")->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DragFrame, exact_field_strength_map, Exact, FieldStrengthMap)->ArgName("poles")->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_DragFrame, draft_field_strength_map, Draft, FieldStrengthMap)->ArgName("poles")->Arg(50)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

struct TDraftError {
    double largest = 0;
    long long exactPixels = 0;
    long long missed = 0;
};

// The draft against the exact picture of the scene with its first pole moved by `shift`
// pixels to the right and down, one layer at a time (so that no layer hides another): the
// red field lines alone, then the green equipotentials alone.
TDraftError MeasureDraft(int poles, int shift)
{
    const TDragScene scene(poles);
    TPol& dragged = *VecCalc->Pols[0];
    dragged.X += Koordinatensystem->PixelToX(Koordinatensystem->OriginX + shift);
    dragged.Y += Koordinatensystem->PixelToY(Koordinatensystem->OriginY + shift);
    const auto outsideDiscs = [](int x, int y) {
        for (int32_t i = 0; i < VecCalc->Count(); ++i)
            if (Koordinatensystem->PolCovers(*VecCalc->Pols[i], x, y))
                return false;
        return true;
    };

    TDraftError error;
    const std::pair<uint8_t, TColor> layers[] = {{PlotFieldLines, clRed}, {PlotEquipotentials, clGreen}};
    for (const auto& [layer, colour] : layers) {
        Koordinatensystem->PlotMode = layer;
        scene.Draw(Exact);
        const QImage exact = Koordinatensystem->Image().copy();
        scene.Draw(Draft);
        const QImage draft = Koordinatensystem->Image().copy();
        const TPictureDistance strays = DistanceToNearestSameColour(draft, exact, colour, outsideDiscs);
        const TPictureDistance misses = DistanceToNearestSameColour(exact, draft, colour, outsideDiscs);
        error.largest = std::max(error.largest, strays.largest);
        error.exactPixels += misses.pixels;
        error.missed += misses.fartherThanOne;
    }
    return error;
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

    if (mapMilliseconds.count(NoMap) != 0) {
        std::printf("\n50 poles with a colour map, ms    exact  (x without)      draft  (x without)\n");
        const std::pair<Map, const char*> maps[] = {{PotentialMap, "potential map"}, {FieldStrengthMap, "field strength map"}};
        for (const auto& [map, name] : maps) {
            if (mapMilliseconds.count(map) == 0)
                continue;
            auto& with = mapMilliseconds[map];
            auto& without = mapMilliseconds[NoMap];
            std::printf("%-30s %10.2f %10.2f %12.2f %10.2f\n", name, with[Exact], with[Exact] / without[Exact],
                        with[Draft], with[Draft] / without[Draft]);
        }
    }

    std::printf("\nDraft against exact, outside the discs:  largest distance (px)  exact pixels missed\n");
    double largest = 0;
    for (const int poles : {2, 10, 50}) {
        TDraftError scene;
        for (const int shift : {0, 1, 17, -40}) {
            const TDraftError e = MeasureDraft(poles, shift);
            scene.largest = std::max(scene.largest, e.largest);
            scene.exactPixels += e.exactPixels;
            scene.missed += e.missed;
        }
        largest = std::max(largest, scene.largest);
        std::printf("%-40s %10.2f %14.2f %%\n", SceneName(poles).c_str(), scene.largest,
                    100.0 * static_cast<double>(scene.missed) / static_cast<double>(std::max(scene.exactPixels, 1LL)));
    }
    std::printf("largest over the three scenes: %.2f px\n", largest);
    return 0;
}
