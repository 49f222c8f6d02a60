#pragma once

// What a trace of the field lines depends on: the poles in list order, the settings of the
// trace and its region. Two exact traces of the same inputs give the same lines on any number
// of threads, so a picture whose change leaves them alone (the arrows, the equipotentials, the
// read-out) keeps the lines it has.

#include "field/Pole.h"
#include "field/TraceBounds.h"
#include "platform/base/Extended.h"

#include <cmath>
#include <cstdint>
#include <vector>

struct TTraceInputs {
    std::vector<TPol> Poles;
    int32_t LineCount = 0;
    Extended StartRadius = 0;
    Extended StepSize = 0;
    int32_t ArraySize = 0;
    bool LinesByCharge = false;
    TTraceBounds Bounds{0, 0};

    bool operator==(const TTraceInputs& other) const
    {
        if (Poles.size() != other.Poles.size() || LineCount != other.LineCount
            || !SameNumber(StartRadius, other.StartRadius) || !SameNumber(StepSize, other.StepSize)
            || ArraySize != other.ArraySize || LinesByCharge != other.LinesByCharge
            || Bounds.RangeX != other.Bounds.RangeX || Bounds.RangeY != other.Bounds.RangeY)
            return false;
        for (size_t i = 0; i < Poles.size(); ++i) {
            const TPol& a = Poles[i];
            const TPol& b = other.Poles[i];
            if (!SameNumber(a.X, b.X) || !SameNumber(a.Y, b.Y) || !SameNumber(a.Z, b.Z)
                || !SameNumber(a.Charge, b.Charge))
                return false;
        }
        return true;
    }

    // Equal with the same sign (a zero's sign can reach a line's last bits), or both NaN.
    static bool SameNumber(Extended a, Extended b)
    {
        return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
    }
};
