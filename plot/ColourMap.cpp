#include "plot/ColourMap.h"

#include "field/FieldMagnitude.h"
#include "field/PoleSnapshot.h"
#include "platform/base/ParallelFor.h"
#include "plot/ColourScales.h"
#include "plot/Percentile.h"
#include "plot/PotentialLevels.h"

#include <QImage>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <new>
#include <utility>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// log10 of a positive value, in double where the value is a normal double (the colours need
// no more), else in extended.
double Log10(Extended value)
{
    if (value >= DBL_MIN && value <= DBL_MAX)
        return std::log10(static_cast<double>(value));
    return static_cast<double>(std::log10(value));
}

Extended SampleValue(TMapKind kind, const PoleSnapshot& poles, Extended x, Extended y, bool draft)
{
    if (kind == TMapKind::Potential)
        return draft ? DraftPotential(poles, x, y) : SumPotential(poles, x, y, Extended(0));
    if (draft) {
        double ex = 0;
        double ey = 0;
        DraftField(poles, static_cast<double>(x), static_cast<double>(y), ex, ey);
        return CoulombFactor * FieldMagnitude(ex, ey);
    }
    Extended ex = 0;
    Extended ey = 0;
    SumField(poles, x, y, Extended(0), ex, ey);
    return CoulombFactor * FieldMagnitude(ex, ey);
}

// The scale's constants, worked out once for all the samples of a map.
class TScalePositions {
public:
    explicit TScalePositions(const TMapScale& scale) : kind_(scale.Kind)
    {
        if (kind_ == TMapKind::Potential && scale.PhiMax > 0 && scale.Phi0 > 0) {
            phi0_ = scale.Phi0;
            inverseFull_ = 1 / std::log1p(static_cast<double>(scale.PhiMax / scale.Phi0));
        }
        if (kind_ == TMapKind::FieldStrength && scale.High > scale.Low) {
            low_ = static_cast<double>(scale.Low);
            inverseRange_ = 1 / static_cast<double>(scale.High - scale.Low);
        }
    }

    double operator()(Extended value) const
    {
        if (!std::isfinite(value))
            return kNaN;
        if (kind_ == TMapKind::Potential) {
            // c = sign(φ) · log(1 + |φ|/Phi0) / log(1 + PhiMax/Phi0)
            if (!(inverseFull_ > 0))
                return 0;
            const double c = std::log1p(static_cast<double>(std::fabs(value) / phi0_)) * inverseFull_;
            return std::copysign(std::min(c, 1.0), static_cast<double>(value));
        }
        if (kind_ == TMapKind::FieldStrength) {
            if (!(value > 0))
                return 0;
            if (!(inverseRange_ > 0))
                return 0.5;
            return std::clamp((Log10(value) - low_) * inverseRange_, 0.0, 1.0);
        }
        return kNaN;
    }

private:
    TMapKind kind_;
    Extended phi0_ = 1;
    double inverseFull_ = 0;
    double low_ = 0;
    double inverseRange_ = 0;
};

// Lattice points along a side of `pixels` pixels every `step` pixels: the last lies on or
// beyond the last pixel.
int32_t LatticePoints(int32_t pixels, int32_t step)
{
    return static_cast<int32_t>((int64_t(pixels) - 1 + step - 1) / step + 1);
}

// The image of a draft's lattice (every 2^shift-th pixel): each lattice point's colour at its
// pixel, the pixels between blended linearly from the four around them, first down the
// columns of the lattice, then along the row.
void FillFromLattice(QImage& image, const std::vector<QRgb>& colours, int32_t columns, int32_t shift)
{
    uchar* bits = image.bits();
    const qsizetype stride = image.bytesPerLine();
    const int32_t step = 1 << shift;
    ParallelFor(image.height(), TraceThreadCount(), [&](int64_t row) {
        auto* line = reinterpret_cast<QRgb*>(bits + row * stride);
        const int32_t fy = static_cast<int32_t>(row) & (step - 1);
        const QRgb* above = colours.data() + static_cast<size_t>(row >> shift) * static_cast<size_t>(columns);
        const QRgb* below = fy == 0 ? above : above + columns;
        // The lattice's colours at this row, each channel times step.
        std::vector<int32_t> down(static_cast<size_t>(columns) * 3);
        for (int32_t c = 0; c < columns; ++c)
            for (int k = 0; k < 3; ++k) {
                const int bit = 16 - 8 * k;
                down[static_cast<size_t>(c) * 3 + static_cast<size_t>(k)] = int32_t((above[c] >> bit) & 0xFF) * (step - fy) + int32_t((below[c] >> bit) & 0xFF) * fy;
            }
        const int32_t half = 1 << (2 * shift - 1);
        for (int32_t x = 0; x < image.width(); ++x) {
            const int32_t c = x >> shift;
            const int32_t fx = x & (step - 1);
            const int32_t* a = &down[static_cast<size_t>(c) * 3];
            const int32_t* b = fx == 0 ? a : a + 3;
            QRgb pixel = 0xFF000000u;
            for (int k = 0; k < 3; ++k)
                pixel |= QRgb((a[k] * (step - fx) + b[k] * fx + half) >> (2 * shift)) << (16 - 8 * k);
            line[x] = pixel;
        }
    });
}

} // namespace

