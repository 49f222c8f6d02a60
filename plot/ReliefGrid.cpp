/*
 * Samples the poles' potential on a square grid over the picture's region and flattens its
 * extremes. Threads fill an array of raw values first; the clip height, the colour scale and the
 * heights are then derived from it in turn. The raw values stay unclipped, because the scale is
 * chosen from them.
 */
#include "plot/ReliefGrid.h"

#include "field/PoleSnapshot.h"
#include "platform/base/ParallelFor.h"
#include "plot/Percentile.h"
#include "plot/PotentialLevels.h"

#include <algorithm>
#include <cmath>

namespace {

// The sign of the charge of the pole nearest to (x, y) in the plane; +1 without poles.
Extended NearestPoleSign(const PoleSnapshot& poles, Extended x, Extended y)
{
    Extended nearest = 0;
    Extended sign = 1;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        const Extended d = (x - pole.X) * (x - pole.X) + (y - pole.Y) * (y - pole.Y);
        // The first pole sets the distance to beat; of equally near poles the first in the list
        // wins.
        if (i == 0 || d < nearest) {
            nearest = d;
            sign = pole.Charge < 0 ? -1 : 1;
        }
    }
    return sign;
}

} // namespace

TReliefGrid SampleRelief(const PoleSnapshot& poles, const TPixelMapping& mapping, int32_t samples, bool draft)
{
    TReliefGrid grid;
    if (mapping.Width <= 0 || mapping.Height <= 0)
        return grid;
    // At least 200 each way, so X() and Y() never divide by zero.
    grid.Columns = std::max(samples, MinReliefSamples);
    grid.Rows = grid.Columns;
    grid.Left = mapping.PixelToX(0);
    grid.Right = mapping.PixelToX(mapping.Width - 1);
    // Pixel rows count downwards, so the last one gives the bottom.
    grid.Bottom = mapping.PixelToY(mapping.Height - 1);
    grid.Top = mapping.PixelToY(0);
    std::vector<Extended> potential(static_cast<size_t>(grid.Columns) * static_cast<size_t>(grid.Rows));
    // Each row writes only its own slots, so the threads need no lock.
    ParallelFor(grid.Rows, TraceThreadCount(), [&](int64_t row) {
        const Extended y = grid.Y(static_cast<int32_t>(row));
        for (int32_t c = 0; c < grid.Columns; ++c)
            potential[static_cast<size_t>(row) * static_cast<size_t>(grid.Columns) + static_cast<size_t>(c)] = draft ? DraftPotential(poles, grid.X(c), y) : SumPotential(poles, grid.X(c), y, Extended(0));
    });
    std::vector<Extended> magnitudes;
    magnitudes.reserve(potential.size());
    for (const Extended v : potential)
        if (std::isfinite(v))
            magnitudes.push_back(std::fabs(v));
    grid.Clip = magnitudes.empty() ? 0 : Percentile(magnitudes, 0.98L);
    grid.Scale = ChooseMapScale(TMapKind::Potential, potential, ChoosePotentialStep(poles, mapping, draft));
    grid.Heights.resize(potential.size());
    for (int32_t r = 0; r < grid.Rows; ++r)
        for (int32_t c = 0; c < grid.Columns; ++c) {
            const size_t i = static_cast<size_t>(r) * static_cast<size_t>(grid.Columns) + static_cast<size_t>(c);
            const Extended v = potential[i];
            // With Clip 50 a sample of 80 becomes 50, and one that is not finite beside a negative
            // pole becomes -50. The test is needed because std::clamp would let a NaN through.
            grid.Heights[i] = std::isfinite(v) ? std::clamp(v, -grid.Clip, grid.Clip)
                                               : grid.Clip * NearestPoleSign(poles, grid.X(c), grid.Y(r));
        }
    return grid;
}
