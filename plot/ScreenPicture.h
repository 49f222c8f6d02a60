#pragma once

#include <QImage>
#include <QtGlobal>

class TKoordinatensystem;

// The picture for a screen of some device pixel ratio. At ratio 1 it is the exact raster
// itself, pixel for pixel; at any other ratio RenderPicture's drawing of the same picture for
// the device pixels (discs round, lines one device pixel wide). The renderer draws it together
// with the raster and hands it over (Adopt); drawn here only when asked for a raster or a ratio
// it was not drawn for, and then kept until the raster changes (every redraw and resize changes
// it) or another ratio is asked for. Where that drawing fails (a layer's error, which the
// raster's redraw has reported already, or no memory), the raster stands in, scaled by the
// screen as before.
class TScreenPicture {
public:
    QImage ForRatio(const TKoordinatensystem& plot, qreal devicePixelRatio);
    // The picture drawn for the raster at this ratio; a null image stands for the raster.
    void Adopt(const QImage& raster, qreal devicePixelRatio, const QImage& image);
    // What a paint shows at once, drawing nothing: the picture drawn last when it was drawn
    // for this ratio, even for an older raster (a newer one is on its way), else the raster.
    QImage Latest(const TKoordinatensystem& plot, qreal devicePixelRatio) const;

private:
    // The raster's QImage::cacheKey() when image_ was drawn: it changes with every change of
    // the raster's pixels.
    qint64 drawnFrom_ = 0;
    qreal ratio_ = 0;
    QImage image_;
};
