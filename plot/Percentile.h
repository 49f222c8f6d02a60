#pragma once

#include "platform/base/Extended.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The index of the value at fraction p (0..1) of n > 0 values in ascending order:
// floor(p * (n - 1)).
inline size_t PercentileIndex(size_t n, Extended p) { return static_cast<size_t>(p * static_cast<Extended>(n - 1)); }

// The value at fraction p (0..1) of the values in ascending order, the one at index
// PercentileIndex; reorders them. The values must not be empty.
inline Extended Percentile(std::vector<Extended>& values, Extended p)
{
    const size_t index = PercentileIndex(values.size(), p);
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}
