#pragma once

// The potential and the field strength along a voltmeter's segment from A to B, for its plot:
// s in m from A, phi in V, |E| in V/m (FieldReadings.h). At least ProfileSamples points evenly
// spaced, and more where the curves bend: a step is halved while the middle of either curve
// lies off the straight line between its ends by more than a part ProfileBend of the curve's
// range, down to a thousandth of the even spacing. Points near a pole have NaN values.

#include "field/MeasureTools.h"
#include "field/Pole.h"

#include <vector>

struct TProfileSample {
    Extended S = 0;
    Extended Potential = 0;
    Extended Strength = 0;
};

inline constexpr int ProfileSamples = 400;
inline constexpr Extended ProfileBend = 0.002L;

std::vector<TProfileSample> VoltageProfile(const std::vector<TPol>& poles, const TVoltmeter& voltmeter);
