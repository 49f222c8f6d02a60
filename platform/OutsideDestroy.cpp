#include "platform/OutsideDestroy.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <cstdint>

namespace {

// The X protocol's DestroyNotify event as XCB hands it over (xcb_destroy_notify_event_t).
constexpr uint8_t DestroyNotify = 17;
struct TDestroyNotify {
    uint8_t responseType;
    uint8_t pad;
    uint16_t sequence;
    uint32_t event;
    uint32_t window;
};

class TOutsideDestroyFilter : public QAbstractNativeEventFilter {
public:
    explicit TOutsideDestroyFilter(QWidget& window) : window_(&window) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || window_.isNull())
            return false;
        const auto* notify = static_cast<const TDestroyNotify*>(message);
        // The high bit marks an event that another client sent.
        if ((notify->responseType & 0x7F) != DestroyNotify || notify->window != window_->internalWinId())
            return false;
        // The window still believes it has this native window: Qt did not destroy it itself.
        QMetaObject::invokeMethod(
            window_, [window = window_] {
                if (window.isNull())
                    return;
                if (window->close())
                    return;
                // Kept: a new native window in the old one's place.
                window->windowHandle()->destroy();
                window->hide();
                window->show();
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    QPointer<QWidget> window_;
};

} // namespace

void CloseWhenDestroyedFromOutside(QWidget& window)
{
    if (QCoreApplication::instance() == nullptr)
        return;
    auto* filter = new TOutsideDestroyFilter(window);
    QCoreApplication::instance()->installNativeEventFilter(filter);
    // The filter lives as long as the window.
    QObject::connect(&window, &QObject::destroyed, QCoreApplication::instance(), [filter] {
        QCoreApplication::instance()->removeNativeEventFilter(filter);
        delete filter;
    });
}
