#pragma once

// How far one layer of the drag's draft strays from the same layer of the exact picture, both
// ways, for the scene of the globals as it stands: the layer drawn alone, exactly
// (Plot(false)) and as the draft (PlotDraft), compared outside the pole discs and the
// picture's outermost pixels. Shared by the drag benchmark and the plot tests.

#include "platform/gui/Bitmap.h"

#include <cstdint>

struct TDraftLayerError {
    double largestStray = 0;   // the largest distance of a draft pixel from the exact ones, px
    long long exactPixels = 0; // the exact layer's pixels compared
    long long missed = 0;      // of those, the ones farther than 1.5 px from every draft pixel
};

// PlotMode is left at `layer`.
TDraftLayerError MeasureDraftLayer(uint8_t layer, TColor colour);
