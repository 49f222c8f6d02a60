/*
 * Adds up, pole by pole, the field with its derivatives and the potential with its gradient; both
 * loops give up at the first pole that is too near, before dividing by its distance.
 */
#include "field/FieldJacobian.h"

#include "field/FieldSum.h"

#include <cmath>

TFieldJacobian FieldJacobianAt(const std::vector<TPol>& poles, Extended x, Extended y)
{
    TFieldJacobian result;
    for (const TPol& pole : poles) {
        const Extended dx = x - pole.X;
        const Extended dy = y - pole.Y;
        const Extended d2 = SquaredSpaceDistance(dx, dy, Extended(0) - pole.Z);
        if (IsNearSquared(d2)) {
            // Wipes the sums of the poles already visited, so that NearPole comes with zeros and
            // not with part of a field.
            result = TFieldJacobian{};
            result.NearPole = true;
            return result;
        }
        const Extended cubed = DistanceCubed(d2);
        const Extended q3 = pole.Charge / cubed;
        // Charge 1 at dx = 2, dy = 0: q3 = 1/8, q5 = 3/32, so Jxx = 1/8 - 3/8 = -1/4 and Jyy =
        // 1/8.
        const Extended q5 = 3 * q3 / d2;
        result.Fx += q3 * dx;
        result.Fy += q3 * dy;
        result.Jxx += q3 - q5 * dx * dx;
        result.Jyy += q3 - q5 * dy * dy;
        result.Jxy -= q5 * dx * dy;
    }
    return result;
}

bool ReducedPotentialAt(const std::vector<TPol>& poles, Extended x, Extended y, Extended& potential,
                        Extended& gx, Extended& gy)
{
    potential = 0;
    gx = 0;
    gy = 0;
    for (const TPol& pole : poles) {
        const Extended dx = x - pole.X;
        const Extended dy = y - pole.Y;
        const Extended d2 = SquaredSpaceDistance(dx, dy, Extended(0) - pole.Z);
        // On false the outputs hold the sums of the earlier poles only.
        if (IsNearSquared(d2))
            return false;
        const Extended d = std::sqrt(d2);
        const Extended q3 = pole.Charge / (d2 * d);
        potential += pole.Charge / d;
        gx -= q3 * dx;
        gy -= q3 * dy;
    }
    return true;
}
