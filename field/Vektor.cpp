/*
 * Evaluates field and potential over the model's poles and tells whether a position is taken. Each
 * evaluation builds a PoleSetView, which packs and counts the poles once, and hands it to the
 * shared sums, so the pole set must not change meanwhile. The thread count is a separate
 * process-wide setting.
 */
#include "field/Vektor.h"

#include "field/FieldSum.h"
#include "platform/base/Fpu.h"
#include "platform/base/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

TVecCalc* VecCalc = nullptr;

namespace {

constexpr Extended QuietNaN = std::numeric_limits<Extended>::quiet_NaN();

std::atomic<int32_t> traceThreadCount{0};

} // namespace

TVecCalc::TVecCalc()
{
    MaskInvalidOperation();
}

int32_t TVecCalc::Count()
{
    Pols.Pack();
    return Pols.Count();
}

int32_t TVecCalc::AddPol(Extended x, Extended y, Extended z, Extended charge)
{
    // A box, not a sphere: offsets of 0.09 on all three axes count as taken, though the distance
    // is about 0.156.
    if (PolExists(x, y, z, 0.1L))
        return -1;
    return Pols.Add(new TPol(x, y, z, charge));
}

bool TVecCalc::PolExists(Extended x, Extended y, Extended z, Extended tolerance)
{
    // The program has one model; a model used on its own (as in tests) examines itself.
    TVecCalc& model = VecCalc != nullptr ? *VecCalc : *this;
    const int32_t count = model.Count();
    for (int32_t i = 0; i < count; ++i) {
        const TPol& pole = *model.Pols[i];
        // Strict per-axis box; a NaN difference compares false and is no match.
        if (std::fabs(pole.X - x) < tolerance && std::fabs(pole.Y - y) < tolerance
            && std::fabs(pole.Z - z) < tolerance)
            return true;
    }
    return false;
}

Extended TVecCalc::Distance(const TPos& a, const TPos& b) const
{
    return SpaceDistance(a.X - b.X, a.Y - b.Y, a.Z - b.Z);
}

Extended TVecCalc::FieldComponent(const TPol& pole, const TPos& point, uint8_t selector)
{
    const PoleSetView poles(*this);
    // Tests every pole, not just the given one, so a point near another pole gives NaN too.
    if (IsNearAnyPole(poles, point.X, point.Y, point.Z))
        return QuietNaN;
    const Extended dx = point.X - pole.X;
    const Extended dy = point.Y - pole.Y;
    // Stays 0 for a selector other than 1 or 2.
    Extended displacement = 0;
    if (selector == 1)
        displacement = dx;
    else if (selector == 2)
        displacement = dy;
    // The z offset enters only the distance.
    return FieldTerm(displacement, pole.Charge, DistanceCubed(SquaredSpaceDistance(dx, dy, point.Z - pole.Z)));
}

void TVecCalc::CalcField(TVector& sample)
{
    SumField(PoleSetView(*this), sample.X, sample.Y, sample.Z, sample.Ex, sample.Ey);
}

Extended TVecCalc::Potential(const TPos& point)
{
    return SumPotential(PoleSetView(*this), point.X, point.Y, point.Z);
}

void SetTraceThreadCount(int32_t threads)
{
    // A negative count is stored as 0, the value for automatic choice.
    traceThreadCount.store(std::max<int32_t>(threads, 0));
}

int32_t TraceThreadCount()
{
    const int32_t wanted = traceThreadCount.load();
    if (wanted > 0)
        return wanted;
    // Asked anew on each call, not stored.
    return DefaultThreadCount();
}
