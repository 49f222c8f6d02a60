#pragma once

// One step of the classical fourth-order Runge-Kutta scheme on the unit direction of the field
// in the plane z = 0, shared by the tracers so that they take the same steps bit for bit. The
// number type of the step is that of its point: Extended for the exact lines, double for a
// draft, whose field sums run over the poles in lanes (DraftField).

#include "field/PoleSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>
#include <vector>

template <typename Real>
struct TSlopeIn {
    Real x;
    Real y;
};
using TSlope = TSlopeIn<Extended>;

// The field at (x, y, 0) in the point's number type.
inline void FieldIn(const PoleSnapshot& poles, Extended x, Extended y, Extended& ex, Extended& ey)
{
    SumField(poles, x, y, Extended(0), ex, ey);
}

inline void FieldIn(const PoleSnapshot& poles, double x, double y, double& ex, double& ey)
{
    DraftField(poles, x, y, ex, ey);
}

// The field's unit direction from its components, as CalcField with NormX/NormY gives it (in
// Extended): the field divided by its magnitude, taken once; NaN where the field is zero or
// not a number.
template <typename Real>
TSlopeIn<Real> UnitDirection(Real ex, Real ey)
{
    const Real m = std::sqrt(ex * ex + ey * ey);
    if (m == 0 || std::isnan(m))
        return {std::numeric_limits<Real>::quiet_NaN(), std::numeric_limits<Real>::quiet_NaN()};
    return {ex / m, ey / m};
}

// The unit direction at (x, y, 0) from the packed poles in one call, so that the sums go on
// to the quotients in the x87 registers: an extended value handed through memory costs a slow
// store and load each way. False where a pole may be near.
[[gnu::noinline]] inline bool SlopeClearOfPoles(const std::vector<TPlanePole>& plane, Extended x, Extended y,
                                                TSlope& slope)
{
    Extended ex;
    Extended ey;
    if (!SumFieldClearOfPolesInline(plane, x, y, ex, ey))
        return false;
    slope = UnitDirection(ex, ey);
    return true;
}

// The unit direction of the field at (x, y, 0) (UnitDirection).
template <typename Real>
TSlopeIn<Real> SlopeAt(const PoleSnapshot& poles, Real x, Real y)
{
    if constexpr (std::is_same_v<Real, Extended>) {
        TSlope slope;
        if (!poles.Plane().empty() && SlopeClearOfPoles(poles.Plane(), x, y, slope))
            return slope;
    }
    Real ex;
    Real ey;
    FieldIn(poles, x, y, ex, ey);
    return UnitDirection(ex, ey);
}

// SlopeAt at N points of a draft, the field sums of all formed together: the same bits as
// SlopeAt at each.
template <int N>
void SlopesAt(const PoleSnapshot& poles, const double (&x)[N], const double (&y)[N], TSlopeIn<double> (&slopes)[N])
{
    double ex[N];
    double ey[N];
    DraftFieldAt<N>(poles, x, y, ex, ey);
    for (int p = 0; p < N; ++p)
        slopes[p] = UnitDirection(ex[p], ey[p]);
}

// A step of length h along the field (against it for h < 0).
template <typename Real>
class TRungeKuttaStep {
public:
    explicit TRungeKuttaStep(Real h)
        : h_(h), halfStep_(h / 2), sixthStep_(h / 6)
    {
    }

    // The point one step on from (x, y), where the slope is k1. NaN when a stage point is
    // near a pole or where the field vanishes.
    void Advance(const PoleSnapshot& poles, Real x, Real y, const TSlopeIn<Real>& k1, Real& nx, Real& ny) const
    {
        const TSlopeIn<Real> k2 = SlopeAt(poles, x + halfStep_ * k1.x, y + halfStep_ * k1.y);
        const TSlopeIn<Real> k3 = SlopeAt(poles, x + halfStep_ * k2.x, y + halfStep_ * k2.y);
        const TSlopeIn<Real> k4 = SlopeAt(poles, x + h_ * k3.x, y + h_ * k3.y);
        nx = x + sixthStep_ * (k1.x + 2 * k2.x + 2 * k3.x + k4.x);
        ny = y + sixthStep_ * (k1.y + 2 * k2.y + 2 * k3.y + k4.y);
    }

