#pragma once

// One step of the classical fourth-order Runge-Kutta scheme on the unit direction of the field
// in the plane z = 0, shared by the tracers so that they take the same steps bit for bit.

#include "field/FieldSum.h"

struct TSlope {
    Extended x;
    Extended y;
};

// The unit direction of the field at (x, y, 0), as CalcField with NormX/NormY gives it (with
// Exact arithmetic): FieldDirection of both components, with the magnitude taken once.
template <TTermArithmetic Arithmetic = TTermArithmetic::Exact>
TSlope SlopeAt(const PoleSnapshot& poles, Extended x, Extended y)
{
    Extended ex;
    Extended ey;
    SumFieldWith<Arithmetic>(poles, x, y, Extended(0), ex, ey);
    const Extended m = DirectionMagnitude(ex, ey, Extended(0));
    if (std::isnan(m))
        return {m, m};
    return {ex / m, ey / m};
}

// A step of length h along the field (against it for h < 0).
class TRungeKuttaStep {
public:
    explicit TRungeKuttaStep(Extended h)
        : h_(h)
        , halfStep_(h / 2)
        , sixthStep_(h / 6)
    {
    }

    // The point one step on from (x, y), where the slope is k1. NaN when a stage point is
    // near a pole or where the field vanishes.
    template <TTermArithmetic Arithmetic = TTermArithmetic::Exact>
    void Advance(const PoleSnapshot& poles, Extended x, Extended y, const TSlope& k1,
        Extended& nx, Extended& ny) const
    {
        const TSlope k2 = SlopeAt<Arithmetic>(poles, x + halfStep_ * k1.x, y + halfStep_ * k1.y);
        const TSlope k3 = SlopeAt<Arithmetic>(poles, x + halfStep_ * k2.x, y + halfStep_ * k2.y);
        const TSlope k4 = SlopeAt<Arithmetic>(poles, x + h_ * k3.x, y + h_ * k3.y);
        nx = x + sixthStep_ * (k1.x + 2 * k2.x + 2 * k3.x + k4.x);
        ny = y + sixthStep_ * (k1.y + 2 * k2.y + 2 * k3.y + k4.y);
    }

private:
    Extended h_;
    Extended halfStep_;
    Extended sixthStep_;
};
