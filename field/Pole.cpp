/*
 * Builds point charges and gives the unit direction of a sample's field, the last argument picking
 * the component.
 */
#include "field/Pole.h"

#include "field/FieldMagnitude.h"

TPol::TPol(Extended x, Extended y, Extended z, Extended charge)
    : Charge(charge)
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
