#pragma once

// The region of a trace: a field line ends when it leaves |x| <= 2 RangeX, |y| <= 2 RangeY,
// twice the ranges in world units that the picture shows.

#include <cstdint>

struct TTraceBounds {
    // The ranges of the designed picture: 635 x 440 pixels at 35 pixels per unit.
    int32_t RangeX = 9;
    int32_t RangeY = 6;
};

// Where TraceFieldLines takes its bounds from when it is given none. The plot surface installs
// a source that reads the ranges of the program's picture; without a source the bounds are
// those of the designed picture. A null source removes it.
using TTraceBoundsSource = TTraceBounds (*)();
void SetTraceBoundsSource(TTraceBoundsSource source);
TTraceBounds CurrentTraceBounds();
