#pragma once

#include "platform/base/Extended.h"

#include <cstdint>

// The mapping between world coordinates (x to the right, y upwards, in units) and the pixels
// of a picture of Width x Height (columns to the right, rows downwards, (0, 0) the top-left
// pixel), with the world origin at pixel (OriginX, OriginY) and Scale pixels to the unit.
// A small value: whatever draws or samples the picture takes it instead of the picture itself.
struct TPixelMapping {
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    int32_t Scale = 1; // pixels per unit, at least 1

    // Rounded to nearest, ties to even. A coordinate without a pixel (NaN, or a pixel beyond
    // 32 bits) maps far outside the picture: INT32_MIN / 2 for NaN and the negative side,
    // INT32_MAX / 2 for the positive side.
    int32_t XToPixel(Extended x) const;
    int32_t YToPixel(Extended y) const;
    // The same position unrounded, in pixels with the centre of pixel (0, 0) at (0, 0); where
    // XToPixel has no pixel it gives XToPixel's far value, so the result is always finite.
    double XToPicture(Extended x) const;
    double YToPicture(Extended y) const;
    Extended PixelToX(int32_t column) const;
    Extended PixelToY(int32_t row) const;
};
