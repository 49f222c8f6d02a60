#pragma once

// The colour maps beneath the picture: the potential or the field strength at the centre of
// every pixel, coloured on a scale chosen for the picture (ColourScales.h).

#include "platform/base/Extended.h"
#include "platform/gui/Bitmap.h"
#include "plot/PictureGeometry.h"
#include "plot/PixelMapping.h"

#include <QRgb>

#include <cstdint>
#include <vector>

class PoleSnapshot;

enum class TMapKind : uint8_t {
    None,
    Potential,     // φ in V, on the diverging scale
    FieldStrength, // |E| in V/m (with Coulomb's constant), on viridis
};

// The scale of a map, chosen from the values over its picture.
//  - Potential: c = sign(φ) · log(1 + |φ|/Phi0) / log(1 + PhiMax/Phi0), clamped to [-1, 1],
//    with Phi0 the level spacing of the picture and PhiMax the 99th percentile of |φ|.
//  - FieldStrength: t = (log10 |E| - Low) / (High - Low), clamped to [0, 1], with Low and High
//    the 1st and 99th percentile of log10 |E|.
struct TMapScale {
    TMapKind Kind = TMapKind::None;
    Extended Phi0 = 0;
    Extended PhiMax = 0;
    Extended Low = 0;
    Extended High = 0;
};

// Where a map is sampled: at the centre of every pixel, or of the Resolution x Resolution parts
// of every pixel, or (Step > 1, Resolution 1) at every Step-th pixel of every Step-th row, the
// last lattice point on or beyond the picture's last pixel.
struct TMapGrid {
    int32_t Resolution = 1;
    int32_t Step = 1;
};

// A draft samples every DraftMapStep-th pixel and blends the colours of the pixels between.
inline constexpr int32_t DraftMapShift = 2;
inline constexpr int32_t DraftMapStep = 1 << DraftMapShift;
// The most samples along a side of a map.
inline constexpr int32_t MaxMapSide = 65536;

// The map's value at every sample of a grid, row by row from the top.
struct TMapSamples {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<Extended> Values;
};

// φ (SumPotential) or |E| = k · |(SumField)| at the samples, in extended precision, or with
// `draft` in the double lanes of the drafts. Not finite on a pole. Shared out over
// TraceThreadCount() threads; the values do not depend on their number.
TMapSamples SampleMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                      TMapGrid grid, bool draft);

// The exact value of a map at a point: φ = SumPotential, or |E| = k · FieldMagnitude(SumField).
Extended ExactMapValue(TMapKind kind, const PoleSnapshot& poles, Extended x, Extended y);

// The world coordinates of the samples of a grid: X by column, Y by row from the top; empty
// where the grid has none (an empty picture, or more than MaxMapSide samples along a side).
struct TMapPoints {
    std::vector<Extended> X;
    std::vector<Extended> Y;
};
TMapPoints MapPoints(const TPixelMapping& mapping, TMapGrid grid);

// The scales take these percentiles of the finite |φ|, and of the finite positive |E|.
inline constexpr Extended MapLowPercentile = 0.01L;
inline constexpr Extended MapHighPercentile = 0.99L;

// The scale of this kind for these percentiles of the values (`low` only for the field
// strength) and the level spacing phi0, as ChooseMapScale forms it.
TMapScale ScaleFromPercentiles(TMapKind kind, Extended low, Extended high, Extended phi0);

// The scale for these values (the samples of the whole picture); phi0 is the level spacing
// of the potential (ChoosePotentialStep). A potential without a positive phi0 takes PhiMax in
// its place. Where no value is finite the scale maps everything to the middle (white for the
// potential).
TMapScale ChooseMapScale(TMapKind kind, const std::vector<Extended>& values, Extended phi0);
// The same from a draft's values, each taken as the double it is within rounding.
TMapScale ChooseDraftMapScale(TMapKind kind, const std::vector<Extended>& values, Extended phi0);

// Where a value lies on the scale: c in [-1, 1] or t in [0, 1]; NaN for a value that is not
// finite (on a pole, which its disc covers). A field strength of 0 lies at t = 0.
double MapPosition(const TMapScale& scale, Extended value);
// The inverse for the legend: the value at a position of the scale.
Extended MapValueAt(const TMapScale& scale, double position);
// The colour of a position on the scale of this kind.
TColor MapColourAt(TMapKind kind, double position);

// The colours of a map at its samples, row by row from the top, and the scale they are on.
struct TMapColours {
    int32_t Columns = 0;
    int32_t Rows = 0;
    std::vector<QRgb> Colours; // opaque
    TMapScale Scale;
};

// How the map is drawn.
struct TMapOptions {
    bool Draft = false;
    // The scale to colour with, as last chosen for the picture; null, or of another kind,
    // chooses one from the samples.
    const TMapScale* Scale = nullptr;
    // Where the exact map of the potential at the picture's own pixels leaves its samples,
    // for the equipotentials' lattice, when it sums every one of them in extended precision
    // (the double lanes do not take the poles); null: nowhere.
    std::vector<Extended>* PixelPotential = nullptr;
};

// Samples the map for the target at its ImageResolution() (a draft on its lattice), colours
// every sample and hands the picture one image of them; returns the scale it coloured with.
TMapScale EmitColourMap(TMapKind kind, const PoleSnapshot& poles, const TPixelMapping& mapping,
                        const TMapOptions& options, TPictureSink& sink);
