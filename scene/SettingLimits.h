#pragma once

#include <cstdint>
#include <limits>

// The ranges within which the model can draw a scene. Below them the layout divides by the
// scale, the tracer stores a line's first point before it grows the line, and a negative count
// cannot size the lines; beyond MaxLineCount a redraw takes seconds and the tracer's work bound
// cuts every line to a few points.
inline constexpr int32_t MinLineCount = 0;
inline constexpr int32_t MaxLineCount = 10000;
inline constexpr int32_t MinArraySize = 1;
// The tracer gives every line this many points at most up front.
inline constexpr int32_t MaxArraySize = 5000;
inline constexpr int32_t MinScale = 1;
inline constexpr int32_t NoMaximum = std::numeric_limits<int32_t>::max();
