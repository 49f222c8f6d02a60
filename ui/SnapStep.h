#pragma once

#include "platform/base/Extended.h"

#include <cstdint>

// The step to which the mouse puts poles on the picture: the largest Mantissa · 10^Exponent
// world units, Mantissa 1, 2 or 5, that spans at most MaxSnapPixels on the screen. At the
// default Scale of 35 it is 0.1, at 100 it is 0.05, at 1 it is 5.
struct TSnapStep {
    int32_t Mantissa = 1;
    int32_t Exponent = 0;
};

inline constexpr int32_t MaxSnapPixels = 5;

// From Scale in pixels per unit (below 1 counts as 1), in integers: no logarithm whose
// rounding could pick the neighbouring step.
TSnapStep SnapStep(int32_t scale);

// The multiple of the step nearest to value (halves away from zero), as the extended nearest
// to the exact decimal, so that it reads as a short decimal ("3.1", never 3.1000000000000001).
// A value too large for whole multiples to be told apart, and a NaN or infinity, stay as they
// are.
Extended SnapToStep(Extended value, TSnapStep step);
