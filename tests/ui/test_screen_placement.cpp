// Every window on the screen: the place a window is moved to when its designed place would put
// it partly off the screen's available area, and a window kept on the screen as it opens and
// as the user moves it. (The program's windows as they open: test_windows.cpp.)

#include "platform/ScreenPlacement.h"

#include "support/on_screen.h"

#include <QGuiApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

TEST(KeptOnScreen, ShiftsTheFrameInsideTheAreaOnEachAxisApartAndNoFurther)
{
    struct Case {
        const char* name;
        QPoint position; // the frame's top-left corner, as designed
        QSize client;
        QMargins frame; // left, top, right, bottom
        QRect available;
        QPoint kept;
    };
    const QRect desktop(0, 0, 1280, 1024);
    const QMargins titleBar(4, 20, 4, 4);
    const Case cases[] = {
        {"the main window on the designed desktop stays", {522, 139}, {635, 545}, titleBar, desktop, {522, 139}},
        {"a frame that just fits stays", {637, 452}, {635, 548}, titleBar, desktop, {637, 452}},
        {"out to the right by the frame alone", {638, 139}, {635, 545}, titleBar, desktop, {637, 139}},
        {"out at the bottom by the lower border", {100, 453}, {300, 548}, titleBar, desktop, {100, 452}},
        {"off the left and the top", {-50, -10}, {300, 200}, titleBar, desktop, {0, 0}},
        {"below a panel at the top of the screen", {100, 10}, {300, 200}, titleBar, {0, 30, 1280, 994}, {100, 30}},
        {"above a task bar at the bottom", {100, 900}, {300, 200}, {}, {0, 0, 1280, 994}, {100, 794}},
        {"without a frame, the client area alone", {700, 139}, {635, 545}, {}, desktop, {645, 139}},
        {"the main window at scale 2: too high, fits across", {522, 139}, {635, 545}, {}, {0, 0, 640, 512}, {5, 0}},
        {"too wide and too high: the area's top-left corner", {522, 139}, {700, 600}, titleBar, {0, 0, 640, 512}, {0, 0}},
        {"exactly the area's size", {10, 10}, {632, 488}, titleBar, {0, 0, 640, 512}, {0, 0}},
        {"on a second screen right of the first", {100, 100}, {635, 545}, {}, {1280, 0, 1280, 1024}, {1280, 100}},
        {"beyond a second screen's right edge", {2500, 100}, {635, 545}, {}, {1280, 0, 1280, 1024}, {1925, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QPoint kept = KeptOnScreen(c.position, c.client, c.frame, c.available);
        EXPECT_EQ(kept, c.kept) << kept.x() << ", " << kept.y();
    }
}

// A window kept on the screen, on its own.
class KeptWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(300, 200);
        KeepOnScreen(window);
    }

    // A place where the window reaches beyond the right and the bottom edge of the area.
    QPoint PartlyOff() const
    {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        return area.bottomRight() - QPoint(100, 50);
    }

    QWidget window;
};

TEST_F(KeptWindowTest, ComesOnTheScreenEachTimeItOpens)
{
    for (int opening = 1; opening <= 2; ++opening) {
        SCOPED_TRACE(opening);
        window.move(PartlyOff());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ExpectOnScreen(window);
        window.hide();
    }
}

TEST_F(KeptWindowTest, StaysWhereTheUserMovesItOnceOpen)
{
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.move(PartlyOff());
    QCoreApplication::processEvents();
    EXPECT_EQ(window.frameGeometry().topLeft(), PartlyOff());
}

} // namespace
