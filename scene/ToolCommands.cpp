/*
 * Reads the measuring tools and the field zeros' switch straight from the global
 * Koordinatensystem, and changes them by pushing a command with the old value, the new value and a
 * setter onto the scene.
 */
#include "scene/ToolCommands.h"

#include "plot/Plots.h"
#include "scene/ChangeValueCommand.h"
#include "scene/Scene.h"

#include <QCoreApplication>

TMeasureTools CurrentTools()
{
    return Koordinatensystem->Tools;
}

void ChangeTools(TScene& scene, const TMeasureTools& after, const QString& text, uint64_t gesture)
{
    // Gesture 0 gets MergeId::None, which keeps a single placement apart from a drag's moves.
    scene.Push(new TChangeValueCommand<TMeasureTools>(
        scene, text, Koordinatensystem->Tools, after, [](const TMeasureTools& tools) { Koordinatensystem->Tools = tools; },
        gesture != 0 ? MergeId::ToolMove : MergeId::None, gesture));
}

bool FieldZerosShown()
{
    return Koordinatensystem->NullPoints;
}

void ShowFieldZeros(TScene& scene, bool on)
{
    scene.Push(new TChangeValueCommand<bool>(scene, QCoreApplication::translate("ToolCommands", "Feldfreie Punkte"),
                                             Koordinatensystem->NullPoints, on, [](bool shown) { Koordinatensystem->NullPoints = shown; }));
}
