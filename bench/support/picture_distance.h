#pragma once

// How far a draft picture strays from the exact one: for every pixel of one colour in `drawn`
// that `counts` accepts, the distance in pixels to the nearest pixel of that colour in
// `reference`.

#include "platform/gui/Bitmap.h"

#include <QImage>

#include <functional>

struct TPictureDistance {
    double largest = 0;             // the largest distance of a counted pixel; 0 when there is none
    long long pixels = 0;           // counted pixels
    long long fartherThanLimit = 0; // counted pixels more than `limit` pixels away
};

// Distances beyond `searchRadius` count as searchRadius + 1.
TPictureDistance DistanceToNearestSameColour(const QImage& drawn, const QImage& reference, TColor colour,
                                             const std::function<bool(int, int)>& counts, double limit = 1.5, int searchRadius = 40);
