#pragma once

// The arithmetic of one field evaluation, shared by the model's operations and the line
// tracer so that both give the same bits. For a pole of charge q at P and a point R, with
// (dx, dy, dz) = R - P in world units, everything is in extended precision and in this order:
//     squared distance in space  d^2 = (dx^2 + dy^2) + dz^2
//     distance in space          |R - P| = sqrt(d^2)
//     field term                 (displacement * q) / (d^2)^1.5,  displacement dx or dy
// The field terms are the x and y components of q (R - P) / |R - P|^3, the Coulomb field
// without its factor (see TVecCalc). (d^2)^1.5 is taken as d^2 * sqrt(d^2): the same value
// as powl(d^2, 1.5) to within one unit in the last place, and many times cheaper.

#include "field/PlanePoles.h"
#include "field/Pole.h"

#include <cmath>
#include <limits>
#include <vector>

// A point is near a pole at this distance in space or closer: its field is NaN there.
inline constexpr Extended NearDistance = 0.01L;

inline Extended SquaredSpaceDistance(Extended dx, Extended dy, Extended dz)
{
    return (dx * dx + dy * dy) + dz * dz;
}

inline Extended SpaceDistance(Extended dx, Extended dy, Extended dz)
{
    return std::sqrt(SquaredSpaceDistance(dx, dy, dz));
}

// |R - P|^3 from d^2.
inline Extended DistanceCubed(Extended squaredDistance)
{
    return squaredDistance * std::sqrt(squaredDistance);
}

inline Extended FieldTerm(Extended displacement, Extended charge, Extended distanceCubed)
{
    return (displacement * charge) / distanceCubed;
}

// Whether a point at the squared distance s from a pole is near it. The square is compared
// first; only a square close to the bound needs the root, so the answer is exactly that of
// sqrt(s) <= NearDistance. A NaN distance is not near.
inline bool IsNearSquared(Extended s)
{
    constexpr Extended surelyNear = 0.0000999L; // sqrt < 0.009995
    constexpr Extended surelyFar = 0.0001001L;  // sqrt > 0.010004
    return s <= surelyNear || (s < surelyFar && std::sqrt(s) <= NearDistance);
}

// Whether (x, y, z) lies within NearDistance of any pole, measured in space.
template <typename Poles>
bool IsNearAnyPole(const Poles& poles, Extended x, Extended y, Extended z)
{
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        if (IsNearSquared(SquaredSpaceDistance(x - pole.X, y - pole.Y, z - pole.Z)))
            return true;
    }
    return false;
}

// The field at (x, y, z), summed over the poles in list order: NaN in both components when
// the point is near a pole, (0, 0) without poles. A pole straight above or below the point
// adds 0 (its field there points along z). The near test and the sum share one pass: a near
// pole anywhere in the list makes the whole field NaN, whatever was summed before it.
template <typename Poles>
void SumField(const Poles& poles, Extended x, Extended y, Extended z, Extended& ex, Extended& ey)
{
    ex = 0;
    ey = 0;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        const Extended dx = x - pole.X;
        const Extended dy = y - pole.Y;
        const Extended d2 = SquaredSpaceDistance(dx, dy, z - pole.Z);
        if (IsNearSquared(d2)) {
            ex = std::numeric_limits<Extended>::quiet_NaN();
            ey = ex;
            return;
        }
        const Extended cubed = DistanceCubed(d2);
        ex += FieldTerm(dx, pole.Charge, cubed);
        ey += FieldTerm(dy, pole.Charge, cubed);
    }
}

// The potential at (x, y, z): CoulombFactor * sum of charge / distance in space, summed over
// the poles in list order; +INF when the point is near a pole, 0 without poles.
template <typename Poles>
Extended SumPotential(const Poles& poles, Extended x, Extended y, Extended z)
{
    if (IsNearAnyPole(poles, x, y, z))
        return std::numeric_limits<Extended>::infinity();
    Extended sum = 0;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        sum += pole.Charge / SpaceDistance(x - pole.X, y - pole.Y, z - pole.Z);
    }
    return CoulombFactor * sum;
}

// Below this squared distance a pole may be near; the exact test decides. A float, so that
// the comparison of every term loads no extended constant.
inline constexpr float MaybeNearSquared = 1.01e-4f;
static_assert(MaybeNearSquared > 0.0001001L, "covers every squared distance that IsNearSquared may accept");

// The field sum over the packed poles at (x, y, 0) when no pole lies closer than
// sqrt(MaybeNearSquared); false, with ex and ey untouched, when one may be near. Inlined into
// callers kept out of line and free of the near test's constants, so that the x87 registers
// hold the sums: a sum spilled to memory puts an extended store and load on the chain of
// every term, which costs more than the term's arithmetic.
[[gnu::always_inline]] inline bool SumFieldClearOfPolesInline(
    const std::vector<TPlanePole>& plane, Extended x, Extended y, Extended& ex, Extended& ey)
{
    Extended sx = 0;
    Extended sy = 0;
    for (const TPlanePole& pole : plane) {
        const Extended dx = x - pole.X();
        const Extended dy = y - pole.Y();
        const Extended d2 = pole.SquaredDistance(dx, dy);
        if (d2 < MaybeNearSquared)
            return false;
        const Extended cubed = DistanceCubed(d2);
        const Extended charge = pole.Charge();
        sx += FieldTerm(dx, charge, cubed);
        sy += FieldTerm(dy, charge, cubed);
    }
    ex = sx;
    ey = sy;
    return true;
}

[[gnu::noinline]] inline bool SumFieldClearOfPoles(
    const std::vector<TPlanePole>& plane, Extended x, Extended y, Extended& ex, Extended& ey)
{
    return SumFieldClearOfPolesInline(plane, x, y, ex, ey);
}

// The potential sum, as SumFieldClearOfPoles; NaN when a pole may be near.
[[gnu::noinline]] inline Extended PotentialClearOfPoles(const std::vector<TPlanePole>& plane, Extended x, Extended y)
{
    Extended sum = 0;
    for (const TPlanePole& pole : plane) {
        const Extended dx = x - pole.X();
        const Extended dy = y - pole.Y();
        const Extended d2 = pole.SquaredDistance(dx, dy);
        if (d2 < MaybeNearSquared)
            return std::numeric_limits<Extended>::quiet_NaN();
        sum += pole.Charge() / std::sqrt(d2);
    }
    return CoulombFactor * sum;
}
