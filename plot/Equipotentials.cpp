#include "plot/Equipotentials.h"

#include "field/PoleSnapshot.h"
#include "field/PotentialEnclosure.h"
#include "platform/base/NearestInteger.h"
#include "platform/base/ParallelFor.h"
#include "plot/ContourJoin.h"
#include "plot/LevelMemo.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <utility>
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

// Band in double precision, for a draft: the same band but within a rounding of a level. The
// quotient by 1 / h (inverseH) may be a rounding off v / h, and its floor one off the band:
// the products set that right.
int64_t DraftBand(double v, double h, double inverseH)
{
    const double quotient = std::isfinite(inverseH) ? v * inverseH : v / h;
    if (!(std::fabs(quotient) < 0x1p62) || !(h > 0))
        return NoBand;
    auto m = static_cast<int64_t>(quotient);
    if (static_cast<double>(m) > quotient)
        m -= 1;
    if (static_cast<double>(m) * h > v)
        m -= 1;
    if (static_cast<double>(m + 1) * h <= v)
        m += 1;
    return m;
}

// The exact lattice bounds its values first from this many poles on.
constexpr int32_t BoundedFromPoles = 8;

// Lattice points along a side of `pixels` pixels: the last lies on or beyond the last pixel.
int32_t LatticePoints(int32_t pixels, int32_t gridStep)
{
    return static_cast<int32_t>((int64_t(pixels) - 1 + gridStep - 1) / gridStep + 1);
}

// The potential and its band at every GridStep-th pixel of every GridStep-th row.
class TLattice {
public:
    TLattice(const PoleSnapshot& poles, const TPixelMapping& plot, Extended step,
             const TEquipotentialOptions& options)
        : GridStep(options.GridStep), poles_(poles), plot_(plot), fineStep_(options.DoublePrecision && options.CrowdingGridStep > 0 && options.CrowdingGridStep < options.GridStep && options.GridStep % options.CrowdingGridStep == 0 ? options.CrowdingGridStep : 0), columns_(LatticePoints(plot.Width, GridStep)), rows_(LatticePoints(plot.Height, GridStep)), values_(static_cast<size_t>(columns_) * static_cast<size_t>(rows_)), bands_(values_.size())
    {
        if (fineStep_ > 0)
            fieldSlopes_.resize(values_.size());
        std::vector<Extended> xs(static_cast<size_t>(columns_));
        for (int32_t c = 0; c < columns_; ++c)
            xs[static_cast<size_t>(c)] = plot.PixelToX(c * GridStep);
        if (options.DoublePrecision) {
            SampleInDouble(poles, plot, step, xs);
            return;
        }
        known_.assign(values_.size(), 0);
        // The exact lattice needs the extended sum only where a level crosses a cell: elsewhere
        // its band is all that counts, and bounds from a double sum mostly decide it. Over a
        // few poles the extended sum costs no more than the bounds; a step beyond the range of a
        // double has no inverse in double for the first guess of a band.
        const std::optional<TPotentialEnclosure> enclosure
            = options.DoublePrecision || poles.Count() < BoundedFromPoles || !(step >= 1e-300L && step <= 1e300L)
                  ? std::nullopt
                  : std::optional<TPotentialEnclosure>(std::in_place, poles.Poles());
        const double inverseStep = enclosure ? static_cast<double>(1 / step) : 0;
        const std::vector<Extended>* pixels = options.PixelPotential != nullptr
                                                      && options.PixelPotential->size() == static_cast<size_t>(plot.Width) * static_cast<size_t>(plot.Height)
                                                  ? options.PixelPotential
                                                  : nullptr;
        // Every sample depends on its point alone, so the rows may be shared out in any way.
        ParallelFor(rows_, TraceThreadCount(), [&](int64_t row) {
            const Extended y = plot.PixelToY(static_cast<int32_t>(row) * GridStep);
            for (int32_t c = 0; c < columns_; ++c) {
                const size_t i = Index(c, static_cast<int32_t>(row));
                const Extended x = xs[static_cast<size_t>(c)];
                if (const int32_t px = c * GridStep, py = static_cast<int32_t>(row) * GridStep;
                    pixels != nullptr && px < plot.Width && py < plot.Height) {
                    values_[i] = (*pixels)[static_cast<size_t>(py) * static_cast<size_t>(plot.Width) + static_cast<size_t>(px)];
                } else if (enclosure && BandByBounds(*enclosure, x, y, step, inverseStep, bands_[i])) {
                    values_[i] = std::numeric_limits<Extended>::quiet_NaN(); // until a crossing needs it
                    continue;
                } else {
                    values_[i] = SumPotential(poles, x, y, Extended(0));
                }
                known_[i] = 1;
                bands_[i] = Band(values_[i], step);
            }
        });
        if (enclosure)
            SumWhereCrossingsNeedIt(xs);
    }

