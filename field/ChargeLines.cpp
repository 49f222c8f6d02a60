#include "field/ChargeLines.h"

#include "field/FieldStep.h"
#include "field/TraceBudget.h"
#include "platform/base/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr Extended TwoPi = 6.283185307179586477L;
constexpr Extended NaN = std::numeric_limits<Extended>::quiet_NaN();

// Outside the traced region a step is this fraction of the distance to the nearest pole:
// nothing is drawn there, and the lines bend on the scale of that distance.
constexpr Extended FarStepFraction = 0.05L;

// Steps one line may take outside the region; with steps that grow with the distance this
// reaches far beyond 10^20 units.
constexpr int32_t MaxFarStepsPerLine = 4000;

// Halvings of the angle between two start directions of which one leads far away and the
// other does not.
constexpr int32_t BisectionSteps = 6;

// What a trace needs to know besides the poles.
struct TSetup {
    const PoleSnapshot* poles = nullptr;
    Extended step = 0;
    Extended captureSquared = 0; // (|step| + NearDistance)^2
    Extended boundX = 0;
    Extended boundY = 0;
    int32_t pointCap = 1;
    int32_t farCap = 1;
    size_t initialCapacity = 1;
    // Set when a line is cut at a pointCap that the budget lowered.
    std::atomic<bool>* cutByTheBudget = nullptr;
    // Far away: beyond escapeRadius from the centre, the field of the net charge points
    // within 30 degrees of straight outward, and the region lies inside that circle.
    Extended netCharge = 0;
    Extended centreX = 0;
    Extended centreY = 0;
    Extended escapeSquared = 0;
};

struct TTraced {
    TChargeLine line;
    // The last point before the line's end.
    Extended lastX = NaN;
    Extended lastY = NaN;
};

bool InRegion(const TSetup& s, Extended x, Extended y)
{
    return std::fabs(x) <= s.boundX && std::fabs(y) <= s.boundY;
}

// The pole the line at (x, y), with slope k1, runs into now: the nearest pole of the sink sign
// within the capture distance that the line heads into (or any such pole when the slope has
// no direction, which happens only near a pole). -1 when there is none.
int32_t SinkAhead(const TSetup& s, Extended sinkSign, Extended x, Extended y, const TSlope& k1)
{
    const PoleSnapshot& poles = *s.poles;
    int32_t sink = -1;
    Extended nearest = s.captureSquared;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        if (!(pole.Charge * sinkSign > 0))
            continue;
        const Extended dx = pole.X - x;
        const Extended dy = pole.Y - y;
        const Extended d2 = dx * dx + dy * dy;
        if (!(d2 <= nearest))
            continue;
        const Extended heading = k1.x * dx + k1.y * dy;
        if (heading > 0 || std::isnan(heading)) {
            sink = i;
            nearest = d2;
        }
    }
    return sink;
}

// The length of a step outside the region at (x, y): |h|, or more where the nearest pole is
// far.
Extended FarStepLength(const TSetup& s, Extended x, Extended y)
{
    const PoleSnapshot& poles = *s.poles;
    Extended nearest = std::numeric_limits<Extended>::infinity();
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        nearest = std::min(nearest, SquaredSpaceDistance(x - pole.X, y - pole.Y, pole.Z));
    }
    return std::max(std::fabs(s.step), FarStepFraction * std::sqrt(nearest));
}

bool FarAway(const TSetup& s, Extended x, Extended y)
{
    const Extended dx = x - s.centreX;
    const Extended dy = y - s.centreY;
    return dx * dx + dy * dy >= s.escapeSquared;
}

