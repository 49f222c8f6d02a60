#include "plot/ColourMap.h"

#include "field/FieldMagnitude.h"
#include "field/PoleSnapshot.h"
#include "platform/base/ParallelFor.h"
#include "plot/ColourScales.h"
#include "plot/ExactMapColours.h"
#include "plot/MapScalePositions.h"
#include "plot/Percentile.h"
#include "plot/PotentialLevels.h"

#include <QImage>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <utility>

namespace {

// A draft's value at a point, in the double lanes.
Extended DraftValue(TMapKind kind, const PoleSnapshot& poles, Extended x, Extended y)
{
    if (kind == TMapKind::Potential)
        return DraftPotential(poles, x, y);
    double ex = 0;
    double ey = 0;
    DraftField(poles, static_cast<double>(x), static_cast<double>(y), ex, ey);
    return CoulombFactor * FieldMagnitude(ex, ey);
}

// A draft's values, a row of the lattice at once in the lanes (several points in one register
// where the processor has the room); a point near a pole as DraftValue gives it.
void SampleDraftRows(TMapKind kind, const PoleSnapshot& poles, const TMapPoints& points, TMapSamples& samples)
{
    const auto columns = static_cast<size_t>(samples.Columns);
    std::vector<double> xs(columns);
    for (size_t i = 0; i < columns; ++i)
        xs[i] = static_cast<double>(points.X[i]);
    ParallelFor(samples.Rows, TraceThreadCount(), [&](int64_t row) {
        const Extended y = points.Y[static_cast<size_t>(row)];
        // Buffers per thread, kept from row to row.
        thread_local std::vector<double> sums;
        thread_local std::vector<double> exs;
        thread_local std::vector<double> eys;
        thread_local std::unique_ptr<bool[]> clear;
        thread_local size_t clearSize = 0;
        if (clearSize < columns) {
            clear.reset(new bool[columns]);
            clearSize = columns;
        }
        sums.resize(columns);
        exs.resize(columns);
        eys.resize(columns);
        poles.Lanes().PotentialAndFieldAlong(static_cast<double>(y), xs.data(), columns, sums.data(), exs.data(),
                                             eys.data(), clear.get());
        Extended* out = samples.Values.data() + static_cast<size_t>(row) * columns;
        for (size_t i = 0; i < columns; ++i) {
            if (!clear[i])
                out[i] = DraftValue(kind, poles, points.X[i], y);
            else if (kind == TMapKind::Potential)
                out[i] = CoulombFactor * Extended(sums[i]);
            else
                out[i] = CoulombFactor * Extended(std::sqrt(exs[i] * exs[i] + eys[i] * eys[i]));
        }
    });
}

// Lattice points along a side of `pixels` pixels every `step` pixels: the last lies on or
// beyond the last pixel.
int32_t LatticePoints(int32_t pixels, int32_t step)
{
    return static_cast<int32_t>((int64_t(pixels) - 1 + step - 1) / step + 1);
}

// A colour's three channels, each in 16 bits of its own, so that one product or sum forms
// the three at once.
uint64_t Spread(QRgb colour)
{
    return (uint64_t(colour >> 16 & 0xFF) << 32) | (uint64_t(colour >> 8 & 0xFF) << 16) | uint64_t(colour & 0xFF);
}

// The image of a draft's lattice (every DraftMapStep-th pixel): each lattice point's colour at
// its pixel, the pixels between blended linearly from the four around them, first down the
// columns of the lattice, then along the row, each channel rounded to nearest.
void FillFromLattice(QImage& image, const std::vector<QRgb>& colours, int32_t columns)
{
    constexpr int32_t shift = DraftMapShift;
    constexpr int32_t step = DraftMapStep;
    // A channel blended twice with its weights, and half of their product, stays in its 16 bits.
    static_assert(255 * step * step + step * step / 2 < 1 << 16);
    constexpr uint64_t half = (uint64_t(step * step / 2) << 32) | (uint64_t(step * step / 2) << 16) | uint64_t(step * step / 2);
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int32_t width = image.width();
    ParallelFor(image.height(), TraceThreadCount(), [&](int64_t row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
        const auto fy = static_cast<uint64_t>(row & (step - 1));
        const QRgb* above = colours.data() + static_cast<size_t>(row >> shift) * static_cast<size_t>(columns);
        const QRgb* below = fy == 0 ? above : above + columns;
        // The lattice's colours at this row, each channel times step; a buffer per thread, as
        // an allocation per row costs as much as blending it.
        thread_local std::vector<uint64_t> down;
        down.resize(static_cast<size_t>(columns));
        for (int32_t c = 0; c < columns; ++c)
            down[static_cast<size_t>(c)] = Spread(above[c]) * (step - fy) + Spread(below[c]) * fy;
        // Between lattice columns c and c + 1; the last column's point lies on or beyond the
        // last pixel, so only its own pixel may follow.
        for (int32_t c = 0; c < columns; ++c) {
            const uint64_t a = down[static_cast<size_t>(c)];
            const uint64_t b = c + 1 < columns ? down[static_cast<size_t>(c) + 1] : a;
            const int32_t first = c * step;
            for (int32_t fx = 0; fx < step && first + fx < width; ++fx) {
                const uint64_t v = (a * uint64_t(step - fx) + b * uint64_t(fx) + half) >> (2 * shift);
                line[first + fx] = 0xFF000000u | QRgb((v >> 32 & 0xFF) << 16) | QRgb((v >> 16 & 0xFF) << 8) | QRgb(v & 0xFF);
            }
        }
    });
}

} // namespace

