#include "plot/MeasureLayer.h"

#include "field/FieldReadings.h"
#include "field/FieldZeros.h"
#include "field/LevelThroughPoint.h"
#include "plot/MeasureLabels.h"
#include "plot/PictureLayers.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// The seeds of the zeros lie at most this many pixels apart, duplicates within this distance
// are one zero; a level steps at most this far and lies this close to its value.
constexpr Extended ZeroLatticePixels = 8;
constexpr Extended ZeroMergePixels = 0.5L;
constexpr Extended LevelStepPixels = 2;
constexpr Extended LevelTolerancePixels = 0.001L;
// The region of a level reaches this far beyond the picture, so that its line leaves the edge.
constexpr Extended LevelMarginPixels = 4;
constexpr int32_t LabelPadding = 3;
constexpr double LevelWidth = 2;

TPicturePoint WorldPoint(Extended x, Extended y, const TPixelMapping& mapping)
{
    TPicturePoint point;
    mapping.XToBoth(x, point.px, point.x);
    mapping.YToBoth(y, point.py, point.y);
    return point;
}

TPicturePoint PixelPoint(int32_t x, int32_t y) { return {x, y, double(x), double(y)}; }

void EmitSegment(TColor color, const TPicturePoint& a, const TPicturePoint& b, TPictureSink& sink)
{
    TPictureLine line;
    line.Color = color;
    line.Points = {a, b};
    sink.Line(line);
}

// A label waiting to be drawn: its lines and the pixel its box keeps clear of. The box lies
// in the quadrant (sx, sy) of the anchor, LabelGap pixels off it.
struct TLabel {
    QStringList Lines;
    int32_t AnchorX = 0, AnchorY = 0;
    int sx = 1, sy = -1; // +1 right / down of the anchor, -1 left / up
    TColor Color = clBlack;
    // A line of the tool itself that the box should cover as little of as it can (a level):
    // of the four quadrants the one with the fewest of its points, this one on a tie.
    std::vector<TPicturePoint> Avoid;
};

// Draws the label's box and lines. A box that would cover one drawn before moves further
// off its anchor, away from the mark, until it is clear (or has tried a few times).
void EmitLabel(const TLabel& label, const TCanvas& metrics, std::vector<TPictureRect>& placed, TPictureSink& sink)
{
    const int32_t lineHeight = metrics.TextHeight();
    int32_t width = 0;
    for (const QString& line : label.Lines)
        width = std::max(width, metrics.TextWidth(line));
    const int32_t boxWidth = width + 2 * LabelPadding;
    const int32_t boxHeight = lineHeight * static_cast<int32_t>(label.Lines.size()) + 2 * LabelPadding;
    const auto leftOf = [&](int sx) { return sx > 0 ? label.AnchorX + LabelGap : label.AnchorX - LabelGap - boxWidth; };
    const auto topOf = [&](int sy) { return sy > 0 ? label.AnchorY + LabelGap : label.AnchorY - LabelGap - boxHeight; };
    int sx = label.sx;
    int sy = label.sy;
    if (!label.Avoid.empty()) {
        const auto covered = [&](int qx, int qy) {
            const int32_t x = leftOf(qx);
            const int32_t y = topOf(qy);
            return std::count_if(label.Avoid.begin(), label.Avoid.end(), [&](const TPicturePoint& p) {
                return p.x >= x - 1 && p.x < x + boxWidth + 1 && p.y >= y - 1 && p.y < y + boxHeight + 1;
            });
        };
        auto fewest = covered(sx, sy);
        for (const auto& [qx, qy] : {std::pair{label.sx, -label.sy}, std::pair{-label.sx, label.sy}, std::pair{-label.sx, -label.sy}}) {
            const auto count = covered(qx, qy);
            if (count < fewest) {
                fewest = count;
                sx = qx;
                sy = qy;
            }
        }
    }
    const int32_t left = leftOf(sx);
    int32_t top = topOf(sy);
    constexpr int MaxShifts = 8;
    for (int shift = 0; shift < MaxShifts; ++shift) {
        const auto covered = std::find_if(placed.begin(), placed.end(), [&](const TPictureRect& r) {
            return left < r.X2 && r.X1 < left + boxWidth && top < r.Y2 && r.Y1 < top + boxHeight;
        });
        if (covered == placed.end())
            break;
        top = sy > 0 ? covered->Y2 + 1 : covered->Y1 - 1 - boxHeight;
    }
    const TPictureRect box{left, top, left + boxWidth, top + boxHeight, clWhite};
    placed.push_back(box);
    sink.Rect(box);
    for (int i = 0; i < label.Lines.size(); ++i) {
        const QString& text = label.Lines[i];
        sink.Text({left + LabelPadding, top + LabelPadding + i * lineHeight, metrics.TextWidth(text), lineHeight, text,
                   label.Color, clWhite});
    }
}

// The quadrant away from a direction in the picture (x right, y down).
int Away(double component) { return component > 0 ? -1 : 1; }

