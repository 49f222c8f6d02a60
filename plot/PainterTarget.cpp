#include "plot/PainterTarget.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

// The margin around the picture within which shapes are kept whole, in pixels.
constexpr double kReach = 8;
// Steps of a line shorter than this on both axes, in pixels, join the next step.
constexpr double MinStepPixels = 1.0 / 32;

// Reads the low 24 bits as red, green and blue from the top down, so 0xFF0000 comes out red; the
// byte above them is dropped.
QColor ToQColor(TColor color) { return QColor::fromRgb(0xFF000000u | (color & 0xFFFFFFu)); }

// A position of the geometry (a pixel centre) in the painter's coordinates.
QPointF PaintPoint(const TPicturePoint& p) { return {p.x + 0.5, p.y + 0.5}; }

// The part of the segment a-b within r (Liang-Barsky); false when none is.
bool ClipSegment(const QRectF& r, QPointF& a, QPointF& b)
{
    // The segment is a + t * (dx, dy), and each side of r narrows [t0, t1]. From x = -20 to 4 with
    // the left side at -8, p is -24 and q is -12, so t0 becomes 0.5 and the line starts at x = -8.
    const double dx = b.x() - a.x(), dy = b.y() - a.y();
    double t0 = 0, t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x() - r.left(), r.right() - a.x(), a.y() - r.top(), r.bottom() - a.y()};
    for (int i = 0; i < 4; ++i) {
        // Parallel to this side there is no t to solve for, and p would divide by zero; q < 0
        // means the whole segment lies outside.
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const QPointF start = a;
    a = start + t0 * QPointF(dx, dy);
    b = start + t1 * QPointF(dx, dy);
    return true;
}

// The rectangle [x1, x2) x [y1, y2) of pixel edges, corners in either order, within r.
QRectF EdgeRect(double x1, double y1, double x2, double y2, const QRectF& r)
{
    return QRectF(QPointF(std::min(x1, x2), std::min(y1, y2)), QPointF(std::max(x1, x2), std::max(y1, y2)))
        .intersected(r);
}

} // namespace

TPainterTarget::TPainterTarget(QPainter& painter, QSizeF picture, bool hairlines)
    : painter_(painter), picture_(QPointF(0, 0), picture), reach_(picture_.adjusted(-kReach, -kReach, kReach, kReach)), hairlines_(hairlines), font_(LabelFont())
{
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::TextAntialiasing);
}

QFont TPainterTarget::LabelFont()
{
    QFont font = TCanvas::LabelFont();
    // Grey antialiasing: coloured fringes of subpixel text would not print or scale.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QPen TPainterTarget::PenOf(TColor color, double width) const
{
    QPen pen(ToQColor(color));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    if (hairlines_) {
        pen.setWidthF(1);
        pen.setCosmetic(true);
    } else {
        pen.setWidthF(width);
    }
    return pen;
}

void TPainterTarget::Rect(const TPictureRect& rect)
{
    const QRectF area = EdgeRect(rect.X1, rect.Y1, rect.X2, rect.Y2, picture_);
    if (!area.isEmpty())
        painter_.fillRect(area, ToQColor(rect.Color));
}

void TPainterTarget::Line(const TPictureLine& line)
{
    const std::vector<TPicturePoint>& points = line.Points;
    if (points.size() < 2)
        return;
    QPainterPath path;
    bool open = false; // whether the path's last point is the end of the step before
    bool clipped = false;
    size_t from = 0; // the point the next step starts at
    for (size_t k = 1; k < points.size(); ++k) {
        // A field line of tiny steps has thousands of points to a pixel: steps shorter than
        // a small part of a pixel go into the next one, which neither the eye nor a zoomed
        // vector file can tell apart, and which keeps paths and files small.
        if (k + 1 < points.size() && std::fabs(points[k].x - points[from].x) < MinStepPixels
            && std::fabs(points[k].y - points[from].y) < MinStepPixels)
            continue;
        QPointF a = PaintPoint(points[from]);
        QPointF b = PaintPoint(points[k]);
        const size_t start = from;
        from = k;
        const bool whole = reach_.contains(a) && reach_.contains(b);
        if (!whole) {
            clipped = true;
            if (!ClipSegment(reach_, a, b)) {
                open = false;
                continue;
            }
        }
        if (!open || a != PaintPoint(points[start]))
            path.moveTo(a);
        path.lineTo(b);
        open = b == PaintPoint(points[k]);
    }
    if (path.isEmpty())
        return;
    const TPicturePoint& first = points.front();
    const TPicturePoint& last = points.back();
    if (!clipped && points.size() > 2 && first.x == last.x && first.y == last.y)
        path.closeSubpath();
    painter_.strokePath(path, PenOf(line.Color, line.Width));
}

void TPainterTarget::Disc(const TPictureDisc& disc)
{
    const QPointF centre(disc.CentreX + 0.5, disc.CentreY + 0.5);
    const double r = disc.Radius;
    // Written as !(r > 0) so that a NaN radius is rejected as well.
    if (!(r > 0) || !QRectF(centre - QPointF(r, r), centre + QPointF(r, r)).intersects(reach_))
        return;
    painter_.setPen(PenOf(disc.Outline, disc.Width));
    painter_.setBrush(ToQColor(disc.Fill));
    painter_.drawEllipse(centre, r, r);
}

void TPainterTarget::Dot(const TPictureDot& dot)
{
    const QRectF pixel = EdgeRect(dot.X, dot.Y, double(dot.X) + 1, double(dot.Y) + 1, picture_);
    if (!pixel.isEmpty())
        painter_.fillRect(pixel, ToQColor(dot.Color));
}

void TPainterTarget::Text(const TPictureText& text)
{
    const QRectF cell = EdgeRect(text.X, text.Y, double(text.X) + text.CellWidth,
                                 double(text.Y) + text.CellHeight, picture_);
    if (cell.isEmpty())
        return;
    painter_.fillRect(cell, ToQColor(text.Background));
    painter_.setFont(font_);
    painter_.setPen(ToQColor(text.Color));
    painter_.drawText(QPointF(text.X, text.Y + QFontMetricsF(font_).ascent()), text.Text);
}

void TPainterTarget::Image(const TPictureImage& image)
{
    if (image.Image.isNull())
        return;
    painter_.save();
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    painter_.drawImage(picture_, image.Image);
    painter_.restore();
}
