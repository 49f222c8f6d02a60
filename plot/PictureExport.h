#pragma once

// The picture of the plot surface as an image of any resolution and as PNG, SVG and PDF files.
// Each is the picture as it stands: the same region, the layers of PlotMode, the lines last
// traced (nothing is traced anew and the picture itself is not redrawn). Apart from the PNG at
// the picture's own size, which is its exact raster, they are drawn antialiased by
// TPainterTarget from the same shapes as the raster.

#include <QImage>
#include <QSize>
#include <QString>

class QPainter;
class QRectF;
class TKoordinatensystem;

// The picture scaled uniformly into `target` (painter coordinates) and centred in it; where the
// aspect ratios differ, the rest of the target is white. hairlines: lines one device pixel
// wide, else one picture pixel scaled with the rest.
void PaintPicture(const TKoordinatensystem& plot, QPainter& painter, const QRectF& target, bool hairlines);

// The picture for a screen of the given device pixel ratio (HiDPI, the clipboard): an image of
// the picture's size times the ratio in device pixels that carries the ratio, so it shows at
// the picture's size; discs round, text sharp, lines one device pixel wide. A null image when
// the picture has no pixels or the image cannot be allocated. Errors of a layer are thrown.
QImage RenderPicture(const TKoordinatensystem& plot, qreal devicePixelRatio);

// How a PNG of another size than the picture holds it, scaled uniformly and centred: to fit it,
// white where the aspect ratios differ; or to cover it, the picture's overhang cut off.
enum class TSizeFit {
    Fit,
    Cover,
};

// Writes the picture to `fileName`, the format chosen by its suffix (.png, .svg or .pdf, in any
// case), atomically: on failure an existing file is left as it was.
//  - PNG: with `size` QSize(), the picture's own pixels, exactly as shown; else an image of
//    size.width() x size.height() pixels (each side 1 to MaxExportSide) with the same region
//    scaled uniformly as `fit` says (text, lines and discs scaled alike).
//  - SVG: the picture's width and height in pixels and a viewBox of the same; each field line
//    and each connected piece of an equipotential line one path, arrows paths, discs circles,
//    labels text. `size` is not used.
//  - PDF: one page of the picture's size at 96 pixels to the inch, without margins, in vectors.
//    `size` is not used.
// False, with `error` set to a German message for the user, when the file cannot be written.
bool ExportPicture(const TKoordinatensystem& plot, const QString& fileName, QSize size, QString& error,
                   TSizeFit fit = TSizeFit::Fit);

// As ExportPicture with the picture as a screen of this device pixel ratio shows it: a PNG as
// RenderPicture draws it (lines one device pixel wide), the exact raster at a ratio of 1. SVG
// and PDF do not depend on the ratio.
bool ExportShownPicture(const TKoordinatensystem& plot, const QString& fileName, qreal devicePixelRatio,
                        QString& error);

// The message for the user when the picture could not be written to fileName, and why.
QString ExportFailureText(const QString& fileName, const QString& reason);

// The largest side of a PNG export, in pixels.
inline constexpr int MaxExportSide = 16384;
