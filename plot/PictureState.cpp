#include "plot/PictureState.h"

#include "field/Vektor.h"
#include "platform/base/ParallelFor.h"
#include "plot/PictureExport.h"
#include "plot/Plots.h"
#include "plot/ScreenScaling.h"

#include <utility>

namespace {

// LinesTracedFor of a model before a picture: no trace gives it, so a picture that leaves it
// as it is traced nothing.
constexpr TTraceBounds NotTraced{-1, -1};

bool SameBounds(const TTraceBounds& a, const TTraceBounds& b)
{
    return a.RangeX == b.RangeX && a.RangeY == b.RangeY;
}

bool StillShown(const TShownLines& shown, const TVecCalc& model)
{
    return shown.lines != nullptr && shown.storage == model.LinesX.data() && shown.poles == model.LinesX.size()
           && SameBounds(shown.lines->TracedFor, model.LinesTracedFor);
}

} // namespace

TPictureState CaptureState(const TKoordinatensystem& plot, TVecCalc& model, bool keepLines, bool draft,
                           double screenRatio, const TShownLines& shown)
{
    TPictureState state;
    state.Width = plot.Width();
    state.Height = plot.Height();
    state.RangeX = plot.RangeX;
    state.RangeY = plot.RangeY;
    state.Scale = plot.Scale;
    state.Margin = plot.Margin;
    state.TickSize = plot.TickSize;
    state.LabelOffset = plot.LabelOffset;
    state.OriginX = plot.OriginX;
    state.OriginY = plot.OriginY;
    state.PlotMode = plot.PlotMode;
    state.LineCount = plot.LineCount;
    state.PolRadius = plot.PolRadius;
    state.Tools = plot.Tools;
    state.NullPoints = plot.NullPoints;
    const PoleSetView poles(model);
    state.Poles.reserve(static_cast<size_t>(poles.Count()));
    for (int32_t i = 0; i < poles.Count(); ++i)
        state.Poles.push_back(poles[i]);
    state.ArraySize = model.ArraySize;
    state.StepSize = model.StepSize;
    state.LinesByCharge = model.LinesByCharge;
    state.TestCharges = plot.TestCharges;
    state.TestChargesLive = plot.TestChargesLive;
    // A change that moves no line (another layer, say) draws the lines it has.
    if (!keepLines && !draft
        && model.LinesTracedWith(model.TraceInputs(plot.LineCount, plot.PolRadius, {plot.RangeX, plot.RangeY})))
        keepLines = true;
    state.KeepLines = keepLines;
    state.Draft = draft && !keepLines;
    state.ScreenRatio = screenRatio;
    if (keepLines) {
        state.Lines = StillShown(shown, model)
                          ? shown.lines
                          : std::make_shared<const TTracedLines>(TTracedLines{model.LinesX, model.LinesY,
                                                                              model.LinesTracedFor, model.TracedWith(), model.LinesShortened});
    }
    return state;
}

TStateDrawer::TStateDrawer() = default;

TStateDrawer::~TStateDrawer() = default;

