#include "plot/Plots.h"

#include "field/FieldSum.h"
#include "platform/base/ErrorReport.h"
#include "platform/base/Saturate.h"
#include "plot/Equipotentials.h"
#include "plot/PotentialLevels.h"

#include <QString>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <limits>

TKoordinatensystem* Koordinatensystem = nullptr;

namespace {

// Where a coordinate goes that has no pixel (NaN, or beyond 32 bits): far enough outside any
// picture that nothing is drawn for it, and far enough from the int32 limits that a few pixels
// of offset around it cannot overflow.
constexpr int32_t kFarBefore = std::numeric_limits<int32_t>::min() / 2;
constexpr int32_t kFarBeyond = std::numeric_limits<int32_t>::max() / 2;

// The integer nearest to x, ties to even, for |x| < 2^62. Adding 1.5 * 2^63 pushes every
// fraction bit out of the 64-bit significand, so the FPU rounds the sum in its default mode,
// round-half-even, and the significand then holds 0xC000000000000000 + round(x). Reading it
// back is far cheaper than converting: a cast switches the FPU's rounding mode twice, and
// nearbyintl saves and restores the whole FPU environment.
int64_t RoundHalfEven(Extended x)
{
    static_assert(std::numeric_limits<Extended>::digits == 64, "x87 extended precision");
    const Extended shifted = x + 0x1.8p63L;
    uint64_t significand = 0;
    std::memcpy(&significand, &shifted, sizeof significand);
    return static_cast<int64_t>(significand - 0xC000000000000000u);
}

// origin + round(offset). A plain conversion of a NaN or an out-of-range value would be
// undefined, so those map far outside instead.
int32_t OffsetPixel(int32_t origin, Extended offset)
{
    if (std::isnan(offset))
        return kFarBefore;
    if (!(std::fabs(offset) < 0x1p62L))
        return offset < 0 ? kFarBefore : kFarBeyond;
    const int64_t pixel = origin + RoundHalfEven(offset);
    if (pixel < std::numeric_limits<int32_t>::min())
        return kFarBefore;
    if (pixel > std::numeric_limits<int32_t>::max())
        return kFarBeyond;
    return static_cast<int32_t>(pixel);
}

// The bounds of a trace that is given none: the ranges of the program's picture while it exists.
TTraceBounds ProgramPictureBounds()
{
    if (Koordinatensystem == nullptr)
        return {};
    return {Koordinatensystem->RangeX, Koordinatensystem->RangeY};
}

} // namespace

TKoordinatensystem::TKoordinatensystem(int32_t height, int32_t width)
{
    // Installed by every picture, so that it is in place before the program's picture exists.
    SetTraceBoundsSource(&ProgramPictureBounds);
    // The base's setters: ours would redraw through Plot, which needs the global model.
    TBitmap::SetWidth(width);
    TBitmap::SetHeight(height);
    UpdateLayout();
    Clear();
    DrawAxes();
}

void TKoordinatensystem::UpdateLayout()
{
    OriginX = Width() / 2;
    OriginY = Height() / 2;
    RangeX = OriginX / PixelsPerUnit();
    RangeY = OriginY / PixelsPerUnit();
}

int32_t TKoordinatensystem::XToPixel(Extended x) const
{
    return OffsetPixel(OriginX, x * PixelsPerUnit());
}

int32_t TKoordinatensystem::YToPixel(Extended y) const
{
    return OffsetPixel(OriginY, -(y * PixelsPerUnit()));
}

Extended TKoordinatensystem::PixelToX(int32_t column) const
{
    return Extended(int64_t(column) - OriginX) / PixelsPerUnit();
}

Extended TKoordinatensystem::PixelToY(int32_t row) const
{
    return Extended(int64_t(OriginY) - row) / PixelsPerUnit();
}

void TKoordinatensystem::Clear()
{
    TCanvas& canvas = Canvas();
    canvas.Pen.Color = clWhite;
    canvas.Brush.Color = clWhite;
    canvas.Rectangle(0, 0, Width(), Height());
}

