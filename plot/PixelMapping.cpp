#include "plot/PixelMapping.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Where a coordinate goes that has no pixel (NaN, or beyond 32 bits): far enough outside any
// picture that nothing is drawn for it, and far enough from the int32 limits that a few pixels
// of offset around it cannot overflow.
constexpr int32_t kFarBefore = std::numeric_limits<int32_t>::min() / 2;
constexpr int32_t kFarBeyond = std::numeric_limits<int32_t>::max() / 2;

// The integer nearest to x, ties to even, for |x| < 2^62. Adding 1.5 * 2^63 pushes every
// fraction bit out of the 64-bit significand, so the FPU rounds the sum in its default mode,
// round-half-even, and the significand then holds 0xC000000000000000 + round(x). Reading it
// back is far cheaper than converting: a cast switches the FPU's rounding mode twice, and
// nearbyintl saves and restores the whole FPU environment.
int64_t RoundHalfEven(Extended x)
{
    static_assert(std::numeric_limits<Extended>::digits == 64, "x87 extended precision");
    const Extended shifted = x + 0x1.8p63L;
    uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<int64_t>(significand - 0xC000000000000000u);
}

// origin + round(offset). A plain conversion of a NaN or an out-of-range value would be
// undefined, so those map far outside instead.
int32_t OffsetPixel(int32_t origin, Extended offset)
{
    if (std::isnan(offset))
        return kFarBefore;
    if (!(std::fabs(offset) < 0x1p62L))
        return offset < 0 ? kFarBefore : kFarBeyond;
    const int64_t pixel = origin + RoundHalfEven(offset);
    if (pixel < std::numeric_limits<int32_t>::min())
        return kFarBefore;
    if (pixel > std::numeric_limits<int32_t>::max())
        return kFarBeyond;
    return static_cast<int32_t>(pixel);
}

// origin + offset unrounded where OffsetPixel has a pixel of its own, else its far value.
double OffsetPosition(int32_t origin, Extended offset)
{
    const int32_t pixel = OffsetPixel(origin, offset);
    if (pixel == kFarBefore || pixel == kFarBeyond)
        return pixel;
    return static_cast<double>(origin + offset);
}

} // namespace

int32_t TPixelMapping::XToPixel(Extended x) const { return OffsetPixel(OriginX, x * Scale); }

int32_t TPixelMapping::YToPixel(Extended y) const { return OffsetPixel(OriginY, -(y * Scale)); }

double TPixelMapping::XToPicture(Extended x) const { return OffsetPosition(OriginX, x * Scale); }

double TPixelMapping::YToPicture(Extended y) const { return OffsetPosition(OriginY, -(y * Scale)); }

Extended TPixelMapping::PixelToX(int32_t column) const
{
    return Extended(int64_t(column) - OriginX) / Scale;
}

Extended TPixelMapping::PixelToY(int32_t row) const
{
    return Extended(int64_t(OriginY) - row) / Scale;
}