Extended ExactMapValue(TMapKind kind, const PoleSnapshot& poles, Extended x, Extended y)
{
    if (kind == TMapKind::Potential)
        return SumPotential(poles, x, y, Extended(0));
    Extended ex = 0;
    Extended ey = 0;
    SumField(poles, x, y, Extended(0), ex, ey);
    return CoulombFactor * FieldMagnitude(ex, ey);
}

TMapPoints MapPoints(const TPixelMapping& mapping, TMapGrid grid)
{
    TMapPoints points;
    const int32_t r = std::max(grid.Resolution, 1);
    const int32_t step = std::max(grid.Step, 1);
    if (mapping.Width <= 0 || mapping.Height <= 0 || int64_t(mapping.Width) * r > MaxMapSide
        || int64_t(mapping.Height) * r > MaxMapSide)
        return points;
    // Lattice point i lies on pixel i * step; the centre of part i of a pixel row at
    // (i + 1/2) / r - 1/2 in picture pixels. At r = 1 and step 1 that is pixel i itself, so
    // the sample's point is the read-out's, bit for bit.
    const auto world = [r, step](int32_t i, int32_t origin) {
        return (step > 1 ? Extended(int64_t(i) * step) : (Extended(i) + 0.5L) / r - 0.5L) - origin;
    };
    points.X.resize(static_cast<size_t>(step > 1 ? LatticePoints(mapping.Width, step) : mapping.Width * r));
    points.Y.resize(static_cast<size_t>(step > 1 ? LatticePoints(mapping.Height, step) : mapping.Height * r));
    for (size_t i = 0; i < points.X.size(); ++i)
        points.X[i] = world(static_cast<int32_t>(i), mapping.OriginX) / mapping.Scale;
    for (size_t i = 0; i < points.Y.size(); ++i)
        points.Y[i] = -world(static_cast<int32_t>(i), mapping.OriginY) / mapping.Scale;
    return points;
}

TMapSamples SampleMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                      TMapGrid grid, bool draft)
{
    TMapSamples samples;
    const TMapPoints points = MapPoints(mapping, grid);
    samples.Columns = static_cast<int32_t>(points.X.size());
    samples.Rows = static_cast<int32_t>(points.Y.size());
    samples.Values.resize(points.X.size() * points.Y.size());
    if (draft && poles.Lanes().Usable()) {
        SampleDraftRows(kind, poles, points, samples);
        return samples;
    }
    ParallelFor(samples.Rows, TraceThreadCount(), [&](int64_t row) {
        const Extended y = points.Y[static_cast<size_t>(row)];
        Extended* out = samples.Values.data() + row * samples.Columns;
        for (int32_t i = 0; i < samples.Columns; ++i) {
            const Extended x = points.X[static_cast<size_t>(i)];
            out[i] = draft ? DraftValue(kind, poles, x, y) : ExactMapValue(kind, poles, x, y);
        }
    });
    return samples;
}

TMapScale ScaleFromPercentiles(TMapKind kind, Extended low, Extended high, Extended phi0)
{
    TMapScale scale;
    scale.Kind = kind;
    if (kind == TMapKind::Potential) {
        scale.PhiMax = high;
        scale.Phi0 = phi0 > 0 && std::isfinite(phi0) ? phi0 : scale.PhiMax;
    } else {
        // log10 keeps the order, so the percentiles of log10 |E| are the logarithms of those of |E|.
        scale.Low = MapLog10(low);
        scale.High = MapLog10(high);
    }
    return scale;
}

