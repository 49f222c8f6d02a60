#include "platform/ScreenPlacement.h"

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace {

// The start of a length on an axis from `first` to `last` (inclusive): `start` moved inside,
// or the axis' start when the length does not fit.
int KeptInside(int start, int length, int first, int last)
{
    return std::max(first, std::min(start, last + 1 - length));
}

// Places the window when it is shown and when its frame changes: the window manager puts its
// frame around a window only once it is on the screen, and the frame may then reach out of it.
class TScreenKeeper : public QObject {
public:
    explicit TScreenKeeper(QWidget& window)
        : QObject(&window), window_(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &window_)
            return false;
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                Place();
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // A move of the user's keeps the frame as it was; only a new frame is placed again.
            if (window_.isVisible() && FrameMargins(window_) != placedFrame_)
                Place();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void Place()
    {
        // Until a window is first on the screen, its geometry holds the place asked for its
        // frame (as QWidget::move takes it), whatever frame it is about to get.
        const QPoint position = opened_ ? window_.frameGeometry().topLeft() : window_.geometry().topLeft();
        opened_ = true;
        placedFrame_ = FrameMargins(window_);
        const QScreen* screen = window_.screen();
        if (screen == nullptr)
            return;
        const QPoint kept = KeptOnScreen(position, window_.size(), placedFrame_, screen->availableGeometry());
        if (kept != position)
            window_.move(kept);
    }

    QWidget& window_;
    bool opened_ = false;
    QMargins placedFrame_;
};

} // namespace

QPoint KeptOnScreen(QPoint position, QSize client, QMargins frame, const QRect& available)
{
    const QSize outer = client.grownBy(frame);
    return {KeptInside(position.x(), outer.width(), available.left(), available.right()),
            KeptInside(position.y(), outer.height(), available.top(), available.bottom())};
}

QMargins FrameMargins(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

void KeepOnScreen(QWidget& window)
{
    new TScreenKeeper(window);
}
