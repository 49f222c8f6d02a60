#pragma once

#include "platform/Extended.h"

#include <cstdint>

// A trace at the defaults (30 lines from a circle of radius 0.2) in the region of the main
// window's picture (RangeX 9, RangeY 6).
constexpr int32_t kRangeX = 9;
constexpr int32_t kRangeY = 6;
constexpr int32_t kLineCount = 30;
constexpr Extended kStartRadius = 0.2L;

// The tracer takes its bounds from the global plot surface. For its lifetime this sets that
// surface to an empty picture with the ranges above: it draws nothing and needs no fonts.
class TTraceRegion {
public:
    TTraceRegion();
    ~TTraceRegion();
    TTraceRegion(const TTraceRegion&) = delete;
    TTraceRegion& operator=(const TTraceRegion&) = delete;
};