void TStateDrawer::Apply(const TPictureState& state)
{
    if (plot_ == nullptr) {
        // Made on the drawing thread: the model masks its floating-point unit.
        model_ = std::make_unique<TVecCalc>();
        plot_ = std::make_unique<TKoordinatensystem>(state.Height, state.Width, *model_);
    }
    TKoordinatensystem& plot = *plot_;
    plot.Resize(state.Height, state.Width);
    // The last picture handed out still shares the raster: a fresh one spares copying it, as
    // the picture covers every pixel anyway.
    if (!plot.Image().isDetached())
        plot.MutableImage() = QImage(plot.Image().size(), plot.Image().format());
    plot.RangeX = state.RangeX;
    plot.RangeY = state.RangeY;
    plot.Scale = state.Scale;
    plot.Margin = state.Margin;
    plot.TickSize = state.TickSize;
    plot.LabelOffset = state.LabelOffset;
    plot.OriginX = state.OriginX;
    plot.OriginY = state.OriginY;
    plot.PlotMode = state.PlotMode;
    plot.LineCount = state.LineCount;
    plot.PolRadius = state.PolRadius;
    plot.Tools = state.Tools;
    plot.NullPoints = state.NullPoints;
    plot.TestCharges = state.TestCharges;
    plot.TestChargesLive = state.TestChargesLive;

    TVecCalc& model = *model_;
    model.Pols.Clear();
    for (const TPol& pole : state.Poles)
        model.Pols.Add(new TPol(pole));
    model.ArraySize = state.ArraySize;
    model.StepSize = state.StepSize;
    model.LinesByCharge = state.LinesByCharge;
    if (state.KeepLines && state.Lines != nullptr) {
        model.LinesX = state.Lines->X;
        model.LinesY = state.Lines->Y;
        model.LinesTracedFor = state.Lines->TracedFor;
    } else {
        model.LinesX = TLines();
        model.LinesY = TLines();
        model.LinesTracedFor = NotTraced;
    }
}

TRenderedPicture TStateDrawer::Draw(const TPictureState& state)
{
    Apply(state);
    TKoordinatensystem& plot = *plot_;
    TVecCalc& model = *model_;
    TRenderedPicture picture;
    picture.Draft = state.Draft;
    picture.Error = plot.Draw(state.KeepLines, state.Draft);
    if (picture.Error) {
        try {
            std::rethrow_exception(picture.Error);
        } catch (const TWorkCancelled&) {
            throw;
        } catch (...) {
        }
    }
    ThrowIfCancelled();
    picture.Raster = plot.Image();
    picture.PotentialStep = plot.PotentialStep;
    picture.MapScale = plot.MapScale;
    picture.ScreenRatio = state.ScreenRatio;
    if (state.ScreenRatio != 1 && state.Draft) {
        // A drag's frame: the draft's raster, each pixel a square of device pixels. Drawing
        // the layers again for the device pixels would cost two to three times the draft; the
        // exact picture at rest has them.
        const QSize pixels = ScreenSize(picture.Raster, state.ScreenRatio);
        picture.Screen = ScaledForScreen(picture.Raster, state.ScreenRatio,
                                         screenBuffers_.Free(pixels, picture.Raster.format()));
        screenBuffers_.Keep(picture.Screen);
    } else if (state.ScreenRatio != 1) {
        // The same layers for the device pixels, with the lines just drawn.
        try {
            picture.Screen = RenderPicture(plot, state.ScreenRatio);
        } catch (const TWorkCancelled&) {
            throw;
        } catch (...) {
            // The raster stands in, scaled by the screen; its error is reported already.
            picture.Screen = QImage();
        }
        ThrowIfCancelled();
    }
    if (state.KeepLines) {
        picture.Lines = state.Lines;
    } else if (!SameBounds(model.LinesTracedFor, NotTraced)) {
        picture.Lines = std::make_shared<const TTracedLines>(TTracedLines{std::move(model.LinesX),
                                                                          std::move(model.LinesY), model.LinesTracedFor, model.TracedWith(), model.LinesShortened});
        picture.ModelLines = *picture.Lines;
        // The drawer's model keeps no lines: a later picture gets them from its state.
        model.LinesX = TLines();
        model.LinesY = TLines();
    }
    return picture;
}

void ShowRendered(TRenderedPicture& picture, TKoordinatensystem& plot, TVecCalc& model, TShownLines& shown)
{
    if (picture.Raster.size() == plot.Image().size())
        plot.MutableImage() = picture.Raster;
    plot.PotentialStep = picture.PotentialStep;
    plot.MapScale = picture.MapScale;
    if (picture.ModelLines) {
        TTracedLines& lines = *picture.ModelLines;
        model.AdoptLines(std::move(lines.X), std::move(lines.Y), lines.TracedFor, lines.Inputs, lines.Shortened);
        picture.ModelLines.reset();
    }
    if (picture.Lines != nullptr)
        shown = {picture.Lines, model.LinesX.data(), model.LinesX.size()};
}
