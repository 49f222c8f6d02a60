/*
 * Keeps one drawing of the plot for the screen, together with the raster key and the ratio it was
 * made for. ForRatio draws anew when either differs, Adopt stores a drawing made elsewhere, and
 * Latest looks only at the ratio.
 */
#include "plot/ScreenPicture.h"

#include "plot/PictureExport.h"
#include "plot/Plots.h"

QImage TScreenPicture::ForRatio(const TKoordinatensystem& plot, qreal devicePixelRatio)
{
    const QImage& raster = plot.Image();
    if (devicePixelRatio == 1) {
        image_ = QImage();
        return raster;
    }
    if (!image_.isNull() && drawnFrom_ == raster.cacheKey() && ratio_ == devicePixelRatio)
        return image_;
    try {
        image_ = RenderPicture(plot, devicePixelRatio);
    } catch (...) {
        image_ = QImage();
    }
    // The raster is stored under the same key, so a failed drawing is not tried again at every
    // call.
    if (image_.isNull())
        image_ = raster;
    drawnFrom_ = raster.cacheKey();
    ratio_ = devicePixelRatio;
    return image_;
}

void TScreenPicture::Adopt(const QImage& raster, qreal devicePixelRatio, const QImage& image)
{
    if (devicePixelRatio == 1)
        return;
    image_ = image.isNull() ? raster : image;
    drawnFrom_ = raster.cacheKey();
    ratio_ = devicePixelRatio;
}

QImage TScreenPicture::Latest(const TKoordinatensystem& plot, qreal devicePixelRatio) const
{
    if (devicePixelRatio != 1 && !image_.isNull() && ratio_ == devicePixelRatio)
        return image_;
    return plot.Image();
}