bool OverDisc(const std::vector<TPol>& poles, const TToolPoint& point, Extended radius, const TPixelMapping& mapping)
{
    const int32_t px = mapping.XToPixel(point.X);
    const int32_t py = mapping.YToPixel(point.Y);
    return std::any_of(poles.begin(), poles.end(), [&](const TPol& pole) {
        const TDiscBox box = DiscBox(pole, radius, mapping);
        return EllipseCovers(box.X1, box.Y1, box.X2, box.Y2, px, py);
    });
}

void EmitLevel(const std::vector<TPol>& poles, const TToolPoint& point, const TPixelMapping& mapping,
               std::vector<TLabel>& labels, TPictureSink& sink)
{
    const TLevelLine level = VisibleLevel(poles, point, mapping);
    const TPicturePoint at = WorldPoint(point.X, point.Y, mapping);
    TLabel label;
    label.AnchorX = at.px;
    label.AnchorY = at.py;
    label.Color = LevelColor;
    if (level.Defined && level.X.size() >= 2) {
        TPictureLine line;
        line.Color = LevelColor;
        line.Width = LevelWidth;
        line.Points.reserve(level.X.size());
        for (size_t i = 0; i < level.X.size(); ++i)
            line.Points.push_back(WorldPoint(level.X[i], level.Y[i], mapping));
        sink.Line(line);
        // The vertices near the point, where the label goes.
        constexpr double Near = 200;
        for (const TPicturePoint& p : line.Points)
            if (std::fabs(p.x - at.x) < Near && std::fabs(p.y - at.y) < Near)
                label.Avoid.push_back(p);
        // The label on the side the potential rises to, off the line at the point.
        const TFieldReading reading = FieldReadingAt(poles, point.X, point.Y);
        label.sx = reading.Ex > 0 ? -1 : 1;
        label.sy = reading.Ey > 0 ? 1 : -1;
    }
    // The point itself, the level's handle.
    sink.Disc({at.px - 2, at.py - 2, at.px + 3, at.py + 3, at.x, at.y, 2.5, LevelColor, LevelColor, 1});
    label.Lines = LevelLabel(level.Defined ? CoulombFactor * level.Value : std::numeric_limits<Extended>::quiet_NaN());
    labels.push_back(label);
}

void EmitFieldZeros(const std::vector<TPol>& poles, const TPixelMapping& mapping, std::vector<TLabel>& labels,
                    TPictureSink& sink)
{
    constexpr int Steps = 24;
    for (const TFieldZero& zero : VisibleFieldZeros(poles, mapping)) {
        const TPicturePoint centre = WorldPoint(zero.X, zero.Y, mapping);
        TPictureLine ring;
        ring.Color = FieldZeroColor;
        for (int i = 0; i <= Steps; ++i) {
            const double angle = 2 * std::numbers::pi * i / Steps;
            const double x = centre.x + FieldZeroRingRadius * std::cos(angle);
            const double y = centre.y + FieldZeroRingRadius * std::sin(angle);
            ring.Points.push_back({static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y)), x, y});
        }
        sink.Line(ring);
        TLabel label;
        label.Lines = FieldZeroLabel(zero.Kind);
        label.AnchorX = centre.px;
        label.AnchorY = centre.py;
        label.Color = FieldZeroColor;
        labels.push_back(label);
    }
}

void EmitVoltmeter(const std::vector<TPol>& poles, const TVoltmeter& voltmeter, const TPixelMapping& mapping,
                   const TCanvas& metrics, std::vector<TLabel>& labels, TPictureSink& sink)
{
    const TPicturePoint a = WorldPoint(voltmeter.A.X, voltmeter.A.Y, mapping);
    const TPicturePoint b = WorldPoint(voltmeter.B.X, voltmeter.B.Y, mapping);
    EmitSegment(VoltmeterColor, a, b, sink);
    for (const TPicturePoint& end : {a, b})
        sink.Disc({end.px - 2, end.py - 2, end.px + 3, end.py + 3, end.x, end.y, 2.5, VoltmeterColor, VoltmeterColor, 1});
    // The letters beyond the ends, along the segment; the label off its middle, to the side.
    double dx = b.x - a.x;
    double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    if (length > 0) {
        dx /= length;
        dy /= length;
    } else {
        dx = 1;
        dy = 0;
    }
    const int32_t letterHeight = metrics.TextHeight();
    const auto letter = [&](const TPicturePoint& end, double sign, const char* name) {
        const QString text = QCoreApplication::translate("MeasureLabels", name);
        const int32_t width = metrics.TextWidth(text);
        const double cx = end.x + sign * dx * (LabelGap + width / 2.0 + 2);
        const double cy = end.y + sign * dy * (LabelGap + letterHeight / 2.0);
        const int32_t x = static_cast<int32_t>(std::lround(cx - width / 2.0));
        const int32_t y = static_cast<int32_t>(std::lround(cy - letterHeight / 2.0));
        sink.Text({x, y, width, letterHeight, text, VoltmeterColor, clWhite});
    };
    letter(a, -1, QT_TRANSLATE_NOOP("MeasureLabels", "A"));
    letter(b, 1, QT_TRANSLATE_NOOP("MeasureLabels", "B"));
    const TVoltageReading reading
        = VoltageBetween(poles, voltmeter.A.X, voltmeter.A.Y, voltmeter.B.X, voltmeter.B.Y, voltmeter.Charge);
    TLabel label;
    label.Lines = VoltmeterLabel(reading, voltmeter.Charge);
    // The normal of the segment that points up (or right); the box in its quadrant.
    double nx = dy;
    double ny = -dx;
    if (ny > 0 || (ny == 0 && nx < 0)) {
        nx = -nx;
        ny = -ny;
    }
    label.AnchorX = static_cast<int32_t>(std::lround((a.x + b.x) / 2));
    label.AnchorY = static_cast<int32_t>(std::lround((a.y + b.y) / 2));
    label.sx = nx >= 0 ? 1 : -1;
    label.sy = ny > 0 ? 1 : -1;
    label.Color = VoltmeterColor;
    labels.push_back(label);
}

