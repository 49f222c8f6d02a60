/*
 * Builds the menu entries and actions that lead from a menu to the measuring tools. The context
 * menu looks once for a handle under its pixel and offers either the changes of that tool or new
 * tools at that place; the menu bar's entries just arm TToolMouse, and the next click does the
 * placing. The handlers run later than this code, so they keep handle and pixel by value, while
 * the scene and the tool mouse are held by reference and must outlive them.
 */
#include "ui/ToolMenuEntries.h"

#include "plot/Plots.h"
#include "scene/Scene.h"
#include "scene/ToolCommands.h"
#include "ui/Language.h"
#include "ui/PoleDrag.h"
#include "ui/ToolEditing.h"
#include "ui/ToolMouse.h"
#include "ui/VoltageProfileWindow.h"
#include "ui/VoltmeterDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QWidget>

void AddToolEntries(QMenu& menu, TScene& scene, const TPoleDrag& poleDrag, TToolMouse& toolMouse, QWidget& paintArea,
                    QPoint pixel, QAction* fieldZeros)
{
    // A change made in the middle of a tool's drag would be lost with its next frame, which is
    // computed from the tools saved at the press.
    if (!poleDrag.Dragging() && !toolMouse.Dragging()) {
        const TToolHandle handle = CurrentHandleAt(pixel);
        if (handle.Found()) {
            const bool voltmeter = handle.Kind == TToolHandle::VoltmeterA || handle.Kind == TToolHandle::VoltmeterB
                                   || handle.Kind == TToolHandle::VoltmeterSegment;
            if (voltmeter) {
                // The top-level window is passed on, not the menu, which may be gone before what
                // it opened.
                QWidget* owner = paintArea.window();
                QObject::connect(menu.addAction(QCoreApplication::translate("ToolMenuEntries", "Verlauf…")),
                                 &QAction::triggered, &menu, [&scene, handle, owner] { OpenVoltageProfile(scene, handle.Index, owner); });
                QObject::connect(menu.addAction(QCoreApplication::translate("ToolMenuEntries", "Spannungsmesser bearbeiten…")),
                                 &QAction::triggered, &menu, [&scene, handle, owner] { OpenVoltmeterDialog(scene, handle.Index, owner); });
            }
            // The handle is the one found when the menu was built, so text and deletion mean the
            // same tool even if the pointer has moved since. Its index holds as long as the list
            // of tools does not change in between. With the menu as context, the connection ends
            // with the menu.
            QObject::connect(menu.addAction(DeleteText(handle)), &QAction::triggered, &menu,
                             [&scene, handle] { DeleteTool(scene, handle); });
        } else {
            QObject::connect(menu.addAction(QCoreApplication::translate("ToolMenuEntries", "Messsonde hier setzen")),
                             &QAction::triggered, &menu, [&scene, pixel] { PlaceProbeAt(scene, pixel); });
            // The first point is the pixel where the menu was asked for, not where the entry was
            // clicked.
            QObject::connect(menu.addAction(QCoreApplication::translate("ToolMenuEntries", "Spannung messen von hier")),
                             &QAction::triggered, &menu, [&toolMouse, pixel] { toolMouse.BeginVoltmeter(pixel); });
            QObject::connect(menu.addAction(QCoreApplication::translate("ToolMenuEntries", "Äquipotentiallinie hier")),
                             &QAction::triggered, &menu, [&scene, pixel] { PlaceLevelAt(scene, pixel); });
        }
    }
    // Adding an existing action does not make the menu its owner, so the same action can go into
    // one menu after another.
    menu.addAction(fieldZeros);
}

QAction* MakeFieldZerosAction(TScene& scene, QObject* parent)
{
    auto* action = new QAction(parent);
    KeepTranslated(*action, [action] {
        action->setText(QCoreApplication::translate("ToolMenuEntries", "Feldfreie Punkte"));
    });
    action->setObjectName(QStringLiteral("FieldZerosAction"));
    action->setCheckable(true);
    action->setChecked(FieldZerosShown());
    // setChecked emits no triggered, so following the scene does not feed back into it.
    QObject::connect(action, &QAction::triggered, &scene, [&scene, action](bool on) {
        ShowFieldZeros(scene, on);
        // The click has already flipped the check mark; reading the state back shows what
        // ShowFieldZeros really left.
        action->setChecked(FieldZerosShown());
    });
    QObject::connect(&scene, &TScene::Changed, action, [action] { action->setChecked(FieldZerosShown()); });
    return action;
}

void AddMeasureMenuEntries(QMenu& menu, TToolMouse& toolMouse)
{
    using TPlacement = TToolMouse::TPlacement;
    // text: the entry's German text, translated in the context "ToolMenuEntries".
    const auto entry = [&](const char* text, const char* name, TPlacement placement) {
        QAction* action = menu.addAction(QString());
        // The pointer is kept for later translations, so text must live as long as the action; the
        // string literals passed below do.
        KeepTranslated(*action, [action, text] { action->setText(QCoreApplication::translate("ToolMenuEntries", text)); });
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, &toolMouse, [&toolMouse, placement] { toolMouse.BeginPlacement(placement); });
    };
    // translate() gets a variable above, which the translation tools cannot read;
    // QT_TRANSLATE_NOOP marks the literal for them and leaves it unchanged at run time.
    entry(QT_TRANSLATE_NOOP("ToolMenuEntries", "Messsonde setzen"), "PlaceProbeAction", TPlacement::Probe);
    entry(QT_TRANSLATE_NOOP("ToolMenuEntries", "Spannung messen"), "MeasureVoltageAction", TPlacement::Voltmeter);
    entry(QT_TRANSLATE_NOOP("ToolMenuEntries", "Äquipotentiallinie durch einen Punkt"), "PlaceLevelAction",
          TPlacement::Level);
}
