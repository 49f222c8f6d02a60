/*
 * Sums the line sizes over all poles; no lines give zero.
 */
#include "support/line_stats.h"

size_t TotalPoints(const TLines& lines)
{
    size_t total = 0;
    for (const auto& pole : lines)
        for (const auto& line : pole)
            total += line.size();
    return total;
}
