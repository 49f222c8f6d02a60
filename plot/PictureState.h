#pragma once

// A picture's whole input taken by value from the plot surface and the model, so that it can
// be drawn on another thread while the GUI thread goes on changing the scene, and the picture
// drawn from it, handed back to be shown.

#include "field/Lines.h"
#include "field/MeasureTools.h"
#include "field/Pole.h"
#include "field/TestCharge.h"
#include "field/TraceBounds.h"
#include "field/TraceInputs.h"
#include "platform/base/Extended.h"
#include "plot/ColourMap.h"
#include "plot/ScreenScaling.h"

#include <QImage>

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

class TKoordinatensystem;
class TVecCalc;

// Field lines with the region they were traced for; shared read-only between the picture shown
// and the pictures drawn from it with the lines kept.
struct TTracedLines {
    TLines X;
    TLines Y;
    TTraceBounds TracedFor;
    // What an exact trace traced them from (none for a draft's), and whether its budget
    // shortened them.
    std::optional<TTraceInputs> Inputs;
    bool Shortened = false;
};

struct TPictureState {
    // The plot surface's fields as they stand (not laid out anew).
    int32_t Width = 0;
    int32_t Height = 0;
    int32_t RangeX = 0;
    int32_t RangeY = 0;
    int32_t Scale = 35;
    int32_t Margin = 5;
    int32_t TickSize = 3;
    int32_t LabelOffset = 5;
    int32_t OriginX = 0;
    int32_t OriginY = 0;
    uint8_t PlotMode = 0;
    int32_t LineCount = 30;
    Extended PolRadius = 0.2L;
    // The measuring tools and the layer of the field's zeros.
    TMeasureTools Tools;
    bool NullPoints = false;
    // The model's poles and settings.
    std::vector<TPol> Poles;
    int32_t ArraySize = 500;
    Extended StepSize = 0.05L;
    bool LinesByCharge = false;
    // The test charges, and whether the animation of their motion draws them instead.
    std::vector<TTestCharge> TestCharges;
    bool TestChargesLive = false;
    // Plot(true): the lines of the model are drawn again, not traced; they are in Lines.
    bool KeepLines = false;
    std::shared_ptr<const TTracedLines> Lines;
    // The drag's draft instead of the exact picture (never with KeepLines).
    bool Draft = false;
    // The device pixel ratio of the screen that shows the picture.
    double ScreenRatio = 1;
};

// What the model's field lines were when they came from a picture drawn from a state: their
// storage, to tell whether anybody has put other lines there since.
struct TShownLines {
    std::shared_ptr<const TTracedLines> lines;
    const void* storage = nullptr;
    size_t poles = 0;
};

// The state of the plot surface and the model as they are now. With keepLines it carries the
// model's lines: `shown` when the model still holds them, else a copy. An exact picture whose
// lines the model holds already for the same poles, settings and region keeps them too.
TPictureState CaptureState(const TKoordinatensystem& plot, TVecCalc& model, bool keepLines, bool draft,
                           double screenRatio, const TShownLines& shown);

struct TRenderedPicture {
    uint64_t Request = 0; // the number the renderer gave the request
    bool Draft = false;
    // The exact raster (the draft's at a draft), and at a ScreenRatio other than 1 the same
    // picture drawn for the device pixels (null when that drawing failed).
    QImage Raster;
    QImage Screen;
    double ScreenRatio = 1;
    Extended PotentialStep = 0;
    TMapScale MapScale;
    // The lines the picture shows, when it traced them: shared for later pictures that keep
    // them, and a copy for the model.
    std::shared_ptr<const TTracedLines> Lines;
    std::optional<TTracedLines> ModelLines;
    // Of the first layer that failed.
    std::exception_ptr Error;
};

// Draws pictures from states on one thread, into a picture and a model of its own that it
// keeps from one state to the next.
class TStateDrawer {
public:
    TStateDrawer();
    ~TStateDrawer();
    TStateDrawer(const TStateDrawer&) = delete;
    TStateDrawer& operator=(const TStateDrawer&) = delete;

    // Exactly what Plot(state.KeepLines) (PlotDraft with state.Draft) draws for the state.
    // Throws TWorkCancelled when the calling thread's work is cancelled meanwhile.
    TRenderedPicture Draw(const TPictureState& state);

private:
    void Apply(const TPictureState& state);

    std::unique_ptr<TVecCalc> model_;
    std::unique_ptr<TKoordinatensystem> plot_;
    TScreenBuffers screenBuffers_; // of the drag's frames for a HiDPI screen
};

// Puts the picture into the plot surface and the model (the raster, the level spacing, the
// lines it traced), as if they had drawn it themselves; `shown` then describes the model's
// lines. The raster is left out when the plot surface has another size by now.
void ShowRendered(TRenderedPicture& picture, TKoordinatensystem& plot, TVecCalc& model, TShownLines& shown);
