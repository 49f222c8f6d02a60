#include "plot/ScreenScaling.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Each pixel as a square of factor x factor pixels into image, which has the size and the
// raster's format of 32 bits a pixel.
void RepeatPixels(const QImage& raster, int factor, QImage& image)
{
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
}

} // namespace

QSize ScreenSize(const QImage& raster, double ratio)
{
    return {static_cast<int>(std::lround(raster.width() * ratio)),
            static_cast<int>(std::lround(raster.height() * ratio))};
}

QImage ScaledForScreen(const QImage& raster, double ratio, QImage into)
{
    const QSize pixels = ScreenSize(raster, ratio);
    if (pixels.isEmpty())
        return QImage();
    const int factor = static_cast<int>(std::lround(ratio));
    QImage image;
    if (factor >= 1 && factor == ratio && raster.depth() == 32) {
        if (into.isDetached() && into.size() == pixels && into.format() == raster.format())
            image = std::move(into);
        else
            image = QImage(pixels, raster.format());
        if (!image.isNull())
            RepeatPixels(raster, factor, image);
    } else {
        image = raster.scaled(pixels, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    }
    image.setDevicePixelRatio(ratio);
    return image;
}

QImage TScreenBuffers::Free(QSize size, QImage::Format format)
{
    for (QImage& kept : kept_)
        if (kept.isDetached() && kept.size() == size && kept.format() == format)
            return std::exchange(kept, QImage());
    return QImage();
}

void TScreenBuffers::Keep(const QImage& image)
{
    for (QImage& kept : kept_)
        if (kept.isNull()) {
            kept = image;
            return;
        }
    kept_[next_] = image;
    next_ = 1 - next_;
}