namespace {

// The scale from the finite values (the positive ones for the field strength), ordered in the
// number type Real.
template <typename Real>
TMapScale ScaleFromValues(TMapKind kind, const std::vector<Extended>& values, Extended phi0)
{
    std::vector<Real> finite;
    finite.reserve(values.size());
    for (const Extended v : values)
        if (std::isfinite(v) && (kind == TMapKind::Potential || v > 0))
            finite.push_back(static_cast<Real>(kind == TMapKind::Potential ? std::fabs(v) : v));
    if (finite.empty())
        return {kind};
    const size_t high = PercentileIndex(finite.size(), MapHighPercentile);
    std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(high), finite.end());
    if (kind == TMapKind::Potential)
        return ScaleFromPercentiles(kind, 0, finite[high], phi0);
    // Every value before the high one is no larger: the low one is found among those alone.
    const size_t low = PercentileIndex(finite.size(), MapLowPercentile);
    std::nth_element(finite.begin(), finite.begin() + static_cast<std::ptrdiff_t>(low),
                     finite.begin() + static_cast<std::ptrdiff_t>(high));
    return ScaleFromPercentiles(kind, finite[low], finite[high], phi0);
}

} // namespace

TMapScale ChooseMapScale(TMapKind kind, const std::vector<Extended>& values, Extended phi0)
{
    return ScaleFromValues<Extended>(kind, values, phi0);
}

// A draft's sums are doubles, and ordering doubles costs a fraction of ordering extended values.
TMapScale ChooseDraftMapScale(TMapKind kind, const std::vector<Extended>& values, Extended phi0)
{
    return ScaleFromValues<double>(kind, values, phi0);
}

double MapPosition(const TMapScale& scale, Extended value) { return TScalePositions(scale)(value); }

Extended MapValueAt(const TMapScale& scale, double position)
{
    if (scale.Kind == TMapKind::Potential) {
        if (!(scale.PhiMax > 0) || !(scale.Phi0 > 0))
            return 0;
        const Extended full = std::log1p(scale.PhiMax / scale.Phi0);
        return std::copysign(scale.Phi0 * std::expm1(std::fabs(Extended(position)) * full), Extended(position));
    }
    return std::pow(Extended(10), scale.Low + Extended(position) * (scale.High - scale.Low));
}

TColor MapColourAt(TMapKind kind, double position)
{
    return kind == TMapKind::Potential ? DivergingColour(position) : ViridisColour(position);
}

namespace {

// The colours of the map at its samples, every sample summed (the draft's in its lanes).
TMapColours ColourEverySample(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping, TMapGrid grid,
                              const TMapOptions& options)
{
    TMapColours map;
    TMapSamples samples = SampleMap(kind, poles, mapping, grid, options.Draft);
    if (samples.Values.empty())
        return map;
    map.Columns = samples.Columns;
    map.Rows = samples.Rows;
    const Extended phi0 = kind == TMapKind::Potential ? ChoosePotentialStep(poles, mapping, options.Draft) : 0;
    map.Scale = options.Scale != nullptr && options.Scale->Kind == kind ? *options.Scale
                : options.Draft                                         ? ChooseDraftMapScale(kind, samples.Values, phi0)
                                                                        : ChooseMapScale(kind, samples.Values, phi0);
    const TScalePositions position(map.Scale);
    map.Colours.resize(samples.Values.size());
    ParallelFor(samples.Rows, TraceThreadCount(), [&](int64_t row) {
        const size_t first = static_cast<size_t>(row) * static_cast<size_t>(samples.Columns);
        for (size_t i = first; i < first + static_cast<size_t>(samples.Columns); ++i)
            map.Colours[i] = 0xFF000000u | MapColourAt(kind, position(samples.Values[i]));
    });
    if (options.PixelPotential != nullptr && !options.Draft && kind == TMapKind::Potential && grid.Resolution == 1)
        *options.PixelPotential = std::move(samples.Values);
    return map;
}

} // namespace

TMapScale EmitColourMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                        const TMapOptions& options, TPictureSink& sink)
{
    const int32_t step = options.Draft ? DraftMapStep : 1;
    const TMapGrid grid{sink.ImageResolution(), step};
    TMapColours map;
    if (options.Draft || !ColourExactMap(kind, poles, mapping, grid.Resolution, options.Scale, map))
        map = ColourEverySample(kind, poles, mapping, grid, options);
    if (map.Colours.empty())
        return {};
    TPictureImage picture;
    if (step > 1) {
        picture.Image = QImage(mapping.Width, mapping.Height, QImage::Format_RGB32);
        if (picture.Image.isNull())
            throw std::bad_alloc();
        FillFromLattice(picture.Image, map.Colours, map.Columns);
    } else {
        picture.Image = QImage(reinterpret_cast<const uchar*>(map.Colours.data()), map.Columns, map.Rows,
                               QImage::Format_RGB32)
                            .copy();
        if (picture.Image.isNull())
            throw std::bad_alloc();
    }
    sink.Image(picture);
    return map.Scale;
}
