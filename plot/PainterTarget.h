#pragma once

#include "plot/PictureGeometry.h"

#include <QFont>
#include <QRectF>

class QPainter;

// Draws the picture's shapes with a QPainter, antialiased, on any paint device (an image of any
// size and device pixel ratio, an SVG, a PDF). The painter's coordinates are those of the
// picture: the picture covers [0, width) x [0, height), pixel (i, j) the unit square at (i, j),
// so a position of the geometry (a pixel centre) is drawn half a unit further right and down.
// Each line is one path; contours come joined into pieces. Shapes are clipped to a little
// beyond the picture, so far-off points never reach the device.
class TPainterTarget : public TPictureSink {
public:
    // hairlines: lines and outlines one device pixel wide whatever the scale (for screens);
    // otherwise as wide as the geometry says, in picture pixels (for exports).
    TPainterTarget(QPainter& painter, QSizeF picture, bool hairlines);

    void Rect(const TPictureRect& rect) override;
    void Line(const TPictureLine& line) override;
    void Disc(const TPictureDisc& disc) override;
    void Dot(const TPictureDot& dot) override;
    void Text(const TPictureText& text) override;
    // The image scaled over the picture, one image of the device (an <image> in SVG).
    void Image(const TPictureImage& image) override;
    // Twice the picture's pixels for an export, so that the image stays sharp when scaled;
    // the picture's own for a screen.
    int32_t ImageResolution() const override { return hairlines_ ? 1 : 2; }
    bool JoinsContours() const override { return true; }

    // The label font as the painter draws it: the raster's face and size, antialiased.
    static QFont LabelFont();

private:
    QPen PenOf(TColor color, double width) const;

    QPainter& painter_;
    QRectF picture_;
    QRectF reach_; // the picture and a margin: what lies beyond is clipped away
    bool hairlines_;
    QFont font_;
};
