#pragma once

#include <QKeySequence>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>

class QAction;
class QLabel;

// The makers of the forms' controls. Every control gets its name as objectName, so that tests
// and accessibility tools find it, and a fixed place in its parent.

// Names a new control and gives it its place.
void PlaceControl(QWidget& control, const char* name, const QRect& geometry);

// An action of the window that its keys trigger while the window is active.
QAction* AddWindowShortcut(QWidget& window, const QList<QKeySequence>& keys);
// The platform's keys of a standard command, and the given key as well where the platform
// binds it otherwise.
QList<QKeySequence> StandardKeysWith(QKeySequence::StandardKey standard, const QKeySequence& key);

// Labels size themselves to their caption.
void SetCaption(QLabel* label, const QString& caption);
// As above, but no wider than maxWidth: a longer caption is shortened in the middle, so that
// its start and its end (a number's exponent) still show, and the tooltip holds it whole.
void SetCaption(QLabel* label, const QString& caption, int maxWidth);
QLabel* MakeLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& caption);

// A control without a caption: an edit, a drop-down list.
template <typename Control>
Control* MakeControl(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* control = new Control(parent);
    PlaceControl(*control, name, geometry);
    return control;
}

// A control with a caption: a button, a check box, a group box.
template <typename Control>
Control* MakeControl(QWidget* parent, const char* name, const QRect& geometry, const QString& caption)
{
    auto* control = new Control(caption, parent);
    PlaceControl(*control, name, geometry);
    return control;
}
