#pragma once

#include "platform/gui/Bitmap.h"

#include <vector>

// The pale colour scales of the maps beneath the picture. Every colour of them has an HSV
// saturation of at most MaxMapSaturation, so that the red field lines, the blue arrows and the
// green levels drawn over a map stand out from it.

inline constexpr double MaxMapSaturation = 0.6;

// A diverging scale for c in [-1, 1] (clamped; NaN gives white): blue for negative, white at 0,
// red for positive, each channel linear in |c| from white to the pale end colour.
TColor DivergingColour(double c);

// Viridis, the perceptually uniform sequential scale, for t in [0, 1] (clamped; NaN gives
// white), linear between its nine stops and blended towards white by MapPaleness.
TColor ViridisColour(double t);

// The share of a colour that the pale scales keep; the rest is white.
inline constexpr double MapPaleness = 0.7;

// Where the colours of a scale may change, in ascending order inside (0, 1): the positions |c|
// or t at which a channel, before it is rounded to 8 bits, crosses the middle between two
// values, and viridis' inner stops. Between two neighbours, and between the last and 1, every
// position has the same colour.
std::vector<double> DivergingSteps();
std::vector<double> ViridisSteps();
