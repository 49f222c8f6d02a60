#pragma once

// Where the values of a map lie on its scale (TMapScale in ColourMap.h), with the scale's
// constants worked out once for all the samples of a map.

#include "platform/base/Extended.h"
#include "plot/ColourMap.h"

// log10 of a positive value, in double where the value is a normal double (the colours need
// no more), else in extended.
double MapLog10(Extended value);

class TScalePositions {
public:
    explicit TScalePositions(const TMapScale& scale);

    // c in [-1, 1] or t in [0, 1]; NaN for a value that is not finite.
    double operator()(Extended value) const;

private:
    TMapKind kind_;
    Extended phi0_ = 1;
    double inverseFull_ = 0;
    double low_ = 0;
    double inverseRange_ = 0;
};