// Traces one line from (x, y), along the field for sense +1 and against it for -1. The pieces
// inside the region are kept unless classifyOnly; beginAt, when given and inside, is stored
// before the start point.
TTraced TraceOne(const TSetup& s, Extended x, Extended y, Extended sense, const TPol* beginAt,
                 bool classifyOnly)
{
    const PoleSnapshot& poles = *s.poles;
    const Extended h = sense * s.step;
    const TRungeKuttaStep inner(h);
    // Along the field the lines run into negative poles, against it into positive ones.
    const Extended sinkSign = h > 0 ? -1 : (h < 0 ? 1 : 0);
    const bool canLeave = h * s.netCharge > 0;

    TTraced traced;
    TChargeLine& line = traced.line;
    bool inside = InRegion(s, x, y);
    bool pieceOpen = false;
    const auto store = [&](Extended px, Extended py) {
        if (classifyOnly)
            return;
        if (!pieceOpen) {
            line.X.emplace_back().reserve(s.initialCapacity);
            line.Y.emplace_back().reserve(s.initialCapacity);
            pieceOpen = true;
        }
        line.X.back().push_back(px);
        line.Y.back().push_back(py);
    };
    const auto closePiece = [&] {
        if (!pieceOpen)
            return;
        pieceOpen = false;
        if (line.X.back().size() < 2) {
            line.X.pop_back();
            line.Y.pop_back();
        } else {
            line.X.back().shrink_to_fit();
            line.Y.back().shrink_to_fit();
        }
    };
    if (inside && beginAt != nullptr)
        store(beginAt->X, beginAt->Y);

    int32_t stored = 0;
    int32_t farSteps = 0;
    bool first = true;
    Extended backX = x; // the point before (x, y)
    Extended backY = y;
    for (;;) {
        if (inside) {
            store(x, y);
            if (++stored >= s.pointCap) {
                if (s.pointCap < MaxPointsPerLine)
                    s.cutByTheBudget->store(true);
                break;
            }
        }
        traced.lastX = x;
        traced.lastY = y;
        const TSlope k1 = SlopeAt(poles, x, y);
        const int32_t sink = SinkAhead(s, sinkSign, x, y, k1);
        if (sink >= 0) {
            const TPol& pole = poles[sink];
            if (inside && InRegion(s, pole.X, pole.Y))
                store(pole.X, pole.Y);
            line.To = sink;
            break;
        }
        if (std::isnan(k1.x) || std::isnan(k1.y))
            break;
        Extended length = std::fabs(h);
        Extended nx;
        Extended ny;
        if (inside) {
            inner.Advance(poles, x, y, k1, nx, ny);
        } else {
            if (++farSteps > s.farCap)
                break;
            length = FarStepLength(s, x, y);
            TRungeKuttaStep(std::copysign(length, h)).Advance(poles, x, y, k1, nx, ny);
        }
        if (std::isnan(nx) || std::isnan(ny))
            break;
        // Moved less than half a step on both axes over the last two steps: it stands still
        // or swings in place (where the field vanishes).
        const Extended tolerance = StallTolerance(length);
        if (!first && std::fabs(backX - nx) < tolerance && std::fabs(backY - ny) < tolerance)
            break;
        first = false;
        const bool next = InRegion(s, nx, ny);
        if (!next && canLeave && FarAway(s, nx, ny)) {
            line.To = FarAwayEnd;
            break;
        }
        if (inside && !next)
            closePiece();
        inside = next;
        backX = x;
        backY = y;
        x = nx;
        y = ny;
    }
    closePiece();
    return traced;
}

// A line's start: a pole and an angle on its start circle.
struct TStart {
    int32_t pole;
    Extended angle;
};

// Traces from the start point at the angle on the circle of radius r around the pole: the
// sine goes to x and the cosine to y, clockwise from straight above on the screen. A backward
// line begins with the pole's centre, so that it ends there once it is turned around.
TTraced TraceFrom(const TSetup& s, const TStart& start, Extended r, Extended sense,
                  bool classifyOnly)
{
    const TPol& pole = (*s.poles)[start.pole];
    const TPol* beginAt = sense < 0 && !classifyOnly ? &pole : nullptr;
    return TraceOne(s, pole.X + r * std::sin(start.angle), pole.Y + r * std::cos(start.angle),
                    sense, beginAt, classifyOnly);
}

// Traces every start on all trace threads.
std::vector<TTraced> TraceAll(const TSetup& s, const std::vector<TStart>& starts, Extended r,
                              Extended sense, bool classifyOnly)
{
    std::vector<TTraced> traced(starts.size());
    // A line costs about as much as handing out a task; give each thread at least a few.
    constexpr int64_t MinLinesPerThread = 4;
    const int64_t count = static_cast<int64_t>(starts.size());
    const int32_t threads
        = static_cast<int32_t>(std::clamp<int64_t>(count / MinLinesPerThread, 1, TraceThreadCount()));
    ParallelFor(count, threads, [&](int64_t t) {
        const size_t i = static_cast<size_t>(t);
        traced[i] = TraceFrom(s, starts[i], r, sense, classifyOnly);
    });
    return traced;
}

// The angle in [0, 2 pi).
Extended Turn(Extended angle)
{
    Extended a = std::fmod(angle, TwoPi);
    if (a < 0)
        a += TwoPi;
    return a;
}

