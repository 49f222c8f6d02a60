/*
 * Hands Qt's handler a copy of each mouse event in which the left button reads as the right, so
 * that a left drag takes the path of a right drag.
 */
#include "ui/ReliefInput.h"

#include <QMouseEvent>

namespace {

Qt::MouseButtons LeftAsRight(Qt::MouseButtons buttons)
{
    // Left is cleared before right is set: left and middle become right and middle, and left with
    // right leaves right alone.
    if (buttons.testFlag(Qt::LeftButton))
        buttons = (buttons & ~Qt::MouseButtons(Qt::LeftButton)) | Qt::RightButton;
    return buttons;
}

// The event as Qt's handler would have it with the right button instead of the left.
QMouseEvent WithLeftAsRight(const QMouseEvent& event)
{
    // A move event carries NoButton here, which stays; its drag shows in the held buttons.
    const Qt::MouseButton button = event.button() == Qt::LeftButton ? Qt::RightButton : event.button();
    return {event.type(), event.position(), event.scenePosition(), event.globalPosition(), button,
            LeftAsRight(event.buttons()), event.modifiers(), event.pointingDevice()};
}

} // namespace

TReliefInput::TReliefInput(QObject* parent) : Q3DInputHandler(parent) {}

void TReliefInput::mousePressEvent(QMouseEvent* event, const QPoint& mousePos)
{
    QMouseEvent right = WithLeftAsRight(*event);
    Q3DInputHandler::mousePressEvent(&right, mousePos);
}

void TReliefInput::mouseReleaseEvent(QMouseEvent* event, const QPoint& mousePos)
{
    QMouseEvent right = WithLeftAsRight(*event);
    Q3DInputHandler::mouseReleaseEvent(&right, mousePos);
}

void TReliefInput::mouseMoveEvent(QMouseEvent* event, const QPoint& mousePos)
{
    QMouseEvent right = WithLeftAsRight(*event);
    Q3DInputHandler::mouseMoveEvent(&right, mousePos);
}
