/*
 * Serves the raster itself at ratio 1, otherwise a rendering cached by the raster's key and the
 * ratio.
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
    if (image_.isNull())
        image_ = raster;
    drawnFrom_ = raster.cacheKey();
    ratio_ = devicePixelRatio;
    return image_;
}
