/*
 * Chooses the spacing of the equipotential levels from a sparse sample of the potential over the
 * picture. Rows are sampled in parallel, their finite values joined, and the distance between two
 * percentiles is scaled down and rounded to a round number by NiceStep. A result of 0 means no
 * levels, and every degenerate case ends there.
 */
#include "plot/PotentialLevels.h"

#include "field/PoleSnapshot.h"
#include "platform/base/ParallelFor.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// How many steps the spread of most of the picture spans.
constexpr Extended StepsAcrossTheSpread = 2;

// The value at fraction p (0..1) of the values in ascending order; reorders them.
Extended Percentile(std::vector<Extended>& values, Extended p)
{
    // Needs at least one value. The index is rounded down: of 1120 values, 0.1 picks index 111 and
    // 0.9 picks 1007.
    const size_t index = static_cast<size_t>(p * static_cast<Extended>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}

} // namespace

Extended NiceStep(Extended target)
{
    // Written as a negation so that NaN is caught too.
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
    // The borders are about 1.41, 3.16 and 7.07. A target of 300 has mantissa 3 and gives 200; a
    // target of 8 passes them all and gives 10.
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

Extended ChoosePotentialStep(const PoleSnapshot& poles, const TPixelMapping& plot, bool draft)
{
    // Each row of samples on its own, the rows joined in order.
    const int32_t rows = plot.Height > 0 ? (plot.Height - 1) / LevelSamplePixels + 1 : 0;
    std::vector<std::vector<Extended>> found(static_cast<size_t>(rows));
    ParallelFor(rows, TraceThreadCount(), [&](int64_t r) {
        const int32_t row = static_cast<int32_t>(r) * LevelSamplePixels;
        const Extended y = plot.PixelToY(row);
        // Each task fills only the vector of its own row, so no lock is needed.
        std::vector<Extended>& values = found[static_cast<size_t>(r)];
        for (int32_t column = 0; column < plot.Width; column += LevelSamplePixels) {
            const Extended x = plot.PixelToX(column);
            const Extended v = draft ? DraftPotential(poles, x, y) : SumPotential(poles, x, y, Extended(0));
            if (std::isfinite(v))
                values.push_back(v);
        }
    });
    std::vector<Extended> finite;
    for (const std::vector<Extended>& values : found)
        finite.insert(finite.end(), values.begin(), values.end());
    if (finite.size() < 2)
        return 0;
    const Extended low = Percentile(finite, 0.1L);
    // The reordering by the first call does no harm, as the selection does not depend on the
    // order.
    const Extended high = Percentile(finite, 0.9L);
    return NiceStep((high - low) / StepsAcrossTheSpread);
}
