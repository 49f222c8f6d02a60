#pragma once

#include "platform/base/Extended.h"

// A test charge as a scene keeps it: where and how fast it starts, its charge and mass, and
// the simulated time up to which its motion is shown. SI units: m, m/s, C, kg, s. It feels
// the field of the poles and does not change it (see field/ChargeMotion.h).
struct TTestCharge {
    Extended X = 0;
    Extended Y = 0;
    Extended Vx = 0;
    Extended Vy = 0;
    Extended Charge = 1e-9L;
    Extended Mass = 1e-3L;
    Extended T = 0;

    bool operator==(const TTestCharge&) const = default;
};

// The same start, whatever time each shows.
inline bool SameStart(TTestCharge a, const TTestCharge& b)
{
    a.T = b.T;
    return a == b;
}