void TKoordinatensystem::DrawAxes()
{
    TCanvas& canvas = Canvas();
    const int32_t s = PixelsPerUnit();
    const int32_t t = TickSize;
    const int32_t ox = OriginX;
    const int32_t oy = OriginY;
    const int32_t n = ox / s;
    const int32_t m = oy / s;

    canvas.Brush.Color = clWhite;
    canvas.Pen.Color = clBlack;

    canvas.MoveTo(Margin, oy);
    canvas.LineTo(Width() - Margin, oy);
    canvas.MoveTo(ox, Margin);
    canvas.LineTo(ox, Height() - Margin);

    // i * s <= ox and j * s <= oy, so none of these sums can overflow.
    for (int32_t i = 1; i <= n; ++i) {
        canvas.MoveTo(ox + i * s, oy + t);
        canvas.LineTo(ox + i * s, oy - t);
        canvas.MoveTo(ox - i * s, oy + t);
        canvas.LineTo(ox - i * s, oy - t);
    }
    for (int32_t j = 1; j <= m; ++j) {
        canvas.MoveTo(ox - t, oy + j * s);
        canvas.LineTo(ox + t, oy + j * s);
        canvas.MoveTo(ox - t, oy - j * s);
        canvas.LineTo(ox + t, oy - j * s);
    }

    // An x label is centred on its tick by its width in the canvas font, measured by writing
    // it white on white in the top-left corner and reading where the pen ends.
    const auto xLabel = [&](int32_t value, int32_t column) {
        const QString text = QString::number(value);
        canvas.Font.Color = clWhite;
        canvas.TextOut(0, 0, text);
        const int32_t width = canvas.PenPos().x();
        canvas.Font.Color = clBlack;
        canvas.TextOut(column - width / 2, oy + LabelOffset, text);
    };
    for (int32_t i = 1; i <= n; ++i) {
        xLabel(i, ox + i * s);
        xLabel(-i, ox - i * s);
    }

    // The y labels keep the font colour the x labels left.
    const int32_t halfHeight = canvas.Font.Height / 2;
    for (int32_t j = 1; j <= m; ++j) {
        canvas.TextOut(ox + LabelOffset, oy + halfHeight - j * s, QString::number(j));
        canvas.TextOut(ox + LabelOffset, oy + j * s - std::abs(halfHeight) - 2,
                       QString::number(-j));
    }

    // RangeX and RangeY may be stale when Scale changed without UpdateLayout, so these
    // positions are formed in 64 bits; anything beyond 32 bits is outside the picture anyway.
    for (int32_t k = 1; k <= RangeX; ++k) {
        for (int32_t l = 1; l <= RangeY; ++l) {
            const int32_t right = Saturate32(int64_t(ox) + int64_t(k) * s);
            const int32_t left = Saturate32(int64_t(ox) - int64_t(k) * s);
            const int32_t below = Saturate32(int64_t(oy) + int64_t(l) * s);
            const int32_t above = Saturate32(int64_t(oy) - int64_t(l) * s);
            canvas.SetPixel(right, below, clBlack);
            canvas.SetPixel(left, below, clBlack);
            canvas.SetPixel(right, above, clBlack);
            canvas.SetPixel(left, above, clBlack);
        }
    }
}

void TKoordinatensystem::Plot(bool KeepLines)
{
    Redraw(KeepLines, DraftFrames && !KeepLines);
}

void TKoordinatensystem::PlotDraft()
{
    Redraw(false, true);
}

void TKoordinatensystem::Redraw(bool keepLines, bool draft)
{
    Clear();
    DrawAxes();
    PotentialStep = 0;
    if (VecCalc != nullptr) { // without a model the axes are the whole picture
        TVecCalc& model = *VecCalc;
        // A layer that fails (out of memory, say) is left out: the picture is finished without
        // it, then the first error is reported.
        std::exception_ptr error;
        const auto drawLayer = [&](uint8_t layer, const auto& draw) {
            if (!LayerOn(layer) || model.Count() == 0)
                return;
            try {
                draw();
            } catch (...) {
                if (!error)
                    error = std::current_exception();
            }
        };
        drawLayer(PlotEquipotentials, [&] { PlotEquipotentialsLayer(model, draft); });
        drawLayer(PlotFieldLines, [&] { PlotFieldLinesLayer(model, keepLines, draft); });
        drawLayer(PlotVectors, [&] { PlotVectorsLayer(model); });
        PlotPoles(model);
        if (error)
            ReportError(error);
    }
    if (OnPlot)
        OnPlot();
}

void TKoordinatensystem::PlotEquipotentialsLayer(TVecCalc& model, bool draft)
{
    const PoleSnapshot poles(model);
    PotentialStep = ChoosePotentialStep(poles, *this);
    TCanvas& canvas = Canvas();
    canvas.Pen.Color = clGreen;
    canvas.Pen.Width = 1;
    TEquipotentialSampling sampling;
    if (draft) {
        // The coarser lattice judges the crowding near the poles otherwise: a wider spacing
        // keeps the draft from drawing levels there that the exact picture leaves out.
        sampling.GridStep = DraftGridStep;
        sampling.CrowdedSpacing = DraftCrowdedSpacing;
    }
    DrawEquipotentials(poles, *this, PotentialStep, sampling);
}

void TKoordinatensystem::PlotFieldLinesLayer(TVecCalc& model, bool keepLines, bool draft)
{
    const TTraceBounds bounds{RangeX, RangeY};
    if (draft)
        model.TraceFieldLines(LineCount, PolRadius, bounds,
            TTraceDraft{DraftStepPixels / PixelsPerUnit(), PolRadius, true, true});
    else if (!keepLines)
        model.TraceFieldLines(LineCount, PolRadius, bounds);
    Canvas().Pen.Color = clRed;
    DrawLines(model.LinesX, model.LinesY);
}