// A direction at a negative pole and whether the backward line from it gets far away.
struct TSample {
    Extended angle;
    bool leaves;
};

// An arc of directions that lead far away, from start to end (end > start, unwrapped).
struct TArc {
    Extended start;
    Extended end;
};

// The edge between two neighbouring samples of which one leads far away: the angle from
// which on the class changes, between from (of class fromLeaves) and to.
struct TEdge {
    int32_t pole;
    Extended from;
    Extended to;
    bool fromLeaves;
};

// Shares total out in proportion to the weights, largest remainders first (the earlier entry
// on a tie).
std::vector<int32_t> Share(int32_t total, const std::vector<Extended>& weights)
{
    std::vector<int32_t> shares(weights.size(), 0);
    Extended sum = 0;
    for (const Extended w : weights)
        sum += w;
    if (!(sum > 0) || total <= 0)
        return shares;
    std::vector<std::pair<Extended, size_t>> remainders;
    int32_t given = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        const Extended quota = total * weights[i] / sum;
        shares[i] = static_cast<int32_t>(std::floor(quota));
        given += shares[i];
        remainders.emplace_back(quota - shares[i], i);
    }
    std::stable_sort(remainders.begin(), remainders.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t k = 0; given < total && k < remainders.size(); ++k, ++given)
        ++shares[remainders[k].second];
    return shares;
}

// The escape arcs of a pole from its sorted samples, of which some lead far away and some do
// not, with the edges between them found: edges[i] lies between samples i and i + 1.
std::vector<TArc> EscapeArcs(const std::vector<TSample>& samples, const std::vector<Extended>& edges)
{
    // Arcs start at an edge where the class turns to leaving and end at the next edge.
    std::vector<TArc> arcs;
    const size_t n = samples.size();
    for (size_t i = 0; i < n; ++i) {
        if (samples[i].leaves || !samples[(i + 1) % n].leaves)
            continue;
        // An arc starts at edge i and ends at the next edge where leaving stops.
        size_t j = (i + 1) % n;
        while (samples[j].leaves)
            j = (j + 1) % n;
        const Extended start = edges[i];
        Extended end = edges[(j + n - 1) % n];
        while (end <= start)
            end += TwoPi;
        arcs.push_back({start, end});
    }
    return arcs;
}

// count angles at equal spacing along the arcs, half a spacing in from their ends.
std::vector<Extended> SpreadOverArcs(const std::vector<TArc>& arcs, int32_t count)
{
    std::vector<Extended> angles;
    Extended total = 0;
    for (const TArc& arc : arcs)
        total += arc.end - arc.start;
    if (!(total > 0))
        return angles;
    size_t a = 0;
    Extended passed = 0;
    for (int32_t m = 0; m < count; ++m) {
        const Extended t = (m + 0.5L) * total / count;
        while (a + 1 < arcs.size() && t > passed + (arcs[a].end - arcs[a].start)) {
            passed += arcs[a].end - arcs[a].start;
            ++a;
        }
        angles.push_back(Turn(arcs[a].start + (t - passed)));
    }
    return angles;
}

// Turns a backward line into one along the field, from far away into its pole.
TChargeLine Reversed(TChargeLine&& line, int32_t pole)
{
    std::reverse(line.X.begin(), line.X.end());
    std::reverse(line.Y.begin(), line.Y.end());
    for (auto& piece : line.X)
        std::reverse(piece.begin(), piece.end());
    for (auto& piece : line.Y)
        std::reverse(piece.begin(), piece.end());
    line.From = FarAwayEnd;
    line.To = pole;
    return std::move(line);
}

class TChargeTracer {
public:
    TChargeTracer(TVecCalc& model, int32_t lineCount, Extended startRadius, const TTraceBounds& bounds)
        : poles_(model), radius_(startRadius)
    {
        Extended maxCharge = 0;
        int64_t charged = 0;
        for (int32_t i = 0; i < poles_.Count(); ++i) {
            maxCharge = std::max(maxCharge, std::fabs(poles_[i].Charge)); // a NaN charge counts as none
            if (poles_[i].Charge != 0)
                ++charged;
        }
        const int32_t traced = TracedLinesPerPole(lineCount, charged, poles_.Count());
        shortened_ = charged > 0 && traced < lineCount;
        lineCount = traced;
        lines_.resize(static_cast<size_t>(poles_.Count()), 0);
        int64_t forward = 0;
        int64_t received = 0;
        for (int32_t i = 0; i < poles_.Count(); ++i) {
            const int32_t n = LinesForCharge(poles_[i].Charge, maxCharge, lineCount);
            lines_[static_cast<size_t>(i)] = n;
            netCharge_ += poles_[i].Charge;
            (poles_[i].Charge > 0 ? forward : received) += n;
        }
        // round(L |Q| / |q|max), never more than the negative poles receive in all.
        if (netCharge_ < 0 && maxCharge > 0) {
            const Extended far = std::round(lineCount * (-netCharge_ / maxCharge));
            fromFar_ = static_cast<int32_t>(std::min<Extended>(far, static_cast<Extended>(received)));
        }

        // Backward traces: the coarse ones, the bisections (at most one edge per sample) and
        // the lines themselves.
        const int64_t backward = fromFar_ > 0 ? received + BisectionSteps * (received + forward) + fromFar_ : 0;
        SetUp(model, bounds, forward + backward);
    }

