#pragma once

#include <QImage>

// A raster for a screen of device pixel ratio `ratio`, each pixel the square of device pixels
// that it covers there (nearest neighbour, as QImage::scaled with Qt::FastTransformation), with
// the ratio set; null when that size is empty. At a whole ratio the pixels are repeated row by
// row, several times faster than the general scaling, which a drag frame at ratio 2 waits for.
QImage ScaledForScreen(const QImage& raster, double ratio);
