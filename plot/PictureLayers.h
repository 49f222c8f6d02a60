#pragma once

// The shapes of the coordinate system, the field lines, the arrows and the discs, handed to a
// target (see PictureGeometry.h). Each function is the one drawing rule of its part of the
// picture, whatever the target.

#include "field/Vektor.h"
#include "plot/PictureGeometry.h"
#include "plot/PixelMapping.h"

#include <cstdint>

class PoleSnapshot;

// The corners of a pole's disc: a circle of `radius` units around it, as the raster's ellipse
// box [X1, X2) x [Y1, Y2) (corners in either order).
struct TDiscBox {
    int32_t X1, Y1, X2, Y2;
};
TDiscBox DiscBox(const TPol& pole, Extended radius, const TPixelMapping& mapping);

// The white background over the whole picture.
void EmitBackground(const TPixelMapping& mapping, TPictureSink& sink);

// The axes with their ticks and labels and the grid dots. RangeX and RangeY set the grid dots
// (the ticks and labels follow the origin and the scale).
struct TAxesStyle {
    int32_t Margin = 5;
    int32_t TickSize = 3;
    int32_t LabelOffset = 5;
    int32_t RangeX = 0;
    int32_t RangeY = 0;
    // Whether the x labels are measured in the top-left corner, which leaves a white cell
    // there; over a colour map they are measured without it.
    bool MeasureInCorner = true;
};
// `labels` gives the text metrics and the font colour the y labels keep when there are no x
// labels.
void EmitAxes(const TPixelMapping& mapping, const TAxesStyle& style, const TCanvas& labels,
              TPictureSink& sink);

// Every line of LinesX / LinesY in red, one joined line each; lines of fewer than two points
// are left out.
void EmitFieldLines(const TLines& xs, const TLines& ys, const TPixelMapping& mapping, TPictureSink& sink);

// The arrow of a field sample: a shaft half a unit long and an outlined triangular head,
// nothing where the field is zero or not a number.
void EmitArrow(const TVector& sample, TColor color, const TPixelMapping& mapping, TPictureSink& sink);

// The arrows on every stride-th grid line within the ranges, counted from the axes, column by
// column. The field at each of them is CalcField's, or a draft's in double precision
// (DraftField); the fields are summed on the worker threads.
void EmitVectorGrid(const PoleSnapshot& poles, int32_t rangeX, int32_t rangeY, int32_t stride, bool draft,
                    const TPixelMapping& mapping, TPictureSink& sink);

// The disc of a pole, outlined in black.
void EmitDisc(const TPol& pole, Extended radius, TColor color, const TPixelMapping& mapping,
              TPictureSink& sink);

// The discs of every pole in list order: red for a positive charge, else blue.
void EmitPoles(TVecCalc& model, Extended radius, const TPixelMapping& mapping, TPictureSink& sink);
