#pragma once

// The field in the plane z = 0 without the factor k, F = sum_i q_i (R - P_i)_xy / |R - P_i|^3,
// with its Jacobian in closed form, for the searches that need the second derivatives of the
// potential. With (dx, dy, dz) = R - P_i and r = |R - P_i| in space (poles off the plane
// included):
//     dFx/dx = sum q (1/r^3 - 3 dx^2 / r^5)      dFy/dy = sum q (1/r^3 - 3 dy^2 / r^5)
//     dFx/dy = dFy/dx = sum q (-3 dx dy / r^5)
// F = -grad(phi / k), so the Hessian of phi in the plane is -k J.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <vector>

struct TFieldJacobian {
    Extended Fx = 0, Fy = 0;
    Extended Jxx = 0, Jxy = 0, Jyy = 0;
    bool NearPole = false; // within NearDistance of a pole: nothing else is set

    Extended Determinant() const { return Jxx * Jyy - Jxy * Jxy; }
};

TFieldJacobian FieldJacobianAt(const std::vector<TPol>& poles, Extended x, Extended y);

// phi / k = sum q / r at (x, y, 0) and its gradient -F; false near a pole.
bool ReducedPotentialAt(const std::vector<TPol>& poles, Extended x, Extended y, Extended& potential,
                        Extended& gx, Extended& gy);
