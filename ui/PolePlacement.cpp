/*
 * Carries out the insertion and deletion of single poles as named steps of the scene. An insertion
 * goes from pixel to world coordinates, through the snap step and the test for a taken place, and
 * only then to the scene.
 */
#include "ui/PolePlacement.h"

#include <QCoreApplication>

#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/PoleCommands.h"
#include "scene/Scene.h"
#include "ui/SnapStep.h"

namespace {

// A pole closer than this on every axis makes a place taken.
constexpr Extended DuplicateTolerance = 0.1L;

} // namespace

bool PlaceTaken(Extended x, Extended y, Extended z, QWidget* owner)
{
    // With a pole at (1, 1, 0), the place (1.05, 1.05, 0) is taken, while (1.2, 1, 0) is free
    // because x alone differs by more than the tolerance.
    if (!VecCalc->PolExists(x, y, z, DuplicateTolerance))
        return false;
    ShowMessage(QCoreApplication::translate("PolePlacement", "An dieser Stelle existiert bereits ein Pol!"), owner);
    return true;
}

bool PlacePoleAt(TScene& scene, QPoint pixel, Extended charge, QWidget* owner)
{
    const TKoordinatensystem& plot = *Koordinatensystem;
    const TSnapStep step = SnapStep(plot.Scale);
    const Extended x = SnapToStep(plot.PixelToX(pixel.x()), step);
    const Extended y = SnapToStep(plot.PixelToY(pixel.y()), step);
    // Tested with the snapped coordinates, as these are the ones the new pole gets.
    if (PlaceTaken(x, y, 0, owner))
        return false;
    return scene.AddPoles({{x, y, 0, charge}}, QCoreApplication::translate("PolePlacement", "Pol einfügen")) > 0;
}

void DeletePoleAt(TScene& scene, int32_t index)
{
    if (const TPol* pole = ExistingPol(index))
        scene.DeletePole(pole->Id, QCoreApplication::translate("PolePlacement", "Pol löschen"));
}
