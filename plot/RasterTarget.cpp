/*
 * Turns each shape of a picture into calls on the canvas it was built with. Each method but Dot
 * sets its colours before it draws, since the canvas keeps them from one shape to the next. Line
 * treats joined paths and separate steps differently, and has WidenByAPixel go over the wide
 * joined ones a second time.
 */
#include "plot/RasterTarget.h"

#include <cmath>
#include <cstdlib>

void TRasterTarget::Rect(const TPictureRect& rect)
{
    canvas_.Pen.Color = rect.Color;
    canvas_.Brush.Color = rect.Color;
    canvas_.Rectangle(rect.X1, rect.Y1, rect.X2, rect.Y2);
}

void TRasterTarget::Line(const TPictureLine& line)
{
    canvas_.Pen.Color = line.Color;
    canvas_.Pen.Width = static_cast<int32_t>(std::lround(line.Width));
    const std::vector<TPicturePoint>& points = line.Points;
    if (points.empty())
        return;
    if (line.Steps == TPictureLine::TSteps::Joined) {
        canvas_.MoveTo(points[0].px, points[0].py);
        for (size_t k = 1; k < points.size(); ++k)
            canvas_.LineTo(points[k].px, points[k].py);
        if (line.Width >= 2)
            WidenByAPixel(line);
        return;
    }
    // Each step is a line of its own: LineTo stops short of the end pixel, so SetPixel adds it. A
    // single point draws nothing.
    for (size_t k = 1; k < points.size(); ++k) {
        canvas_.MoveTo(points[k - 1].px, points[k - 1].py);
        canvas_.LineTo(points[k].px, points[k].py);
        canvas_.SetPixel(points[k].px, points[k].py, line.Color);
    }
}

void TRasterTarget::WidenByAPixel(const TPictureLine& line)
{
    // The canvas draws lines one pixel wide: a second pass, one pixel across each step (below
    // a flat one, beside a steep one), makes the line two pixels wide.
    const std::vector<TPicturePoint>& points = line.Points;
    for (size_t k = 1; k < points.size(); ++k) {
        const TPicturePoint& a = points[k - 1];
        const TPicturePoint& b = points[k];
        // Widening to 64 bits keeps the difference of two far 32-bit coordinates from overflowing.
        // From (0, 0) to (5, 2) the step is flat, as 5 >= 2, and is repeated from (0, 1) to (5,
        // 3); an exact diagonal counts as flat too.
        const bool flat = std::abs(int64_t(b.px) - a.px) >= std::abs(int64_t(b.py) - a.py);
        const int32_t sx = flat ? 0 : 1;
        const int32_t sy = flat ? 1 : 0;
        canvas_.MoveTo(a.px + sx, a.py + sy);
        canvas_.LineTo(b.px + sx, b.py + sy);
    }
}

void TRasterTarget::Disc(const TPictureDisc& disc)
{
    canvas_.Brush.Color = disc.Fill;
    canvas_.Pen.Color = disc.Outline;
    canvas_.Pen.Width = static_cast<int32_t>(std::lround(disc.Width));
    canvas_.Ellipse(disc.X1, disc.Y1, disc.X2, disc.Y2);
}

void TRasterTarget::Dot(const TPictureDot& dot) { canvas_.SetPixel(dot.X, dot.Y, dot.Color); }

void TRasterTarget::Text(const TPictureText& text)
{
    canvas_.Font.Color = text.Color;
    canvas_.Brush.Color = text.Background;
    canvas_.TextOut(text.X, text.Y, text.Text);
}
