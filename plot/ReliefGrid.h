#pragma once

// The potential as a relief over the picture's region, for a 3D view of it: heights z = φ(x, y)
// on a regular grid, clipped so that the poles show as flattened peaks and wells.

#include "platform/base/Extended.h"
#include "plot/ColourMap.h"
#include "plot/PixelMapping.h"

#include <cstdint>
#include <vector>

class PoleSnapshot;

// The fewest samples along each side of a relief.
inline constexpr int32_t MinReliefSamples = 200;

struct TReliefGrid {
    int32_t Columns = 0;
    int32_t Rows = 0;
    // The region in world units: the centres of the picture's corner pixels.
    Extended Left = 0, Right = 0, Bottom = 0, Top = 0;
    // The 98th percentile of |φ| over the samples; 0 when none is finite.
    Extended Clip = 0;
    // The potential map's scale for the unclipped samples, with the level spacing of a picture
    // of the region as Phi0: the relief takes the colours the map beneath the picture has.
    TMapScale Scale;
    // φ in V at (X(c), Y(r)), clipped to [-Clip, Clip], row by row from the bottom. Where φ is
    // not finite (on a pole) the height is ±Clip with the sign of the nearest pole's charge.
    std::vector<Extended> Heights;

    Extended X(int32_t column) const { return Left + (Right - Left) * column / (Columns - 1); }
    Extended Y(int32_t row) const { return Bottom + (Top - Bottom) * row / (Rows - 1); }
    Extended Height(int32_t column, int32_t row) const
    {
        return Heights[static_cast<size_t>(row) * static_cast<size_t>(Columns) + static_cast<size_t>(column)];
    }
};

// The relief of the poles' potential (SumPotential, in extended precision; with `draft` the
// drafts' double sums, DraftPotential) over the region the mapping's picture shows, on samples
// x samples points (at least MinReliefSamples), shared out over TraceThreadCount() threads.
// Empty without pixels.
TReliefGrid SampleRelief(const PoleSnapshot& poles, const TPixelMapping& mapping, int32_t samples = MinReliefSamples,
                         bool draft = false);
