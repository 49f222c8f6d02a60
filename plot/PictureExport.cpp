#include "plot/PictureExport.h"

#include "platform/files/AtomicWrite.h"
#include "platform/gui/ErrorText.h"
#include "plot/PainterTarget.h"
#include "plot/Plots.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRectF>
#include <QRegularExpression>
#include <QSvgGenerator>

#include <algorithm>
#include <cmath>
#include <new>
#include <stdexcept>

namespace {

// Pixels of the picture per inch when a page or a drawing needs a physical size.
constexpr int kPictureDpi = 96;

QSizeF PictureSize(const TKoordinatensystem& plot) { return QSizeF(plot.Width(), plot.Height()); }

// Why a file could not be written; the message for the user says where.
class TExportError : public std::runtime_error {
public:
    explicit TExportError(const QString& reason)
        : std::runtime_error(reason.toStdString()), reason_(reason)
    {
    }
    const QString& Reason() const { return reason_; }

private:
    QString reason_;
};

QImage RenderSized(const TKoordinatensystem& plot, QSize size, TSizeFit fit)
{
    if (size.width() <= 0 || size.height() <= 0)
        throw TExportError(QCoreApplication::translate("PictureExport", "Die Größe %1 × %2 Pixel ist ungültig.").arg(size.width()).arg(size.height()));
    if (size.width() > MaxExportSide || size.height() > MaxExportSide)
        throw TExportError(QCoreApplication::translate("PictureExport", "Die Größe %1 × %2 Pixel ist zu groß (höchstens %3 Pixel je Seite).")
                               .arg(size.width())
                               .arg(size.height())
                               .arg(MaxExportSide));
    QImage image(size, QImage::Format_RGB32);
    if (image.isNull())
        throw std::bad_alloc();
    image.fill(Qt::white);
    QPainter painter(&image);
    QRectF target(QPointF(0, 0), QSizeF(size));
    if (fit == TSizeFit::Cover) {
        // A target of the picture's aspect that covers the image, centred on it.
        const QSizeF picture = PictureSize(plot);
        const double scale = std::max(size.width() / picture.width(), size.height() / picture.height());
        target.setSize(picture * scale);
        target.moveCenter(QRectF(QPointF(0, 0), QSizeF(size)).center());
    }
    PaintPicture(plot, painter, target, false);
    return image;
}

// The PNG's image: at a device pixel ratio other than 1 the picture as a screen of that ratio
// shows it; else the exact raster, or the picture scaled to `size`.
QImage PngImage(const TKoordinatensystem& plot, QSize size, TSizeFit fit, qreal devicePixelRatio)
{
    if (devicePixelRatio != 1) {
        QImage image = RenderPicture(plot, devicePixelRatio);
        if (image.isNull())
            throw TExportError(QCoreApplication::translate("PictureExport", "Das Bild lässt sich für das Verhältnis %1 nicht zeichnen.").arg(devicePixelRatio));
        return image;
    }
    return size == QSize() ? plot.Image() : RenderSized(plot, size, fit);
}

QByteArray PngBytes(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw TExportError(QCoreApplication::translate("PictureExport", "Das PNG-Bild ließ sich nicht erzeugen."));
    return bytes;
}

// The generator writes a text as one element per run of a script or a font ("U = ", "φ(",
// "A) − ", ...), each at its own x. The runs of one text follow each other directly, while
// two texts of the picture always have a change of the painter's state, a new group, between
// them: removing the end and start tags between adjacent runs leaves one element per text,
// with exactly the words shown.
QByteArray JoinTextRuns(const QByteArray& svg)
{
    static const QRegularExpression boundary(QStringLiteral("</text>\\s*<text [^>]*>"));
    QString text = QString::fromUtf8(svg);
    text.replace(boundary, QString());
    return text.toUtf8();
}

QByteArray SvgBytes(const TKoordinatensystem& plot)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    svg.setSize(QSize(plot.Width(), plot.Height()));
    svg.setViewBox(QRectF(QPointF(0, 0), PictureSize(plot)));
    svg.setResolution(kPictureDpi);
    svg.setTitle(QStringLiteral("Kelmora Simulator"));
    QPainter painter;
    if (!painter.begin(&svg))
        throw TExportError(QCoreApplication::translate("PictureExport", "Das SVG-Bild ließ sich nicht erzeugen."));
    PaintPicture(plot, painter, QRectF(QPointF(0, 0), PictureSize(plot)), false);
    painter.end();
    // The generator gives the size in millimetres; the picture's size is in pixels.
    static const QRegularExpression size(QStringLiteral("<svg width=\"[^\"]*\" height=\"[^\"]*\""));
    const QString header = QStringLiteral("<svg width=\"%1\" height=\"%2\"").arg(plot.Width()).arg(plot.Height());
    const QRegularExpressionMatch match = size.match(QString::fromLatin1(bytes.left(512)));
    if (match.hasMatch())
        bytes.replace(match.capturedStart(), match.capturedLength(), header.toLatin1());
    return JoinTextRuns(bytes);
}

