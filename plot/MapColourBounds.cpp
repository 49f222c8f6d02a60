#include "plot/MapColourBounds.h"

#include "plot/ColourScales.h"

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

namespace {

// How near a step a value may lie, relative to it, and still have the colour of its side: in
// exact arithmetic the colour changes at the step, and the logarithms, the scale's products and
// the step's own value put the change within 1e-11 of it in any picture.
constexpr double StepSlack = 1e-8;

// The bucket of a value >= 0: its exponent and the first 8 bits of its mantissa, so that the
// values of a bucket lie within a factor 1 + 2^-8, and the buckets keep the values' order.
uint64_t Bucket(double value) { return std::bit_cast<uint64_t>(value) >> 44; }

// The most buckets a scale's steps may span for the table (its steps span a few decades).
constexpr uint64_t MaxBuckets = 1 << 20;

} // namespace

TIntervalColours::TIntervalColours(const TMapScale& scale) : kind_(scale.Kind)
{
    // A scale without a range gives every value the same position.
    const bool ranged = (kind_ == TMapKind::Potential && scale.PhiMax > 0 && scale.Phi0 > 0)
                        || (kind_ == TMapKind::FieldStrength && scale.High > scale.Low);
    std::vector<double> positions;
    if (ranged)
        positions = kind_ == TMapKind::Potential ? DivergingSteps() : ViridisSteps();
    for (const double p : positions)
        steps_.push_back(static_cast<double>(MapValueAt(scale, p)));
    const double lowest = ranged ? 0 : MapPosition(scale, 1);
    for (size_t k = 0; k <= positions.size(); ++k) {
        const double from = k == 0 ? lowest : positions[k - 1];
        const double position = k == positions.size() ? (ranged ? 1 : lowest) : (from + positions[k]) / 2;
        colours_.push_back(MapColourAt(kind_, position));
        negativeColours_.push_back(MapColourAt(kind_, -position));
    }
    // The table must agree with the colours themselves at the ends of every band; where it
    // does not (a scale too narrow for the doubles), it decides nothing.
    const auto colourOf = [&](double value) { return MapColourAt(kind_, MapPosition(scale, value)); };
    for (size_t k = 0; k <= steps_.size(); ++k) {
        const double low = k > 0 ? steps_[k - 1] * (1 + StepSlack) : kind_ == TMapKind::Potential ? 0
                                                                                                  : DBL_MIN;
        const double high = k < steps_.size() ? steps_[k] * (1 - StepSlack) : DBL_MAX;
        if (low <= high)
            usable_ = usable_ && colourOf(low) == colours_[k] && colourOf(high) == colours_[k]
                      && (kind_ != TMapKind::Potential || (colourOf(-low) == negativeColours_[k] && colourOf(-high) == negativeColours_[k]));
    }
    if (steps_.empty() || !(steps_.front() > 0) || !std::isfinite(steps_.back())
        || Bucket(steps_.back()) - Bucket(steps_.front()) >= MaxBuckets)
        return;
    firstBucket_ = Bucket(steps_.front());
    stepsBelowBucket_.resize(Bucket(steps_.back()) - firstBucket_ + 1);
    size_t below = 0;
    for (size_t b = 0; b < stepsBelowBucket_.size(); ++b) {
        while (below < steps_.size() && Bucket(steps_[below]) < firstBucket_ + b)
            ++below;
        stepsBelowBucket_[b] = static_cast<uint32_t>(below);
    }
}

size_t TIntervalColours::StepsBelow(double value) const
{
    if (stepsBelowBucket_.empty())
        return static_cast<size_t>(std::upper_bound(steps_.begin(), steps_.end(), value) - steps_.begin());
    const uint64_t bucket = Bucket(value);
    if (bucket < firstBucket_)
        return 0;
    if (bucket - firstBucket_ >= stepsBelowBucket_.size())
        return steps_.size();
    size_t k = stepsBelowBucket_[bucket - firstBucket_];
    while (k < steps_.size() && steps_[k] <= value)
        ++k;
    return k;
}

bool TIntervalColours::operator()(double low, double high, TColor& colour) const
{
    if (!usable_ || !(low <= high) || !std::isfinite(low) || !std::isfinite(high))
        return false;
    // The magnitudes the scale colours, and on which side of 0 they lie.
    const bool positive = low > 0;
    const bool negative = high < 0;
    if (kind_ == TMapKind::FieldStrength && !positive)
        return false;
    if (kind_ == TMapKind::Potential) {
        const double nearest = positive ? low : negative ? -high
                                                         : 0;
        high = std::max(std::fabs(low), std::fabs(high));
        low = nearest;
    }
    const size_t k = StepsBelow(low);
    if ((k > 0 && !(low >= steps_[k - 1] * (1 + StepSlack))) || (k < steps_.size() && !(high <= steps_[k] * (1 - StepSlack))))
        return false;
    if (!positive && !negative) // both signs: only a colour the same on both will do
        return colours_[k] == negativeColours_[k] && (colour = colours_[k], true);
    colour = negative ? negativeColours_[k] : colours_[k];
    return true;
}
