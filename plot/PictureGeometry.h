#pragma once

// What the layers of the picture draw, independent of how: a stream of shapes in picture
// coordinates, each with its colour and width, handed to a target (TPictureSink) one by one.
//
// Picture coordinates are pixels: x to the right, y downwards, the centre of the top-left pixel
// at (0, 0). Every position is kept twice: as the pixel the exact raster sets (rounded as the
// picture rounds, see TPixelMapping) and unrounded, for targets that draw at any resolution.

#include "platform/gui/Bitmap.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <vector>

struct TPicturePoint {
    int32_t px = 0, py = 0; // the pixel
    double x = 0, y = 0;    // the position unrounded
};

// A line through its points in order.
struct TPictureLine {
    enum class TSteps : uint8_t {
        // One pen moving along the points; the raster leaves out the pixel of the last point.
        Joined,
        // Each step a line of its own, both end pixels drawn: the pieces of a contour, whose
        // steps the raster draws in the direction they were found in, one step per line.
        Separate,
    };
    TColor Color = clBlack;
    double Width = 1; // in pixels
    TSteps Steps = TSteps::Joined;
    std::vector<TPicturePoint> Points;
};

// A filled rectangle covering the pixels [X1, X2) x [Y1, Y2), outline and fill alike.
struct TPictureRect {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    TColor Color = clWhite;
};

// A disc outlined in Outline and filled with Fill. The raster draws the ellipse inscribed in
// the pixels [X1, X2) x [Y1, Y2); other targets the circle of Radius around the centre.
struct TPictureDisc {
    int32_t X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    double CentreX = 0, CentreY = 0, Radius = 0;
    TColor Fill = clWhite;
    TColor Outline = clBlack;
    double Width = 1; // of the outline, in pixels
};

// One pixel.
struct TPictureDot {
    int32_t X = 0, Y = 0;
    TColor Color = clBlack;
};

// A text in the label font with the top-left corner of its cell at (X, Y), in Color on an
// opaque cell of Background of CellWidth x CellHeight pixels (the label font's metrics).
struct TPictureText {
    int32_t X = 0, Y = 0;
    int32_t CellWidth = 0, CellHeight = 0;
    QString Text;
    TColor Color = clBlack;
    TColor Background = clWhite;
};

// An image over the whole picture [0, width) x [0, height), its pixels in rows from the top:
// ImageResolution() x ImageResolution() of them to a pixel of the picture.
struct TPictureImage {
    QImage Image;
};

// A target of the picture. Shapes arrive in drawing order, each over the ones before it.
class TPictureSink {
public:
    virtual ~TPictureSink() = default;
    virtual void Rect(const TPictureRect& rect) = 0;
    virtual void Line(const TPictureLine& line) = 0;
    virtual void Disc(const TPictureDisc& disc) = 0;
    virtual void Dot(const TPictureDot& dot) = 0;
    virtual void Text(const TPictureText& text) = 0;
    // A target that shows no images (one that only looks at the shapes) may leave it out.
    virtual void Image(const TPictureImage&) {}
    // The image pixels a target wants to a picture pixel along each side.
    virtual int32_t ImageResolution() const { return 1; }
    // True when the target wants the pieces of a contour joined into long lines (a path each)
    // rather than one line per step in the order they were found.
    virtual bool JoinsContours() const { return false; }
};