// The resolution of the PDF's drawing, in device units per inch.
constexpr int kPdfDpi = 1200;

// A number of points as the PDF writer writes the page's box, with six decimals.
QByteArray BoxNumber(double points) { return QByteArray::number(points, 'f', 6); }

// The writer keeps the page's box in whole points: the box of `bytes` gets the picture's exact
// size in points instead, written in no more characters than before (padded with blanks), so
// that no offset of the file's cross-reference table moves.
QByteArray WithExactPageBox(QByteArray bytes, QSizeF points)
{
    static const QRegularExpression box(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    const QRegularExpressionMatch match = box.match(QString::fromLatin1(bytes));
    if (!match.hasMatch())
        throw TExportError(QCoreApplication::translate("PictureExport", "Das PDF-Dokument ließ sich nicht erzeugen."));
    const qsizetype start = match.capturedStart(1);
    const qsizetype length = match.capturedEnd(2) - start;
    QByteArray exact = BoxNumber(points.width()) + ' ' + BoxNumber(points.height());
    if (exact.size() > length)
        exact = QByteArray::number(points.width(), 'g', 12) + ' ' + QByteArray::number(points.height(), 'g', 12);
    if (exact.size() > length)
        return bytes; // cannot happen for sizes the writer rounds to whole points
    bytes.replace(start, length, exact.leftJustified(length, ' '));
    return bytes;
}

// The PDF's page is the picture's size at kPictureDpi, in points, to the fraction.
QByteArray PdfBytes(const TKoordinatensystem& plot)
{
    const QSizeF points = PictureSize(plot) * 72.0 / kPictureDpi;
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setResolution(kPdfDpi);
        pdf.setPageSize(QPageSize(points, QPageSize::Point, QString(), QPageSize::ExactMatch));
        pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
        pdf.setTitle(QStringLiteral("Kelmora Simulator"));
        pdf.setCreator(QStringLiteral("Kelmora Simulator"));
        QPainter painter;
        if (!painter.begin(&pdf))
            throw TExportError(QCoreApplication::translate("PictureExport", "Das PDF-Dokument ließ sich nicht erzeugen."));
        // The picture's own size in device units, not the page's rounded one.
        PaintPicture(plot, painter, QRectF(QPointF(0, 0), PictureSize(plot) * kPdfDpi / kPictureDpi), false);
        painter.end();
    }
    return WithExactPageBox(std::move(bytes), points);
}

enum class TFormat {
    Png,
    Svg,
    Pdf,
};

TFormat FormatOf(const QString& fileName)
{
    const QString suffix = QFileInfo(fileName).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return TFormat::Png;
    if (suffix == QLatin1String("svg"))
        return TFormat::Svg;
    if (suffix == QLatin1String("pdf"))
        return TFormat::Pdf;
    throw TExportError(suffix.isEmpty()
                           ? QCoreApplication::translate("PictureExport", "Der Dateiname hat keine Endung; möglich sind .png, .svg und .pdf.")
                           : QCoreApplication::translate("PictureExport", "Das Format „.%1“ ist unbekannt; möglich sind .png, .svg und .pdf.").arg(suffix));
}