    std::vector<TChargeLineGroup> Trace()
    {
        std::vector<TChargeLineGroup> groups;
        std::vector<TStart> starts;
        for (int32_t i = 0; i < poles_.Count(); ++i) {
            if (!(poles_[i].Charge > 0))
                continue;
            groups.push_back({i, {}});
            const int32_t n = lines_[static_cast<size_t>(i)];
            for (int32_t j = 0; j < n; ++j)
                starts.push_back({i, (TwoPi / n) * static_cast<Extended>(j + 1)});
        }
        std::vector<TTraced> traced = TraceAll(setup_, starts, radius_, 1, false);
        size_t next = 0;
        for (TChargeLineGroup& group : groups) {
            const int32_t n = lines_[static_cast<size_t>(group.Pole)];
            for (int32_t j = 0; j < n; ++j, ++next) {
                traced[next].line.From = group.Pole;
                group.Lines.push_back(std::move(traced[next].line));
            }
        }
        if (fromFar_ > 0)
            TraceFromFarAway(traced, groups);
        return groups;
    }

private:
    void SetUp(TVecCalc& model, const TTraceBounds& bounds, int64_t lines)
    {
        TSetup& s = setup_;
        s.poles = &poles_;
        s.step = model.StepSize;
        const Extended reach = std::fabs(s.step) + NearDistance;
        s.captureSquared = reach * reach;
        s.boundX = 2 * static_cast<Extended>(bounds.RangeX);
        s.boundY = 2 * static_cast<Extended>(bounds.RangeY);
        s.pointCap = TracePointCapPerLine(lines, poles_.Count());
        s.cutByTheBudget = &cut_;
        s.farCap = std::min(MaxFarStepsPerLine, s.pointCap);
        s.initialCapacity = static_cast<size_t>(std::clamp(model.ArraySize, 1, s.pointCap));
        s.netCharge = netCharge_;

        // The centre and the extent of the charged poles, their total |q|.
        Extended minX = std::numeric_limits<Extended>::infinity();
        Extended maxX = -minX;
        Extended minY = minX;
        Extended maxY = -minX;
        Extended total = 0;
        for (int32_t i = 0; i < poles_.Count(); ++i) {
            const TPol& p = poles_[i];
            if (p.Charge == 0)
                continue;
            minX = std::min(minX, p.X);
            maxX = std::max(maxX, p.X);
            minY = std::min(minY, p.Y);
            maxY = std::max(maxY, p.Y);
            total += std::fabs(p.Charge);
        }
        if (!(total > 0) || netCharge_ == 0)
            return; // no line leaves for good
        s.centreX = (minX + maxX) / 2;
        s.centreY = (minY + maxY) / 2;
        Extended extent = 0;
        for (int32_t i = 0; i < poles_.Count(); ++i) {
            const TPol& p = poles_[i];
            if (p.Charge != 0)
                extent = std::max(extent, SpaceDistance(p.X - s.centreX, p.Y - s.centreY, p.Z));
        }
        // Beyond 2 D the other poles' fields differ from the net charge's by at most
        // 16 total D / (|Q| rho) of it: at most a half beyond 32 total D / |Q|.
        const Extended region = std::hypot(s.boundX + std::fabs(s.centreX), s.boundY + std::fabs(s.centreY));
        const Extended escape
            = std::max({region, 2 * extent, 32 * total * extent / std::fabs(netCharge_)});
        s.escapeSquared = escape * escape;
    }

