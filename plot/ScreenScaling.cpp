#include "plot/ScreenScaling.h"

#include <cmath>
#include <cstring>

namespace {

// Each pixel as a square of factor x factor pixels; the raster has 32 bits a pixel.
QImage RepeatedPixels(const QImage& raster, int factor)
{
    QImage image(raster.width() * factor, raster.height() * factor, raster.format());
    if (image.isNull())
        return image;
    const auto rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    for (int y = 0; y < raster.height(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(raster.constScanLine(y));
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y * factor));
        for (int x = 0; x < raster.width(); ++x)
            for (int k = 0; k < factor; ++k)
                to[x * factor + k] = from[x];
        for (int k = 1; k < factor; ++k)
            std::memcpy(image.scanLine(y * factor + k), to, rowBytes);
    }
    return image;
}

} // namespace

QImage ScaledForScreen(const QImage& raster, double ratio)
{
    const QSize pixels(static_cast<int>(std::lround(raster.width() * ratio)),
                       static_cast<int>(std::lround(raster.height() * ratio)));
    if (pixels.isEmpty())
        return QImage();
    const int factor = static_cast<int>(std::lround(ratio));
    QImage image = factor >= 1 && factor == ratio && raster.depth() == 32
                       ? RepeatedPixels(raster, factor)
                       : raster.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    image.setDevicePixelRatio(ratio);
    return image;
}
