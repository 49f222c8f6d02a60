#include "ui/ReliefSurface.h"

#include "field/PoleSnapshot.h"

#include <QColor>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The potential at pole `own`'s place in the plane of all the other poles: the level of the
// relief the pole's own well is sunk into. Poles on the same place share the well.
Extended LevelAround(const PoleSnapshot& poles, int32_t own)
{
    const TPol& at = poles[own];
    Extended sum = 0;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        if (i == own || pole.Charge == 0)
            continue;
        const Extended distance = SpaceDistance(at.X - pole.X, at.Y - pole.Y, pole.Z);
        if (distance > 0)
            sum += pole.Charge / distance;
    }
    return CoulombFactor * sum;
}

} // namespace

std::vector<TReliefMarker> ReliefMarkers(const PoleSnapshot& poles, const TReliefGrid& grid)
{
    std::vector<TReliefMarker> markers;
    if (grid.Heights.empty())
        return markers;
    for (int32_t i = 0; i < poles.Count(); ++i) {
        const TPol& pole = poles[i];
        if (pole.Charge == 0 || !(pole.X >= grid.Left && pole.X <= grid.Right && pole.Y >= grid.Bottom && pole.Y <= grid.Top))
            continue;
        TReliefMarker marker;
        marker.X = pole.X;
        marker.Y = pole.Y;
        marker.Positive = pole.Charge > 0;
        // A hill's top is in sight from above, a well's bottom only from straight above: the
        // ball of a negative pole floats over the mouth of its well.
        const Extended v = marker.Positive ? SumPotential(poles, pole.X, pole.Y, Extended(0)) : LevelAround(poles, i);
        marker.Height = std::isfinite(v) ? std::clamp(v, -grid.Clip, grid.Clip) : (marker.Positive ? grid.Clip : -grid.Clip);
        markers.push_back(marker);
    }
    return markers;
}

float GraphValue(Extended value)
{
    constexpr auto largest = Extended(std::numeric_limits<float>::max());
    return std::isnan(value) ? 0.0f : static_cast<float>(std::clamp(value, -largest, largest));
}

QSurfaceDataArray* ReliefRows(const TReliefGrid& grid)
{
    auto* rows = new QSurfaceDataArray;
    rows->reserve(grid.Rows);
    for (int32_t r = 0; r < grid.Rows; ++r) {
        auto* row = new QSurfaceDataRow(grid.Columns);
        const float y = GraphValue(grid.Y(r));
        for (int32_t c = 0; c < grid.Columns; ++c)
            (*row)[c].setPosition(QVector3D(GraphValue(grid.X(c)), GraphValue(grid.Height(c, r)), y));
        rows->append(row);
    }
    return rows;
}

Extended ReliefGradientHeight(Extended clip, double position) { return clip * (2 * Extended(position) - 1); }

QLinearGradient ReliefGradient(const TMapScale& scale, Extended clip)
{
    QLinearGradient gradient;
    for (int i = 0; i < ReliefGradientStops; ++i) {
        const double position = double(i) / (ReliefGradientStops - 1);
        const TColor colour = clip > 0 ? MapColourAt(TMapKind::Potential, MapPosition(scale, ReliefGradientHeight(clip, position)))
                                       : MapColourAt(TMapKind::Potential, 0);
        gradient.setColorAt(position, QColor::fromRgb(colour));
    }
    return gradient;
}
