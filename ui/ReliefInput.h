#pragma once

#include <Q3DInputHandler>

// The mouse of the relief: a drag with the left button turns it (Qt's handler turns with the
// right one, which it still does), the wheel zooms. The relief has nothing to select, so the
// left button does nothing else.
class TReliefInput : public Q3DInputHandler {
    Q_OBJECT
public:
    explicit TReliefInput(QObject* parent = nullptr);

    void mousePressEvent(QMouseEvent* event, const QPoint& mousePos) override;
    void mouseReleaseEvent(QMouseEvent* event, const QPoint& mousePos) override;
    void mouseMoveEvent(QMouseEvent* event, const QPoint& mousePos) override;
};
