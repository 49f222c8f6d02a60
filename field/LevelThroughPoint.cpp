#include "field/LevelThroughPoint.h"

#include "field/FieldJacobian.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxCorrections = 12;
constexpr Extended FineTolerancePart = 1e-3L;
constexpr Extended MaxTurn = 0.15L; // radians per step
// Steps shorter than this part of the longest step give up: the level has no way on there.
constexpr Extended ShortestStepPart = 1e-7L;
// A gradient below this part of the poles' own |q| / r^2 there is none: the point is critical.
constexpr Extended CriticalGradient = 1e-9L;
// How many tolerances off a critical point its line is traced.
constexpr Extended CriticalOffset = 10;

// sum |q| / r^2 at (x, y, 0): the size of the gradient the poles would give alone.
Extended GradientScale(const std::vector<TPol>& poles, Extended x, Extended y)
{
    Extended sum = 0;
    for (const TPol& pole : poles)
        sum += std::fabs(pole.Charge) / ((x - pole.X) * (x - pole.X) + (y - pole.Y) * (y - pole.Y) + pole.Z * pole.Z);
    return sum;
}

struct TPoint {
    Extended X = 0, Y = 0;
};

class TLevelTracer {
public:
    TLevelTracer(const std::vector<TPol>& poles, const TLevelRegion& region, Extended value)
        : poles_(poles), region_(region), value_(value)
    {
    }

    // The unit tangent at p, turned left of grad phi; false where grad phi vanishes or at a pole.
    bool Tangent(const TPoint& p, TPoint& tangent) const
    {
        Extended v, gx, gy;
        if (!ReducedPotentialAt(poles_, p.X, p.Y, v, gx, gy))
            return false;
        const Extended length = std::hypot(gx, gy);
        if (!(length > 0) || !std::isfinite(length))
            return false;
        tangent = {-gy / length, gx / length};
        return true;
    }

    // Newton back onto the level from p; false when it does not get within the tolerance. It
    // goes on to a thousandth of it where it can (a step or two more, Newton converging
    // quadratically), so that a vertex's own error stays far below the steps that follow it,
    // which next to a saddle are not much longer than the tolerance.
    bool Correct(TPoint& p) const
    {
        Extended distance = INFINITY;
        for (int i = 0; i < MaxCorrections; ++i) {
            Extended v, gx, gy;
            if (!ReducedPotentialAt(poles_, p.X, p.Y, v, gx, gy))
                return false;
            const Extended g2 = gx * gx + gy * gy;
            if (!(g2 > 0) || !std::isfinite(g2))
                return false;
            const Extended dv = value_ - v;
            const Extended next = std::fabs(dv) / std::sqrt(g2);
            // Done when close enough, or when the rounding of phi stops the approach.
            if (next <= FineTolerancePart * region_.Tolerance || next >= distance)
                return next <= region_.Tolerance;
            distance = next;
            p.X += dv / g2 * gx;
            p.Y += dv / g2 * gy;
        }
        return distance <= region_.Tolerance;
    }

    bool Inside(const TPoint& p) const
    {
        return p.X >= region_.Left && p.X <= region_.Right && p.Y >= region_.Bottom && p.Y <= region_.Top;
    }

