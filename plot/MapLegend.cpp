/*
 * Picks round values for a colour scale, places them beside a bar of one-pixel rows and sends the
 * result to a picture sink. The ticks come first, since their widest label decides how far left
 * the bar stands. Positions run from 1 at the top down to -1 for the potential and to 0 for the
 * field strength. BarPosition and LegendRow convert between rows and positions in opposite
 * directions, so a change to one needs the matching change in the other, or the ticks leave their
 * colours.
 */
#include "plot/MapLegend.h"

#include "platform/gui/SignificantNumber.h"
#include "plot/PotentialLevels.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

namespace {

constexpr int32_t kEdge = 6; // from the picture's right and top edges to the legend
constexpr int32_t kTick = 4; // the length of a tick right of the bar
constexpr int32_t kGap = 2;  // between a tick and its label
constexpr int32_t kMaxBarHeight = 160;
constexpr int32_t kMinBarHeight = 40;
// The least distance of two labelled values on the scale, as a share of the bar.
constexpr double kLeastSpacing = 0.1;

// In the measuring tools' format.
QString TickText(Extended value) { return FormatSignificant(value); }

// The largest m · 10ⁿ (m 1, 2 or 5) up to value; 0 when value is not positive and finite.
Extended NiceAtMost(Extended value)
{
    // Written as a negation so that NaN is turned away too, before the logarithm.
    if (!(value > 0) || !std::isfinite(value))
        return 0;
    Extended power = std::pow(Extended(10), std::floor(std::log10(value)));
    if (power > value) // log10 may be one off next to a power of ten
        power /= 10;
    else if (power * 10 <= value)
        power *= 10;
    // For 370 the power is 100, and of 500, 200 and 100 the first that fits is 200.
    for (const int m : {5, 2, 1})
        if (m * power <= value)
            return m * power;
    return power;
}

// The share of the bar between two positions of the scale.
double BarShare(TMapKind kind, double a, double b)
{
    // The potential's scale is two units long, so a distance of 0.2 there is a share of 0.1.
    return std::fabs(a - b) / (kind == TMapKind::Potential ? 2 : 1);
}

void AddTick(std::vector<TLegendTick>& ticks, const TMapScale& scale, Extended value)
{
    ticks.push_back({value, MapPosition(scale, value), TickText(value)});
}

std::vector<TLegendTick> PotentialTicks(const TMapScale& scale)
{
    std::vector<TLegendTick> ticks;
    AddTick(ticks, scale, 0);
    const Extended outer = NiceAtMost(scale.PhiMax);
    // Without a positive, finite PhiMax the 0 is the only label.
    if (outer <= 0)
        return ticks;
    AddTick(ticks, scale, outer);
    AddTick(ticks, scale, -outer);
    const Extended inner = NiceStep(MapValueAt(scale, 0.5));
    const double at = MapPosition(scale, inner);
    // ticks[1] is the outer tick added above, so the order of the AddTick calls matters here. The
    // inner value must lie at least 0.2 in position from both 0 and the outer one; only the
    // positive side is tested, and its negative is added along with it.
    if (inner > 0 && inner < outer && BarShare(TMapKind::Potential, at, 0) >= kLeastSpacing
        && BarShare(TMapKind::Potential, at, ticks[1].Position) >= kLeastSpacing) {
        AddTick(ticks, scale, inner);
        AddTick(ticks, scale, -inner);
    }
    return ticks;
}

std::vector<TLegendTick> FieldStrengthTicks(const TMapScale& scale)
{
    std::vector<Extended> values;
    if (!(scale.High > scale.Low))
        return {};
    const auto inRange = [&](Extended v) {
        const Extended l = std::log10(v);
        // The slack keeps a power of ten that lies exactly on an end of the range from being lost
        // to rounding.
        return l >= scale.Low - 1e-12L && l <= scale.High + 1e-12L;
    };
    // Low and High are decimal logarithms, so these exponents enclose the range, and inRange drops
    // what sticks out.
    const auto lowest = static_cast<int>(std::floor(scale.Low));
    const auto highest = static_cast<int>(std::ceil(scale.High));
    for (int n = lowest; n <= highest; ++n)
        if (const Extended v = std::pow(Extended(10), Extended(n)); inRange(v))
            values.push_back(v);
    if (values.size() < 3) {
        values.clear();
        // From 10 to 50 only 10 is a power in range, while this pass finds 10, 20 and 50. The
        // factors run upwards inside each decade, so the values stay ascending.
        for (int n = lowest; n <= highest; ++n)
            for (const int m : {1, 2, 5})
                if (const Extended v = m * std::pow(Extended(10), Extended(n)); inRange(v))
                    values.push_back(v);
    }
    if (values.size() < 3) // less than a factor 2.5: the ends and the middle
        values = {std::pow(Extended(10), scale.Low), std::pow(Extended(10), (scale.Low + scale.High) / 2),
                  std::pow(Extended(10), scale.High)};
    // At most five, spread evenly from the lowest.
    const size_t stride = (values.size() + 4) / 5;
    std::vector<TLegendTick> ticks;
    // The stride is a fifth of the count, rounded up: 12 values give 3, which leaves the 1st, 4th,
    // 7th and 10th.
    for (size_t i = 0; i < values.size(); i += std::max<size_t>(stride, 1)) {
        const double at = MapPosition(scale, values[i]);
        // Measured from the last tick kept, not the last value tried, which is enough because the
        // values ascend.
        if (!ticks.empty() && BarShare(TMapKind::FieldStrength, at, ticks.back().Position) < kLeastSpacing)
            continue;
        AddTick(ticks, scale, values[i]);
    }
    return ticks;
}

// The scale's position at a row of the bar, the top its end.
double BarPosition(const TLegendBox& box, TMapKind kind, int32_t row)
{
    // Dividing by one less than the height puts the last row exactly at the scale's lower end; a
    // bar of one row would divide by zero.
    const double f = box.BarHeight > 1 ? double(row - box.BarTop) / (box.BarHeight - 1) : 0;
    return kind == TMapKind::Potential ? 1 - 2 * f : 1 - f;
}

int32_t WidestLabel(const std::vector<TLegendTick>& ticks, const TCanvas& labels)
{
    int32_t widest = 0;
    for (const TLegendTick& tick : ticks)
        widest = std::max(widest, labels.TextWidth(tick.Text));
    return widest;
}

} // namespace

