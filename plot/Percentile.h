#pragma once

#include "platform/base/Extended.h"

#include <algorithm>
#include <cstddef>
#include <vector>

// The value at fraction p (0..1) of the values in ascending order, the one at index
// floor(p * (n - 1)); reorders them. The values must not be empty.
inline Extended Percentile(std::vector<Extended>& values, Extended p)
{
    const size_t index = static_cast<size_t>(p * static_cast<Extended>(values.size() - 1));
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(index), values.end());
    return values[index];
}
