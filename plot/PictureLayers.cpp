#include "plot/PictureLayers.h"

#include "field/PoleSnapshot.h"
#include "platform/base/ParallelFor.h"
#include "platform/base/Saturate.h"
#include "plot/AxisLabels.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

TPicturePoint PixelPoint(int32_t x, int32_t y) { return {x, y, double(x), double(y)}; }

TPicturePoint WorldPoint(Extended x, Extended y, const TPixelMapping& mapping)
{
    TPicturePoint point;
    mapping.XToBoth(x, point.px, point.x);
    mapping.YToBoth(y, point.py, point.y);
    return point;
}

// Joined black lines between two pixels, one after the other.
class TPixelLines {
public:
    explicit TPixelLines(TPictureSink& sink) : sink_(sink) { line_.Points.resize(2); }
    void Emit(int32_t x1, int32_t y1, int32_t x2, int32_t y2)
    {
        line_.Points[0] = PixelPoint(x1, y1);
        line_.Points[1] = PixelPoint(x2, y2);
        sink_.Line(line_);
    }

private:
    TPictureSink& sink_;
    TPictureLine line_;
};

} // namespace

TDiscBox DiscBox(const TPol& pole, Extended radius, const TPixelMapping& mapping)
{
    return {mapping.XToPixel(pole.X - radius), mapping.YToPixel(pole.Y - radius),
            mapping.XToPixel(pole.X + radius), mapping.YToPixel(pole.Y + radius)};
}

void EmitBackground(const TPixelMapping& mapping, TPictureSink& sink)
{
    sink.Rect({0, 0, mapping.Width, mapping.Height, clWhite});
}

void EmitAxes(const TPixelMapping& mapping, const TAxesStyle& style, const TCanvas& labels,
              TPictureSink& sink)
{
    const int32_t s = mapping.Scale;
    const int32_t t = style.TickSize;
    const int32_t ox = mapping.OriginX;
    const int32_t oy = mapping.OriginY;
    const int32_t n = ox / s;
    const int32_t m = oy / s;

    TPixelLines lines(sink);
    lines.Emit(style.Margin, oy, mapping.Width - style.Margin, oy);
    lines.Emit(ox, style.Margin, ox, mapping.Height - style.Margin);

    // i * s <= ox and j * s <= oy, so none of these sums can overflow.
    for (int32_t i = 1; i <= n; ++i) {
        lines.Emit(ox + i * s, oy + t, ox + i * s, oy - t);
        lines.Emit(ox - i * s, oy + t, ox - i * s, oy - t);
    }
    for (int32_t j = 1; j <= m; ++j) {
        lines.Emit(ox - t, oy + j * s, ox + t, oy + j * s);
        lines.Emit(ox - t, oy - j * s, ox + t, oy - j * s);
    }

    const int32_t cellHeight = labels.TextHeight();
    const auto cellWidth = [&](const QString& text) {
        return cellHeight > 0 ? std::max(labels.TextWidth(text), 0) : 0;
    };
    // Zoomed out, labels on every integer would run together: only every k-th integer is
    // labelled, k leaving a digit's width between neighbours (the widest labels, those of the
    // most digits with a minus, at the ends). The ticks stay on every integer.
    const int32_t digitWidth = cellWidth(QStringLiteral("0"));
    const int32_t xStride = LabelStride(s, cellWidth(QString::number(-n)), digitWidth);
    const int32_t yStride = LabelStride(s, cellHeight, digitWidth);

    // An x label is centred on its tick by its width in the label font, and moved inside the
    // picture where the edge would cut it. The width is measured by writing the label white on
    // white in the top-left corner, which leaves its cell there.
    const auto xLabel = [&](int32_t value, int32_t column) {
        const QString text = QString::number(value);
        const int32_t width = cellWidth(text);
        if (style.MeasureInCorner)
            sink.Rect({0, 0, width, cellHeight, clWhite});
        const int32_t left = KeptInside(column - width / 2, width, mapping.Width);
        sink.Text({left, oy + style.LabelOffset, width, cellHeight, text, clBlack, clWhite});
    };
    for (int32_t i = xStride; i <= n; i += xStride) {
        xLabel(i, ox + i * s);
        xLabel(-i, ox - i * s);
    }

    // The y labels keep the font colour the x labels left.
    const TColor yColor = n >= xStride ? clBlack : labels.Font.Color;
    const int32_t halfHeight = labels.Font.Height / 2;
    const auto yLabel = [&](int32_t value, int32_t row) {
        const QString text = QString::number(value);
        const int32_t top = KeptInside(row, cellHeight, mapping.Height);
        sink.Text({ox + style.LabelOffset, top, cellWidth(text), cellHeight, text, yColor, clWhite});
    };
    for (int32_t j = yStride; j <= m; j += yStride) {
        yLabel(j, oy + halfHeight - j * s);
        yLabel(-j, oy + j * s - std::abs(halfHeight) - 2);
    }

    // RangeX and RangeY may be stale when Scale changed without UpdateLayout, so these
    // positions are formed in 64 bits; anything beyond 32 bits is outside the picture anyway.
    for (int32_t k = 1; k <= style.RangeX; ++k) {
        for (int32_t l = 1; l <= style.RangeY; ++l) {
            const int32_t right = Saturate32(int64_t(ox) + int64_t(k) * s);
            const int32_t left = Saturate32(int64_t(ox) - int64_t(k) * s);
            const int32_t below = Saturate32(int64_t(oy) + int64_t(l) * s);
            const int32_t above = Saturate32(int64_t(oy) - int64_t(l) * s);
            sink.Dot({right, below, clBlack});
            sink.Dot({left, below, clBlack});
            sink.Dot({right, above, clBlack});
            sink.Dot({left, above, clBlack});
        }
    }
}