    // The lines from far away, traced backward from the negative poles.
    void TraceFromFarAway(const std::vector<TTraced>& forward, std::vector<TChargeLineGroup>& groups)
    {
        // The samples of every negative pole: where the forward lines arrive from (they do not
        // lead far away), and backward traces at the pole's equal angles.
        std::vector<int32_t> sinks;
        std::vector<std::vector<TSample>> samples(static_cast<size_t>(poles_.Count()));
        std::vector<int32_t> arrived(static_cast<size_t>(poles_.Count()), 0);
        for (const TTraced& t : forward) {
            if (t.line.To < 0)
                continue;
            const TPol& pole = poles_[t.line.To];
            samples[static_cast<size_t>(t.line.To)].push_back(
                {Turn(std::atan2(t.lastX - pole.X, t.lastY - pole.Y)), false});
            ++arrived[static_cast<size_t>(t.line.To)];
        }
        std::vector<Extended> lacking;
        std::vector<Extended> charges;
        for (int32_t i = 0; i < poles_.Count(); ++i) {
            if (!(poles_[i].Charge < 0))
                continue;
            sinks.push_back(i);
            lacking.push_back(std::max<Extended>(0, lines_[static_cast<size_t>(i)] - arrived[static_cast<size_t>(i)]));
            charges.push_back(-poles_[i].Charge);
        }
        std::vector<int32_t> shares = Share(fromFar_, lacking);
        if (std::all_of(shares.begin(), shares.end(), [](int32_t n) { return n == 0; }))
            shares = Share(fromFar_, charges);

        std::vector<TStart> coarse;
        for (size_t k = 0; k < sinks.size(); ++k) {
            if (shares[k] == 0)
                continue;
            const int32_t n = lines_[static_cast<size_t>(sinks[k])];
            for (int32_t j = 0; j < n; ++j)
                coarse.push_back({sinks[k], (TwoPi / n) * static_cast<Extended>(j + 1)});
        }
        std::vector<TTraced> coarseLines = TraceAll(setup_, coarse, radius_, -1, false);
        for (size_t c = 0; c < coarse.size(); ++c)
            samples[static_cast<size_t>(coarse[c].pole)].push_back(
                {Turn(coarse[c].angle), coarseLines[c].line.To == FarAwayEnd});

        // Per pole: the final start angles, or the coarse lines themselves when every
        // direction leads far away and the share is the pole's own number of lines.
        std::vector<TStart> finals;
        std::vector<std::vector<Extended>> edgeAngles(static_cast<size_t>(poles_.Count()));
        std::vector<TEdge> edges;
        for (size_t k = 0; k < sinks.size(); ++k) {
            auto& own = samples[static_cast<size_t>(sinks[k])];
            if (shares[k] == 0)
                continue;
            std::stable_sort(own.begin(), own.end(), [](const TSample& a, const TSample& b) { return a.angle < b.angle; });
            for (size_t i = 0; i < own.size(); ++i) {
                const TSample& a = own[i];
                const TSample& b = own[(i + 1) % own.size()];
                Extended to = b.angle;
                while (to <= a.angle)
                    to += TwoPi;
                if (a.leaves != b.leaves)
                    edges.push_back({sinks[k], a.angle, to, a.leaves});
            }
        }
        Bisect(edges);
        size_t e = 0;
        std::vector<size_t> reuse; // coarse lines kept as they are
        size_t coarseAt = 0;
        for (size_t k = 0; k < sinks.size(); ++k) {
            if (shares[k] == 0)
                continue;
            const int32_t pole = sinks[k];
            const int32_t n = lines_[static_cast<size_t>(pole)];
            const auto& own = samples[static_cast<size_t>(pole)];
            const bool allLeave = std::all_of(own.begin(), own.end(), [](const TSample& s) { return s.leaves; });
            const bool noneLeave = std::none_of(own.begin(), own.end(), [](const TSample& s) { return s.leaves; });
            if (allLeave && shares[k] == n) {
                for (int32_t j = 0; j < n; ++j)
                    reuse.push_back(coarseAt + static_cast<size_t>(j));
            } else if (allLeave) {
                for (int32_t j = 0; j < shares[k]; ++j)
                    finals.push_back({pole, (TwoPi / shares[k]) * static_cast<Extended>(j + 1)});
            } else if (!noneLeave) {
                std::vector<Extended> at;
                for (size_t i = 0; i < own.size(); ++i) {
                    const bool edgeHere = own[i].leaves != own[(i + 1) % own.size()].leaves;
                    at.push_back(edgeHere ? (edges[e].from + edges[e].to) / 2 : NaN);
                    if (edgeHere)
                        ++e;
                }
                for (const Extended angle : SpreadOverArcs(EscapeArcs(own, at), shares[k]))
                    finals.push_back({pole, angle});
            }
            coarseAt += static_cast<size_t>(n);
        }
        std::vector<TTraced> finalLines = TraceAll(setup_, finals, radius_, -1, false);

        // One entry per negative pole with a share, in list order.
        size_t f = 0;
        size_t r = 0;
        coarseAt = 0;
        for (size_t k = 0; k < sinks.size(); ++k) {
            if (shares[k] == 0)
                continue;
            TChargeLineGroup group{sinks[k], {}};
            const auto keep = [&](TTraced& t) {
                if (t.line.To == FarAwayEnd)
                    group.Lines.push_back(Reversed(std::move(t.line), sinks[k]));
            };
            for (; f < finals.size() && finals[f].pole == sinks[k]; ++f)
                keep(finalLines[f]);
            const size_t n = static_cast<size_t>(lines_[static_cast<size_t>(sinks[k])]);
            for (; r < reuse.size() && reuse[r] < coarseAt + n; ++r)
                keep(coarseLines[reuse[r]]);
            coarseAt += n;
            groups.push_back(std::move(group));
        }
    }

