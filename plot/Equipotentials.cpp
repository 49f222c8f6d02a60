#include "plot/Equipotentials.h"

#include "field/PoleSnapshot.h"
#include "platform/base/NearestInteger.h"
#include "platform/base/ParallelFor.h"
#include "plot/ContourJoin.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace {

// The band of a sample: the largest m with m * step <= v, or NoBand where v is not finite or
// m would not fit.
constexpr int64_t NoBand = std::numeric_limits<int64_t>::min();

int64_t Band(Extended v, Extended step)
{
    const Extended quotient = v / step;
    if (!(std::fabs(quotient) < 0x1p62L)) // also a NaN or an infinite v
        return NoBand;
    // The nearest integer in the FPU's rounding mode (a floor would switch the mode twice),
    // settled by the same products that give the levels.
    int64_t m = NearestInteger(quotient);
    if (static_cast<Extended>(m) * step > v)
        m -= 1;
    if (static_cast<Extended>(m + 1) * step <= v)
        m += 1;
    return m;
}

// Lattice points along a side of `pixels` pixels: the last lies on or beyond the last pixel.
int32_t LatticePoints(int32_t pixels, int32_t gridStep)
{
    return static_cast<int32_t>((int64_t(pixels) - 1 + gridStep - 1) / gridStep + 1);
}

// The potential and its band at every GridStep-th pixel of every GridStep-th row.
class TLattice {
public:
    TLattice(const PoleSnapshot& poles, const TPixelMapping& plot, Extended step, int32_t gridStep,
        bool doublePrecision)
        : GridStep(gridStep)
        , columns_(LatticePoints(plot.Width, gridStep))
        , rows_(LatticePoints(plot.Height, gridStep))
        , values_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_))
        , bands_(values_.size())
    {
        std::vector<Extended> xs(static_cast<size_t>(columns_));
        for (int32_t c = 0; c < columns_; ++c)
            xs[static_cast<size_t>(c)] = plot.PixelToX(c * GridStep);
        // Every sample depends on its point alone, so the rows may be shared out in any way.
        ParallelFor(rows_, TraceThreadCount(), [&](int64_t row) {
            const Extended y = plot.PixelToY(static_cast<int32_t>(row) * GridStep);
            for (int32_t c = 0; c < columns_; ++c) {
                const size_t i = Index(c, static_cast<int32_t>(row));
                const Extended x = xs[static_cast<size_t>(c)];
                values_[i] = doublePrecision ? DraftPotential(poles, x, y) : SumPotential(poles, x, y, Extended(0));
                bands_[i] = Band(values_[i], step);
            }
        });
    }

    // Pixels between neighbouring samples. The crossings lie on the pixel rows and columns of
    // the lattice, so rounding moves a crossing by at most half a pixel along its edge.
    const int32_t GridStep;
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    Extended Value(int32_t c, int32_t r) const { return values_[Index(c, r)]; }
    int64_t BandAt(int32_t c, int32_t r) const { return bands_[Index(c, r)]; }

    // The magnitude of the potential's gradient at a lattice point, in volts per pixel, by
    // central differences (one-sided at the border); infinite next to a pole.
    Extended Slope(int32_t c, int32_t r) const
    {
        const int32_t left = std::max(c - 1, 0), right = std::min(c + 1, columns_ - 1);
        const int32_t up = std::max(r - 1, 0), down = std::min(r + 1, rows_ - 1);
        const Extended gx = (Value(right, r) - Value(left, r)) / ((right - left) * GridStep);
        const Extended gy = (Value(c, down) - Value(c, up)) / ((down - up) * GridStep);
        const Extended slope = std::sqrt(gx * gx + gy * gy);
        return std::isnan(slope) ? std::numeric_limits<Extended>::infinity() : slope;
    }

private:
    size_t Index(int32_t c, int32_t r) const
    {
        return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
    }

    int32_t columns_;
    int32_t rows_;
    std::vector<Extended> values_; // row by row
    std::vector<int64_t> bands_;
};

// The corners of a cell, counted from the top left clockwise; a cell's corner k lies at
// lattice point (c + CornerColumn[k], r + CornerRow[k]).
constexpr int32_t CornerColumn[4] = {0, 1, 1, 0};
constexpr int32_t CornerRow[4] = {0, 0, 1, 1};

// The edges of a cell by their two corners. Each runs to the right or down, so the two cells
// that share an edge interpolate along it in the same direction and find the same crossing.
enum TEdge { Top, Right, Bottom, Left };
constexpr int EdgeFrom[4] = {0, 1, 3, 0};
constexpr int EdgeTo[4] = {1, 2, 2, 3};

// The edges that a level crosses, by the corners at or above it (bit k for corner k).
struct TEdgePairs {
    int count;
    TEdge pairs[2][2];
};

constexpr TEdgePairs Cases[16] = {
    {0, {}},
    {1, {{Left, Top}}},
    {1, {{Top, Right}}},
    {1, {{Left, Right}}},
    {1, {{Right, Bottom}}},
    {0, {}}, // saddle
    {1, {{Top, Bottom}}},
    {1, {{Left, Bottom}}},
    {1, {{Bottom, Left}}},
    {1, {{Top, Bottom}}},
    {0, {}}, // saddle
    {1, {{Right, Bottom}}},
    {1, {{Left, Right}}},
    {1, {{Top, Right}}},
    {1, {{Left, Top}}},
    {0, {}},
};

// A saddle with its centre at or above the level joins the two corners above it through the
// middle and cuts off the two below it; with the centre below, the other way round.
constexpr TEdgePairs CutOffTopLeftAndBottomRight = {2, {{Left, Top}, {Right, Bottom}}};
constexpr TEdgePairs CutOffTopRightAndBottomLeft = {2, {{Top, Right}, {Bottom, Left}}};