bool TKoordinatensystem::LinesOutgrown() const
{
    if (!LayerOn(PlotFieldLines) || VecCalc == nullptr || VecCalc->Count() == 0)
        return false;
    const TTraceBounds& traced = VecCalc->LinesTracedFor;
    return RangeX > traced.RangeX || RangeY > traced.RangeY;
}

int32_t TKoordinatensystem::ArrowGridStride() const
{
    const int32_t s = PixelsPerUnit();
    if (s >= MinArrowSpacing)
        return 1;
    return (MinArrowSpacing + s - 1) / s;
}

void TKoordinatensystem::PlotVectorsLayer(TVecCalc& model)
{
    // On a fine grid the arrows would only cover each other: they sit on every k-th grid line,
    // counted from the axes, so that neighbours stay MinArrowSpacing pixels apart.
    const int32_t k = ArrowGridStride();
    const int32_t lastX = RangeX - RangeX % k;
    const int32_t lastY = RangeY - RangeY % k;
    TVector sample;
    for (int32_t x = -lastX; x <= lastX; x += k) {
        for (int32_t y = -lastY; y <= lastY; y += k) {
            sample.X = x;
            sample.Y = y;
            model.CalcField(sample);
            DrawVector(sample, clBlue);
        }
    }
}

void TKoordinatensystem::PlotPoles(TVecCalc& model)
{
    const int32_t poles = model.Count();
    for (int32_t i = 0; i < poles; ++i) {
        const TPol& pole = *model.Pols[i];
        DrawPol(pole, pole.Charge > 0 ? clRed : clBlue);
    }
}

void TKoordinatensystem::DrawLines(const TLines& xs, const TLines& ys)
{
    TCanvas& canvas = Canvas();
    // Each segment is a move-to and a line-to of its own; every point is converted once.
    const size_t poles = std::min(xs.size(), ys.size());
    for (size_t i = 0; i < poles; ++i) {
        const size_t lines = std::min(xs[i].size(), ys[i].size());
        for (size_t j = 0; j < lines; ++j) {
            const std::vector<Extended>& lx = xs[i][j];
            const std::vector<Extended>& ly = ys[i][j];
            const size_t points = std::min(lx.size(), ly.size());
            if (points < 2)
                continue;
            int32_t px = XToPixel(lx[0]);
            int32_t py = YToPixel(ly[0]);
            for (size_t k = 0; k + 1 < points; ++k) {
                const int32_t qx = XToPixel(lx[k + 1]);
                const int32_t qy = YToPixel(ly[k + 1]);
                canvas.MoveTo(px, py);
                canvas.LineTo(qx, qy);
                px = qx;
                py = qy;
            }
        }
    }
}

void TKoordinatensystem::DrawVector(const TVector& sample, TColor color)
{
    TCanvas& canvas = Canvas();
    canvas.Pen.Width = 1;
    canvas.Pen.Color = color;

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
    if (!std::isfinite(barb2X) || !std::isfinite(barb2Y) || !std::isfinite(tipX) ||
        !std::isfinite(tipY))
        return;

    const int32_t tipPx = XToPixel(tipX);
    const int32_t tipPy = YToPixel(tipY);
    canvas.MoveTo(XToPixel(sample.X), YToPixel(sample.Y));
    canvas.LineTo(tipPx, tipPy);
    canvas.LineTo(XToPixel(barb1X), YToPixel(barb1Y));
    canvas.LineTo(XToPixel(barb2X), YToPixel(barb2Y));
    canvas.LineTo(tipPx, tipPy);
}

void TKoordinatensystem::DrawPol(const TPol& pole, TColor color)
{
    TCanvas& canvas = Canvas();
    canvas.Brush.Color = color;
    canvas.Pen.Color = clBlack;
    canvas.Pen.Width = 1;
    const TDiscBox box = DiscBox(pole);
    canvas.Ellipse(box.x1, box.y1, box.x2, box.y2);
}

bool TKoordinatensystem::PolCovers(const TPol& pole, int32_t column, int32_t row) const
{
    const TDiscBox box = DiscBox(pole);
    return EllipseCovers(box.x1, box.y1, box.x2, box.y2, column, row);
}

TKoordinatensystem::TDiscBox TKoordinatensystem::DiscBox(const TPol& pole) const
{
    return {XToPixel(pole.X - PolRadius), YToPixel(pole.Y - PolRadius),
            XToPixel(pole.X + PolRadius), YToPixel(pole.Y + PolRadius)};
}

void TKoordinatensystem::SetHeight(int32_t height)
{
    TBitmap::SetHeight(height);
    UpdateLayout();
    Plot(true);
}

void TKoordinatensystem::SetWidth(int32_t width)
{
    TBitmap::SetWidth(width);
    UpdateLayout();
    Plot(true);
}
