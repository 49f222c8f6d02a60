/*
 * Turns pixels of the picture into world points and adds or removes measuring tools there. A
 * change copies the current tools, alters the copy and hands it to ChangeTools with its undo text;
 * the picture's own tools are not written here. Scale, mapping and poles are read from the globals
 * Koordinatensystem and VecCalc, which must exist when a placement or a hit test runs.
 */
#include "ui/ToolEditing.h"

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/ToolCommands.h"
#include "ui/SnapStep.h"

#include <QCoreApplication>

std::vector<TPol> CurrentPoles()
{
    std::vector<TPol> poles;
    const PoleSetView view(*VecCalc);
    for (int32_t i = 0; i < view.Count(); ++i)
        poles.push_back(view[i]);
    return poles;
}

TToolPoint SnappedPlacementAt(QPoint pixel)
{
    const TKoordinatensystem& plot = *Koordinatensystem;
    // The step depends on the scale, so the same pixel can land on a coarser or finer point at
    // another zoom.
    const TSnapStep step = SnapStep(plot.Scale);
    return {SnapToStep(plot.PixelToX(pixel.x()), step), SnapToStep(plot.PixelToY(pixel.y()), step)};
}

TToolPoint PlacementAt(QPoint pixel)
{
    const TKoordinatensystem& plot = *Koordinatensystem;
    const TToolPoint snapped = SnappedPlacementAt(pixel);
    // The field zero next to the pointer, not to the point on the step.
    const TToolPoint exact{plot.PixelToX(pixel.x()), plot.PixelToY(pixel.y())};
    const TToolPoint zero = SnappedToFieldZero(CurrentPoles(), plot.Mapping(), exact);
    // SnappedToFieldZero gives its argument back when no zero is in reach, so a result equal to
    // exact means no hit. A zero 4 pixels from the pointer wins over a step point 1 pixel away.
    return SameToolPoint(zero, exact) ? snapped : zero;
}

void PlaceProbeAt(TScene& scene, QPoint pixel)
{
    TMeasureTools tools = CurrentTools();
    tools.Probes.push_back(PlacementAt(pixel));
    ChangeTools(scene, tools, QCoreApplication::translate("ToolEditing", "Messsonde setzen"));
}

void PlaceLevelAt(TScene& scene, QPoint pixel)
{
    TMeasureTools tools = CurrentTools();
    // Not onto a field zero: the gradient vanishes there, and the level has no direction.
    tools.Levels.push_back(SnappedPlacementAt(pixel));
    ChangeTools(scene, tools, QCoreApplication::translate("ToolEditing", "Äquipotentiallinie setzen"));
}

void PlaceVoltmeter(TScene& scene, TToolPoint a, TToolPoint b)
{
    TMeasureTools tools = CurrentTools();
    tools.Voltmeters.push_back({a, b, TVoltmeter{}.Charge});
    ChangeTools(scene, tools, QCoreApplication::translate("ToolEditing", "Spannung messen"));
}

TToolHandle CurrentHandleAt(QPoint pixel)
{
    return ToolHandleAt(Koordinatensystem->Tools, Koordinatensystem->Mapping(), pixel);
}

QString DeleteText(const TToolHandle& handle)
{
    switch (handle.Kind) {
    case TToolHandle::Probe: return QCoreApplication::translate("ToolEditing", "Messsonde löschen");
    case TToolHandle::Level: return QCoreApplication::translate("ToolEditing", "Äquipotentiallinie löschen");
    // An end and the segment share one text because deleting any of them removes the whole
    // voltmeter.
    case TToolHandle::VoltmeterA:
    case TToolHandle::VoltmeterB:
    case TToolHandle::VoltmeterSegment: return QCoreApplication::translate("ToolEditing", "Spannungsmesser löschen");
    case TToolHandle::None: break;
    }
    return {};
}

void DeleteTool(TScene& scene, const TToolHandle& handle)
{
    // The handle's index was found in the picture's tools but is applied to CurrentTools(), so it
    // names the same tool just as long as both lists agree.
    if (handle.Found())
        ChangeTools(scene, WithoutTool(CurrentTools(), handle), DeleteText(handle));
}

bool DeleteToolAt(TScene& scene, QPoint pixel)
{
    const TToolHandle handle = CurrentHandleAt(pixel);
    if (!handle.Found())
        return false;
    DeleteTool(scene, handle);
    return true;
}
