#pragma once

// The traced field lines and what is counted of them.

#include "platform/base/Extended.h"

#include <cstddef>
#include <vector>

// [positive pole][line][point]
using TLines = std::vector<std::vector<std::vector<Extended>>>;

// The points of all lines of all poles.
inline size_t TotalPoints(const TLines& lines)
{
    size_t total = 0;
    for (const auto& pole : lines)
        for (const auto& line : pole)
            total += line.size();
    return total;
}