    // Follows the level from start in direction sign (+1 along the tangent, -1 against it).
    // Appends the vertices after start; true when the line came back to start.
    bool Follow(const TPoint& start, Extended sign, std::vector<TPoint>& out, size_t budget) const
    {
        TPoint p = start;
        TPoint t;
        if (!Tangent(p, t))
            return false;
        TPoint startTangent = t;
        Extended h = region_.Step;
        const Extended shortest = region_.Step * ShortestStepPart;
        Extended travelled = 0;
        while (out.size() < budget) {
            TPoint q{p.X + sign * h * t.X, p.Y + sign * h * t.Y};
            TPoint aimed = q;
            TPoint tq;
            const bool ok = Correct(q) && Tangent(q, tq)
                            && std::hypot(q.X - aimed.X, q.Y - aimed.Y) <= h / 2
                            && std::acos(std::clamp(t.X * tq.X + t.Y * tq.Y, Extended(-1), Extended(1))) <= MaxTurn;
            if (!ok) {
                h /= 2;
                if (h < shortest)
                    return false;
                continue;
            }
            // Closed: the step passes the start again, in the direction the line left it.
            if (travelled > 2 * region_.Step && t.X * startTangent.X + t.Y * startTangent.Y > 0.5L
                && DistanceToStep(start, p, q) <= std::max(h / 2, 5 * region_.Tolerance)) {
                out.push_back(start);
                return true;
            }
            travelled += std::hypot(q.X - p.X, q.Y - p.Y);
            out.push_back(q);
            if (!Inside(q))
                return false;
            p = q;
            t = tq;
            h = std::min(region_.Step, h * 1.5L);
        }
        return false;
    }

private:
    static Extended DistanceToStep(const TPoint& s, const TPoint& a, const TPoint& b)
    {
        const Extended dx = b.X - a.X;
        const Extended dy = b.Y - a.Y;
        const Extended l2 = dx * dx + dy * dy;
        Extended u = l2 > 0 ? ((s.X - a.X) * dx + (s.Y - a.Y) * dy) / l2 : 0;
        u = std::clamp(u, Extended(0), Extended(1));
        return std::hypot(s.X - (a.X + u * dx), s.Y - (a.Y + u * dy));
    }

    const std::vector<TPol>& poles_;
    const TLevelRegion& region_;
    Extended value_;
};

} // namespace

TLevelLine TraceLevelThrough(const std::vector<TPol>& poles, Extended x, Extended y, const TLevelRegion& region)
{
    TLevelLine line;
    Extended value, gx, gy;
    if (poles.empty() || !(region.Step > 0) || !(region.Tolerance > 0)
        || !ReducedPotentialAt(poles, x, y, value, gx, gy) || !std::isfinite(value))
        return line;
    line.Value = value;
    line.Defined = true;
    TPoint start{x, y};
    Extended traced = value;
    if (std::hypot(gx, gy) <= CriticalGradient * GradientScale(poles, x, y)) {
        // A saddle, a minimum or a maximum: the level has no direction at the point itself.
        // The line drawn is that of a point CriticalOffset tolerances away, where phi falls
        // fastest: it passes within that distance of the point, round a saddle's lobes.
        const TFieldJacobian j = FieldJacobianAt(poles, x, y);
        const Extended angle = 0.5L * std::atan2(2 * j.Jxy, j.Jxx - j.Jyy); // J's largest eigenvalue
        const Extended offset = CriticalOffset * region.Tolerance;
        start = {x + offset * std::cos(angle), y + offset * std::sin(angle)};
        if (!ReducedPotentialAt(poles, start.X, start.Y, traced, gx, gy))
            return line;
    }
    const TLevelTracer tracer(poles, region, traced);
    std::vector<TPoint> forward;
    forward.push_back(start);
    // A vertex takes about ten sums over the poles: a predictor, the corrector's steps, a tangent.
    const size_t vertices = std::clamp<size_t>(LevelPoleTerms / (10 * poles.size()), 2, MaxLevelVertices);
    line.Closed = tracer.Follow(start, 1, forward, vertices);
    std::vector<TPoint> backward;
    if (!line.Closed && forward.size() < vertices)
        tracer.Follow(start, -1, backward, vertices - forward.size());
    line.X.reserve(forward.size() + backward.size());
    line.Y.reserve(forward.size() + backward.size());
    std::reverse(backward.begin(), backward.end()); // from its far end to the start
    for (const TPoint& p : backward) {
        line.X.push_back(p.X);
        line.Y.push_back(p.Y);
    }
    for (const TPoint& p : forward) {
        line.X.push_back(p.X);
        line.Y.push_back(p.Y);
    }
    return line;
}
