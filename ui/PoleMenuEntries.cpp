/*
 * Offers the pole commands at a pixel of the paint area, through the context menu and the Delete
 * key. Both find the pole with TPoleDrag::PolAt, hold back while a drag runs, and leave the change
 * itself to the functions of PolePlacement. The menu fixes its target when it is filled, the key
 * when it is pressed.
 */
#include "ui/PoleMenuEntries.h"

#include "scene/Scene.h"
#include "ui/Controls.h"
#include "ui/PointerTracker.h"
#include "ui/PoleDrag.h"
#include "ui/PolePlacement.h"
#include "ui/ToolEditing.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QWidget>

void AddPoleEntries(QMenu& menu, TScene& scene, const TPoleDrag& drag, QWidget& paintArea,
                    QPoint pixel, const std::function<void(int32_t index)>& editPole)
{
    if (drag.Dragging())
        return;
    const int32_t index = TPoleDrag::PolAt(pixel);
    if (index >= 0) {
        // The lambda copies editPole, since the caller's function object may be gone when the
        // entry is chosen. The menu is the connection's context, so the connection ends with it.
        QObject::connect(menu.addAction(QCoreApplication::translate("PoleMenuEntries", "Pol bearbeiten…")), &QAction::triggered,
                         &menu, [editPole, index] { editPole(index); });
        QObject::connect(menu.addAction(QCoreApplication::translate("PoleMenuEntries", "Pol löschen")), &QAction::triggered, &menu,
                         [&scene, index] { DeletePoleAt(scene, index); });
        return;
    }
    QWidget* owner = paintArea.window();
    QObject::connect(menu.addAction(QCoreApplication::translate("PoleMenuEntries", "Positiven Pol hier einfügen")), &QAction::triggered,
                     &menu, [&scene, pixel, owner] { PlacePoleAt(scene, pixel, 1, owner); });
    QObject::connect(menu.addAction(QCoreApplication::translate("PoleMenuEntries", "Negativen Pol hier einfügen")), &QAction::triggered,
                     &menu, [&scene, pixel, owner] { PlacePoleAt(scene, pixel, -1, owner); });
}

void AddDeletePoleKey(QWidget& window, TScene& scene, const TPoleDrag& drag)
{
    QAction* remove = AddWindowShortcut(window, {QKeySequence(Qt::Key_Delete)});
    // The scene is the context, so the connection ends with it; drag is held by reference and must
    // live as long as the key can fire.
    QObject::connect(remove, &QAction::triggered, &scene, [&scene, &drag] {
        // Empty when the tracker has no pointer position to offer; the key then does nothing.
        const std::optional<QPoint> at = drag.Pointer().Position();
        if (drag.Dragging() || !at)
            return;
        // A tool lies over the poles: the key deletes it first.
        if (!DeleteToolAt(scene, *at))
            DeletePoleAt(scene, TPoleDrag::PolAt(*at));
    });
}
