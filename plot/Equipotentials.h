#pragma once

#include "platform/Extended.h"

class PoleSnapshot;
class TCanvas;
class TKoordinatensystem;

// Draws the isolines V = m * step, for every integer m, of the poles' potential in the plane
// z = 0 into the picture of `plot`, in the pen colour of its canvas.
//
// The potential is sampled at every pixel, and each cell of four neighbouring pixels is
// handled by marching squares: a level crosses the edges between a corner below it and one at
// or above it, at the point that linear interpolation along the edge gives, and the crossings,
// rounded to pixels, are joined by straight lines (a saddle cell is split by the mean of its
// corners). Two cells that share an edge compute its crossing from the same two samples, so
// the pieces join into unbroken curves and a closed isoline comes out closed.
//
// Left out: cells with a corner where the potential is not finite (on a pole), and crowded
// cells, where neighbouring levels lie closer than CrowdedSpacing pixels: the mean slope over
// the cell times that spacing exceeds one step, or more than one level crosses the cell. There
// the lines would merge into a solid patch.
//
// The rows are sampled on TraceThreadCount() threads; the picture does not depend on their
// number.
void DrawEquipotentials(const PoleSnapshot& poles, TKoordinatensystem& plot, Extended step);

// Pixels between neighbouring levels below which a cell counts as crowded.
inline constexpr Extended CrowdedSpacing = 3;
