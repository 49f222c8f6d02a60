#include "ui/SnapStep.h"

#include <cmath>
#include <cstdlib>
#include <initializer_list>

namespace {

// Every power of ten up to this one is exact in an extended and in an int64_t; a scale of
// the full int32_t range needs 10^10.
constexpr int32_t MaxDecimals = 18;

int64_t PowerOfTen(int32_t n)
{
    int64_t power = 1;
    for (int32_t i = 0; i < n; ++i)
        power *= 10;
    return power;
}

// Fewer multiples than this stay within an int64_t when multiplied by the mantissa.
constexpr Extended MaxMultiples = 1e17L;

} // namespace

TSnapStep SnapStep(int32_t scale)
{
    const int64_t pixelsPerUnit = scale < 1 ? 1 : scale;
    // Mantissa · 10^-decimals · pixelsPerUnit <= MaxSnapPixels, multiplied out by 10^decimals.
    // The largest step is 5: a unit spans at least one pixel.
    for (int32_t decimals = 0; decimals <= MaxDecimals; ++decimals)
        for (int32_t mantissa : {5, 2, 1})
            if (mantissa * pixelsPerUnit <= MaxSnapPixels * PowerOfTen(decimals))
                return {mantissa, -decimals};
    return {1, -MaxDecimals};
}

Extended SnapToStep(Extended value, TSnapStep step)
{
    if (step.Mantissa <= 0 || step.Exponent > MaxDecimals || step.Exponent < -MaxDecimals)
        return value;
    // The step as mantissa · scaleUp / scaleDown, both exact integers, one of them 1.
    const Extended power = static_cast<Extended>(PowerOfTen(std::abs(step.Exponent)));
    const Extended scaleUp = step.Exponent > 0 ? power : 1;
    const Extended scaleDown = step.Exponent < 0 ? power : 1;
    const Extended multiples = value * scaleDown / (step.Mantissa * scaleUp);
    if (!(std::fabs(multiples) < MaxMultiples))
        return value;
    const Extended numerator = static_cast<Extended>(std::llround(multiples) * step.Mantissa);
    // numerator and scaleDown are exact, so one correctly rounded division gives the extended
    // nearest to the decimal. A zero comes out without a sign.
    return numerator * scaleUp / scaleDown;
}
