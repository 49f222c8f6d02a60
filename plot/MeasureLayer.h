#pragma once

// The measuring tools over the picture: the labelled levels, the field's zeros, the
// voltmeters and the probes, each with a label on a white box beside its mark. A pure function
// of the poles, the tools and the picture's mapping, drawn over the rest of the picture; with
// no tool and the zeros' layer off it draws nothing.

#include "field/FieldZeros.h"
#include "field/LevelThroughPoint.h"
#include "field/MeasureTools.h"
#include "field/Pole.h"
#include "platform/gui/Bitmap.h"
#include "plot/PictureGeometry.h"
#include "plot/PixelMapping.h"

#include <vector>

// The colours of the tools, which no other layer uses.
inline constexpr TColor ProbeColor = clBlack;
inline constexpr TColor VoltmeterColor = clBlack;
inline constexpr TColor LevelColor = 0x006400;
inline constexpr TColor FieldZeroColor = 0xC000C0;

struct TMeasureStyle {
    Extended PoleRadius = 0.2L; // of the discs, in world units: a probe over one reads "—"
    bool FieldZeros = false;    // the layer of the points where E = 0
};

// labels gives the text metrics of the label font.
void EmitMeasureTools(const std::vector<TPol>& poles, const TMeasureTools& tools, const TMeasureStyle& style,
                      const TPixelMapping& mapping, const TCanvas& labels, TPictureSink& sink);

// The region of the picture in world units, and the lattice, the merge distance and the
// trace's step and tolerance the layer uses in it.
struct TPictureRegion {
    Extended Left = 0, Right = 0, Bottom = 0, Top = 0;
};
TPictureRegion VisibleRegion(const TPixelMapping& mapping);
// The zeros of the visible region, as the layer shows them.
std::vector<TFieldZero> VisibleFieldZeros(const std::vector<TPol>& poles, const TPixelMapping& mapping);
// The labelled level through the point, as the layer draws it.
TLevelLine VisibleLevel(const std::vector<TPol>& poles, const TToolPoint& point, const TPixelMapping& mapping);

// Pixels of the marks: the half size of a probe's cross, the radius of a zero's ring, the gap
// between a mark and its label.
inline constexpr int32_t ProbeCrossHalf = 4;
inline constexpr int32_t FieldZeroRingRadius = 5;
inline constexpr int32_t LabelGap = 6;
