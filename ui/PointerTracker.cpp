#include "ui/PointerTracker.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QtMath>

namespace {

QPoint PixelOf(QPointF position)
{
    return {qFloor(position.x()), qFloor(position.y())};
}

} // namespace

TPointerTracker::TPointerTracker(QWidget* widget, QObject* parent)
    : QObject(parent), widget_(widget)
{
    widget_->installEventFilter(this);
}

std::optional<QPoint> TPointerTracker::Position() const
{
    // While the button is held the widget gets the moves from beyond its edges too.
    if (!inside_ || !widget_->isVisible() || !widget_->rect().contains(position_))
        return std::nullopt;
    return position_;
}

void TPointerTracker::SetInside(bool inside)
{
    if (inside == inside_)
        return;
    inside_ = inside;
    emit InsideChanged(inside);
}

bool TPointerTracker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != widget_)
        return false;
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
        position_ = PixelOf(static_cast<const QMouseEvent*>(event)->position());
        SetInside(true);
        break;
    case QEvent::Wheel:
        position_ = PixelOf(static_cast<const QWheelEvent*>(event)->position());
        SetInside(true);
        break;
    case QEvent::Enter:
        position_ = PixelOf(static_cast<const QEnterEvent*>(event)->position());
        SetInside(true);
        break;
    case QEvent::ContextMenu:
        if (static_cast<const QContextMenuEvent*>(event)->reason() == QContextMenuEvent::Mouse) {
            position_ = static_cast<const QContextMenuEvent*>(event)->pos();
            SetInside(true);
        }
        break;
    case QEvent::Leave:
        // A popup opened over the widget takes the pointer without moving it: a choice in the
        // picture's menu acts where the pointer still is.
        if (QApplication::activePopupWidget() == nullptr)
            SetInside(false);
        break;
    default:
        break;
    }
    return false;
}
