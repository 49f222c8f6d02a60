#pragma once

// Layer plot (library kelmora_plot), the unit Plots: the picture of the field, its layers as
// geometry, the exact raster and the painter targets, the exports. It includes only itself,
// field and the platform's base and gui. docs/architecture.md maps the layers.

#include "field/MeasureTools.h"
#include "field/TestCharge.h"
#include "field/Vektor.h"
#include "platform/base/Extended.h"
#include "platform/gui/Bitmap.h"
#include "plot/ColourMap.h"
#include "plot/PixelMapping.h"

#include <cstdint>
#include <exception>
#include <vector>

class TPictureSink;

// The layers of the picture, as bits of PlotMode.
enum : uint8_t {
    PlotVectors = 1,           // an arrow of the field's direction on every grid point
    PlotFieldLines = 2,        // the traced field lines
    PlotEquipotentials = 4,    // lines of equal potential
    PlotPotentialMap = 8,      // the potential in colour beneath the rest, with its legend
    PlotFieldStrengthMap = 16, // the field strength so, when the potential map is off
};

// The plot surface: an off-screen picture of a coordinate system with the origin in its middle,
// x to the right and y upwards in world units (Scale pixels each), and the drawing of the field
// picture into it. The layers produce the picture's shapes (PictureLayers.h); Plot draws them
// with the exact raster, DrawPicture hands them to any other target.
// Plot traces the field lines in the ranges of this picture. Every picture also sets the
// tracer's bounds source, so that a trace given no bounds uses the ranges of the program's
// picture, Koordinatensystem (and the designed ranges while there is none).
class TKoordinatensystem : public TBitmap {
public:
    TKoordinatensystem(int32_t height, int32_t width);
    // A picture of this model instead of the global VecCalc, for a picture drawn off the GUI
    // thread from copies of the scene. It leaves the tracer's bounds source alone.
    TKoordinatensystem(int32_t height, int32_t width, TVecCalc& model);
    // From now on the picture draws this model instead of the global VecCalc: the scene hands
    // the program's picture the model it makes after it.
    void SetModel(TVecCalc& model) { model_ = &model; }

    int32_t RangeX = 0;
    int32_t RangeY = 0;
    int32_t Scale = 35;
    int32_t Margin = 5;
    int32_t TickSize = 3;
    int32_t LabelOffset = 5;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    uint8_t PlotMode = 0; // a combination of the Plot... layer bits
    int32_t LineCount = 30;
    Extended PolRadius = 0.2L;
    // The spacing of the equipotential levels m * PotentialStep in the last picture, in volts;
    // 0 when it has none (the layer off, or no poles).
    Extended PotentialStep = 0;
    // The scale of the colour map in the last picture; of kind None without one.
    TMapScale MapScale;
    // The measuring tools drawn over the picture (MeasureLayer.h), and the layer of the
    // field's zeros.
    TMeasureTools Tools;
    bool NullPoints = false;
    // Set by a pole drag around the redraw of each of its frames: while set, Plot(false)
    // draws the draft of PlotDraft. Every other picture is exact.
    bool DraftFrames = false;
    // The test charges of the scene, each drawn with its path up to its time T (see
    // plot/TestChargeLayer.h). While TestChargesLive, Plot leaves them out: the animation of
    // their motion draws them over the picture. Exports always show them.
    std::vector<TTestCharge> TestCharges;
    bool TestChargesLive = false;

    void UpdateLayout();
    // The mapping between world and pixels that the conversions below use.
    TPixelMapping Mapping() const;
    // Rounded to nearest, ties to even. A coordinate without a pixel (NaN, or a pixel beyond
    // 32 bits) maps far outside the picture: INT32_MIN / 2 for NaN and the negative side,
    // INT32_MAX / 2 for the positive side.
    int32_t XToPixel(Extended x) const;
    int32_t YToPixel(Extended y) const;
    Extended PixelToX(int32_t column) const;
    Extended PixelToY(int32_t row) const;
    void Clear();
    void DrawAxes();

