/*
 * Evaluates the model's field and potential at one point, after passing that point to the
 * installed hook, if there is one.
 */
#include "field/Readout.h"

#include "field/FieldMagnitude.h"
#include "field/Vektor.h"

#include <utility>

namespace {

// The function-local static is built on first use, so a hook set during another file's static
// initialization still finds it constructed.
std::function<void(const TPos&)>& InstalledHook()
{
    static std::function<void(const TPos&)> hook;
    return hook;
}

} // namespace

void SetReadoutHook(std::function<void(const TPos& point)> hook)
{
    InstalledHook() = std::move(hook);
}

TReadout ReadoutAt(TVecCalc& model, const TPos& point)
{
    if (InstalledHook())
        InstalledHook()(point);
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
