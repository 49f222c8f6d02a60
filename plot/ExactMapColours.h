#pragma once

// The exact colour map without an extended sum at most of its samples: each sample is first
// summed in double lanes with a bound on its distance from the exact sum (PotentialEnclosure.h,
// FieldStrengthEnclosure.h);
// where one colour covers the whole interval that the bound leaves, that is the colour of the
// exact value, and the scale's percentiles ask the exact sum only of the few samples whose
// interval meets the percentile's. The colours and the scale are those of the exact values,
// bit for bit.

#include "plot/ColourMap.h"

// The colours of the map at the centre of every pixel (resolution 1) or of its resolution x
// resolution parts, on `scale` when one of this kind is given, else on the one chosen from the
// exact values. False, with nothing done, where the bounds do not take the poles or the grid
// has no samples.
bool ColourExactMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping, int32_t resolution,
                    const TMapScale* scale, TMapColours& colours);
