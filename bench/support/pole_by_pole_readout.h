#pragma once

// The read-out at a point formed pole by pole, as the main window once formed it: each pole's
// FieldComponent, whose near test looks at every pole, so N^2 distances for N poles. The
// reference for ReadoutAt's bits and the baseline of its cost.

#include "field/FieldMagnitude.h"
#include "field/Readout.h"
#include "field/Vektor.h"

inline TReadout ReadoutPoleByPole(TVecCalc& model, const TPos& point)
{
    TReadout reading;
    for (int32_t i = 0; i < model.Count(); ++i) {
        reading.Ex += model.FieldComponent(*model.Pols[i], point, 1);
        reading.Ey += model.FieldComponent(*model.Pols[i], point, 2);
    }
    reading.Strength = FieldMagnitude(reading.Ex, reading.Ey);
    reading.Potential = model.Potential(point);
    return reading;
}
