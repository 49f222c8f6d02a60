/*
 * Numbers new poles from one atomic counter, so poles built on different threads get different
 * ids, and delegates unit components to FieldUnitComponent.
 */
#include "field/Pole.h"

#include "field/FieldMagnitude.h"

#include <atomic>

namespace {

std::atomic<TPoleId> nextPoleId{1};

} // namespace

TPol::TPol(Extended x, Extended y, Extended z, Extended charge)
    : Charge(charge), Id(nextPoleId.fetch_add(1, std::memory_order_relaxed))
{
    X = x;
    Y = y;
    Z = z;
}

Extended TVector::NormX() const
{
    return FieldUnitComponent(Ex, Ey, Ez, Ex);
}

Extended TVector::NormY() const
{
    return FieldUnitComponent(Ex, Ey, Ez, Ey);
}
