// Where the points of the exact field lines go, for the benchmark scenes at the picture's
// defaults: every kept point costs four field sums over all poles, so these shares are shares
// of the trace's work. For each scene:
//   points    the points kept (LinesX), and the lines traced
//   in a sink the points after a line first comes within one step of a pole without positive
//             charge: it swings across that pole, under its disc, until the stall test stops it
//   outside   the points beyond the picture and the 8-pixel margin within which the exports keep
//             the lines; the rest of a line may come back into view, so they are traced
//   cut       the lines that end at the point cap of the trace budget.

#include "bench/support/scenes.h"
#include "bench/support/trace_region.h"

#include "field/TraceBudget.h"
#include "field/Vektor.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The region of the 635 x 440 picture at 35 pixels per unit with the exports' margin, in units.
constexpr Extended kReachX = (635 / 2 + 8) / 35.0L;
constexpr Extended kReachY = (440 / 2 + 8) / 35.0L;

void Census(int poles)
{
    TVecCalc model;
    BuildSceneWithPoles(model, poles);
    model.TraceFieldLines(kLineCount, kStartRadius, kTraceBounds);

    std::vector<const TPol*> sinks;
    for (int32_t i = 0; i < model.Pols.Count(); ++i)
        if (!(model.Pols[i]->Charge > 0))
            sinks.push_back(model.Pols[i]);
    const Extended step = std::fabs(model.StepSize);
    const int64_t cap = TracePointCapPerLine(static_cast<int64_t>(model.LinesX.size()) * kLineCount, model.Count());

    size_t points = 0, lines = 0, inASink = 0, outside = 0, cut = 0;
    for (size_t i = 0; i < model.LinesX.size(); ++i)
        for (size_t j = 0; j < model.LinesX[i].size(); ++j) {
            const std::vector<Extended>& xs = model.LinesX[i][j];
            const std::vector<Extended>& ys = model.LinesY[i][j];
            ++lines;
            points += xs.size();
            cut += static_cast<int64_t>(xs.size()) >= cap ? 1 : 0;
            bool arrived = false;
            for (size_t k = 0; k < xs.size(); ++k) {
                if (std::fabs(xs[k]) > kReachX || std::fabs(ys[k]) > kReachY)
                    ++outside;
                for (const TPol* sink : sinks)
                    arrived = arrived || std::hypot(xs[k] - sink->X, ys[k] - sink->Y) < step;
                inASink += arrived ? 1 : 0;
            }
        }
    const auto share = [&](size_t n) { return 100.0 * static_cast<double>(n) / static_cast<double>(points); };
    std::printf("%-10s %6zu %9zu %8.1f %% %8.1f %% %6zu\n",
                poles == 2 ? "example" : (std::to_string(poles) + " mixed").c_str(), lines, points, share(inASink),
                share(outside), cut);
}

} // namespace

int main()
{
    std::printf("%-10s %6s %9s %10s %10s %6s\n", "scene", "lines", "points", "in a sink", "outside", "cut");
    for (const int poles : {2, 10, 50, 200})
        Census(poles);
    return 0;
}
