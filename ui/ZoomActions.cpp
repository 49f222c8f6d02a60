#include "ui/ZoomActions.h"

#include "ui/Controls.h"
#include "ui/WheelZoom.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>

namespace {

QAction* AddZoomAction(QWidget& window, const char* name, const QString& text, const QList<QKeySequence>& keys)
{
    QAction* action = AddWindowShortcut(window, keys);
    action->setObjectName(QLatin1String(name));
    action->setText(text);
    return action;
}

} // namespace

TZoomActions AddZoomShortcuts(QWidget& window, TWheelZoom& zoom)
{
    QList<QKeySequence> inKeys = StandardKeysWith(QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Plus));
    inKeys.append(QKeySequence(Qt::CTRL | Qt::Key_Equal));
    const TZoomActions actions{
        AddZoomAction(window, "ZoomInAction", QCoreApplication::translate("ZoomActions", "Vergrößern"), inKeys),
        AddZoomAction(window, "ZoomOutAction", QCoreApplication::translate("ZoomActions", "Verkleinern"),
                      StandardKeysWith(QKeySequence::ZoomOut, QKeySequence(Qt::CTRL | Qt::Key_Minus))),
        AddZoomAction(window, "OriginalSizeAction", QCoreApplication::translate("ZoomActions", "Originalgröße"),
                      {QKeySequence(Qt::CTRL | Qt::Key_0)}),
    };
    QObject::connect(actions.ZoomIn, &QAction::triggered, &zoom, [&zoom] { zoom.Zoom(1); });
    QObject::connect(actions.ZoomOut, &QAction::triggered, &zoom, [&zoom] { zoom.Zoom(-1); });
    QObject::connect(actions.Original, &QAction::triggered, &zoom, [&zoom] { zoom.ZoomToOriginal(); });
    return actions;
}
