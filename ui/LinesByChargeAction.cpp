#include "ui/LinesByChargeAction.h"

#include "scene/Scene.h"
#include "ui/Language.h"

#include <QAction>
#include <QCoreApplication>

QAction* MakeLinesByChargeAction(TScene& scene, QObject* parent)
{
    auto* action = new QAction(parent);
    KeepTranslated(*action, [action] {
        action->setText(QCoreApplication::translate("LinesByChargeAction", "Linien ∝ Ladung"));
    });
    action->setObjectName(QStringLiteral("LinesByChargeAction"));
    action->setCheckable(true);
    action->setChecked(scene.LinesByCharge());
    // setChecked emits no triggered, so following the scene does not feed back into it.
    QObject::connect(action, &QAction::triggered, &scene, [&scene, action](bool on) {
        scene.SetLinesByCharge(on);
        // Without the model nothing changed: the mark goes back.
        action->setChecked(scene.LinesByCharge());
    });
    QObject::connect(&scene, &TScene::Changed, action,
                     [&scene, action] { action->setChecked(scene.LinesByCharge()); });
    return action;
}
