/*
 * Turns field values into positions on a colour scale. The constructor works out the factors once,
 * and each call applies the logarithmic formula of the scale's kind. A factor left at 0 marks a
 * scale without a range, whose positive values then share one fixed position.
 */
#include "plot/MapScalePositions.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

double MapLog10(Extended value)
{
    if (value >= DBL_MIN && value <= DBL_MAX)
        return std::log10(static_cast<double>(value));
    return static_cast<double>(std::log10(value));
}

TScalePositions::TScalePositions(const TMapScale& scale) : kind_(scale.Kind)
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

double TScalePositions::operator()(Extended value) const
{
    if (!std::isfinite(value))
        return std::numeric_limits<double>::quiet_NaN();
    if (kind_ == TMapKind::Potential) {
        // c = sign(φ) · log(1 + |φ|/Phi0) / log(1 + PhiMax/Phi0)
        if (!(inverseFull_ > 0))
            return 0;
        // With Phi0 = 1 and PhiMax = 99, a value of -9 gives log(10) / log(100) = 0.5, then -0.5
        // by its sign; magnitudes beyond PhiMax stop at the end.
        const double c = std::log1p(static_cast<double>(std::fabs(value) / phi0_)) * inverseFull_;
        return std::copysign(std::min(c, 1.0), static_cast<double>(value));
    }
    if (kind_ == TMapKind::FieldStrength) {
        if (!(value > 0))
            return 0;
        if (!(inverseRange_ > 0))
            return 0.5;
        return std::clamp((MapLog10(value) - low_) * inverseRange_, 0.0, 1.0);
    }
    return std::numeric_limits<double>::quiet_NaN();
}
