// Field-line tracing: classical fourth-order Runge-Kutta on the unit direction of the field,
// from a circle around every positive pole, in the plane z = 0.

#include "field/ChargeLines.h"
#include "field/FieldStep.h"
#include "field/TraceBudget.h"
#include "field/TraceFaults.h"
#include "field/Vektor.h"
#include "platform/base/FirstError.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>
#include <utility>
#include <vector>

namespace {

// 2 pi to 19 significant digits: the start angles are formed from this value.
constexpr Extended TwoPi = 6.283185307179586477L;

// A line grows by this many points when its array is full.
constexpr int32_t GrowthStep = 50;

// The stall test starts once a line has this many points.
constexpr int32_t StallTestFrom = 501;

using FaultHook = std::function<void(TTraceStep)>;

FaultHook& InstalledFaultHook()
{
    static FaultHook hook;
    return hook;
}

// Calls the test hook, if one is set, at a step that can fail.
void AtFallibleStep(const FaultHook& faults, TTraceStep step)
{
    if (faults)
        faults(step);
}

struct TraceSettings {
    const FaultHook* faults = nullptr;
    Extended step = 0;
    Extended stallTolerance = 0;
    Extended boundX = 0;
    Extended boundY = 0;
    Extended startRadius = 0;
    int32_t lineCount = 0;
    int32_t initialCapacity = 1;
    int32_t pointCap = 1;
};

// Traces one line from (x, y) into xs/ys, which end with exactly the points kept.
void TraceLine(const PoleSnapshot& poles, const TraceSettings& s, Extended x, Extended y,
    std::vector<Extended>& xs, std::vector<Extended>& ys)
{
    const TRungeKuttaStep step(s.step);
    AtFallibleStep(*s.faults, TTraceStep::TraceLine);
    xs.assign(static_cast<size_t>(s.initialCapacity), 0);
    ys.assign(static_cast<size_t>(s.initialCapacity), 0);

    int32_t k = 0;
    for (;;) {
        xs[static_cast<size_t>(k)] = x;
        ys[static_cast<size_t>(k)] = y;

        Extended nx;
        Extended ny;
        step.Advance(poles, x, y, SlopeAt(poles, x, y), nx, ny);

        if (static_cast<size_t>(k) == xs.size() - 1) {
            AtFallibleStep(*s.faults, TTraceStep::GrowLine);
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

// Starts up to count helper threads that run work. A thread that cannot be started (no thread
// or no memory to be had) ends the starting: the work goes on with the threads that run.
template <typename Work>
void StartHelpers(std::vector<std::jthread>& helpers, int64_t count, const Work& work,
    const FaultHook& faults) noexcept
{
    try {
        helpers.reserve(static_cast<size_t>(count));
        for (int64_t t = 0; t < count; ++t) {
            AtFallibleStep(faults, TTraceStep::StartThread);
            helpers.emplace_back(work);
        }
    } catch (...) {
    }
}

// Traces every line of `sources` into xs and ys, which have their shape already, on the
// calling thread and up to threadCount - 1 helpers. Every line is independent; each thread
// takes the next untraced line and writes only its arrays. The first error of any thread
// stops the others and is rethrown once all have ended.
void TraceAllLines(const PoleSnapshot& poles, const std::vector<const TPol*>& sources,
    const TraceSettings& s, int64_t threadCount, TLines& xs, TLines& ys)
{
    const int64_t lines = static_cast<int64_t>(sources.size()) * s.lineCount;
    std::atomic<int64_t> next{0};
    TFirstError error;
    const auto work = [&]() noexcept {
        try {
            for (int64_t t = next.fetch_add(1); t < lines && !error.Failed(); t = next.fetch_add(1)) {
                const size_t i = static_cast<size_t>(t / s.lineCount);
                const size_t j = static_cast<size_t>(t % s.lineCount);
                const TPol& pole = *sources[i];
                const Extended angle = (TwoPi / s.lineCount) * static_cast<Extended>(j + 1);
                TraceLine(poles, s, pole.X + s.startRadius * std::sin(angle),
                    pole.Y + s.startRadius * std::cos(angle), xs[i][j], ys[i][j]);
                xs[i][j].shrink_to_fit();
                ys[i][j].shrink_to_fit();
            }
        } catch (...) {
            error.Record(std::current_exception());
        }
    };
    {
        std::vector<std::jthread> helpers;
        StartHelpers(helpers, threadCount - 1, work, *s.faults);
        work();
    } // joins the helpers
    error.Rethrow();
}

} // namespace

const char* TFieldLinesMemoryError::what() const noexcept
{
    return "Nicht genug Speicher für die Feldlinien.";
}

void SetTraceFaultHook(std::function<void(TTraceStep)> hook)
{
    InstalledFaultHook() = std::move(hook);
}

void TVecCalc::TraceFieldLines(int32_t lineCount, Extended startRadius)
{
    TraceFieldLines(lineCount, startRadius, CurrentTraceBounds());
}

void TVecCalc::TraceFieldLines(int32_t lineCount, Extended startRadius, const TTraceBounds& bounds)
{
    // The previous lines go first, so that they do not add to the peak of the new ones.
    LinesX = TLines();
    LinesY = TLines();
    // Also when the trace fails, so that a caller who traces again only for a larger region
    // does not repeat a failing trace for the same one.
    LinesTracedFor = bounds;
    if (LinesByCharge) {
        TraceFieldLinesByCharge(*this, lineCount, startRadius, bounds);
        return;
    }

    const PoleSnapshot poles(*this);
    std::vector<const TPol*> sources;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        if (poles[i].Charge > 0)
            sources.push_back(&poles[i]);
    }
    const int64_t n = static_cast<int64_t>(sources.size());

    const FaultHook faults = InstalledFaultHook();
    TraceSettings s;
    s.faults = &faults;
    s.step = StepSize;
    s.stallTolerance = std::max(1e-10L, std::fabs(s.step) / 2);
    s.startRadius = startRadius;
    s.lineCount = TracedLinesPerPole(lineCount, n);
    const int64_t lines = n * s.lineCount;
    s.pointCap = TracePointCapPerLine(lines, poles.Count());
    s.initialCapacity = std::clamp(ArraySize, 1, s.pointCap);
    s.boundX = 2 * static_cast<Extended>(bounds.RangeX);
    s.boundY = 2 * static_cast<Extended>(bounds.RangeY);

    // A thread costs about as much to start as a short line costs to trace: give each at
    // least a few lines.
    constexpr int64_t MinLinesPerThread = 4;
    const int64_t threadCount
        = std::clamp<int64_t>(lines / MinLinesPerThread, 1, TraceThreadCount());

    // Traced into arrays of the call's own, so that the model gets all lines or none.
    TLines xs;
    TLines ys;
    try {
        xs.assign(static_cast<size_t>(n), std::vector<std::vector<Extended>>(static_cast<size_t>(s.lineCount)));
        ys.assign(static_cast<size_t>(n), std::vector<std::vector<Extended>>(static_cast<size_t>(s.lineCount)));
        if (lines > 0)
            TraceAllLines(poles, sources, s, threadCount, xs, ys);
    } catch (const std::bad_alloc&) {
        throw TFieldLinesMemoryError();
    }
    LinesX = std::move(xs);
    LinesY = std::move(ys);
}
