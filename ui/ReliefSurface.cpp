#include "ui/ReliefSurface.h"

#include "field/PoleSnapshot.h"

#include <QColor>
#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>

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
        const Extended v = SumPotential(poles, pole.X, pole.Y, Extended(0));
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
