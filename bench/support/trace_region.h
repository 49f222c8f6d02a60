#pragma once

#include "field/TraceBounds.h"
#include "platform/base/Extended.h"

#include <cstdint>

// A trace at the defaults of the picture (30 lines from a circle of radius 0.2) in the region
// of the main window's picture (RangeX 9, RangeY 6).
constexpr TTraceBounds kTraceBounds{9, 6};
constexpr int32_t kLineCount = 30;
constexpr Extended kStartRadius = 0.2L;