    // Redraws the picture. A trace that fails leaves the lines out; the error is reported
    // through ReportError once the rest of the picture is drawn.
    void Plot(bool KeepLines);
    // As Plot (a draft with `draft`), but the error of a failed layer is returned instead of
    // reported: for a picture drawn off the GUI thread.
    std::exception_ptr Draw(bool keepLines, bool draft);
    // A draft of Plot(false), for the frames of a pole drag, several times faster: the field
    // lines are traced with a longer step, end inside the discs of the poles they run into and
    // as soon as they swing in place, and the potential is sampled at every DraftGridStep-th
    // pixel; both in double precision. Each layer of a draft follows the exact one both ways
    // outside the discs: no pixel of it farther than 1.5 px from the exact layer, and at most
    // 1 % of the exact layer's pixels farther than that from the draft's (bench_drag measures
    // it). The picture is exact again with the next Plot.
    void PlotDraft();
    // The draft's step in pixels (twice the default step at the default scale; a longer
    // StepSize stays), its sampling of the potential, and the levels one cell of that
    // sampling may show (the crowded test of the picture's own sampling decides the rest).
    static constexpr Extended DraftStepPixels = 3.5L;
    static constexpr int32_t DraftGridStep = 4;
    static constexpr int32_t DraftLevelsPerCell = 3;
    // The picture as it stands (the layers of PlotMode with the lines last traced and the
    // level spacing of the last Plot, sampled as that Plot sampled them, a draft's as a
    // draft) handed to a target, with no change of the picture or the model. A layer that
    // fails is left out; its error is thrown once the rest is drawn.
    void DrawPicture(TPictureSink& target) const;
    void DrawVector(const TVector& sample, TColor color);
    void DrawPol(const TPol& pole, TColor color);
    // True when the disc that DrawPol draws for the pole covers the pixel, outline included.
    bool PolCovers(const TPol& pole, int32_t column, int32_t row) const;
    // True when the field-line layer is on, there are poles, and the layout's ranges exceed
    // those the model's lines were traced for: the picture then shows lines that end where
    // the old region ended, and Plot(false) would trace them for the new one.
    bool LinesOutgrown() const;

    // Arrows closer than this only cover each other, and on a fine grid their number would
    // make every redraw slow.
    static constexpr int32_t MinArrowSpacing = 18;
    // The arrows sit on every k-th grid line: the smallest k with k * Scale >= MinArrowSpacing.
    int32_t ArrowGridStride() const;

    // Resize the picture, recompute the layout and redraw with the lines already traced.
    void SetHeight(int32_t height) override;
    void SetWidth(int32_t width) override;
    // The new size and its layout without a redraw: the content stays where it fits, new
    // pixels are white, until the picture for the size is drawn.
    void Resize(int32_t height, int32_t width);

private:
    // Scale as the layout and the conversions use it: a Scale below 1 counts as 1, so no
    // division by zero and no flipped axes.
    int32_t PixelsPerUnit() const { return Scale < 1 ? 1 : Scale; }
    bool LayerOn(uint8_t layer) const { return (PlotMode & layer) != 0; }
    // The colour map that PlotMode asks for, the potential's when both are on.
    TMapKind MapKind() const;
    // The whole picture into the target, its layers in drawing order. With `anew` the field
    // lines are traced first (unless keepLines) and the level spacing is chosen for the
    // picture; otherwise both are taken as they stand. A draft traces and samples as PlotDraft
    // says.
    struct TComposed {
        Extended potentialStep = 0;
        TMapScale mapScale;
        std::exception_ptr error; // of the first layer that failed
    };
    TComposed Compose(TPictureSink& target, bool anew, bool keepLines, bool draft = false) const;
    // The model drawn: the one given to the constructor or SetModel, else the global VecCalc,
    // which exists whenever a picture is drawn.
    TVecCalc* DrawnModel() const { return model_ != nullptr ? model_ : VecCalc; }

    TVecCalc* model_ = nullptr;
    // The picture as it stands is a draft.
    bool drawnAsDraft_ = false;
};

extern TKoordinatensystem* Koordinatensystem;
