#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QWidget;

// Where the mouse pointer last was over a widget, from the events the widget gets: moves,
// presses, releases, double clicks, the wheel, entering and the context menu's request. A scene change
// that happens while the pointer rests reads it to show the read-out and the cursor for the
// new scene at once. The platform's cursor position is not asked: some platforms do not
// follow every move with it.
class TPointerTracker : public QObject {
    Q_OBJECT
public:
    explicit TPointerTracker(QWidget* widget, QObject* parent = nullptr);

    // The pointer's last position in the widget's pixels while it is over the widget; none
    // after it has left, or before it came.
    std::optional<QPoint> Position() const;

signals:
    // The pointer has come over the widget (true), or left it (false).
    void InsideChanged(bool inside);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetInside(bool inside);

    QWidget* widget_;
    QPoint position_;
    bool inside_ = false;
};
