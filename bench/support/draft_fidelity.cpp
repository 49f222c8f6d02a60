#include "support/draft_fidelity.h"

#include "support/picture_distance.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <QImage>

TDraftLayerError MeasureDraftLayer(uint8_t layer, TColor colour)
{
    TKoordinatensystem& plot = *Koordinatensystem;
    // A line along the picture's edge may lie just outside in one picture and on the edge in
    // the other: the outermost pixels are not compared, as the discs are not.
    const auto compared = [&plot](int x, int y) {
        if (x == 0 || y == 0 || x == plot.Width() - 1 || y == plot.Height() - 1)
            return false;
        for (int32_t i = 0; i < VecCalc->Count(); ++i)
            if (plot.PolCovers(*VecCalc->Pols[i], x, y))
                return false;
        return true;
    };

    plot.PlotMode = layer;
    // The levels are drawn without the discs, which would hide an exact level next to a
    // draft's; the field lines start on the discs' rims, so they keep them.
    const Extended radius = plot.PolRadius;
    if (layer == PlotEquipotentials)
        plot.PolRadius = 0;
    plot.Plot(false);
    const QImage exact = plot.Image().copy();
    plot.PlotDraft();
    const QImage draft = plot.Image().copy();
    plot.PolRadius = radius;

    const TPictureDistance strays = DistanceToNearestSameColour(draft, exact, colour, compared);
    const TPictureDistance misses = DistanceToNearestSameColour(exact, draft, colour, compared);
    return {strays.largest, misses.pixels, misses.fartherThanLimit};
}