TMapSamples SampleMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                      TMapGrid grid, bool draft)
{
    TMapSamples samples;
    const int32_t r = std::max(grid.Resolution, 1);
    const int32_t step = std::max(grid.Step, 1);
    if (mapping.Width <= 0 || mapping.Height <= 0 || int64_t(mapping.Width) * r > MaxMapSide
        || int64_t(mapping.Height) * r > MaxMapSide)
        return samples;
    samples.Columns = step > 1 ? LatticePoints(mapping.Width, step) : mapping.Width * r;
    samples.Rows = step > 1 ? LatticePoints(mapping.Height, step) : mapping.Height * r;
    samples.Values.resize(static_cast<size_t>(samples.Columns) * static_cast<size_t>(samples.Rows));
    // Lattice point i lies on pixel i * step; the centre of part i of a pixel row at
    // (i + 1/2) / r - 1/2 in picture pixels. At r = 1 and step 1 that is pixel i itself, so
    // the sample's point is the read-out's, bit for bit.
    const auto world = [r, step](int32_t i, int32_t origin) {
        return (step > 1 ? Extended(int64_t(i) * step) : (Extended(i) + 0.5L) / r - 0.5L) - origin;
    };
    std::vector<Extended> xs(static_cast<size_t>(samples.Columns));
    for (int32_t i = 0; i < samples.Columns; ++i)
        xs[static_cast<size_t>(i)] = world(i, mapping.OriginX) / mapping.Scale;
    ParallelFor(samples.Rows, TraceThreadCount(), [&](int64_t row) {
        const Extended y = -world(static_cast<int32_t>(row), mapping.OriginY) / mapping.Scale;
        Extended* out = samples.Values.data() + row * samples.Columns;
        for (int32_t i = 0; i < samples.Columns; ++i)
            out[i] = SampleValue(kind, poles, xs[static_cast<size_t>(i)], y, draft);
    });
    return samples;
}

TMapScale ChooseMapScale(TMapKind kind, const std::vector<Extended>& values, Extended phi0)
{
    TMapScale scale;
    scale.Kind = kind;
    std::vector<Extended> finite;
    finite.reserve(values.size());
    if (kind == TMapKind::Potential) {
        for (const Extended v : values)
            if (std::isfinite(v))
                finite.push_back(std::fabs(v));
        if (finite.empty())
            return scale;
        scale.PhiMax = Percentile(finite, 0.99L);
        scale.Phi0 = phi0 > 0 && std::isfinite(phi0) ? phi0 : scale.PhiMax;
        return scale;
    }
    // log10 keeps the order, so the percentiles of log10 |E| are the logarithms of those of |E|.
    for (const Extended v : values)
        if (v > 0 && std::isfinite(v))
            finite.push_back(v);
    if (finite.empty())
        return scale;
    scale.Low = Log10(Percentile(finite, 0.01L));
    scale.High = Log10(Percentile(finite, 0.99L));
    return scale;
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

TMapScale EmitColourMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                        const TMapOptions& options, TPictureSink& sink)
{
    const int32_t step = options.Draft ? DraftMapStep : 1;
    TMapSamples samples = SampleMap(kind, poles, mapping, {sink.ImageResolution(), step}, options.Draft);
    if (samples.Values.empty())
        return {};
    const TMapScale scale = options.Scale != nullptr && options.Scale->Kind == kind
                                ? *options.Scale
                                : ChooseMapScale(kind, samples.Values, kind == TMapKind::Potential ? ChoosePotentialStep(poles, mapping) : 0);
    const TScalePositions position(scale);
    std::vector<QRgb> colours(samples.Values.size());
    ParallelFor(samples.Rows, TraceThreadCount(), [&](int64_t row) {
        const size_t first = static_cast<size_t>(row) * static_cast<size_t>(samples.Columns);
        for (size_t i = first; i < first + static_cast<size_t>(samples.Columns); ++i)
            colours[i] = 0xFF000000u | MapColourAt(kind, position(samples.Values[i]));
    });
    TPictureImage picture;
    if (step > 1) {
        picture.Image = QImage(mapping.Width, mapping.Height, QImage::Format_RGB32);
        if (picture.Image.isNull())
            throw std::bad_alloc();
        FillFromLattice(picture.Image, colours, samples.Columns, DraftMapShift);
    } else {
        picture.Image = QImage(reinterpret_cast<const uchar*>(colours.data()), samples.Columns, samples.Rows,
                               QImage::Format_RGB32)
                            .copy();
        if (picture.Image.isNull())
            throw std::bad_alloc();
    }
    sink.Image(picture);
    if (options.PixelPotential != nullptr && kind == TMapKind::Potential && step == 1 && sink.ImageResolution() == 1)
        *options.PixelPotential = std::move(samples.Values);
    return scale;
}
