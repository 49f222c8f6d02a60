#pragma once

#include "platform/base/Extended.h"
#include "platform/base/NearestInteger.h"

#include <cmath>
#include <cstdint>
#include <limits>

// The mapping between world coordinates (x to the right, y upwards, in units) and the pixels
// of a picture of Width x Height (columns to the right, rows downwards, (0, 0) the top-left
// pixel), with the world origin at pixel (OriginX, OriginY) and Scale pixels to the unit.
// A small value: whatever draws or samples the picture takes it instead of the picture itself.
// Inline, since every point of every line passes through it.
struct TPixelMapping {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t Scale = 1; // pixels per unit, at least 1

    // Rounded to nearest, ties to even. A coordinate without a pixel (NaN, or a pixel beyond
    // 32 bits) maps far outside the picture: INT32_MIN / 2 for NaN and the negative side,
    // INT32_MAX / 2 for the positive side.
    int32_t XToPixel(Extended x) const { return OffsetPixel(OriginX, XOffset(x)); }
    int32_t YToPixel(Extended y) const { return OffsetPixel(OriginY, YOffset(y)); }
    // The same position unrounded, in pixels with the centre of pixel (0, 0) at (0, 0); where
    // XToPixel has no pixel it gives XToPixel's far value, so the result is always finite.
    double XToPicture(Extended x) const { return Position(OriginX, XOffset(x)); }
    double YToPicture(Extended y) const { return Position(OriginY, YOffset(y)); }
    // Both at once: the pixel and the position of a coordinate.
    void XToBoth(Extended x, int32_t& pixel, double& position) const { Both(OriginX, XOffset(x), pixel, position); }
    void YToBoth(Extended y, int32_t& pixel, double& position) const { Both(OriginY, YOffset(y), pixel, position); }

    Extended PixelToX(int32_t column) const { return Extended(int64_t(column) - OriginX) / Scale; }
    Extended PixelToY(int32_t row) const { return Extended(int64_t(OriginY) - row) / Scale; }

    // Where a coordinate goes that has no pixel (NaN, or beyond 32 bits): far enough outside
    // any picture that nothing is drawn for it, and far enough from the int32 limits that a
    // few pixels of offset around it cannot overflow.
    static constexpr int32_t FarBefore = std::numeric_limits<int32_t>::min() / 2;
    static constexpr int32_t FarBeyond = std::numeric_limits<int32_t>::max() / 2;

private:
    Extended XOffset(Extended x) const { return x * Scale; }
    Extended YOffset(Extended y) const { return -(y * Scale); }

    // The integer nearest to x, ties to even (the FPU's default mode), for |x| < 2^62: a
    // cast would switch the FPU's rounding mode twice, and nearbyintl saves and restores the
    // whole FPU environment.
    static int64_t RoundHalfEven(Extended x) { return NearestInteger(x); }

    // origin + round(offset). A plain conversion of a NaN or an out-of-range value would be
    // undefined, so those map far outside instead.
    static int32_t OffsetPixel(int32_t origin, Extended offset)
    {
        if (std::isnan(offset))
            return FarBefore;
        if (!(std::fabs(offset) < 0x1p62L))
            return offset < 0 ? FarBefore : FarBeyond;
        const int64_t pixel = origin + RoundHalfEven(offset);
        if (pixel < std::numeric_limits<int32_t>::min())
            return FarBefore;
        if (pixel > std::numeric_limits<int32_t>::max())
            return FarBeyond;
        return static_cast<int32_t>(pixel);
    }

    // origin + offset unrounded where OffsetPixel has a pixel of its own, else its far value.
    static void Both(int32_t origin, Extended offset, int32_t& pixel, double& position)
    {
        pixel = OffsetPixel(origin, offset);
        position = pixel == FarBefore || pixel == FarBeyond ? pixel : static_cast<double>(origin + offset);
    }
    static double Position(int32_t origin, Extended offset)
    {
        int32_t pixel = 0;
        double position = 0;
        Both(origin, offset, pixel, position);
        return position;
    }
};
