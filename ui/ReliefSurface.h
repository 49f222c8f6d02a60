#pragma once

// The relief of the potential in the terms of Qt Data Visualization: the surface's rows, the
// gradient that colours it as the potential map, and the markers of the poles. The 3D graph
// has y upwards, so a point (x, y) of the picture at height φ is the graph's (x, φ, y).

#include "platform/base/Extended.h"
#include "plot/ReliefGrid.h"

#include <QLinearGradient>
#include <QSurfaceDataArray>

#include <vector>

class PoleSnapshot;

// A pole as the relief marks it: at its place in the plane, a positive one on the top of its
// hill, a negative one over the mouth of its well (a well's bottom is hidden by its walls from
// all but straight above).
struct TReliefMarker {
    Extended X = 0;
    Extended Y = 0;
    Extended Height = 0; // clipped to ±Clip
    bool Positive = true;
};

// The poles with a charge inside the grid's region. The height of a positive one is the
// clipped potential of its place in the plane (the relief's height there; Clip on a pole in the
// plane), that of a negative one the clipped potential there of all the other poles.
std::vector<TReliefMarker> ReliefMarkers(const PoleSnapshot& poles, const TReliefGrid& grid);

// A value as the graph takes it, in single precision: beyond its range (a pole of a charge of
// 1e60 has a potential of that order) the largest float of the same sign; NaN is 0.
float GraphValue(Extended value);

// The grid's heights as the rows of a surface, row by row from the bottom; the caller owns
// the array (a data proxy takes it).
QSurfaceDataArray* ReliefRows(const TReliefGrid& grid);

// The stops of the gradient along the height, evenly from -Clip to Clip.
inline constexpr int ReliefGradientStops = 129;

// The gradient of the potential map's colours over heights -clip (position 0) to clip
// (position 1), for a surface coloured by the range of its y axis; white without a clip.
QLinearGradient ReliefGradient(const TMapScale& scale, Extended clip);
// The height at a position of that gradient.
Extended ReliefGradientHeight(Extended clip, double position);
