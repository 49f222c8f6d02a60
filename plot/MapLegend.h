#pragma once

// The legend of a colour map at the right edge of the picture: its unit, the colour bar and a
// few labelled values.

#include "plot/ColourMap.h"
#include "plot/PictureGeometry.h"
#include "plot/PixelMapping.h"

#include <QString>

#include <vector>

// A labelled value of the legend and where it lies on the scale.
struct TLegendTick {
    Extended Value = 0;
    double Position = 0;
    QString Text;
};

// The values the legend labels, from the top of the bar down, in the measuring tools' format
// (FormatSignificant). The potential: 0, the largest m · 10ⁿ (m 1, 2 or 5) up to PhiMax and its
// negative, and where they lie clear of these the 1-2-5 value nearest to the middle of each
// half. The field strength: the powers of ten between Low and High, at most five of them
// spread evenly, or the 1-2-5 values there when fewer than three powers are, or else (a field
// that changes by less than a factor 2.5) the scale's ends and its middle.
std::vector<TLegendTick> LegendTicks(const TMapScale& scale);

// The caption above the bar: "φ in V" or "|E| in V/m".
QString LegendUnit(TMapKind kind);

// Where the legend stands: the bar's pixels [BarLeft, BarLeft + BarWidth) x [BarTop,
// BarTop + BarHeight), top the scale's end.
struct TLegendBox {
    int32_t BarLeft = 0;
    int32_t BarTop = 0;
    int32_t BarWidth = 12;
    int32_t BarHeight = 0;
};
TLegendBox LegendBox(const TMapScale& scale, const TPixelMapping& mapping, const TCanvas& labels);

// The row of the bar at a position of the scale.
int32_t LegendRow(const TLegendBox& box, TMapKind kind, double position);

// The legend, on a white ground, over whatever lies there: the unit, the bar (one rectangle a
// row, outlined in black), a tick and a label for each value. `labels` gives the text metrics.
void EmitMapLegend(const TMapScale& scale, const TPixelMapping& mapping, const TCanvas& labels, TPictureSink& sink);
