#include "plot/PotentialLevels.h"

#include "field/PoleSnapshot.h"
#include "plot/Percentile.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How many steps the spread of most of the picture spans.
constexpr Extended StepsAcrossTheSpread = 2;

} // namespace

Extended NiceStep(Extended target)
{
    if (!(target > 0) || !std::isfinite(target))
        return 0;
    Extended exponent = std::floor(std::log10(target));
    Extended mantissa = target / std::pow(Extended(10), exponent);
    // log10 may be one off next to a power of ten.
    if (mantissa < 1) {
        exponent -= 1;
        mantissa = target / std::pow(Extended(10), exponent);
    } else if (mantissa >= 10) {
        exponent += 1;
        mantissa = target / std::pow(Extended(10), exponent);
    }
    Extended factor = 10;
    if (mantissa < std::sqrt(Extended(2)))
        factor = 1;
    else if (mantissa < std::sqrt(Extended(10)))
        factor = 2;
    else if (mantissa < std::sqrt(Extended(50)))
        factor = 5;
    const Extended step = factor * std::pow(Extended(10), exponent);
    return step > 0 && std::isfinite(step) ? step : 0;
}

Extended ChoosePotentialStep(const PoleSnapshot& poles, const TPixelMapping& plot)
{
    std::vector<Extended> finite;
    for (int32_t row = 0; row < plot.Height; row += LevelSamplePixels) {
        const Extended y = plot.PixelToY(row);
        for (int32_t column = 0; column < plot.Width; column += LevelSamplePixels) {
            const Extended v = SumPotential(poles, plot.PixelToX(column), y, Extended(0));
            if (std::isfinite(v))
                finite.push_back(v);
        }
    }
    if (finite.size() < 2)
        return 0;
    const Extended low = Percentile(finite, 0.1L);
    const Extended high = Percentile(finite, 0.9L);
    return NiceStep((high - low) / StepsAcrossTheSpread);
}