std::vector<TLegendTick> LegendTicks(const TMapScale& scale)
{
    std::vector<TLegendTick> ticks;
    if (scale.Kind == TMapKind::Potential)
        ticks = PotentialTicks(scale);
    else if (scale.Kind == TMapKind::FieldStrength)
        ticks = FieldStrengthTicks(scale);
    // The potential's ticks arrive as 0, outer pair, inner pair, and the field strength's from the
    // lowest up, so the order from the top down is made here.
    std::sort(ticks.begin(), ticks.end(),
              [](const TLegendTick& a, const TLegendTick& b) { return a.Position > b.Position; });
    return ticks;
}

QString LegendUnit(TMapKind kind)
{
    return kind == TMapKind::Potential ? QCoreApplication::translate("MapLegend", "φ in V")
                                       : QCoreApplication::translate("MapLegend", "|E| in V/m");
}

TLegendBox LegendBox(const TMapScale& scale, const TPixelMapping& mapping, const TCanvas& labels)
{
    TLegendBox box;
    const int32_t cell = labels.TextHeight();
    box.BarLeft = mapping.Width - kEdge - WidestLabel(LegendTicks(scale), labels) - kGap - kTick - box.BarWidth;
    // Leaves room for the unit above the bar. The height is measured from here, and its minimum of
    // 40 rows holds even where the axis is nearer.
    box.BarTop = kEdge + cell + kGap + 2;
    // Above the x axis, whose labels run along the middle of the picture.
    box.BarHeight = std::clamp(mapping.OriginY - box.BarTop - cell, kMinBarHeight, kMaxBarHeight);
    return box;
}

int32_t LegendRow(const TLegendBox& box, TMapKind kind, double position)
{
    // A potential position of 0.5 gives f = 0.25; on a bar of 160 rows that is 39.75, rounded to
    // 40 rows below BarTop.
    const double f = kind == TMapKind::Potential ? (1 - position) / 2 : 1 - position;
    return box.BarTop + static_cast<int32_t>(std::lround(f * (box.BarHeight - 1)));
}

void EmitMapLegend(const TMapScale& scale, const TPixelMapping& mapping, const TCanvas& labels, TPictureSink& sink)
{
    if (scale.Kind == TMapKind::None)
        return;
    const std::vector<TLegendTick> ticks = LegendTicks(scale);
    const TLegendBox box = LegendBox(scale, mapping, labels);
    const int32_t cell = labels.TextHeight();
    const QString unit = LegendUnit(scale.Kind);
    const int32_t unitWidth = labels.TextWidth(unit);
    // A unit too wide to start at the bar's left edge moves further left, and the white ground
    // with it.
    const int32_t unitLeft = std::min(box.BarLeft, mapping.Width - kEdge - unitWidth);
    const int32_t barRight = box.BarLeft + box.BarWidth;
    const int32_t bottom = box.BarTop + box.BarHeight;

    // The ground goes first, as the rest is drawn over it. The half line below the bar is for the
    // lowest label, which is centred on its row.
    sink.Rect({unitLeft - kEdge / 2, kEdge / 2, mapping.Width - kEdge / 2, bottom + cell / 2 + kEdge / 2, clWhite});
    sink.Text({unitLeft, kEdge, unitWidth, cell, unit, clBlack, clWhite});
    for (int32_t row = box.BarTop; row < bottom; ++row)
        sink.Rect({box.BarLeft, row, barRight, row + 1, MapColourAt(scale.Kind, BarPosition(box, scale.Kind, row))});

    TPictureLine outline;
    const auto corner = [](int32_t x, int32_t y) { return TPicturePoint{x, y, double(x), double(y)}; };
    // The outline runs on the pixels just outside the bar, so it hides no colour row, and ends on
    // its first corner to close.
    outline.Points = {corner(box.BarLeft - 1, box.BarTop - 1), corner(barRight, box.BarTop - 1),
                      corner(barRight, bottom), corner(box.BarLeft - 1, bottom),
                      corner(box.BarLeft - 1, box.BarTop - 1)};
    sink.Line(outline);
    TPictureLine tick;
    tick.Points.resize(2);
    for (const TLegendTick& t : ticks) {
        const int32_t row = LegendRow(box, scale.Kind, t.Position);
        tick.Points = {corner(barRight, row), corner(barRight + kTick, row)};
        sink.Line(tick);
        sink.Text({barRight + kTick + kGap, row - cell / 2, labels.TextWidth(t.Text), cell, t.Text, clBlack, clWhite});
    }
}
