#pragma once

// Whether two pole lists give the same field to the last bit: the same poles in the same
// order, each value equal with the same sign (a zero's sign can reach the last bits of a
// sum), or NaN in both.

#include "field/Pole.h"

#include <cmath>
#include <vector>

inline bool SameNumber(Extended a, Extended b)
{
    return (a == b && std::signbit(a) == std::signbit(b)) || (std::isnan(a) && std::isnan(b));
}

inline bool SamePoles(const std::vector<TPol>& a, const std::vector<TPol>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameNumber(a[i].X, b[i].X) || !SameNumber(a[i].Y, b[i].Y) || !SameNumber(a[i].Z, b[i].Z)
            || !SameNumber(a[i].Charge, b[i].Charge))
            return false;
    return true;
}
