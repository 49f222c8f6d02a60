// Field-line tracing: classical fourth-order Runge-Kutta on the unit direction of the field,
// from a circle around every positive pole, in the plane z = 0.

#include "field/ChargeLines.h"
#include "field/FieldStep.h"
#include "field/SinkDiscs.h"
#include "field/TraceBudget.h"
#include "field/TraceDraft.h"
#include "field/TraceFaults.h"
#include "field/Vektor.h"
#include "platform/base/ParallelFor.h"
#include "platform/base/TranslatableText.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <optional>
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
    int32_t stallTestFrom = StallTestFrom;
    bool doublePrecision = false; // a draft's steps and field sums in double
    // Draft traces only: a line ends inside this distance of one of the sinks, both in
    // double precision, which a draft's disc needs by far.
    Extended stopRadius = 0;
    TSinkDiscs sinks; // of stopRadius around the poles without positive charge
    // Set when a line is cut at a pointCap that the budget lowered.
    std::atomic<bool>* cutByTheBudget = nullptr;
};

// One line being traced into xs/ys, which end with exactly the points kept once it is done;
// its points in the number type Real. Each step's new point is worked out elsewhere (one line
// at a time, or two side by side) and handed to Take.
template <typename Real>
class TLineTrace {
public:
    TLineTrace(const TraceSettings& s, Real x, Real y, std::vector<Extended>& xs, std::vector<Extended>& ys)
        : s_(s), xs_(xs), ys_(ys), x_(x), y_(y)
    {
        AtFallibleStep(*s.faults, TTraceStep::TraceLine);
        xs.assign(static_cast<size_t>(s.initialCapacity), 0);
        ys.assign(static_cast<size_t>(s.initialCapacity), 0);
        xs[0] = x;
        ys[0] = y;
    }

    bool Done() const { return done_; }
    // The point the next step starts from.
    Real X() const { return x_; }
    Real Y() const { return y_; }

    // The step from the last point has led to (nx, ny): keeps it, or ends the line.
    void Take(Real nx, Real ny)
    {
        const size_t k = static_cast<size_t>(k_);
        if (k == xs_.size() - 1) {
            AtFallibleStep(*s_.faults, TTraceStep::GrowLine);
            xs_.resize(xs_.size() + GrowthStep);
            ys_.resize(ys_.size() + GrowthStep);
        }

        bool stop = std::isnan(nx) || std::isnan(ny) || std::fabs(nx) > s_.boundX || std::fabs(ny) > s_.boundY;
        // A line that has moved less than half a step on both axes over the last two steps
        // stands still or swings in place.
        if (!stop && k_ >= s_.stallTestFrom)
            stop = std::fabs(xs_[k - 1] - nx) < s_.stallTolerance && std::fabs(ys_[k - 1] - ny) < s_.stallTolerance;
        if (stop) {
            // Point k goes together with the new point.
            End(k);
            return;
        }
        if (s_.stopRadius > 0 && k_ + 1 < s_.pointCap
            && s_.sinks.Contain(static_cast<double>(nx), static_cast<double>(ny))) {
            // The new point goes with the line, so that it reaches into the disc.
            xs_[k + 1] = nx;
            ys_[k + 1] = ny;
            End(k + 2);
            return;
        }
        if (k_ + 1 >= s_.pointCap) {
            if (s_.pointCap < MaxPointsPerLine)
                s_.cutByTheBudget->store(true);
            End(k + 1);
            return;
        }
        x_ = nx;
        y_ = ny;
        ++k_;
        xs_[k + 1] = nx;
        ys_[k + 1] = ny;
    }

private:
    void End(size_t points)
    {
        xs_.resize(points);
        ys_.resize(points);
        done_ = true;
    }

    const TraceSettings& s_;
    std::vector<Extended>& xs_;
    std::vector<Extended>& ys_;
    Real x_;
    Real y_;
    int32_t k_ = 0; // the index of the last point kept
    bool done_ = false;
};

// Steps a line until it is done.
template <typename Real>
void TraceLine(const PoleSnapshot& poles, const TRungeKuttaStep<Real>& step, TLineTrace<Real>& line)
{
    while (!line.Done()) {
        Real nx;
        Real ny;
        step.Advance(poles, line.X(), line.Y(), SlopeAt(poles, line.X(), line.Y()), nx, ny);
        line.Take(nx, ny);
    }
}

// Two exact lines side by side while both go on, each with the very steps it takes alone.
void TraceTwoLines(const PoleSnapshot& poles, const TRungeKuttaStep<Extended>& step, TLineTrace<Extended>& a,
                   TLineTrace<Extended>& b)
{
    while (!a.Done() && !b.Done()) {
        const Extended x[2] = {a.X(), b.X()};
        const Extended y[2] = {a.Y(), b.Y()};
        Extended nx[2];
        Extended ny[2];
        step.AdvanceTwo(poles, x, y, nx, ny);
        a.Take(nx[0], ny[0]);
        b.Take(nx[1], ny[1]);
    }
    TraceLine(poles, step, a);
    TraceLine(poles, step, b);
}