void EmitFieldLines(const TLines& xs, const TLines& ys, const TPixelMapping& mapping, TPictureSink& sink)
{
    TPictureLine line; // one for every line, so its points keep their memory
    line.Color = clRed;
    const size_t poles = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < poles; ++i) {
        const size_t lines = std::min(xs[i].size(), ys[i].size());
        for (size_t j = 0; j < lines; ++j) {
            const std::vector<Extended>& lx = xs[i][j];
            const std::vector<Extended>& ly = ys[i][j];
            const size_t points = std::min(lx.size(), ly.size());
            if (points < 2)
                continue;
            line.Points.resize(points);
            for (size_t k = 0; k < points; ++k)
                line.Points[k] = WorldPoint(lx[k], ly[k], mapping);
            sink.Line(line);
        }
    }
}

void EmitArrow(const TVector& sample, TColor color, const TPixelMapping& mapping, TPictureSink& sink)
{
    // No arrow where the field is zero or not a number: it has no direction there.
    const Extended normX = sample.NormX();
    if (std::isnan(normX))
        return;
    // Every arrow is half a unit long; its head is a triangle 0.2 deep and 0.15 wide.
    const Extended dx = 0.5L * normX;
    const Extended dy = 0.5L * sample.NormY();
    const Extended tipX = sample.X + dx;
    const Extended tipY = sample.Y + dy;
    const Extended length = std::sqrt(dy * dy + dx * dx);
    const Extended sideX = dy / length; // clockwise of the arrow
    const Extended sideY = -dx / length;
    const Extended barb1X = (tipX + 0.075L * sideX) - 0.4L * dx;
    const Extended barb1Y = (tipY + 0.075L * sideY) - 0.4L * dy;
    const Extended barb2X = barb1X - 0.15L * sideX;
    const Extended barb2Y = barb1Y - 0.15L * sideY;
    // An infinite field has no direction: the head would lead to a point without a pixel.
    if (!std::isfinite(barb2X) || !std::isfinite(barb2Y) || !std::isfinite(tipX) || !std::isfinite(tipY))
        return;

    // The shaft, then the head's outline from the tip round to the tip.
    TPictureLine arrow;
    arrow.Color = color;
    const TPicturePoint tip = WorldPoint(tipX, tipY, mapping);
    arrow.Points = {WorldPoint(sample.X, sample.Y, mapping), tip, WorldPoint(barb1X, barb1Y, mapping),
                    WorldPoint(barb2X, barb2Y, mapping), tip};
    sink.Line(arrow);
}

void EmitVectorGrid(const PoleSnapshot& poles, int32_t rangeX, int32_t rangeY, int32_t stride, bool draft,
                    const TPixelMapping& mapping, TPictureSink& sink)
{
    const int32_t lastX = rangeX - rangeX % stride;
    const int32_t lastY = rangeY - rangeY % stride;
    const int64_t columns = lastX >= 0 ? 2 * (lastX / stride) + 1 : 0;
    const int64_t rows = lastY >= 0 ? 2 * (lastY / stride) + 1 : 0;
    std::vector<TVector> samples(static_cast<size_t>(columns * rows));
    ParallelFor(columns, TraceThreadCount(), [&](int64_t column) {
        const int32_t x = -lastX + static_cast<int32_t>(column) * stride;
        for (int64_t row = 0; row < rows; ++row) {
            TVector& sample = samples[static_cast<size_t>(column * rows + row)];
            sample.X = x;
            sample.Y = -lastY + static_cast<int32_t>(row) * stride;
            if (draft) {
                double ex;
                double ey;
                DraftField(poles, static_cast<double>(sample.X), static_cast<double>(sample.Y), ex, ey);
                sample.Ex = ex;
                sample.Ey = ey;
            } else {
                // The sum of CalcField, term by term.
                SumField<PoleSnapshot>(poles, sample.X, sample.Y, sample.Z, sample.Ex, sample.Ey);
            }
        }
    });
    for (const TVector& sample : samples)
        EmitArrow(sample, clBlue, mapping, sink);
}

void EmitDisc(const TPol& pole, Extended radius, TColor color, const TPixelMapping& mapping,
              TPictureSink& sink)
{
    const TDiscBox box = DiscBox(pole, radius, mapping);
    sink.Disc({box.X1, box.Y1, box.X2, box.Y2, mapping.XToPicture(pole.X), mapping.YToPicture(pole.Y),
               static_cast<double>(radius * mapping.Scale), color, clBlack, 1});
}

void EmitPoles(TVecCalc& model, Extended radius, const TPixelMapping& mapping, TPictureSink& sink)
{
    const int32_t poles = model.Count();
    for (int32_t i = 0; i < poles; ++i) {
        const TPol& pole = *model.Pols[i];
        EmitDisc(pole, radius, pole.Charge > 0 ? clRed : clBlue, mapping, sink);
    }
}
