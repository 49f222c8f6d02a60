/*
 * Scans the drawn picture pixel by pixel and, for each one that counts, searches the reference in
 * growing square rings, so close matches cost little and missing ones a full search.
 */
#include "support/picture_distance.h"

#include <algorithm>
#include <cmath>

namespace {

bool HasColour(const QImage& image, int x, int y, TColor colour)
{
    // The bounds test comes first because rings reach past the image's edges; the mask drops
    // alpha.
    return x >= 0 && y >= 0 && x < image.width() && y < image.height()
           && (image.pixel(x, y) & 0xFFFFFFu) == colour;
}

// The distance from (x, y) to the nearest pixel of the colour, searched ring by ring.
double NearestDistance(const QImage& image, int x, int y, TColor colour, int searchRadius)
{
    // Ring r holds nothing nearer than r, so the search may stop only once r reaches best: a hit
    // at (3, 3) gives 4.24, and ring 4 can still improve it to 4.
    double best = searchRadius + 1;
    for (int r = 0; r <= searchRadius && r < best; ++r) {
        for (int dy = -r; dy <= r; ++dy)
            for (int dx = -r; dx <= r; ++dx) {
                if (std::max(std::abs(dx), std::abs(dy)) != r)
                    continue; // the ring only
                if (HasColour(image, x + dx, y + dy, colour))
                    best = std::min(best, std::hypot(double(dx), double(dy)));
            }
    }
    return best;
}

} // namespace

TPictureDistance DistanceToNearestSameColour(const QImage& drawn, const QImage& reference, TColor colour,
                                             const std::function<bool(int, int)>& counts, double limit, int searchRadius)
{
    TPictureDistance result;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            if (!HasColour(drawn, x, y, colour) || !counts(x, y))
                continue;
            const double d = NearestDistance(reference, x, y, colour, searchRadius);
            ++result.pixels;
            result.largest = std::max(result.largest, d);
            // With a limit of 1.5 a diagonal neighbour (1.41) passes and a distance of 2 is
            // counted.
            if (d > limit)
                ++result.fartherThanLimit;
        }
    return result;
}
