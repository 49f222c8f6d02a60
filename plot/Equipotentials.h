#pragma once

#include "platform/base/Extended.h"
#include "plot/PictureGeometry.h"
#include "plot/PixelMapping.h"

#include <cstdint>
#include <vector>

class PoleSnapshot;

// Pixels between neighbouring levels below which the levels count as crowded.
inline constexpr Extended CrowdedSpacing = 3;

// How the equipotential lines are drawn: the spacing of the levels, and how finely the
// potential is sampled (every GridStep-th pixel of every GridStep-th row) with the spacing of
// the crowded test. The picture uses the defaults; a draft samples coarser.
struct TEquipotentialOptions {
    Extended Step = 0; // the spacing of the levels m * Step, in volts; none without a positive one
    int32_t GridStep = 2;
    Extended CrowdedSpacing = ::CrowdedSpacing;
    // The samples in double precision (DraftPotential) instead of extended.
    bool DoublePrecision = false;
    // With a coarse lattice in double precision: the crowded test as a lattice of this
    // GridStep would judge it (0: the lattice's own). The slope comes from the field at each
    // sample, and where it lies near the crowded spacing the finer lattice's differences are
    // sampled at the crossing, so that the levels end where they end on the finer lattice.
    int32_t CrowdingGridStep = 0;
    // A cell that more levels cross is left out as crowded; a cell of GridStep 2 that two
    // levels cross lies where they are crowded anyway, one of a coarser lattice need not.
    int32_t LevelsPerCell = 1;
    // The potential in extended precision at every pixel of the picture, row by row, as the
    // potential map sampled it (SumPotential, the same bits): the exact lattice takes its
    // values from there instead of summing them again. Null, or of another size: summed.
    const std::vector<Extended>* PixelPotential = nullptr;
};

// Hands the isolines V = m * Step, for every integer m, of the poles' potential in the plane
// z = 0 over the picture of `plot` to the sink, in green.
//
// The potential is sampled at every GridStep-th pixel of every GridStep-th row, and each cell of four
// neighbouring samples is handled by marching squares: a level crosses the edges between a
// corner below it and one at or above it, at the point that linear interpolation along the
// edge gives; the crossings, rounded to pixels, are joined by lines (a saddle cell is split by
// the mean of its corners). Two cells that share an edge find the same crossing on it, so the
// pieces join into unbroken curves and a closed isoline comes out closed.
//
// Left out, since there the lines would merge into a solid patch: cells with a corner where
// the potential is not finite (on a pole), cells that more than LevelsPerCell levels cross
// (each level of the others is marched on its own), and pieces that end
// where neighbouring levels lie closer than CrowdedSpacing pixels, judged by the slope of the
// potential interpolated along the edge between its ends' central differences.
//
// A target that joins contours gets each connected piece of an isoline as one line (closed
// where it comes back to its start); any other gets one line per cell step, row by row, each
// in the direction the cell gives it.
//
// The samples and the cells are shared out over TraceThreadCount() threads; the picture does
// not depend on their number.
void EmitEquipotentials(const PoleSnapshot& poles, const TPixelMapping& plot,
                        const TEquipotentialOptions& options, TPictureSink& sink);
