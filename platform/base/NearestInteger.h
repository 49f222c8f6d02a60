#pragma once

// The integer nearest to an extended value, in the FPU's rounding mode (ties to even by
// default), without a library call.

#include "platform/base/Extended.h"

#include <cstdint>
#include <cstring>
#include <limits>

// For |x| < 2^62. Adding 1.5 * 2^63 pushes every fraction bit out of the 64-bit significand,
// so the FPU rounds the sum in its mode, and the significand then holds
// 0xC000000000000000 + the rounded x. Reading it back is far cheaper than llrintl, a call
// that costs more than the division before it.
inline int64_t NearestInteger(Extended x)
{
    static_assert(std::numeric_limits<Extended>::digits == 64, "x87 extended precision");
    const Extended shifted = x + 0x1.8p63L;
    uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<int64_t>(significand - 0xC000000000000000u);
}
