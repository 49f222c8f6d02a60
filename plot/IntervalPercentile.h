#pragma once

// Percentiles of values that are known only to lie in intervals, each of which can be asked
// for its exact value at a cost.

#include "platform/base/Extended.h"
#include "plot/Percentile.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace interval_percentile {

// The values at these ascending indices of the values in ascending order.
inline std::vector<double> AtIndices(std::vector<double> values, const std::vector<size_t>& indices)
{
    std::vector<double> found;
    auto from = values.begin();
    for (const size_t index : indices) {
        const auto at = values.begin() + static_cast<std::ptrdiff_t>(index);
        std::nth_element(from, at, values.end());
        found.push_back(*at);
        from = at;
    }
    return found;
}

} // namespace interval_percentile

// The values at PercentileIndex(n, p), for each fraction p (ascending), of n > 0 values in
// ascending order, where value i lies in [lows[i], highs[i]] and exact(i) gives it. For each
// only the values whose interval meets [L, H] are asked for, L and H being the lows' and the
// highs' own values at that index: the value sought lies there, and every value whose
// interval lies wholly below L comes before it.
template <typename Exact>
std::vector<Extended> IntervalPercentiles(const std::vector<double>& lows, const std::vector<double>& highs,
                                          const std::vector<Extended>& fractions, const Exact& exact)
{
    std::vector<size_t> indices;
    for (const Extended p : fractions)
        indices.push_back(PercentileIndex(lows.size(), p));
    const std::vector<double> low = interval_percentile::AtIndices(lows, indices);
    const std::vector<double> high = interval_percentile::AtIndices(highs, indices);
    std::vector<Extended> found;
    for (size_t j = 0; j < indices.size(); ++j) {
        size_t below = 0;
        std::vector<Extended> candidates;
        for (size_t i = 0; i < lows.size(); ++i) {
            if (highs[i] < low[j])
                ++below;
            else if (lows[i] <= high[j])
                candidates.push_back(exact(i));
        }
        const size_t rank = indices[j] - below;
        if (rank >= candidates.size()) { // only where an interval does not hold its value
            std::vector<Extended> all(lows.size());
            for (size_t i = 0; i < lows.size(); ++i)
                all[i] = exact(i);
            found.push_back(Percentile(all, fractions[j]));
            continue;
        }
        std::nth_element(candidates.begin(), candidates.begin() + static_cast<std::ptrdiff_t>(rank), candidates.end());
        found.push_back(candidates[rank]);
    }
    return found;
}
