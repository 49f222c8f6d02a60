#pragma once

// The field of the poles in SI units, as the measuring tools show it. Lengths in m, charges
// in C; with k = CoulombFactor (the factor of the potential):
//     E(R)   = k * sum_i q_i (R - P_i)_xy / |R - P_i|^3      in V/m (the in-plane part)
//     phi(R) = k * sum_i q_i / |R - P_i|                     in V
//     U      = phi(A) - phi(B)                               in V
//     W      = q * U                                         in J, the work the field does on
//                                                            a charge q moved from A to B
// The sums are those of the field model (FieldSum.h), so the tools agree with the picture and
// the read-out bit for bit before the factor. Near a pole (NearDistance) E and phi are NaN.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <vector>

struct TFieldReading {
    Extended Ex = 0; // V/m
    Extended Ey = 0;
    Extended Strength = 0;  // |E| in V/m
    Extended Potential = 0; // V
    bool NearPole = false;  // E and phi NaN
};

// The field and the potential at (x, y) in the plane z = 0.
TFieldReading FieldReadingAt(const std::vector<TPol>& poles, Extended x, Extended y);

struct TVoltageReading {
    Extended Voltage = 0; // U = phi(A) - phi(B), V; NaN when an end is near a pole
    Extended Work = 0;    // W = q U, J
};

TVoltageReading VoltageBetween(const std::vector<TPol>& poles, Extended ax, Extended ay, Extended bx,
                               Extended by, Extended charge);