void Export(const TKoordinatensystem& plot, const QString& fileName, QSize size, TSizeFit fit, qreal devicePixelRatio)
{
    const TFormat format = FormatOf(fileName);
    if (plot.Width() <= 0 || plot.Height() <= 0)
        throw TExportError(QCoreApplication::translate("PictureExport", "Das Bild hat keine Pixel."));
    QByteArray bytes;
    switch (format) {
    case TFormat::Png: bytes = PngBytes(PngImage(plot, size, fit, devicePixelRatio)); break;
    case TFormat::Svg: bytes = SvgBytes(plot); break;
    case TFormat::Pdf: bytes = PdfBytes(plot); break;
    }
    // The same checked, atomic write as every save: on failure the old file stays as it was.
    QString reason;
    if (!WriteFileAtomically(fileName, bytes, reason))
        throw TExportError(reason);
}

} // namespace

void PaintPicture(const TKoordinatensystem& plot, QPainter& painter, const QRectF& target, bool hairlines)
{
    const QSizeF picture = PictureSize(plot);
    if (picture.isEmpty() || target.isEmpty())
        return;
    // The smaller ratio fits both sides: a 400 × 300 picture in an 800 × 800 target gets scale 2,
    // is shown as 800 × 600 and starts 100 below the top.
    const double scale = std::min(target.width() / picture.width(), target.height() / picture.height());
    const QSizeF shown = picture * scale;
    painter.save();
    // Bars remain beside the picture; they are painted white, and the clip keeps out lines and
    // discs that reach past its edge.
    if (shown != target.size()) {
        painter.fillRect(target, Qt::white);
        painter.setClipRect(QRectF(target.center() - QPointF(shown.width(), shown.height()) / 2, shown));
    }
    painter.translate(target.center() - QPointF(shown.width(), shown.height()) / 2);
    painter.scale(scale, scale);
    TPainterTarget sink(painter, picture, hairlines);
    try {
        plot.DrawPicture(sink);
    } catch (...) {
        // Keeps save() and restore() paired for the caller's painter when drawing throws.
        painter.restore();
        throw;
    }
    painter.restore();
}

QImage RenderPicture(const TKoordinatensystem& plot, qreal devicePixelRatio)
{
    if (plot.Width() <= 0 || plot.Height() <= 0 || !(devicePixelRatio > 0) || devicePixelRatio > 16)
        return QImage();
    const QSize pixels(static_cast<int>(std::lround(plot.Width() * devicePixelRatio)),
                       static_cast<int>(std::lround(plot.Height() * devicePixelRatio)));
    QImage image(pixels, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::white);
    QPainter painter(&image);
    // A pixel's centre falls between two device pixels at an even ratio; half a device pixel
    // up and left, a hairline through it covers one of them instead of half of each.
    const double ratio = std::round(devicePixelRatio);
    if (ratio == devicePixelRatio && std::fmod(ratio, 2) == 0)
        painter.translate(-0.5 / ratio, -0.5 / ratio);
    PaintPicture(plot, painter, QRectF(QPointF(0, 0), QSizeF(pixels) / devicePixelRatio), true);
    return image;
}

namespace {

bool ExportOrSay(const TKoordinatensystem& plot, const QString& fileName, QSize size, TSizeFit fit,
                 qreal devicePixelRatio, QString& error)
{
    QString reason;
    try {
        Export(plot, fileName, size, fit, devicePixelRatio);
        return true;
    } catch (const TExportError& e) {
        reason = e.Reason();
    } catch (const std::bad_alloc&) {
        reason = QCoreApplication::translate("PictureExport", "Der Speicher reicht nicht aus.");
    } catch (const std::exception&) {
        reason = ErrorText(std::current_exception());
    }
    error = ExportFailureText(fileName, reason);
    return false;
}

} // namespace

QString ExportFailureText(const QString& fileName, const QString& reason)
{
    return QCoreApplication::translate("PictureExport", "Das Bild konnte nicht nach „%1“ exportiert werden: %2").arg(fileName, reason);
}

bool ExportPicture(const TKoordinatensystem& plot, const QString& fileName, QSize size, QString& error,
                   TSizeFit fit)
{
    return ExportOrSay(plot, fileName, size, fit, 1, error);
}

bool ExportShownPicture(const TKoordinatensystem& plot, const QString& fileName, qreal devicePixelRatio,
                        QString& error)
{
    return ExportOrSay(plot, fileName, QSize(), TSizeFit::Fit, devicePixelRatio, error);
}
