#pragma once

#include <QString>

class QAction;
class QCheckBox;
class QObject;

// A checkable action that stands for a check box, for a menu: choosing it clicks the box, as
// the user does, and its check mark is the box's state however that changes.
QAction* MakeCheckBoxAction(QCheckBox& box, const QString& text, QObject* parent);
