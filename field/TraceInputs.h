#pragma once

// What a trace of the field lines depends on: the poles in list order, the settings of the
// trace and its region. Two exact traces of the same inputs give the same lines on any number
// of threads, so a picture whose change leaves them alone (the arrows, the equipotentials, the
// read-out) keeps the lines it has.

#include "field/Pole.h"
#include "field/PoleEquality.h"
#include "field/TraceBounds.h"
#include "platform/base/Extended.h"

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
        return LineCount == other.LineCount && SameNumber(StartRadius, other.StartRadius)
               && SameNumber(StepSize, other.StepSize) && ArraySize == other.ArraySize
               && LinesByCharge == other.LinesByCharge && Bounds.RangeX == other.Bounds.RangeX
               && Bounds.RangeY == other.Bounds.RangeY && SamePoles(Poles, other.Poles);
    }
};