template <int Most>
void TraceSideBySideUpTo(const PoleSnapshot& poles, const TRungeKuttaStep<double>& step,
                         TLineTrace<double>* const* lines, int count);

// Traces the N lines of a draft side by side, each point for point as TraceLine would: the sums
// of one line's step, formed together with the others', wait no longer for those of the step
// before. Once lines end, the others go on together.
template <int N>
void TraceSideBySide(const PoleSnapshot& poles, const TRungeKuttaStep<double>& step,
                     TLineTrace<double>* const* lines)
{
    if constexpr (N == 1) {
        TraceLine(poles, step, *lines[0]);
    } else {
        for (;;) {
            double x[N];
            double y[N];
            for (int p = 0; p < N; ++p) {
                x[p] = lines[p]->X();
                y[p] = lines[p]->Y();
            }
            TSlopeIn<double> k1[N];
            SlopesAt<N>(poles, x, y, k1);
            double nx[N];
            double ny[N];
            step.AdvanceAll<N>(poles, x, y, k1, nx, ny);
            TLineTrace<double>* goingOn[N] = {};
            int count = 0;
            for (int p = 0; p < N; ++p) {
                lines[p]->Take(nx[p], ny[p]);
                if (!lines[p]->Done())
                    goingOn[count++] = lines[p];
            }
            if (count < N) {
                TraceSideBySideUpTo<N - 1>(poles, step, goingOn, count);
                return;
            }
        }
    }
}

// The `count` lines, no more than Most, side by side.
template <int Most>
void TraceSideBySideUpTo(const PoleSnapshot& poles, const TRungeKuttaStep<double>& step,
                         TLineTrace<double>* const* lines, int count)
{
    if constexpr (Most >= 1) {
        if (count == Most)
            TraceSideBySide<Most>(poles, step, lines);
        else
            TraceSideBySideUpTo<Most - 1>(poles, step, lines, count);
    }
}

// Traces every line of `sources` into xs and ys, which have their shape already, on up to
// threadCount threads of the program's pool. Every line is independent; each thread takes the
// next untraced line and writes only its arrays. The first error of any thread stops the
// others and is rethrown once all have ended.
void TraceAllLines(const PoleSnapshot& poles, const std::vector<const TPol*>& sources,
                   const TraceSettings& s, int32_t threadCount, TLines& xs, TLines& ys)
{
    const int64_t lines = static_cast<int64_t>(sources.size()) * s.lineCount;
    const auto start = [&](int64_t t, Extended& x, Extended& y) {
        const TPol& pole = *sources[static_cast<size_t>(t / s.lineCount)];
        const Extended angle = (TwoPi / s.lineCount) * static_cast<Extended>(t % s.lineCount + 1);
        x = pole.X + s.startRadius * std::sin(angle);
        y = pole.Y + s.startRadius * std::cos(angle);
    };
    const auto pointsOf = [&](TLines& lines, int64_t t) -> std::vector<Extended>& {
        return lines[static_cast<size_t>(t / s.lineCount)][static_cast<size_t>(t % s.lineCount)];
    };
    const auto done = [&](int64_t t) {
        pointsOf(xs, t).shrink_to_fit();
        pointsOf(ys, t).shrink_to_fit();
    };
    if (s.doublePrecision) {
        // A few draft lines to a task, side by side.
        constexpr int64_t AtOnce = TPoleLanes<double>::MaxPointsAtOnce;
        const TRungeKuttaStep<double> step(static_cast<double>(s.step));
        // A few tasks to a thread as well: a cancelled picture stops between tasks, so no
        // thread may hold all its lines from the start.
        const int64_t tasks = (lines + AtOnce - 1) / AtOnce;
        constexpr int64_t MinTasksPerThread = 4;
        const auto draftThreads = static_cast<int32_t>(std::clamp<int64_t>(tasks / MinTasksPerThread, 1, threadCount));
        ParallelFor(tasks, draftThreads, [&](int64_t task) {
            const int64_t first = task * AtOnce;
            const auto count = static_cast<int>(std::min(AtOnce, lines - first));
            std::optional<TLineTrace<double>> traces[AtOnce];
            TLineTrace<double>* going[AtOnce] = {};
            for (int p = 0; p < count; ++p) {
                Extended x;
                Extended y;
                start(first + p, x, y);
                traces[p].emplace(s, static_cast<double>(x), static_cast<double>(y), pointsOf(xs, first + p),
                                  pointsOf(ys, first + p));
                going[p] = &*traces[p];
            }
            TraceSideBySideUpTo<AtOnce>(poles, step, going, count);
            for (int p = 0; p < count; ++p)
                done(first + p);
        });
        return;
    }
    // The exact lines two at a time: line 2p with line 2p + 1.
    const TRungeKuttaStep<Extended> step(s.step);
    ParallelFor((lines + 1) / 2, threadCount, [&](int64_t pair) {
        const int64_t t = 2 * pair;
        Extended x;
        Extended y;
        start(t, x, y);
        TLineTrace<Extended> a(s, x, y, pointsOf(xs, t), pointsOf(ys, t));
        if (t + 1 == lines) {
            TraceLine(poles, step, a);
        } else {
            start(t + 1, x, y);
            TLineTrace<Extended> b(s, x, y, pointsOf(xs, t + 1), pointsOf(ys, t + 1));
            TraceTwoLines(poles, step, a, b);
            done(t + 1);
        }
        done(t);
    });
}

} // namespace

