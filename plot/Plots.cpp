/*
 * Turns the layout and the model's poles into the picture, layer by layer. Size and scale give the
 * origin and ranges, Mapping packs these into a value, and Compose sends the shapes of each layer
 * through it to a sink, which is the bitmap's own canvas for a redraw or a caller's target for an
 * export. Draw stores the level spacing, the map scale and the draft flag of what it drew, and
 * DrawPicture reads them back to repeat the same picture. The layout must therefore be current
 * before a redraw, and a redraw must come before an export.
 */
#include "plot/Plots.h"

#include "field/PoleSnapshot.h"
#include "field/TraceDraft.h"
#include "platform/base/ErrorReport.h"
#include "plot/Equipotentials.h"
#include "plot/MapLegend.h"
#include "plot/MeasureLayer.h"
#include "plot/PictureLayers.h"
#include "plot/PotentialLevels.h"
#include "plot/RasterTarget.h"
#include "plot/TestChargeLayer.h"

TKoordinatensystem* Koordinatensystem = nullptr;

namespace {

// The bounds of a trace that is given none: the ranges of the program's picture while it exists.
TTraceBounds ProgramPictureBounds()
{
    if (Koordinatensystem == nullptr)
        return {};
    // Read at the time of the call, so a trace after a resize gets the ranges of the new layout.
    return {Koordinatensystem->RangeX, Koordinatensystem->RangeY};
}

} // namespace

TKoordinatensystem::TKoordinatensystem(int32_t height, int32_t width)
{
    // Installed by every picture, so that it is in place before the program's picture exists.
    SetTraceBoundsSource(&ProgramPictureBounds);
    // The base's setters: ours would redraw through Plot, which needs the global model.
    TBitmap::SetWidth(width);
    TBitmap::SetHeight(height);
    UpdateLayout();
    // Both need the layout just computed, and neither reads the model, so they can run before
    // there is one.
    Clear();
    DrawAxes();
}

TKoordinatensystem::TKoordinatensystem(int32_t height, int32_t width, TVecCalc& model)
    : model_(&model)
{
    // The base's setters again, so nothing is drawn here: the picture's content waits for the
    // first Draw.
    TBitmap::SetWidth(width);
    TBitmap::SetHeight(height);
    UpdateLayout();
}

// Must follow every change of size or Scale. Mapping reads Scale afresh on each call, but the
// origin and the ranges stay as they were until this runs. The divisions drop fractions, so the
// ranges count whole units: 635 x 440 at Scale 35 gives origin (317, 220) and ranges 9 and 6.
void TKoordinatensystem::UpdateLayout()
{
    OriginX = Width() / 2;
    OriginY = Height() / 2;
    RangeX = OriginX / PixelsPerUnit();
    RangeY = OriginY / PixelsPerUnit();
}

TPixelMapping TKoordinatensystem::Mapping() const
{
    return {Width(), Height(), OriginX, OriginY, PixelsPerUnit()};
}

int32_t TKoordinatensystem::XToPixel(Extended x) const { return Mapping().XToPixel(x); }

int32_t TKoordinatensystem::YToPixel(Extended y) const { return Mapping().YToPixel(y); }

Extended TKoordinatensystem::PixelToX(int32_t column) const { return Mapping().PixelToX(column); }

Extended TKoordinatensystem::PixelToY(int32_t row) const { return Mapping().PixelToY(row); }

void TKoordinatensystem::Clear()
{
    TRasterTarget target(Canvas());
    EmitBackground(Mapping(), target);
}

void TKoordinatensystem::DrawAxes()
{
    TRasterTarget target(Canvas());
    EmitAxes(Mapping(), {Margin, TickSize, LabelOffset, RangeX, RangeY}, Canvas(), target);
}

void TKoordinatensystem::Plot(bool KeepLines)
{
    if (const std::exception_ptr error = Draw(KeepLines, DraftFrames && !KeepLines))
        ReportError(error);
}

void TKoordinatensystem::PlotDraft()
{
    if (const std::exception_ptr error = Draw(false, true))
        ReportError(error);
}

