#pragma once

#include "platform/base/Extended.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <sstream>

// Comparison of extended values in units in the last place. The field model may evaluate
// (d^2)^1.5 as d^2 * sqrt(d^2) instead of through powl, which moves a result by up to one ulp,
// so values that are not exact are compared within a few ulps rather than with ==.

// The gap between |x| and the next larger extended value.
inline Extended Ulp(Extended x)
{
    const Extended a = std::fabs(x);
    if (std::isinf(a))
        return a;
    return std::nextafter(a, std::numeric_limits<Extended>::infinity()) - a;
}

inline std::string Describe(Extended v)
{
    std::ostringstream out;
    out << std::setprecision(21) << v;
    return out.str();
}

// Passes when actual lies within `ulps` ulps of `scale` (by default of expected) from expected.
// Two NaNs agree, and so do two infinities of the same sign.
inline ::testing::AssertionResult NearUlps(Extended actual, Extended expected, Extended ulps,
                                           Extended scale)
{
    if (std::isnan(expected) || std::isnan(actual)) {
        if (std::isnan(expected) && std::isnan(actual))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "actual " << Describe(actual) << ", expected " << Describe(expected);
    }
    if (std::isinf(expected) || std::isinf(actual)) {
        if (actual == expected)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure()
               << "actual " << Describe(actual) << ", expected " << Describe(expected);
    }
    const Extended tolerance = ulps * Ulp(scale);
    const Extended difference = std::fabs(actual - expected);
    if (difference <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "actual " << Describe(actual) << ", expected " << Describe(expected) << ", off by "
           << Describe(difference / Ulp(scale)) << " ulp (allowed " << Describe(ulps) << ")";
}

inline ::testing::AssertionResult NearUlps(Extended actual, Extended expected, Extended ulps)
{
    return NearUlps(actual, expected, ulps, expected);
}

// Exact agreement, where NaN agrees with NaN.
inline ::testing::AssertionResult SameValue(Extended actual, Extended expected)
{
    return NearUlps(actual, expected, 0);
}