const char* TFieldLinesMemoryError::what() const noexcept
{
    return TRANSLATABLE_TEXT("Errors", "Nicht genug Speicher für die Feldlinien.");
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
    TraceFieldLines(lineCount, startRadius, bounds, TTraceDraft{});
}

void TVecCalc::TraceFieldLines(
    int32_t lineCount, Extended startRadius, const TTraceBounds& bounds, const TTraceDraft& draft)
{
    // The previous lines go first, so that they do not add to the peak of the new ones.
    LinesX = TLines();
    LinesY = TLines();
    LinesShortened = false;
    tracedWith_.reset();
    const bool exact = draft.Step == 0 && draft.StopRadius == 0 && !draft.StallTestFromStart && !draft.DoublePrecision;
    TTraceInputs inputs = exact ? TraceInputs(lineCount, startRadius, bounds) : TTraceInputs();
    // Also when the trace fails, so that a caller who traces again only for a larger region
    // does not repeat a failing trace for the same one.
    LinesTracedFor = bounds;
    if (LinesByCharge) {
        TraceFieldLinesByCharge(*this, lineCount, startRadius, bounds);
        if (exact)
            KeepTracedWith(std::move(inputs));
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
    // A zero step stays: the lines stand still in the exact picture too.
    if (StepSize != 0 && std::fabs(draft.Step) > std::fabs(StepSize))
        s.step = std::signbit(StepSize) ? -std::fabs(draft.Step) : std::fabs(draft.Step);
    s.doublePrecision = draft.DoublePrecision;
    if (draft.StallTestFromStart)
        s.stallTestFrom = 1; // point k - 1 exists from k = 1 on
    if (draft.StopRadius > 0) {
        s.stopRadius = draft.StopRadius;
        std::vector<double> xs;
        std::vector<double> ys;
        for (int32_t i = 0; i < poles.Count(); ++i)
            if (!(poles[i].Charge > 0)) {
                xs.push_back(static_cast<double>(poles[i].X));
                ys.push_back(static_cast<double>(poles[i].Y));
            }
        s.sinks = TSinkDiscs(xs, ys, static_cast<double>(draft.StopRadius * draft.StopRadius));
    }
    s.stallTolerance = StallTolerance(s.step);
    s.startRadius = startRadius;
    s.lineCount = TracedLinesPerPole(lineCount, n, poles.Count());
    const int64_t lines = n * s.lineCount;
    s.pointCap = TracePointCapPerLine(lines, poles.Count());
    std::atomic<bool> cut{false};
    s.cutByTheBudget = &cut;
    s.initialCapacity = std::clamp(ArraySize, 1, s.pointCap);
    s.boundX = 2 * static_cast<Extended>(bounds.RangeX);
    s.boundY = 2 * static_cast<Extended>(bounds.RangeY);

    // A short line costs about as much as handing it to a thread and waiting for the thread at
    // the end: give each thread at least a few lines.
    constexpr int64_t MinLinesPerThread = 4;
    const auto threadCount
        = static_cast<int32_t>(std::clamp<int64_t>(lines / MinLinesPerThread, 1, TraceThreadCount()));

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
    LinesShortened = (n > 0 && s.lineCount < lineCount) || cut.load();
    if (exact)
        KeepTracedWith(std::move(inputs));
}

void TVecCalc::KeepTracedWith(TTraceInputs inputs)
{
    tracedWith_ = std::move(inputs);
    tracedShape_ = ShapeOfLines();
}

void TVecCalc::AdoptLines(TLines xs, TLines ys, const TTraceBounds& tracedFor,
                          const std::optional<TTraceInputs>& inputs, bool shortened)
{
    LinesX = std::move(xs);
    LinesY = std::move(ys);
    LinesTracedFor = tracedFor;
    LinesShortened = shortened;
    tracedWith_.reset();
    if (inputs)
        KeepTracedWith(*inputs);
}

bool TVecCalc::LinesTracedWith(const TTraceInputs& inputs) const
{
    return tracedWith_ && tracedShape_ == ShapeOfLines() && *tracedWith_ == inputs;
}

TTraceInputs TVecCalc::TraceInputs(int32_t lineCount, Extended startRadius, const TTraceBounds& bounds)
{
    TTraceInputs inputs;
    const PoleSetView poles(*this);
    inputs.Poles.reserve(static_cast<size_t>(poles.Count()));
    for (int32_t i = 0; i < poles.Count(); ++i)
        inputs.Poles.push_back(poles[i]);
    inputs.LineCount = lineCount;
    inputs.StartRadius = startRadius;
    inputs.StepSize = StepSize;
    inputs.ArraySize = ArraySize;
    inputs.LinesByCharge = LinesByCharge;
    inputs.Bounds = bounds;
    return inputs;
}
