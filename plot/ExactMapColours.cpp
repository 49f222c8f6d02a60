#include "plot/ExactMapColours.h"

#include "field/BoundedLanes.h"
#include "field/PoleSnapshot.h"
#include "platform/base/ParallelFor.h"
#include "plot/IntervalPercentile.h"
#include "plot/MapColourBounds.h"
#include "plot/MapScalePositions.h"
#include "plot/PotentialLevels.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

namespace {

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// The samples of a map: an interval [Low, High] that holds each exact value (NaN for a value
// that the scale does not count: not finite, or a field strength of 0), and the exact value
// itself where it has been summed. Every sample is written once by Estimate, so the arrays
// start unset: the pages are first touched by the threads that fill them.
class TBoundedSamples {
public:
    TBoundedSamples(TMapKind kind, const PoleSnapshot& poles, TMapPoints points)
        : kind_(kind), poles_(poles), points_(std::move(points)), columns_(points_.X.size()), size_(columns_ * points_.Y.size()), lows_(new double[size_]), highs_(new double[size_]), exact_(new Extended[size_]), summed_(new bool[size_])
    {
        for (const Extended x : points_.X)
            xs_.push_back(static_cast<double>(x));
    }

    int32_t Columns() const { return static_cast<int32_t>(columns_); }
    int32_t Rows() const { return static_cast<int32_t>(points_.Y.size()); }
    size_t Size() const { return size_; }

    // Every sample of a row: in the lanes with its bound, or summed exactly where a pole may
    // be near and where a field strength's interval reaches 0 (the scale must know whether it
    // counts).
    void Estimate(const TBoundedLanes& lanes, int32_t row)
    {
        const auto y = static_cast<double>(points_.Y[static_cast<size_t>(row)]);
        for (size_t c = 0; c < columns_; ++c) {
            const size_t i = static_cast<size_t>(row) * columns_ + c;
            TBoundedValue v;
            const bool bounded = kind_ == TMapKind::Potential ? lanes.Potential(xs_[c], y, v) : lanes.FieldStrength(xs_[c], y, v);
            if (bounded && (kind_ == TMapKind::Potential || v.Value - v.Bound > 0)) {
                lows_[i] = v.Value - v.Bound;
                highs_[i] = v.Value + v.Bound;
                summed_[i] = false;
            } else {
                Sum(i);
            }
        }
    }

    // The exact value of sample i, summed once.
    Extended Exact(size_t i)
    {
        if (!summed_[i])
            Sum(i);
        return exact_[i];
    }
    double Low(size_t i) const { return lows_[i]; }
    double High(size_t i) const { return highs_[i]; }

private:
    void Sum(size_t i)
    {
        const Extended v = ExactMapValue(kind_, poles_, points_.X[i % columns_], points_.Y[i / columns_]);
        exact_[i] = v;
        summed_[i] = true;
        if (!std::isfinite(v) || (kind_ == TMapKind::FieldStrength && !(v > 0))) {
            lows_[i] = NaN;
            highs_[i] = NaN;
            return;
        }
        // The doubles on either side of the value.
        lows_[i] = static_cast<double>(v);
        highs_[i] = lows_[i];
        if (Extended(lows_[i]) > v)
            lows_[i] = std::nextafter(lows_[i], -std::numeric_limits<double>::infinity());
        if (Extended(highs_[i]) < v)
            highs_[i] = std::nextafter(highs_[i], std::numeric_limits<double>::infinity());
    }

    TMapKind kind_;
    const PoleSnapshot& poles_;
    TMapPoints points_;
    std::vector<double> xs_; // rounded to double
    size_t columns_;
    size_t size_;
    std::unique_ptr<double[]> lows_;
    std::unique_ptr<double[]> highs_;
    std::unique_ptr<Extended[]> exact_; // where summed
    std::unique_ptr<bool[]> summed_;
};

// The scale ChooseMapScale would choose from the exact values.
TMapScale ChooseScale(TMapKind kind, TBoundedSamples& samples, Extended phi0)
{
    const bool potential = kind == TMapKind::Potential;
    // The intervals of the values the scale counts: of |φ| for the potential.
    const auto interval = [&](size_t i, double& low, double& high) {
        low = samples.Low(i);
        high = samples.High(i);
        if (std::isnan(low))
            return false;
        if (potential && !(low > 0)) {
            const double magnitude = std::max(-low, high);
            low = high < 0 ? -high : 0;
            high = magnitude;
        }
        return true;
    };
    const std::vector<Extended> found = IntervalPercentiles(
        samples.Size(), interval,
        potential ? std::vector<Extended>{MapHighPercentile} : std::vector<Extended>{MapLowPercentile, MapHighPercentile},
        [&](size_t i) {
            const Extended v = samples.Exact(i);
            return potential ? std::fabs(v) : v;
        });
    if (found.empty())
        return {kind};
    return ScaleFromPercentiles(kind, found.front(), found.back(), phi0);
}

} // namespace

bool ColourExactMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping, int32_t resolution,
                    const TMapScale* scale, TMapColours& colours)
{
    const TBoundedLanes lanes(poles);
    TMapPoints points = MapPoints(mapping, {resolution, 1});
    if (!lanes.Usable() || points.X.empty())
        return false;
    TBoundedSamples samples(kind, poles, std::move(points));
    ParallelFor(samples.Rows(), TraceThreadCount(), [&](int64_t row) { samples.Estimate(lanes, static_cast<int32_t>(row)); });

    colours.Columns = samples.Columns();
    colours.Rows = samples.Rows();
    colours.Scale = scale != nullptr && scale->Kind == kind
                        ? *scale
                        : ChooseScale(kind, samples, kind == TMapKind::Potential ? ChoosePotentialStep(poles, mapping) : 0);
    const TScalePositions position(colours.Scale);
    const TIntervalColours intervalColour(colours.Scale);
    colours.Colours.resize(samples.Size());
    ParallelFor(samples.Rows(), TraceThreadCount(), [&](int64_t row) {
        const size_t first = static_cast<size_t>(row) * static_cast<size_t>(samples.Columns());
        for (size_t i = first; i < first + static_cast<size_t>(samples.Columns()); ++i) {
            // A summed value lies in its interval too, the doubles on either side of it.
            TColor colour = 0;
            if (!intervalColour(samples.Low(i), samples.High(i), colour))
                colour = MapColourAt(kind, position(samples.Exact(i)));
            colours.Colours[i] = 0xFF000000u | colour;
        }
    });
    return true;
}
