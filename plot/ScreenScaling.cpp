#include "plot/ScreenScaling.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

// Each pixel as a square of factor x factor pixels into image, which has the size and the
// raster's format of 32 bits a pixel.
void RepeatPixels(const QImage& raster, int factor, QImage& image)
{
    // The sizes and the rows are read once: the writes through the rows could alias the
    // images' own fields, so the compiler would ask for them again at every pixel.
    const int width = raster.width();
    const int height = raster.height();
    const auto rowBytes = static_cast<size_t>(image.width()) * sizeof(QRgb);
    const uchar* fromBits = raster.constBits();
    uchar* toBits = image.bits();
    const auto fromStride = static_cast<size_t>(raster.bytesPerLine());
    const auto toStride = static_cast<size_t>(image.bytesPerLine());
    for (int y = 0; y < height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(fromBits + static_cast<size_t>(y) * fromStride);
        uchar* toRow = toBits + static_cast<size_t>(y) * static_cast<size_t>(factor) * toStride;
        auto* to = reinterpret_cast<QRgb*>(toRow);
        if (factor == 2) {
            for (int x = 0; x < width; ++x) {
                const QRgb pixel = from[x];
                to[2 * x] = pixel;
                to[2 * x + 1] = pixel;
            }
        } else {
            for (int x = 0; x < width; ++x)
                for (int k = 0; k < factor; ++k)
                    to[x * factor + k] = from[x];
        }
        for (int k = 1; k < factor; ++k)
            std::memcpy(toRow + static_cast<size_t>(k) * toStride, to, rowBytes);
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