void EmitProbe(const std::vector<TPol>& poles, const TToolPoint& probe, const TMeasureStyle& style,
               const TPixelMapping& mapping, std::vector<TLabel>& labels, TPictureSink& sink)
{
    const TPicturePoint at = WorldPoint(probe.X, probe.Y, mapping);
    EmitSegment(ProbeColor, PixelPoint(at.px - ProbeCrossHalf, at.py), PixelPoint(at.px + ProbeCrossHalf + 1, at.py), sink);
    EmitSegment(ProbeColor, PixelPoint(at.px, at.py - ProbeCrossHalf), PixelPoint(at.px, at.py + ProbeCrossHalf + 1), sink);
    const TFieldReading reading = FieldReadingAt(poles, probe.X, probe.Y);
    const bool overDisc = OverDisc(poles, probe, style.PoleRadius, mapping);
    TLabel label;
    label.AnchorX = at.px;
    label.AnchorY = at.py;
    label.Color = ProbeColor;
    if (!overDisc && !reading.NearPole) {
        TVector sample;
        sample.X = probe.X;
        sample.Y = probe.Y;
        sample.Ex = reading.Ex;
        sample.Ey = reading.Ey;
        EmitArrow(sample, ProbeColor, mapping, sink);
        // Away from the arrow, which points along E (y up in the world, down in the picture).
        label.sx = Away(static_cast<double>(reading.Ex));
        label.sy = Away(-static_cast<double>(reading.Ey));
    }
    label.Lines = ProbeLabel(reading, overDisc);
    labels.push_back(label);
}

} // namespace

TPictureRegion VisibleRegion(const TPixelMapping& mapping)
{
    return {mapping.PixelToX(0), mapping.PixelToX(mapping.Width - 1), mapping.PixelToY(mapping.Height - 1),
            mapping.PixelToY(0)};
}

std::vector<TFieldZero> VisibleFieldZeros(const std::vector<TPol>& poles, const TPixelMapping& mapping)
{
    const TPictureRegion region = VisibleRegion(mapping);
    const Extended pixel = Extended(1) / mapping.Scale;
    return FindFieldZeros(poles, {region.Left, region.Right, region.Bottom, region.Top, ZeroLatticePixels * pixel,
                                  ZeroMergePixels * pixel});
}

TLevelLine VisibleLevel(const std::vector<TPol>& poles, const TToolPoint& point, const TPixelMapping& mapping)
{
    const TPictureRegion region = VisibleRegion(mapping);
    const Extended pixel = Extended(1) / mapping.Scale;
    const Extended margin = LevelMarginPixels * pixel;
    return TraceLevelThrough(poles, point.X, point.Y,
                             {region.Left - margin, region.Right + margin, region.Bottom - margin, region.Top + margin,
                              LevelStepPixels * pixel, LevelTolerancePixels * pixel});
}

void EmitMeasureTools(const std::vector<TPol>& poles, const TMeasureTools& tools, const TMeasureStyle& style,
                      const TPixelMapping& mapping, const TCanvas& labels, TPictureSink& sink)
{
    std::vector<TLabel> pending;
    for (const TToolPoint& level : tools.Levels)
        EmitLevel(poles, level, mapping, pending, sink);
    if (style.FieldZeros)
        EmitFieldZeros(poles, mapping, pending, sink);
    for (const TVoltmeter& voltmeter : tools.Voltmeters)
        EmitVoltmeter(poles, voltmeter, mapping, labels, pending, sink);
    for (const TToolPoint& probe : tools.Probes)
        EmitProbe(poles, probe, style, mapping, pending, sink);
    // The labels over every mark, so that lines do not cross them.
    std::vector<TPictureRect> placed;
    for (const TLabel& label : pending)
        EmitLabel(label, labels, placed, sink);
}