    // Pixels between neighbouring samples. The crossings lie on the pixel rows and columns of
    // the lattice, so rounding moves a crossing by at most half a pixel along its edge.
    const int32_t GridStep;
    int32_t Columns() const { return columns_; }
    int32_t Rows() const { return rows_; }
    Extended Value(int32_t c, int32_t r) const { return values_[Index(c, r)]; }
    int64_t BandAt(int32_t c, int32_t r) const { return bands_[Index(c, r)]; }
    const int64_t* BandRow(int32_t r) const { return &bands_[Index(0, r)]; }

    // Whether neighbouring levels lie closer than `spacing` pixels at the crossing of `level`
    // at fraction t of the edge from lattice point (fc, fr) to (tc, tr), by the slope
    // interpolated between the edge's ends. `finely` tells whether the finer lattice's test
    // decided.
    bool Crowded(int32_t fc, int32_t fr, int32_t tc, int32_t tr, Extended t, Extended level, Extended spacing,
                 Extended step, bool& finely) const
    {
        const Extended slope = (1 - t) * Slope(fc, fr) + t * Slope(tc, tr);
        finely = fineStep_ > 0 && slope * spacing > step * 0.7L && slope * spacing < step * 1.43L;
        // Far from the spacing the field's slope decides as the finer lattice's would.
        if (!finely)
            return !(slope * spacing <= step);
        bool crosses = false;
        const bool crowded
            = FineCrowdedAlong(fc * GridStep, fr * GridStep, tc * GridStep, tr * GridStep, level, spacing, step, crosses);
        return crowded || !crosses;
    }

    // Whether the finer lattice leaves out the level somewhere inside cell (c, r): on one of
    // its lines through the cell, where the cell's edges do not see it.
    bool FineCrowdedInside(int32_t c, int32_t r, Extended level, Extended spacing, Extended step) const
    {
        const int32_t x = c * GridStep, y = r * GridStep;
        bool crosses = false;
        for (int32_t k = fineStep_; k < GridStep; k += fineStep_)
            if (FineCrowdedAlong(x + k, y, x + k, y + GridStep, level, spacing, step, crosses)
                || FineCrowdedAlong(x, y + k, x + GridStep, y + k, level, spacing, step, crosses))
                return true;
        return false;
    }

private:
    // A draft's samples: the sums, the slopes and the bands in double, which a draft needs
    // only to well within a pixel; the values are kept as the exact lattice keeps its own.
    void SampleInDouble(const PoleSnapshot& poles, const TPixelMapping& plot, Extended step,
                        const std::vector<Extended>& columnXs)
    {
        const bool fieldSlopes = !fieldSlopes_.empty();
        const double h = static_cast<double>(step);
        const double inverseH = 1 / h;
        // |grad V| = CoulombFactor * |E|, in volts per unit; per pixel with the scale.
        const double voltsPerPixel = static_cast<double>(CoulombFactor) / plot.Scale;
        const std::vector<double> xs(columnXs.begin(), columnXs.end());
        const auto columns = static_cast<size_t>(columns_);
        const bool lanes = poles.Lanes().Usable();
        ParallelFor(rows_, TraceThreadCount(), [&](int64_t row) {
            const auto y = static_cast<double>(plot.PixelToY(static_cast<int32_t>(row) * GridStep));
            // The sums of the row at once; a point near a pole takes the sums that decide there.
            std::vector<double> sums(columns), exs(columns), eys(columns);
            std::unique_ptr<bool[]> clear(new bool[columns]());
            if (lanes)
                poles.Lanes().PotentialAndFieldAlong(y, xs.data(), columns, sums.data(), exs.data(), eys.data(),
                                                     clear.get());
            for (size_t c = 0; c < columns; ++c) {
                const size_t i = Index(static_cast<int32_t>(c), static_cast<int32_t>(row));
                double v;
                double field;
                if (clear[c]) {
                    v = static_cast<double>(CoulombFactor) * sums[c];
                    field = std::sqrt(exs[c] * exs[c] + eys[c] * eys[c]);
                } else {
                    v = DraftPotentialAndField(poles, xs[c], y, field);
                }
                if (fieldSlopes)
                    fieldSlopes_[i] = std::isnan(field) ? std::numeric_limits<Extended>::infinity()
                                                        : Extended(voltsPerPixel * field);
                values_[i] = v;
                bands_[i] = DraftBand(v, h, inverseH);
            }
        });
    }

