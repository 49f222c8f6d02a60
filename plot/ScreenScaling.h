#pragma once

#include <QImage>

// A raster for a screen of device pixel ratio `ratio`, each pixel the square of device pixels
// that it covers there (nearest neighbour, as QImage::scaled with Qt::FastTransformation), with
// the ratio set; null when that size is empty. At a whole ratio the pixels are repeated row by
// row into `into` when nobody else holds it and it has the size and format: fresh memory of
// that size costs a drag frame at ratio 2 more than the repeating itself.
QImage ScaledForScreen(const QImage& raster, double ratio, QImage into = QImage());
// The size in device pixels of the raster's picture at the ratio.
QSize ScreenSize(const QImage& raster, double ratio);

// The screen pictures of a drag's frames handed out last, to draw the next ones into once the
// window has let go of them. Two: while the window shows one, the next frame goes into the other.
class TScreenBuffers {
public:
    // One that nobody else holds, of the size and format (it leaves the keeping), else none.
    QImage Free(QSize size, QImage::Format format);
    // The picture just handed out.
    void Keep(const QImage& image);

private:
    QImage kept_[2];
    int next_ = 0;
};