    // Narrows every edge down to 1 / 2^BisectionSteps of its first width.
    void Bisect(std::vector<TEdge>& edges) const
    {
        for (int32_t round = 0; round < BisectionSteps && !edges.empty(); ++round) {
            std::vector<TStart> mids;
            for (const TEdge& edge : edges)
                mids.push_back({edge.pole, (edge.from + edge.to) / 2});
            const std::vector<TTraced> traced = TraceAll(setup_, mids, radius_, -1, true);
            for (size_t i = 0; i < edges.size(); ++i) {
                const bool leaves = traced[i].line.To == FarAwayEnd;
                (leaves == edges[i].fromLeaves ? edges[i].from : edges[i].to) = mids[i].angle;
            }
        }
    }

public:
    // Fewer lines per pole than asked for, or lines cut at a point cap that the budget lowered.
    bool Shortened() const { return shortened_ || cut_.load(); }

private:
    PoleSnapshot poles_;
    Extended radius_;
    bool shortened_ = false;
    std::atomic<bool> cut_{false};
    std::vector<int32_t> lines_; // per pole in list order
    Extended netCharge_ = 0;
    int32_t fromFar_ = 0;
    TSetup setup_;
};

} // namespace

int32_t LinesForCharge(Extended charge, Extended maxCharge, int32_t lineCount)
{
    if (charge == 0 || std::isnan(charge) || lineCount <= 0)
        return 0;
    Extended share = std::fabs(charge) / maxCharge;
    if (std::isnan(share))
        share = 1; // an infinite charge among infinite ones
    const Extended n = std::round(lineCount * std::min<Extended>(share, 1));
    return std::clamp(static_cast<int32_t>(n), 1, lineCount);
}

std::vector<TChargeLineGroup> TraceLinesByCharge(TVecCalc& model, int32_t lineCount,
                                                 Extended startRadius, const TTraceBounds& bounds, bool* shortened)
{
    TChargeTracer tracer(model, lineCount, startRadius, bounds);
    std::vector<TChargeLineGroup> groups = tracer.Trace();
    if (shortened != nullptr)
        *shortened = tracer.Shortened();
    return groups;
}

void StoreLinesByCharge(const std::vector<TChargeLineGroup>& groups, TLines& xs, TLines& ys)
{
    xs.assign(groups.size(), {});
    ys.assign(groups.size(), {});
    for (size_t g = 0; g < groups.size(); ++g) {
        for (const TChargeLine& line : groups[g].Lines) {
            xs[g].insert(xs[g].end(), line.X.begin(), line.X.end());
            ys[g].insert(ys[g].end(), line.Y.begin(), line.Y.end());
        }
    }
}

void TraceFieldLinesByCharge(TVecCalc& model, int32_t lineCount, Extended startRadius,
                             const TTraceBounds& bounds)
{
    TLines xs;
    TLines ys;
    bool shortened = false;
    try {
        StoreLinesByCharge(TraceLinesByCharge(model, lineCount, startRadius, bounds, &shortened), xs, ys);
    } catch (const std::bad_alloc&) {
        throw TFieldLinesMemoryError();
    }
    model.LinesX = std::move(xs);
    model.LinesY = std::move(ys);
    model.LinesShortened = shortened;
}
