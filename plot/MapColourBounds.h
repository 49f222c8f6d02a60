#pragma once

// Whether one colour of a map covers every value in an interval, so that a value known only to
// lie in it (a sum in double lanes with its bound) has its colour without the exact sum.

#include "platform/gui/Bitmap.h"
#include "plot/ColourMap.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class TIntervalColours {
public:
    explicit TIntervalColours(const TMapScale& scale);

    // The colour that the map gives every value in [low, high] on the scale, where one colour
    // covers them all; false where the colours within may differ, or where the interval holds
    // a field strength of 0 or below. The colour is the one MapColourAt gives the position of
    // each value in the interval, bit for bit.
    bool operator()(double low, double high, TColor& colour) const;

private:
    // How many steps lie below `value` (>= 0).
    size_t StepsBelow(double value) const;

    TMapKind kind_;
    bool usable_ = true;
    // The values (|φ| or |E|) at the scale's steps (ColourScales.h), ascending: the colours of
    // the values between two of them, or beyond the last, are the same.
    std::vector<double> steps_;
    // The colour of the values below step 0, between step k - 1 and k, beyond the last:
    // of φ and |E|, and of -φ.
    std::vector<TColor> colours_;
    std::vector<TColor> negativeColours_;
    // The steps below each bucket of values from the first step's bucket on (see Bucket), so
    // that a value finds its place among the steps at once.
    uint64_t firstBucket_ = 0;
    std::vector<uint32_t> stepsBelowBucket_;
};
