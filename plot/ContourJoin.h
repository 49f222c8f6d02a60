#pragma once

#include "plot/PictureGeometry.h"

#include <cstdint>
#include <vector>

// One step of a contour across a cell, between two crossings of cell edges. A crossing is
// named by the key of its edge: the two cells that share an edge find the same crossing on it.
struct TContourStep {
    TPicturePoint From, To;
    int64_t FromKey = 0, ToKey = 0;
};

// The steps joined into connected pieces through their shared crossings, each piece the points
// along it; a closed piece ends with its first point again. Pieces come in the order of their
// first step; a crossing shared by more than two steps joins two of them.
std::vector<std::vector<TPicturePoint>> JoinContourSteps(const std::vector<TContourStep>& steps);
