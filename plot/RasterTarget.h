#pragma once

#include "plot/PictureGeometry.h"

// Draws the picture's shapes into a canvas with its exact pixel rules: a joined line is a
// move-to and line-tos (the end pixel left out), a contour step a line with both end pixels,
// a disc an Ellipse, a text a TextOut with its opaque cell. Lines are one pixel wide, a joined
// line of width 2 or more two pixels wide.
class TRasterTarget : public TPictureSink {
public:
    explicit TRasterTarget(TCanvas& canvas) : canvas_(canvas) {}

    void Rect(const TPictureRect& rect) override;
    void Line(const TPictureLine& line) override;
    void Disc(const TPictureDisc& disc) override;
    void Dot(const TPictureDot& dot) override;
    void Text(const TPictureText& text) override;

private:
    void WidenByAPixel(const TPictureLine& line);

    TCanvas& canvas_;
};