std::exception_ptr TKoordinatensystem::Draw(bool keepLines, bool draft)
{
    TRasterTarget target(Canvas());
    // Compose is const and hands its results back, so they are stored here. Clearing them first
    // keeps the values of the previous picture from surviving if Compose throws. The draft flag is
    // kept so that DrawPicture samples the potential the same way.
    PotentialStep = 0;
    MapScale = {};
    drawnAsDraft_ = draft;
    const TComposed picture = Compose(target, true, keepLines, draft);
    PotentialStep = picture.potentialStep;
    MapScale = picture.mapScale;
    return picture.error;
}

void TKoordinatensystem::DrawPicture(TPictureSink& target) const
{
    // Without anew nothing is traced or chosen, so keepLines has no effect here. The error is
    // thrown only after the target has received the remaining layers.
    const TComposed picture = Compose(target, false, true, drawnAsDraft_);
    if (picture.error)
        std::rethrow_exception(picture.error);
}

TKoordinatensystem::TComposed TKoordinatensystem::Compose(TPictureSink& target, bool anew, bool keepLines, bool draft) const
{
    const TPixelMapping mapping = Mapping();
    EmitBackground(mapping, target);
    TComposed picture;
    picture.potentialStep = anew ? 0 : PotentialStep;
    picture.mapScale = anew ? TMapScale{} : MapScale;
    // A layer that fails (out of memory, say) is left out: the picture is finished without
    // it, then the first error is reported.
    const auto drawLayer = [&](uint8_t layer, const auto& draw) {
        if (!LayerOn(layer) || DrawnModel()->Count() == 0)
            return;
        try {
            draw();
        } catch (...) {
            if (!picture.error)
                picture.error = std::current_exception();
        }
    };
    // The colour map lies beneath every other layer, the axes included; its legend lies above
    // them all.
    // The exact potential map's sums serve the equipotentials' lattice as well.
    std::vector<Extended> pixelPotential;
    drawLayer(PlotPotentialMap | PlotFieldStrengthMap, [&] {
        const PoleSnapshot poles(*DrawnModel());
        // A draft samples the equipotentials on a coarser lattice, so the sums are asked for only
        // in an exact picture that shows both layers. Otherwise the vector stays empty.
        const bool share = LayerOn(PlotEquipotentials) && !draft;
        picture.mapScale = EmitColourMap(MapKind(), poles, mapping,
                                         {draft, anew ? nullptr : &MapScale, share ? &pixelPotential : nullptr}, target);
    });
    TAxesStyle axes{Margin, TickSize, LabelOffset, RangeX, RangeY};
    // Known only once the map layer has run, which is why the axes come after it. If that layer
    // throws in a new picture, the kind is still None, so the axes are drawn as without a map and
    // no legend follows.
    axes.MeasureInCorner = picture.mapScale.Kind == TMapKind::None;
    EmitAxes(mapping, axes, Canvas(), target);
    TVecCalc& model = *DrawnModel();
    drawLayer(PlotEquipotentials, [&] {
        const PoleSnapshot poles(model);
        // Chosen only for a new picture; an export reuses the stored spacing and so shows the same
        // levels.
        if (anew)
            picture.potentialStep = ChoosePotentialStep(poles, mapping, draft);
        TEquipotentialOptions options;
        options.Step = picture.potentialStep;
        options.PixelPotential = &pixelPotential;
        if (draft) {
            // The coarser lattice judges the crowding as the picture's lattice does, so that the
            // draft ends each level where the exact picture ends it.
            options.GridStep = DraftGridStep;
            options.DoublePrecision = true;
            options.CrowdingGridStep = TEquipotentialOptions().GridStep;
            options.LevelsPerCell = DraftLevelsPerCell;
        }
        EmitEquipotentials(poles, mapping, options, target);
    });
    drawLayer(PlotFieldLines, [&] {
        const TTraceBounds bounds{RangeX, RangeY};
        // Tracing changes the model although Compose is const, since the model is held by pointer;
        // only a new picture may do it. At Scale 35 the draft's step is 3.5 / 35 = 0.1 units. If a
        // trace throws, EmitFieldLines is not reached and the layer is missing.
        if (anew && draft)
            model.TraceFieldLines(LineCount, PolRadius, bounds,
                                  TTraceDraft{DraftStepPixels / PixelsPerUnit(), PolRadius, true, true});
        else if (anew && !keepLines && !model.LinesTracedWith(model.TraceInputs(LineCount, PolRadius, bounds)))
            model.TraceFieldLines(LineCount, PolRadius, bounds);
        EmitFieldLines(model.LinesX, model.LinesY, mapping, target);
    });
    drawLayer(PlotVectors, [&] {
        // On a fine grid the arrows would only cover each other: they sit on every k-th grid
        // line, counted from the axes, so that neighbours stay MinArrowSpacing pixels apart.
        EmitVectorGrid(PoleSnapshot(model), RangeX, RangeY, ArrowGridStride(), draft, mapping, target);
    });
    // Not a drawLayer, so the charges depend neither on PlotMode nor on there being poles. One try
    // spans the loop: after a failure the remaining charges are left out.
    if (!TestCharges.empty() && !(anew && TestChargesLive)) {
        try {
            const std::vector<TPol> poles = PolesOf(model);
            for (const TTestCharge& charge : TestCharges)
                EmitTestCharge(TrackOf(poles, charge, PolRadius, mapping), mapping, target);
        } catch (...) {
            if (!picture.error)
                picture.error = std::current_exception();
        }
    }
    EmitPoles(model, PolRadius, mapping, target);
    if (picture.mapScale.Kind != TMapKind::None)
        EmitMapLegend(picture.mapScale, mapping, Canvas(), target);
    if (!Tools.Empty() || NullPoints) {
        try {
            const PoleSetView poles(model);
            std::vector<TPol> list;
            for (int32_t i = 0; i < poles.Count(); ++i)
                list.push_back(poles[i]);
            EmitMeasureTools(list, Tools, {PolRadius, NullPoints}, mapping, Canvas(), target);
        } catch (...) {
            if (!picture.error)
                picture.error = std::current_exception();
        }
    }
    return picture;
}

