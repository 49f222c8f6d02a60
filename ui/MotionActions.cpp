/*
 * Makes the window's four actions for the motion of the test charges, connects them to the runner
 * and keeps their state in step with the scene and the runner. It also fills the picture's menu
 * for the pixel clicked, where the same four actions appear again beside entries made for that one
 * menu. Changes to the charges go through the scene's commands, each with the text of its step.
 */
#include "ui/MotionActions.h"

#include "plot/Plots.h"
#include "scene/Scene.h"
#include "scene/TestChargeCommands.h"
#include "ui/Controls.h"
#include "ui/Language.h"
#include "ui/MotionRunner.h"
#include "ui/PoleDrag.h"
#include "ui/SnapStep.h"
#include "ui/TestChargeDrag.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>

namespace {

// The texts' context for the translations.
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Motion)
};

// An action of the window with its keys, its text kept in the language chosen.
QAction* MakeAction(QWidget& window, const char* text, const QList<QKeySequence>& keys, const char* name)
{
    QAction* action = AddWindowShortcut(window, keys);
    action->setObjectName(QLatin1String(name));
    // The lambda keeps the bare pointer, so text must outlive the action; the callers pass string
    // literals.
    KeepTranslated(*action, [action, text] { action->setText(QCoreApplication::translate("Motion", text)); });
    return action;
}

} // namespace

TMotionActions AddMotionActions(QWidget& window, TScene& scene, TMotionRunner& runner)
{
    TMotionActions actions;
    // QT_TRANSLATE_NOOP only marks the literal for the translation tools; MakeAction looks the
    // translation up.
    actions.StartPause = MakeAction(window, QT_TRANSLATE_NOOP("Motion", "Start"), {QKeySequence(Qt::Key_Space)}, "MotionStartPause");
    actions.Reset = MakeAction(window, QT_TRANSLATE_NOOP("Motion", "Zurücksetzen"), {QKeySequence(Qt::Key_Backspace)}, "MotionReset");
    actions.Faster = MakeAction(window, QT_TRANSLATE_NOOP("Motion", "Schneller"),
                                {QKeySequence(Qt::Key_Plus), QKeySequence(Qt::KeypadModifier | Qt::Key_Plus)}, "MotionFaster");
    actions.Slower = MakeAction(window, QT_TRANSLATE_NOOP("Motion", "Langsamer"),
                                {QKeySequence(Qt::Key_Minus), QKeySequence(Qt::KeypadModifier | Qt::Key_Minus)}, "MotionSlower");
    QObject::connect(actions.StartPause, &QAction::triggered, &runner, &TMotionRunner::StartOrPause);
    QObject::connect(actions.Reset, &QAction::triggered, &runner, &TMotionRunner::Reset);
    QObject::connect(actions.Faster, &QAction::triggered, &runner, &TMotionRunner::Faster);
    QObject::connect(actions.Slower, &QAction::triggered, &runner, &TMotionRunner::Slower);

    // The action pointers are copied because this function returns before the lambda's later
    // calls; the scene and the runner are held by reference and must outlive the action.
    const auto enable = [actions, &scene, &runner] {
        const bool charges = !scene.TestCharges().empty();
        actions.StartPause->setEnabled(charges);
        actions.StartPause->setText(runner.Running() ? TTexts::tr("Pause") : TTexts::tr("Start"));
        actions.Reset->setEnabled(charges);
        actions.Faster->setEnabled(charges);
        actions.Slower->setEnabled(charges);
    };
    // With the action as context, the connection ends when the action is deleted.
    QObject::connect(&scene, &TScene::Changed, actions.StartPause, enable);
    QObject::connect(&runner, &TMotionRunner::RunningChanged, actions.StartPause, enable);
    // The text function set in MakeAction knows just "Start"; this one chooses between "Start" and
    // "Pause" by the runner's state.
    KeepTranslated(*actions.StartPause, enable);
    return actions;
}

void PlaceTestChargeAt(TScene& scene, QPoint pixel)
{
    const TKoordinatensystem& plot = *Koordinatensystem;
    const TSnapStep step = SnapStep(plot.Scale);
    TTestCharge charge;
    charge.X = SnapToStep(plot.PixelToX(pixel.x()), step);
    charge.Y = SnapToStep(plot.PixelToY(pixel.y()), step);
    PlaceTestCharge(scene, charge, TTexts::tr("Probeladung hier starten"));
}

void AddMotionEntries(QMenu& menu, TScene& scene, const TMotionActions& actions, const TPoleDrag& poleDrag,
                      const TTestChargeDrag& chargeDrag, QPoint pixel, const std::function<void(int32_t index)>& editCharge)
{
    if (poleDrag.Dragging() || chargeDrag.Dragging())
        return;
    // A negative index means that no charge is hit. A charge is looked for before a pole, so it
    // wins where both lie under the pixel.
    const int32_t index = chargeDrag.ChargeAt(pixel);
    if (index >= 0) {
        // The entry is triggered after this function may have returned, so the callback and the
        // index are copied into the lambda.
        QObject::connect(menu.addAction(TTexts::tr("Probeladung bearbeiten…")), &QAction::triggered, &menu,
                         [editCharge, index] { editCharge(index); });
        QObject::connect(menu.addAction(TTexts::tr("Probeladung löschen")), &QAction::triggered, &menu,
                         [&scene, index] { RemoveTestCharge(scene, index, TTexts::tr("Probeladung löschen")); });
    } else if (TPoleDrag::PolAt(pixel) < 0) {
        QObject::connect(menu.addAction(TTexts::tr("Probeladung hier starten")), &QAction::triggered, &menu,
                         [&scene, pixel] { PlaceTestChargeAt(scene, pixel); });
    }
    if (scene.TestCharges().empty())
        return;
    menu.addSeparator();
    // These actions belong to the window and are merely listed here; deleting the menu leaves them
    // alive.
    for (QAction* action : {actions.StartPause, actions.Reset, actions.Faster, actions.Slower})
        menu.addAction(action);
}
