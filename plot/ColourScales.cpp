/*
 * Turns a position on a scale into an opaque-looking pale colour, and lists the positions where
 * that colour can change. The two step functions solve the colour functions' own formulas for the
 * half-way values at which Channel rounds to another integer. A change to a formula, a stop or the
 * paleness must therefore be made in both directions.
 */
#include "plot/ColourScales.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <utility>

namespace {

struct TRgb {
    double r, g, b;
};

// The ends of the diverging scale: the full red and blue mixed with white so that their
// saturation is exactly MaxMapSaturation.
constexpr double kDivergingEnd = 255 * (1 - MaxMapSaturation);

// Viridis at t = 0, 1/8, ..., 1.
constexpr TRgb kViridis[] = {
    {0x44, 0x01, 0x54},
    {0x47, 0x2c, 0x7a},
    {0x3b, 0x51, 0x8b},
    {0x2c, 0x71, 0x8e},
    {0x21, 0x90, 0x8d},
    {0x27, 0xad, 0x81},
    {0x5c, 0xc8, 0x63},
    {0xaa, 0xdc, 0x32},
    {0xfd, 0xe7, 0x25},
};

int Channel(double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 255.0))); }

TColor Rgb(double r, double g, double b)
{
    return (TColor(Channel(r)) << 16) | (TColor(Channel(g)) << 8) | TColor(Channel(b));
}

// Linear in the channel, so it may follow the interpolation between stops: 0 becomes 76.5 and 255
// stays 255.
double Pale(double channel) { return 255 - MapPaleness * (255 - channel); }

} // namespace

TColor DivergingColour(double c)
{
    // std::clamp and std::min do not reliably remove a NaN, and it must not reach the rounding to
    // an integer.
    if (std::isnan(c))
        return clWhite;
    const double a = std::min(std::fabs(c), 1.0);
    const double other = 255 - a * (255 - kDivergingEnd);
    return c > 0 ? Rgb(255, other, other) : Rgb(other, other, 255);
}

TColor ViridisColour(double t)
{
    if (std::isnan(t))
        return clWhite;
    constexpr int kLast = static_cast<int>(std::size(kViridis)) - 1;
    const double at = std::clamp(t, 0.0, 1.0) * kLast;
    // At t = 1, `at` is 8; holding i at 7 gives f = 1, the last stop, without reading past the
    // table.
    const int i = std::min(static_cast<int>(at), kLast - 1);
    const double f = at - i;
    const TRgb& a = kViridis[i];
    const TRgb& b = kViridis[i + 1];
    return Rgb(Pale(a.r + f * (b.r - a.r)), Pale(a.g + f * (b.g - a.g)), Pale(a.b + f * (b.b - a.b)));
}

std::vector<double> DivergingSteps()
{
    // 255 - a (255 - kDivergingEnd) = k + 1/2
    std::vector<double> steps;
    // Counting k down makes the positions ascend: k = 254 gives 0.5 / 153, about 0.0033.
    for (int k = 254; k + 0.5 > kDivergingEnd; --k)
        steps.push_back((255 - (k + 0.5)) / (255 - kDivergingEnd));
    return steps;
}

std::vector<double> ViridisSteps()
{
    constexpr int kLast = static_cast<int>(std::size(kViridis)) - 1;
    std::vector<double> steps;
    for (int i = 0; i < kLast; ++i) {
        if (i > 0)
            steps.push_back(static_cast<double>(i) / kLast);
        const TRgb& a = kViridis[i];
        const TRgb& b = kViridis[i + 1];
        for (const auto& [from, to] : {std::pair{a.r, b.r}, std::pair{a.g, b.g}, std::pair{a.b, b.b}}) {
            // Pale(from + f (to - from)) = j + 1/2 for the j between the ends.
            const double low = std::min(Pale(from), Pale(to));
            const double high = std::max(Pale(from), Pale(to));
            for (double middle = std::floor(low) + 0.5; middle < high; ++middle)
                if (middle > low) {
                    // Undoes Pale, so the fraction is taken between the unblended stops. The
                    // strict bounds on `middle` also keep to - from from being 0 here.
                    const double x = 255 - (255 - middle) / MapPaleness;
                    steps.push_back((i + (x - from) / (to - from)) / kLast);
                }
        }
    }
    // Each channel adds its own run, descending where from > to, so the runs interleave; equal
    // positions stay.
    std::sort(steps.begin(), steps.end());
    return steps;
}
