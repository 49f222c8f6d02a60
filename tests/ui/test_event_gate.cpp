#include "platform/EventGate.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>

namespace {

// Counts the events it gets, by type.
class CountingWidget : public QWidget {
public:
    explicit CountingWidget(QWidget* parent = nullptr)
        : QWidget(parent)
    {
        setMouseTracking(true);
    }
    std::map<QEvent::Type, int> got;

protected:
    bool event(QEvent* event) override
    {
        ++got[event->type()];
        return QWidget::event(event);
    }
};

// Everything that can make a window work: input, paint, resize, a queued call, a timer, on
// the window itself, on a widget inside it and on an object owned by it.
struct Reached {
    int moves = 0;
    int keys = 0;
    int paints = 0;
    int resizes = 0;
    int calls = 0;
    int ticks = 0;

    bool operator==(const Reached&) const = default;
    bool Everything() const { return moves > 0 && keys > 0 && paints > 0 && resizes > 0 && calls == 1 && ticks > 0; }
};

void PrintTo(const Reached& r, std::ostream* os)
{
    *os << "moves " << r.moves << ", keys " << r.keys << ", paints " << r.paints << ", resizes " << r.resizes
        << ", calls " << r.calls << ", ticks " << r.ticks;
}

Reached Drive(CountingWidget& window, CountingWidget& inside, QObject& owned, QTimer& timer)
{
    window.got.clear();
    inside.got.clear();
    int calls = 0;
    int ticks = 0;
    const QMetaObject::Connection tick = QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start(1);
    // The platform reports no move to where the pointer is already: two places.
    QTest::mouseMove(&inside, QPoint(5, 5));
    QTest::mouseMove(&inside, QPoint(8, 8));
    QTest::keyClick(&window, Qt::Key_A);
    QMetaObject::invokeMethod(
        &owned, [&calls] { ++calls; }, Qt::QueuedConnection);
    window.resize(window.width() + 10, window.height());
    window.repaint();
    QTest::qWait(20);
    timer.stop();
    QObject::disconnect(tick);
    return {inside.got[QEvent::MouseMove], window.got[QEvent::KeyPress],
            window.got[QEvent::Paint] + inside.got[QEvent::Paint], window.got[QEvent::Resize], calls, ticks};
}

TEST(EventGate, KeepsEveryWorkingEventFromTheClosedWindowsUntilOpened)
{
    CountingWidget window;
    window.resize(200, 100);
    auto* inside = new CountingWidget(&window);
    inside->setGeometry(0, 0, 50, 50);
    auto* owned = new QObject(&window);
    auto* timer = new QTimer(owned);
    window.move(50, 50);
    // Beside it: a move goes to the window under the pointer.
    CountingWidget other;
    other.setGeometry(600, 50, 100, 100);
    window.show();
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&other));

    TEventGate gate;
    const Reached open = Drive(window, *inside, *owned, *timer);
    EXPECT_TRUE(open.Everything()) << testing::PrintToString(open);
    gate.Close({&window});
    EXPECT_EQ(Drive(window, *inside, *owned, *timer), Reached{});
    other.got.clear();
    QTest::mouseMove(&other, QPoint(3, 4));
    QTest::mouseMove(&other, QPoint(6, 6));
    EXPECT_GT(other.got[QEvent::MouseMove], 0) << "a window the gate was not given";

    gate.Open();
    const Reached again = Drive(window, *inside, *owned, *timer);
    EXPECT_TRUE(again.Everything()) << testing::PrintToString(again);
}

TEST(EventGate, AWindowDestroyedWhileClosedLeavesTheGateSound)
{
    auto window = std::make_unique<CountingWidget>();
    const QPointer<QWidget> watch(window.get());
    TEventGate gate;
    gate.Close({window.get()});
    window.reset();
    ASSERT_TRUE(watch.isNull());
    // Another object at the address it had, say: the gate holds no stale pointer.
    CountingWidget next;
    next.resize(50, 50);
    next.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&next));
    next.got.clear();
    QTest::mouseMove(&next, QPoint(3, 4));
    QTest::mouseMove(&next, QPoint(6, 6));
    EXPECT_GT(next.got[QEvent::MouseMove], 0);
    gate.Open();
}

} // namespace
