/*
 * Small helpers that name, place and caption widgets and attach shortcuts to a window. What they
 * create is parented to the widget passed in, which then deletes it, so callers keep plain
 * pointers.
 */
#include "ui/Controls.h"

#include <QAction>
#include <QKeySequence>

#include <QLabel>

#include <algorithm>

void PlaceControl(QWidget& control, const char* name, const QRect& geometry)
{
    control.setObjectName(QLatin1String(name));
    control.setGeometry(geometry);
}

void SetCaption(QLabel* label, const QString& caption)
{
    label->setText(caption);
    label->adjustSize();
}

void SetCaption(QLabel* label, const QString& caption, int maxWidth)
{
    // A caller that computes the room left may arrive at a negative number: -5 becomes 0 here, so
    // neither the eliding nor the resize below sees a negative width.
    maxWidth = std::max(maxWidth, 0);
    label->setText(label->fontMetrics().elidedText(caption, Qt::ElideMiddle, maxWidth));
    label->setToolTip(caption);
    label->adjustSize();
    // adjustSize may exceed the limit, so the width is capped afterwards; the height stays.
    label->resize(std::min(label->width(), maxWidth), label->height());
}

QLabel* MakeLabel(QWidget* parent, const char* name, QPoint topLeft, const QString& caption)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QLatin1String(name));
    label->move(topLeft);
    SetCaption(label, caption);
    return label;
}

QAction* AddWindowShortcut(QWidget& window, const QList<QKeySequence>& keys)
{
    auto* action = new QAction(&window);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

QList<QKeySequence> StandardKeysWith(QKeySequence::StandardKey standard, const QKeySequence& key)
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(standard);
    // A platform that already binds the key keeps its list unchanged, without a duplicate.
    if (!keys.contains(key))
        keys.append(key);
    return keys;
}
