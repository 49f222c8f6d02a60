/*
 * Blocks events through one filter on the application object, which sees them before their
 * receivers do. Close records the windows and installs the filter, Open undoes both.
 */
#include "platform/EventGate.h"

#include <QCoreApplication>
#include <QEvent>

namespace {

bool MakesWork(QEvent::Type type)
{
    // Types not listed pass, among them Close, Hide and DeferredDelete.
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::ContextMenu:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
    case QEvent::TabletPress:
    case QEvent::TabletMove:
    case QEvent::TabletRelease:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::Paint:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Timer:
    case QEvent::MetaCall:
    case QEvent::LanguageChange:
        return true;
    default:
        return false;
    }
}

} // namespace

TEventGate::TEventGate(QObject* parent)
    : QObject(parent)
{
}

void TEventGate::Close(const std::vector<QObject*>& windows)
{
    // Closing again replaces the list, so a window missing from the new one gets its events back.
    windows_.assign(windows.begin(), windows.end());
    if (!closed_)
        QCoreApplication::instance()->installEventFilter(this);
    closed_ = true;
}

void TEventGate::Open()
{
    if (closed_)
        QCoreApplication::instance()->removeEventFilter(this);
    closed_ = false;
    windows_.clear();
}

bool TEventGate::Covers(const QObject* object) const
{
    // The walk follows QObject parents, so a dialog owned by a listed window is covered too. A
    // destroyed window's QPointer is null and matches nothing.
    for (; object != nullptr; object = object->parent())
        for (const QPointer<QObject>& window : windows_)
            if (window == object)
                return true;
    return false;
}

bool TEventGate::eventFilter(QObject* watched, QEvent* event)
{
    // True drops the event for good: a queued call that arrives while the gate is closed does not
    // run after Open.
    return MakesWork(event->type()) && Covers(watched);
}
