#include "field/Readout.h"

#include "field/FieldMagnitude.h"
#include "field/Vektor.h"

TReadout ReadoutAt(TVecCalc& model, const TPos& point)
{
    TVector sample;
    sample.X = point.X;
    sample.Y = point.Y;
    sample.Z = point.Z;
    model.CalcField(sample);
    TReadout reading;
    reading.Ex = sample.Ex;
    reading.Ey = sample.Ey;
    reading.Strength = FieldMagnitude(sample.Ex, sample.Ey);
    reading.Potential = model.Potential(point);
    return reading;
}