TMapKind TKoordinatensystem::MapKind() const
{
    if (LayerOn(PlotPotentialMap))
        return TMapKind::Potential;
    return LayerOn(PlotFieldStrengthMap) ? TMapKind::FieldStrength : TMapKind::None;
}

int32_t TKoordinatensystem::ArrowGridStride() const
{
    const int32_t s = PixelsPerUnit();
    if (s >= MinArrowSpacing)
        return 1;
    // Division rounded up: at 5 pixels per unit (18 + 4) / 5 gives 4, so the arrows sit 20 pixels
    // apart, where 3 would give only 15.
    return (MinArrowSpacing + s - 1) / s;
}

void TKoordinatensystem::DrawVector(const TVector& sample, TColor color)
{
    TCanvas& canvas = Canvas();
    canvas.Pen.Width = 1;
    canvas.Pen.Color = color;
    TRasterTarget target(canvas);
    EmitArrow(sample, color, Mapping(), target);
}

void TKoordinatensystem::DrawPol(const TPol& pole, TColor color)
{
    TRasterTarget target(Canvas());
    EmitDisc(pole, PolRadius, color, Mapping(), target);
}

bool TKoordinatensystem::LinesOutgrown() const
{
    TVecCalc* model = DrawnModel();
    if (!LayerOn(PlotFieldLines) || model->Count() == 0)
        return false;
    const TTraceBounds& traced = model->LinesTracedFor;
    // One axis is enough. With lines traced for ranges 9 and 6, a layout of 10 and 6 has outgrown
    // them, while one of 8 and 6 has not.
    return RangeX > traced.RangeX || RangeY > traced.RangeY;
}

bool TKoordinatensystem::PolCovers(const TPol& pole, int32_t column, int32_t row) const
{
    const TDiscBox box = DiscBox(pole, PolRadius, Mapping());
    return EllipseCovers(box.X1, box.Y1, box.X2, box.Y2, column, row);
}

// The size comes first, since the layout is derived from it and the redraw from the layout.
// Nothing is traced again, so after growing the lines may end short of the edge, which
// LinesOutgrown reports.
void TKoordinatensystem::SetHeight(int32_t height)
{
    TBitmap::SetHeight(height);
    UpdateLayout();
    Plot(true);
}

void TKoordinatensystem::SetWidth(int32_t width)
{
    TBitmap::SetWidth(width);
    UpdateLayout();
    Plot(true);
}

void TKoordinatensystem::Resize(int32_t height, int32_t width)
{
    // The base's setters, since ours would each redraw, the first of them at a size only half
    // changed.
    TBitmap::SetHeight(height);
    TBitmap::SetWidth(width);
    UpdateLayout();
}