    // The band of the potential at (x, y) when its bounds decide it: the band m of the lower
    // bound when the upper one lies below level m + 1 too (a band grows with the value).
    static bool BandByBounds(const TPotentialEnclosure& enclosure, Extended x, Extended y, Extended step,
                             double inverseStep, int64_t& band)
    {
        double sum;
        double bound;
        if (!enclosure.Enclose(x, y, sum, bound))
            return false;
        const Extended low = CoulombFactor * (Extended(sum) - Extended(bound));
        const Extended high = CoulombFactor * (Extended(sum) + Extended(bound));
        const double guess = std::floor(static_cast<double>(low) * inverseStep);
        if (!(std::fabs(guess) < 0x1p61))
            return false;
        const auto m = static_cast<int64_t>(guess);
        if (!(static_cast<Extended>(m) * step <= low && high < static_cast<Extended>(m + 1) * step))
            return false;
        band = m;
        return true;
    }

    // The values that the cells crossed by a level read: their corners, and for the slopes at
    // the corners (Slope) the neighbours of each corner.
    void SumWhereCrossingsNeedIt(const std::vector<Extended>& xs)
    {
        std::vector<char> needed(values_.size(), 0);
        const auto need = [&](int32_t c, int32_t r) {
            for (const auto& [dc, dr] : {std::pair{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                const int32_t nc = std::clamp(c + dc, 0, columns_ - 1);
                const int32_t nr = std::clamp(r + dr, 0, rows_ - 1);
                needed[Index(nc, nr)] = 1;
            }
        };
        for (int32_t r = 0; r + 1 < rows_; ++r)
            for (int32_t c = 0; c + 1 < columns_; ++c) {
                const int64_t band = bands_[Index(c, r)];
                if (bands_[Index(c + 1, r)] != band || bands_[Index(c, r + 1)] != band
                    || bands_[Index(c + 1, r + 1)] != band)
                    for (const auto& [dc, dr] : {std::pair{0, 0}, {1, 0}, {1, 1}, {0, 1}})
                        need(c + dc, r + dr);
            }
        ParallelFor(rows_, TraceThreadCount(), [&](int64_t row) {
            const auto r = static_cast<int32_t>(row);
            const Extended y = plot_.PixelToY(r * GridStep);
            for (int32_t c = 0; c < columns_; ++c) {
                const size_t i = Index(c, r);
                if (needed[i] && !known_[i])
                    values_[i] = SumPotential(poles_, xs[static_cast<size_t>(c)], y, Extended(0));
            }
        });
    }

    // The magnitude of the potential's gradient at a lattice point, in volts per pixel, by
    // central differences (one-sided at the border) or from the field; infinite next to a pole.
    Extended Slope(int32_t c, int32_t r) const
    {
        if (!fieldSlopes_.empty())
            return fieldSlopes_[Index(c, r)];
        const int32_t left = std::max(c - 1, 0), right = std::min(c + 1, columns_ - 1);
        const int32_t up = std::max(r - 1, 0), down = std::min(r + 1, rows_ - 1);
        const Extended gx = (Value(right, r) - Value(left, r)) / ((right - left) * GridStep);
        const Extended gy = (Value(c, down) - Value(c, up)) / ((down - up) * GridStep);
        const Extended slope = std::sqrt(gx * gx + gy * gy);
        return std::isnan(slope) ? std::numeric_limits<Extended>::infinity() : slope;
    }

    // Whether `level` crosses one of the pieces of fineStep_ pixels from pixel (x1, y1) to
    // (x2, y2) where the lattice of fineStep_ pixels finds it crowded, by that lattice's
    // central differences; `crosses` is set when it crosses one.
    bool FineCrowdedAlong(int32_t x1, int32_t y1, int32_t x2, int32_t y2, Extended level, Extended spacing,
                          Extended step, bool& crosses) const
    {
        const int32_t dx = (x2 - x1) / GridStep * fineStep_;
        const int32_t dy = (y2 - y1) / GridStep * fineStep_;
        int32_t ax = x1, ay = y1;
        Extended va = PotentialAt(ax, ay);
        for (int32_t k = 0; k < GridStep / fineStep_; ++k) {
            const int32_t bx = ax + dx, by = ay + dy;
            const Extended vb = PotentialAt(bx, by);
            if ((va >= level) != (vb >= level)) {
                crosses = true;
                const Extended t = (level - va) / (vb - va);
                const Extended slope = (1 - t) * FineSlope(ax, ay) + t * FineSlope(bx, by);
                if (!(slope * spacing <= step))
                    return true;
            }
            ax = bx;
            ay = by;
            va = vb;
        }
        return false;
    }

    // The potential at a pixel as the lattice samples it: its own value on a lattice point.
    Extended PotentialAt(int32_t column, int32_t row) const
    {
        if (column % GridStep == 0 && row % GridStep == 0 && column / GridStep < columns_ && row / GridStep < rows_)
            return Value(column / GridStep, row / GridStep);
        return DraftPotential(poles_, plot_.PixelToX(column), plot_.PixelToY(row));
    }

    // The slope at pixel (x, y) of the finer lattice as Slope forms it there.
    Extended FineSlope(int32_t x, int32_t y) const
    {
        const int32_t lastX = (LatticePoints(plot_.Width, fineStep_) - 1) * fineStep_;
        const int32_t lastY = (LatticePoints(plot_.Height, fineStep_) - 1) * fineStep_;
        const int32_t left = std::max(x - fineStep_, 0), right = std::min(x + fineStep_, lastX);
        const int32_t up = std::max(y - fineStep_, 0), down = std::min(y + fineStep_, lastY);
        const Extended gx = (PotentialAt(right, y) - PotentialAt(left, y)) / (right - left);
        const Extended gy = (PotentialAt(x, down) - PotentialAt(x, up)) / (down - up);
        const Extended slope = std::sqrt(gx * gx + gy * gy);
        return std::isnan(slope) ? std::numeric_limits<Extended>::infinity() : slope;
    }

    size_t Index(int32_t c, int32_t r) const
    {
        return static_cast<size_t>(r) * static_cast<size_t>(columns_) + static_cast<size_t>(c);
    }

    const PoleSnapshot& poles_;
    const TPixelMapping plot_;
    int32_t fineStep_; // of the finer lattice whose crowded test this one takes; 0: none
    int32_t columns_;
    int32_t rows_;
    std::vector<Extended> values_; // row by row
    std::vector<int64_t> bands_;
    std::vector<Extended> fieldSlopes_; // empty: by differences
    std::vector<char> known_;           // whether values_ holds the point's value
};

// The corners of a cell, counted from the top left clockwise; a cell's corner k lies at
// lattice point (c + CornerColumn[k], r + CornerRow[k]).
constexpr int32_t CornerColumn[4] = {0, 1, 1, 0};
constexpr int32_t CornerRow[4] = {0, 0, 1, 1};

// The edges of a cell by their two corners. Each runs to the right or down, so the two cells
// that share an edge interpolate along it in the same direction and find the same crossing.
enum TEdge {
    Top,
    Right,
    Bottom,
    Left,
};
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
    TRowMarcher(const TLattice& lattice, Extended step, const TEquipotentialOptions& options, int32_t row,
                std::vector<TContourStep>& out)
        : lattice_(lattice), step_(step), crowdedSpacing_(options.CrowdedSpacing), levelsPerCell_(std::max(options.LevelsPerCell, 1)), row_(row), out_(out)
    {
    }

    void Run()
    {
        // Most cells lie between two levels: the two rows of bands tell them at a glance.
        const int64_t* top = lattice_.BandRow(row_);
        const int64_t* bottom = lattice_.BandRow(row_ + 1);
        for (int32_t c = 0; c + 1 < lattice_.Columns(); ++c)
            if (top[c] != top[c + 1] || top[c] != bottom[c] || top[c] != bottom[c + 1])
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
        if (highest - lowest > levelsPerCell_)
            return; // more levels in one cell: crowded
        Extended values[4];
        for (int k = 0; k < 4; ++k)
            values[k] = lattice_.Value(c + CornerColumn[k], row_ + CornerRow[k]);
        for (int64_t band = lowest + 1; band <= highest; ++band)
            Level(c, bands, values, band);
    }

    // The steps of the level band * step across cell c.
    void Level(int32_t c, const int64_t bands[4], const Extended values[4], int64_t band)
    {
        const Extended level = static_cast<Extended>(band) * step_;
        int corners = 0;
        for (int k = 0; k < 4; ++k)
            corners |= bands[k] >= band ? 1 << k : 0;
        const TEdgePairs* pairs = &Cases[corners];
        if (corners == 5 || corners == 10) {
            const bool centreAbove = (values[0] + values[1] + values[2] + values[3]) / 4 >= level;
            pairs = centreAbove == (corners == 5) ? &CutOffTopRightAndBottomLeft : &CutOffTopLeftAndBottomRight;
        }
        // The levels that cross one edge differ in their band by less than levelsPerCell_.
        const int64_t levelKey = ((band % levelsPerCell_) + levelsPerCell_) % levelsPerCell_;
        for (int i = 0; i < pairs->count; ++i) {
            TContourStep step;
            bool fromFinely = false;
            bool toFinely = false;
            if (Crossing(c, values, pairs->pairs[i][0], level, step.From, step.FromKey, fromFinely)
                && Crossing(c, values, pairs->pairs[i][1], level, step.To, step.ToKey, toFinely)
                && !((fromFinely || toFinely) && lattice_.FineCrowdedInside(c, row_, level, crowdedSpacing_, step_))) {
                step.FromKey = step.FromKey * levelsPerCell_ + levelKey;
                step.ToKey = step.ToKey * levelsPerCell_ + levelKey;
                out_.push_back(step);
            }
        }
    }

    // The level's crossing on an edge of cell c, rounded to its pixel and unrounded, and the
    // key of the edge; false where neighbouring levels lie closer than CrowdedSpacing there,
    // by the slope interpolated between the edge's ends.
    bool Crossing(int32_t c, const Extended values[4], TEdge edge, Extended level, TPicturePoint& point,
                  int64_t& key, bool& finely) const
    {
        const int from = EdgeFrom[edge];
        const int to = EdgeTo[edge];
        const Extended t = (level - values[from]) / (values[to] - values[from]);
        const int32_t fc = c + CornerColumn[from], fr = row_ + CornerRow[from];
        const int32_t tc = c + CornerColumn[to], tr = row_ + CornerRow[to];
        if (lattice_.Crowded(fc, fr, tc, tr, t, level, crowdedSpacing_, step_, finely))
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
    int64_t levelsPerCell_;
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
    const std::shared_ptr<const TLevelRows> rows = LevelRowsFor(poles.Poles(), plot, options, [&] {
        const TLattice lattice(poles, plot, step, options);
        // Each row of cells on its own; the steps are handed on row by row in order.
        TLevelRows found(static_cast<size_t>(lattice.Rows() - 1));
        ParallelFor(lattice.Rows() - 1, TraceThreadCount(), [&](int64_t row) {
            TRowMarcher(lattice, step, options, static_cast<int32_t>(row), found[static_cast<size_t>(row)]).Run();
        });
        return found;
    });
    const TLevelRows& found = *rows;

    TPictureLine line;
    line.Color = clGreen;
    line.Steps = TPictureLine::TSteps::Separate;
    if (sink.JoinsContours()) {
        std::vector<TContourStep> steps;
        for (const std::vector<TContourStep>& row : found)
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
