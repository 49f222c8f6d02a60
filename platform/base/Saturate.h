#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

// v clamped to the 32-bit range: a pixel position formed in 64 bits that lies beyond it is
// outside every picture anyway.
inline int32_t Saturate32(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                    std::numeric_limits<int32_t>::max()));
}
