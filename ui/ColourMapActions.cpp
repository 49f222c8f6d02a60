/*
 * Builds the checkable actions that switch the scene's colour map layers. The scene's layer bits
 * are the one shared state: triggered writes them, and Changed makes each action read its own bit
 * again.
 */
#include "ui/ColourMapActions.h"

#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/Language.h"

#include <QAction>
#include <QCoreApplication>

namespace {

constexpr uint8_t kMapLayers = PlotPotentialMap | PlotFieldStrengthMap;

bool LayerShown(const TScene& scene, uint8_t layer)
{
    return (scene.Layers() & layer) != 0;
}

// text: the German source text in the context "ColourMapActions".
QAction* MakeMapAction(TScene& scene, const char* text, const char* name, uint8_t layer, QObject* parent)
{
    auto* action = new QAction(parent);
    // The lambda keeps the pointer, not a copy, so the text must live as long as the action, as
    // the literals below do.
    KeepTranslated(*action, [action, text] { action->setText(QCoreApplication::translate("ColourMapActions", text)); });
    action->setObjectName(QLatin1String(name));
    action->setCheckable(true);
    action->setChecked(LayerShown(scene, layer));
    // setChecked emits no triggered, so following the scene does not feed back into it.
    QObject::connect(action, &QAction::triggered, &scene, [&scene, action, layer](bool on) {
        // Both map bits are cleared before one is set: with the potential map on, choosing the
        // field strength map leaves just that one, and the other layers stay.
        scene.SetLayers(static_cast<uint8_t>((scene.Layers() & ~kMapLayers) | (on ? layer : 0)));
        action->setChecked(LayerShown(scene, layer));
    });
    QObject::connect(&scene, &TScene::Changed, action,
                     [&scene, action, layer] { action->setChecked(LayerShown(scene, layer)); });
    return action;
}

} // namespace

TColourMapActions MakeColourMapActions(TScene& scene, QObject* parent)
{
    return {
        MakeMapAction(scene, QT_TRANSLATE_NOOP("ColourMapActions", "Potentialkarte"), "PotentialMapAction",
                      PlotPotentialMap, parent),
        MakeMapAction(scene, QT_TRANSLATE_NOOP("ColourMapActions", "Feldstärkekarte"), "FieldStrengthMapAction",
                      PlotFieldStrengthMap, parent),
    };
}
