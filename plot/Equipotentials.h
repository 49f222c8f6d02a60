#pragma once

#include "platform/base/Extended.h"

#include <cstdint>

class PoleSnapshot;
class TCanvas;
class TKoordinatensystem;

// Draws the isolines V = m * step, for every integer m, of the poles' potential in the plane
// z = 0 into the picture of `plot`, in the pen colour of its canvas.
//
// The potential is sampled at every second pixel of every second row (by default), and each cell of four
// neighbouring samples is handled by marching squares: a level crosses the edges between a
// corner below it and one at or above it, at the point that linear interpolation along the
// edge gives; the crossings, rounded to pixels, are joined by lines (a saddle cell is split by
// the mean of its corners). Two cells that share an edge find the same crossing on it, so the
// pieces join into unbroken curves and a closed isoline comes out closed.
//
// Left out, since there the lines would merge into a solid patch: cells with a corner where
// the potential is not finite (on a pole), cells that two levels cross, and pieces that end
// where neighbouring levels lie closer than CrowdedSpacing pixels, judged by the slope of the
// potential interpolated along the edge between its ends' central differences.
//
// The samples and the cells are shared out over TraceThreadCount() threads; the picture does
// not depend on their number.
// Pixels between neighbouring levels below which the levels count as crowded.
inline constexpr Extended CrowdedSpacing = 3;

// How finely the potential is sampled: every GridStep-th pixel of every GridStep-th row, and
// the spacing of the crowded test. The picture uses the defaults; a draft samples coarser.
struct TEquipotentialSampling {
    int32_t GridStep = 2;
    Extended CrowdedSpacing = ::CrowdedSpacing;
};

void DrawEquipotentials(const PoleSnapshot& poles, TKoordinatensystem& plot, Extended step,
    const TEquipotentialSampling& sampling = {});
