#include "plot/ExactMapColours.h"

#include "field/FieldStrengthEnclosure.h"
#include "field/PoleSnapshot.h"
#include "field/PotentialEnclosure.h"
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
constexpr double Infinity = std::numeric_limits<double>::infinity();

// The doubles nearest to a finite value from below and from above.
double DoubleBelow(Extended v)
{
    const auto d = static_cast<double>(v);
    return Extended(d) > v ? std::nextafter(d, -Infinity) : d;
}
double DoubleAbove(Extended v)
{
    const auto d = static_cast<double>(v);
    return Extended(d) < v ? std::nextafter(d, Infinity) : d;
}

// The bounds of the exact values of a map at points of the plane z = 0, in double precision.
class TEnclosures {
public:
    TEnclosures(TMapKind kind, const PoleSnapshot& poles) : kind_(kind), potential_(poles.Poles()), strength_(poles) {}

    bool Usable() const { return kind_ == TMapKind::Potential ? potential_.Usable() : strength_.Usable(); }

    // An interval of doubles that holds the exact value at (x, y), which rounded to double are
    // (xd, yd); false where there is none.
    bool Enclose(Extended x, Extended y, double xd, double yd, double& low, double& high) const
    {
        double value = 0;
        double bound = 0;
        if (kind_ == TMapKind::Potential) {
            if (!potential_.Enclose(x, y, value, bound))
                return false;
            // The ends times k in double are within 3 units in their last place of the
            // extended products; 8 units of room hold those.
            constexpr auto k = static_cast<double>(CoulombFactor);
            constexpr double room = 0x1p-50;
            low = k * (value - bound);
            high = k * (value + bound);
            low -= std::fabs(low) * room;
            high += std::fabs(high) * room;
            return true;
        }
        if (!strength_.Enclose(xd, yd, value, bound))
            return false;
        low = value - bound;
        high = value + bound;
        return true;
    }

private:
    TMapKind kind_;
    TPotentialEnclosure potential_;
    TFieldStrengthEnclosure strength_;
};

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

    // Every sample of a row: enclosed by its bounds, or summed exactly where there are none
    // (next to a pole) and where a field strength's interval reaches 0 (the scale must know
    // whether it counts).
    void Estimate(const TEnclosures& enclosures, int32_t row)
    {
        const Extended y = points_.Y[static_cast<size_t>(row)];
        const auto yd = static_cast<double>(y);
        for (size_t c = 0; c < columns_; ++c) {
            const size_t i = static_cast<size_t>(row) * columns_ + c;
            if (enclosures.Enclose(points_.X[c], y, xs_[c], yd, lows_[i], highs_[i])
                && (kind_ == TMapKind::Potential || lows_[i] > 0))
                summed_[i] = false;
            else
                Sum(i);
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
        lows_[i] = DoubleBelow(v);
        highs_[i] = DoubleAbove(v);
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
        },
        TraceThreadCount());
    if (found.empty())
        return {kind};
    return ScaleFromPercentiles(kind, found.front(), found.back(), phi0);
}

} // namespace

bool ColourExactMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping, int32_t resolution,
                    const TMapScale* scale, TMapColours& colours)
{
    const TEnclosures enclosures(kind, poles);
    TMapPoints points = MapPoints(mapping, {resolution, 1});
    if (!enclosures.Usable() || points.X.empty())
        return false;
    TBoundedSamples samples(kind, poles, std::move(points));
    ParallelFor(samples.Rows(), TraceThreadCount(), [&](int64_t row) { samples.Estimate(enclosures, static_cast<int32_t>(row)); });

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
