#pragma once

#include <cstdint>

// Where the axes' number labels go, beyond the centring on their ticks.

// Every how many integers an axis is labelled: the smallest k of 1, 2, 5, 10, 20, 50, … for
// which labels k · scale pixels apart, each `extent` pixels long along the axis, leave a gap of
// at least `gap` pixels. 1 when there is nothing to measure (no font: an extent of 0).
int32_t LabelStride(int32_t scale, int32_t extent, int32_t gap);

// The start of a label of `extent` pixels that would begin at `start`, moved just far enough
// to lie within [0, limit); a label longer than the picture keeps its start.
int32_t KeptInside(int32_t start, int32_t extent, int32_t limit);
