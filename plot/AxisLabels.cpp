#include "plot/AxisLabels.h"

#include <algorithm>

int32_t LabelStride(int32_t scale, int32_t extent, int32_t gap)
{
    const int64_t needed = int64_t(std::max(extent, 0)) + std::max(gap, 0);
    const int64_t spacing = std::max(scale, 1);
    // 1, 2, 5, then ten times each: the next of a power of ten times 1 or 5 is twice it, that
    // of 2 is two and a half times it.
    int64_t stride = 1;
    int64_t decade = 1;
    while (stride * spacing < needed && stride < INT32_MAX / 10) {
        if (stride == decade)
            stride = 2 * decade;
        else if (stride == 2 * decade)
            stride = 5 * decade;
        else
            stride = decade *= 10;
    }
    return static_cast<int32_t>(stride);
}

int32_t KeptInside(int32_t start, int32_t extent, int32_t limit)
{
    if (extent > limit)
        return start;
    return std::clamp(start, 0, limit - extent);
}