    // Advance for two points at once, stage by stage in turn, each with the same arithmetic
    // as Advance. A slope waits for the whole field sum before it, and its root and quotients
    // for the sum's last term; the other point's sum keeps the processor busy meanwhile.
    void AdvanceTwo(const PoleSnapshot& poles, const Real (&x)[2], const Real (&y)[2], Real (&nx)[2],
                    Real (&ny)[2]) const
    {
        TSlopeIn<Real> k1[2];
        TSlopeIn<Real> k2[2];
        TSlopeIn<Real> k3[2];
        TSlopeIn<Real> k4[2];
        for (int i = 0; i < 2; ++i)
            k1[i] = SlopeAt(poles, x[i], y[i]);
        for (int i = 0; i < 2; ++i)
            k2[i] = SlopeAt(poles, x[i] + halfStep_ * k1[i].x, y[i] + halfStep_ * k1[i].y);
        for (int i = 0; i < 2; ++i)
            k3[i] = SlopeAt(poles, x[i] + halfStep_ * k2[i].x, y[i] + halfStep_ * k2[i].y);
        for (int i = 0; i < 2; ++i)
            k4[i] = SlopeAt(poles, x[i] + h_ * k3[i].x, y[i] + h_ * k3[i].y);
        for (int i = 0; i < 2; ++i) {
            nx[i] = x[i] + sixthStep_ * (k1[i].x + 2 * k2[i].x + 2 * k3[i].x + k4[i].x);
            ny[i] = y[i] + sixthStep_ * (k1[i].y + 2 * k2[i].y + 2 * k3[i].y + k4[i].y);
        }
    }

    // Advance from N points of a draft at once (SlopesAt): the same bits as Advance from each,
    // while the processor works on all lines' sums side by side.
    template <int N>
    void AdvanceAll(const PoleSnapshot& poles, const Real (&x)[N], const Real (&y)[N], const TSlopeIn<Real> (&k1)[N],
                    Real (&nx)[N], Real (&ny)[N]) const
    {
        static_assert(std::is_same_v<Real, double>, "the draft's lines side by side");
        TSlopeIn<Real> k2[N];
        TSlopeIn<Real> k3[N];
        TSlopeIn<Real> k4[N];
        Real sx[N];
        Real sy[N];
        for (int p = 0; p < N; ++p) {
            sx[p] = x[p] + halfStep_ * k1[p].x;
            sy[p] = y[p] + halfStep_ * k1[p].y;
        }
        SlopesAt<N>(poles, sx, sy, k2);
        for (int p = 0; p < N; ++p) {
            sx[p] = x[p] + halfStep_ * k2[p].x;
            sy[p] = y[p] + halfStep_ * k2[p].y;
        }
        SlopesAt<N>(poles, sx, sy, k3);
        for (int p = 0; p < N; ++p) {
            sx[p] = x[p] + h_ * k3[p].x;
            sy[p] = y[p] + h_ * k3[p].y;
        }
        SlopesAt<N>(poles, sx, sy, k4);
        for (int p = 0; p < N; ++p) {
            nx[p] = x[p] + sixthStep_ * (k1[p].x + 2 * k2[p].x + 2 * k3[p].x + k4[p].x);
            ny[p] = y[p] + sixthStep_ * (k1[p].y + 2 * k2[p].y + 2 * k3[p].y + k4[p].y);
        }
    }

private:
    Real h_;
    Real halfStep_;
    Real sixthStep_;
};

// A line stands still or swings in place when it has moved less than this on both axes over
// its last two steps of length `step`: half a step, and never less than 1e-10, so that the
// test still stops a line of a tiny step.
inline Extended StallTolerance(Extended step)
{
    return std::max(1e-10L, std::fabs(step) / 2);
}
