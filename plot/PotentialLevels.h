#pragma once

#include "platform/base/Extended.h"
#include "plot/PixelMapping.h"

#include <cstdint>

class PoleSnapshot;

// The level rule looks at the potential every this many pixels.
inline constexpr int32_t LevelSamplePixels = 16;

// The spacing dV of the equipotential levels m * dV (every integer m) for the poles' potential
// in the plane z = 0 over the picture, or 0 when the picture has no levels to show (no poles,
// a potential that is the same everywhere, or none that is finite).
//
// Rule: dV is the value 1, 2 or 5 times a power of ten nearest, on a logarithmic scale, to
// half the spread of the potential over most of the picture, the spread being the difference
// between the 90th and the 10th percentile of the finite potential on every
// LevelSamplePixels-th pixel of every LevelSamplePixels-th row. Most of the picture then lies
// within about two steps, and the levels gather where the potential changes fast, around the
// poles. The percentiles pass over the poles' own peaks, so a pole moved within the picture
// changes the levels little. The example dipole (+1 at (1, 1), -1 at (-2, 1)) in the
// 635 x 440 picture at Scale 35 gets 1e9 V and shows 17 levels, m = -8 .. 8, outside the
// crowded rings around its poles.
// A draft samples in double precision (DraftPotential): its spacing is the picture's but where
// the spread lies within a rounding of a border between two spacings.
Extended ChoosePotentialStep(const PoleSnapshot& poles, const TPixelMapping& plot, bool draft = false);

// The value 1, 2 or 5 times a power of ten nearest to `target` on a logarithmic scale (the
// borders lie at the geometric means of neighbouring values); 0 when target is not a positive
// finite number or the value does not fit in an extended number.
Extended NiceStep(Extended target);