// Finds the segments of the cells in one lattice row.
class TRowMarcher {
public:
    TRowMarcher(const TLattice& lattice, Extended step, Extended crowdedSpacing, int32_t row,
        std::vector<TContourStep>& out)
        : lattice_(lattice)
        , step_(step)
        , crowdedSpacing_(crowdedSpacing)
        , row_(row)
        , out_(out)
    {
    }

    void Run()
    {
        for (int32_t c = 0; c + 1 < lattice_.Columns(); ++c)
            Cell(c);
    }

private:
    void Cell(int32_t c)
    {
        int64_t bands[4];
        for (int k = 0; k < 4; ++k)
            bands[k] = lattice_.BandAt(c + CornerColumn[k], row_ + CornerRow[k]);
        if (bands[0] == bands[1] && bands[0] == bands[2] && bands[0] == bands[3])
            return; // no level crosses the cell, or it lies on a pole
        for (const int64_t b : bands)
            if (b == NoBand)
                return;
        const int64_t lowest = std::min(std::min(bands[0], bands[1]), std::min(bands[2], bands[3]));
        const int64_t highest = std::max(std::max(bands[0], bands[1]), std::max(bands[2], bands[3]));
        if (highest - lowest > 1)
            return; // two levels in one cell: crowded
        const Extended level = static_cast<Extended>(highest) * step_;

        int corners = 0;
        Extended values[4];
        for (int k = 0; k < 4; ++k) {
            corners |= bands[k] == highest ? 1 << k : 0;
            values[k] = lattice_.Value(c + CornerColumn[k], row_ + CornerRow[k]);
        }
        const TEdgePairs* pairs = &Cases[corners];
        if (corners == 5 || corners == 10) {
            const bool centreAbove = (values[0] + values[1] + values[2] + values[3]) / 4 >= level;
            pairs = centreAbove == (corners == 5) ? &CutOffTopRightAndBottomLeft : &CutOffTopLeftAndBottomRight;
        }
        for (int i = 0; i < pairs->count; ++i) {
            TContourStep step;
            if (Crossing(c, values, pairs->pairs[i][0], level, step.From, step.FromKey)
                && Crossing(c, values, pairs->pairs[i][1], level, step.To, step.ToKey))
                out_.push_back(step);
        }
    }

    // The level's crossing on an edge of cell c, rounded to its pixel and unrounded, and the
    // key of the edge; false where neighbouring levels lie closer than CrowdedSpacing there,
    // by the slope interpolated between the edge's ends.
    bool Crossing(int32_t c, const Extended values[4], TEdge edge, Extended level, TPicturePoint& point,
        int64_t& key) const
    {
        const int from = EdgeFrom[edge];
        const int to = EdgeTo[edge];
        const Extended t = (level - values[from]) / (values[to] - values[from]);
        const int32_t fc = c + CornerColumn[from], fr = row_ + CornerRow[from];
        const int32_t tc = c + CornerColumn[to], tr = row_ + CornerRow[to];
        const Extended slope = (1 - t) * lattice_.Slope(fc, fr) + t * lattice_.Slope(tc, tr);
        if (!(slope * crowdedSpacing_ <= step_))
            return false;
        const int32_t GridStep = lattice_.GridStep;
        const int32_t offset = static_cast<int32_t>(t * GridStep + 0.5L);
        const bool along = tc != fc; // the edge runs to the right
        point.px = fc * GridStep + (along ? offset : 0);
        point.py = fr * GridStep + (along ? 0 : offset);
        point.x = static_cast<double>(fc * GridStep + (along ? t * GridStep : 0));
        point.y = static_cast<double>(fr * GridStep + (along ? 0 : t * GridStep));
        // Each lattice point starts one edge to the right and one down.
        key = (int64_t(fr) * lattice_.Columns() + fc) * 2 + (along ? 0 : 1);
        return true;
    }

    const TLattice& lattice_;
    Extended step_;
    Extended crowdedSpacing_;
    int32_t row_;
    std::vector<TContourStep>& out_;
};

} // namespace

void EmitEquipotentials(const PoleSnapshot& poles, const TPixelMapping& plot,
    const TEquipotentialOptions& options, TPictureSink& sink)
{
    const Extended step = options.Step;
    if (!(step > 0) || !std::isfinite(step) || plot.Width < 2 || plot.Height < 2 || options.GridStep < 1)
        return;
    const TLattice lattice(poles, plot, step, options.GridStep, options.DoublePrecision);
    // Each row of cells on its own; the steps are handed on row by row in order.
    std::vector<std::vector<TContourStep>> found(static_cast<size_t>(lattice.Rows() - 1));
    ParallelFor(lattice.Rows() - 1, TraceThreadCount(), [&](int64_t row) {
        TRowMarcher(lattice, step, options.CrowdedSpacing, static_cast<int32_t>(row), found[static_cast<size_t>(row)])
            .Run();
    });

    TPictureLine line;
    line.Color = clGreen;
    line.Steps = TPictureLine::TSteps::Separate;
    if (sink.JoinsContours()) {
        std::vector<TContourStep> steps;
        for (std::vector<TContourStep>& row : found)
            steps.insert(steps.end(), row.begin(), row.end());
        for (std::vector<TPicturePoint>& piece : JoinContourSteps(steps)) {
            line.Points = std::move(piece);
            sink.Line(line);
        }
        return;
    }
    line.Points.resize(2);
    for (const std::vector<TContourStep>& row : found) {
        for (const TContourStep& s : row) {
            line.Points[0] = s.From;
            line.Points[1] = s.To;
            sink.Line(line);
        }
    }
}
