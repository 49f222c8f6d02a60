#include "plot/ColourScales.h"

#include <algorithm>
#include <cmath>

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

double Pale(double channel) { return 255 - MapPaleness * (255 - channel); }

} // namespace

TColor DivergingColour(double c)
{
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
    const int i = std::min(static_cast<int>(at), kLast - 1);
    const double f = at - i;
    const TRgb& a = kViridis[i];
    const TRgb& b = kViridis[i + 1];
    return Rgb(Pale(a.r + f * (b.r - a.r)), Pale(a.g + f * (b.g - a.g)), Pale(a.b + f * (b.b - a.b)));
}
