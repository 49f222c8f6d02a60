#include "field/FieldMagnitude.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Within these bounds on the largest component, the sum of the three squares neither
// overflows nor loses bits of its value to underflow.
constexpr Extended PlainAbove = 0x1p-8000L;
constexpr Extended PlainBelow = 0x1p8000L;

Extended Largest(Extended ex, Extended ey, Extended ez)
{
    return std::max({std::fabs(ex), std::fabs(ey), std::fabs(ez)});
}

bool SquaresInRange(Extended largest)
{
    return largest >= PlainAbove && largest <= PlainBelow;
}

Extended PlainMagnitude(Extended ex, Extended ey, Extended ez)
{
    return std::sqrt((ex * ex + ey * ey) + ez * ez);
}

// The largest component's binary exponent e (largest = f * 2^e, f in [0.5, 1)): the components
// times 2^-e have a largest of about 1.
int ScaleExponent(Extended largest)
{
    int exponent = 0;
    std::frexp(largest, &exponent);
    return exponent;
}

} // namespace

Extended FieldMagnitude(Extended ex, Extended ey, Extended ez)
{
    const Extended largest = Largest(ex, ey, ez);
    if (SquaresInRange(largest) || largest == 0 || !std::isfinite(largest))
        return PlainMagnitude(ex, ey, ez);
    const int e = ScaleExponent(largest);
    const Extended scaled = PlainMagnitude(std::ldexp(ex, -e), std::ldexp(ey, -e), std::ldexp(ez, -e));
    return std::ldexp(scaled, e);
}

Extended FieldUnitComponent(Extended ex, Extended ey, Extended ez, Extended component)
{
    constexpr Extended NoDirection = std::numeric_limits<Extended>::quiet_NaN();
    const Extended largest = Largest(ex, ey, ez);
    if (SquaresInRange(largest) || largest == 0 || !std::isfinite(largest)) {
        const Extended m = PlainMagnitude(ex, ey, ez);
        if (m == 0 || std::isnan(m))
            return NoDirection;
        return component / m;
    }
    // Scaled, the length lies between 0.5 and 1: the quotient neither overflows nor vanishes.
    const int e = ScaleExponent(largest);
    const Extended m = PlainMagnitude(std::ldexp(ex, -e), std::ldexp(ey, -e), std::ldexp(ez, -e));
    return std::ldexp(component, -e) / m;
}
