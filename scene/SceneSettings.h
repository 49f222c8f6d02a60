#pragma once

#include "platform/base/Extended.h"

#include <cmath>
#include <cstdint>

// The values of the settings dialog as the model holds them: Lines is
// Koordinatensystem->LineCount, Scale Koordinatensystem->Scale, ArraySize, Step and
// LinesByCharge those of VecCalc.
struct TSceneSettings {
    int32_t Lines = 30;
    int32_t ArraySize = 500;
    int32_t Scale = 35;
    Extended Step = 0.05L;
    bool LinesByCharge = false;
};

// Equal in every value; a NaN step counts as equal to a NaN step.
inline bool SameValue(const TSceneSettings& a, const TSceneSettings& b)
{
    return a.Lines == b.Lines && a.ArraySize == b.ArraySize && a.Scale == b.Scale
           && (a.Step == b.Step || (std::isnan(a.Step) && std::isnan(b.Step)))
           && a.LinesByCharge == b.LinesByCharge;
}
