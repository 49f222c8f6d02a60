// Field-line tracing: classical fourth-order Runge-Kutta on the unit direction of the field,
// from a circle around every positive pole, in the plane z = 0.

#include "field/FieldSum.h"
#include "field/TraceBudget.h"
#include "field/Vektor.h"
#include "plot/Plots.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace {

// 2 pi as the tracer has always used it.
constexpr Extended TwoPi = 6.283185307179586477L;

// A line grows by this many points when its array is full.
constexpr int32_t GrowthStep = 50;

// The stall test starts once a line has this many points.
constexpr int32_t StallTestFrom = 501;

struct TraceSettings {
    Extended step = 0;
    Extended stallTolerance = 0;
    Extended boundX = 0;
    Extended boundY = 0;
    Extended startRadius = 0;
    int32_t lineCount = 0;
    int32_t initialCapacity = 1;
    int32_t pointCap = 1;
};

struct Slope {
    Extended x;
    Extended y;
};

// The unit direction of the field at (x, y, 0), as CalcField with NormX/NormY gives it.
Slope SlopeAt(const PoleSnapshot& poles, Extended x, Extended y)
{
    Extended ex;
    Extended ey;
    SumField(poles, x, y, Extended(0), ex, ey);
    const Extended ez = 0;
    return { FieldDirection(ex, ey, ez, ex), FieldDirection(ex, ey, ez, ey) };
}

// Traces one line from (x, y) into xs/ys, which end with exactly the points kept.
void TraceLine(const PoleSnapshot& poles, const TraceSettings& s, Extended x, Extended y,
    std::vector<Extended>& xs, std::vector<Extended>& ys)
{
    const Extended h = s.step;
    const Extended halfStep = h / 2;
    const Extended sixthStep = h / 6;
    xs.assign(static_cast<size_t>(s.initialCapacity), 0);
    ys.assign(static_cast<size_t>(s.initialCapacity), 0);

    int32_t k = 0;
    for (;;) {
        xs[static_cast<size_t>(k)] = x;
        ys[static_cast<size_t>(k)] = y;

        const Slope k1 = SlopeAt(poles, x, y);
        const Slope k2 = SlopeAt(poles, x + halfStep * k1.x, y + halfStep * k1.y);
        const Slope k3 = SlopeAt(poles, x + halfStep * k2.x, y + halfStep * k2.y);
        const Slope k4 = SlopeAt(poles, x + h * k3.x, y + h * k3.y);
        const Extended nx = x + sixthStep * (k1.x + 2 * k2.x + 2 * k3.x + k4.x);
        const Extended ny = y + sixthStep * (k1.y + 2 * k2.y + 2 * k3.y + k4.y);

        if (static_cast<size_t>(k) == xs.size() - 1) {
            xs.resize(xs.size() + GrowthStep);
            ys.resize(ys.size() + GrowthStep);
        }

        bool stop = std::isnan(nx) || std::isnan(ny) || std::fabs(nx) > s.boundX
            || std::fabs(ny) > s.boundY;
        // A line that has moved less than half a step on both axes over the last two steps
        // stands still or swings in place.
        if (!stop && k >= StallTestFrom) {
            const size_t before = static_cast<size_t>(k - 1);
            stop = std::fabs(xs[before] - nx) < s.stallTolerance
                && std::fabs(ys[before] - ny) < s.stallTolerance;
        }
        if (stop) {
            // Point k goes together with the new point.
            xs.resize(static_cast<size_t>(k));
            ys.resize(static_cast<size_t>(k));
            return;
        }
        if (k + 1 >= s.pointCap) {
            xs.resize(static_cast<size_t>(k + 1));
            ys.resize(static_cast<size_t>(k + 1));
            return;
        }
        x = nx;
        y = ny;
        ++k;
    }
}

} // namespace

void TVecCalc::TraceFieldLines(int32_t lineCount, Extended startRadius)
{
    const PoleSnapshot poles(*this);
    std::vector<const TPol*> sources;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        if (poles[i].Charge > 0)
            sources.push_back(&poles[i]);
    }
    const int64_t n = static_cast<int64_t>(sources.size());

    TraceSettings s;
    s.step = StepSize;
    s.stallTolerance = std::max(1e-10L, std::fabs(s.step) / 2);
    s.startRadius = startRadius;
    s.lineCount = std::max(lineCount, 0);
    s.lineCount = TracedLinesPerPole(s.lineCount, n);
    const int64_t lines = n * s.lineCount;
    s.pointCap = TracePointCapPerLine(lines, poles.Count());
    s.initialCapacity = std::clamp(ArraySize, 1, s.pointCap);
    if (Koordinatensystem != nullptr) {
        s.boundX = 2 * static_cast<Extended>(Koordinatensystem->RangeX);
        s.boundY = 2 * static_cast<Extended>(Koordinatensystem->RangeY);
    }

    LinesX.assign(static_cast<size_t>(n), {});
    LinesY.assign(static_cast<size_t>(n), {});
    for (int64_t i = 0; i < n; ++i) {
        LinesX[static_cast<size_t>(i)].resize(static_cast<size_t>(s.lineCount));
        LinesY[static_cast<size_t>(i)].resize(static_cast<size_t>(s.lineCount));
    }
    if (lines == 0)
        return;

    // Every line is independent; workers take the next untraced line and write only its
    // own arrays.
    std::atomic<int64_t> next{0};
    auto worker = [&] {
        for (int64_t t = next.fetch_add(1); t < lines; t = next.fetch_add(1)) {
            const size_t i = static_cast<size_t>(t / s.lineCount);
            const int32_t j = static_cast<int32_t>(t % s.lineCount);
            const TPol& pole = *sources[i];
            const Extended angle = (TwoPi / s.lineCount) * (j + 1);
            TraceLine(poles, s, pole.X + s.startRadius * std::sin(angle),
                pole.Y + s.startRadius * std::cos(angle), LinesX[i][static_cast<size_t>(j)],
                LinesY[i][static_cast<size_t>(j)]);
            LinesX[i][static_cast<size_t>(j)].shrink_to_fit();
            LinesY[i][static_cast<size_t>(j)].shrink_to_fit();
        }
    };
    // A thread costs about as much to start as a short line costs to trace: give each at
    // least a few lines.
    constexpr int64_t MinLinesPerThread = 4;
    const int64_t threadCount
        = std::clamp<int64_t>(lines / MinLinesPerThread, 1, TraceThreadCount());
    std::vector<std::thread> helpers;
    for (int64_t t = 1; t < threadCount; ++t)
        helpers.emplace_back(worker);
    worker();
    for (std::thread& helper : helpers)
        helper.join();
}
