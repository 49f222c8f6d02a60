/*
 * Keeps a menu action and a check box in step: toggled carries the box's state to the action, and
 * triggered clicks the box.
 */
#include "ui/CheckBoxAction.h"

#include <QAction>
#include <QCheckBox>

QAction* MakeCheckBoxAction(QCheckBox& box, const QString& text, QObject* parent)
{
    auto* action = new QAction(text, parent);
    action->setObjectName(box.objectName() + QStringLiteral("Action"));
    action->setCheckable(true);
    action->setChecked(box.isChecked());
    // setChecked emits no triggered: following the box does not click it again.
    QObject::connect(&box, &QCheckBox::toggled, action, &QAction::setChecked);
    QObject::connect(action, &QAction::triggered, &box, [&box, action](bool on) {
        if (box.isChecked() != on)
            box.click();
        // Qt has already flipped the mark; a click without effect must flip it back.
        action->setChecked(box.isChecked());
    });
    return action;
}
