/*
 * Creates the window's three zoom actions with their keys and connects them to the wheel zoom, so
 * that keys, menu and wheel share the same steps and the same block during a drag.
 */
#include "ui/ZoomActions.h"

#include "ui/Controls.h"
#include "ui/Language.h"
#include "ui/WheelZoom.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

namespace {

// text: the action's German text, translated in the context "ZoomActions".
QAction* AddZoomAction(QWidget& window, const char* name, const char* text, const QList<QKeySequence>& keys)
{
    QAction* action = AddWindowShortcut(window, keys);
    action->setObjectName(QLatin1String(name));
    // Keeps the pointer, not a copy, so text must outlive the action, as a string literal does.
    KeepTranslated(*action, [action, text] { action->setText(QCoreApplication::translate("ZoomActions", text)); });
    return action;
}

} // namespace

TZoomActions AddZoomShortcuts(QWidget& window, TWheelZoom& zoom)
{
    QList<QKeySequence> inKeys = StandardKeysWith(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    inKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    // QT_TRANSLATE_NOOP only marks the texts for translation; the lookup happens in AddZoomAction,
    // under the same context.
    const TZoomActions actions{
        AddZoomAction(window, "ZoomInAction", QT_TRANSLATE_NOOP("ZoomActions", "Vergrößern"), inKeys),
        AddZoomAction(window, "ZoomOutAction", QT_TRANSLATE_NOOP("ZoomActions", "Verkleinern"),
                      StandardKeysWith(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus))),
        AddZoomAction(window, "OriginalSizeAction", QT_TRANSLATE_NOOP("ZoomActions", "Originalgröße"),
                      {QKeySequence(Qt::CTRL | Qt::Key_0)}),
    };
    // With zoom as the context object, the connections end when it is destroyed, so the captured
    // reference is not used afterwards.
    QObject::connect(actions.ZoomIn, &QAction::triggered, &zoom, [&zoom] { zoom.Zoom(1); });
    QObject::connect(actions.ZoomOut, &QAction::triggered, &zoom, [&zoom] { zoom.Zoom(-1); });
    QObject::connect(actions.Original, &QAction::triggered, &zoom, [&zoom] { zoom.ZoomToOriginal(); });
    return actions;
}
