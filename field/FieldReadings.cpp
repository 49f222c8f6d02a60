/*
 * Turns the field model's sums into readings at one point or between two, with NaN in place of
 * numbers near a pole.
 */
#include "field/FieldReadings.h"

#include "field/FieldMagnitude.h"
#include "field/FieldSum.h"
#include "field/PoleVector.h"

#include <limits>

TFieldReading FieldReadingAt(const std::vector<TPol>& poles, Extended x, Extended y)
{
    const TPoleVector view(poles);
    TFieldReading reading;
    Extended ex = 0;
    Extended ey = 0;
    SumField(view, x, y, Extended(0), ex, ey);
    // A NaN in ex alone counts as a near pole, and the potential is then not summed.
    if (std::isnan(ex)) {
        const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
        reading = {nan, nan, nan, nan, true};
        return reading;
    }
    reading.Ex = CoulombFactor * ex;
    reading.Ey = CoulombFactor * ey;
    // The length of the sums before the factor, with ez left at 0: sums 3 and 4 give 5 k.
    reading.Strength = CoulombFactor * FieldMagnitude(ex, ey);
    reading.Potential = SumPotential(view, x, y, Extended(0));
    return reading;
}

TVoltageReading VoltageBetween(const std::vector<TPol>& poles, Extended ax, Extended ay, Extended bx,
                               Extended by, Extended charge)
{
    const TPoleVector view(poles);
    TVoltageReading reading;
    // One near end is enough to make both results NaN, even for a zero charge.
    if (IsNearAnyPole(view, ax, ay, Extended(0)) || IsNearAnyPole(view, bx, by, Extended(0))) {
        reading.Voltage = std::numeric_limits<Extended>::quiet_NaN();
        reading.Work = reading.Voltage;
        return reading;
    }
    reading.Voltage = SumPotential(view, ax, ay, Extended(0)) - SumPotential(view, bx, by, Extended(0));
    // With 5 V at A, 2 V at B and charge 2, U = 3 and W = 6.
    reading.Work = charge * reading.Voltage;
    return reading;
}
