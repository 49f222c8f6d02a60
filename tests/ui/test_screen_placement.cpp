// Every window on the screen: the place a window is moved to when its designed place would put
// it partly off the screen's available area, and the program's windows as they open, on the
// designed desktop and (in the run at scale 2) on a smaller logical one.

#include "platform/Dialogs.h"
#include "platform/ScreenPlacement.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "support/message_boxes.h"
#include "support/user_input.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Describe(const QRect& r)
{
    return std::to_string(r.width()) + " x " + std::to_string(r.height()) + " at (" + std::to_string(r.x()) + ", "
        + std::to_string(r.y()) + ")";
}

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

QRect AvailableArea(const QWidget& window) { return window.screen()->availableGeometry(); }

// The frame lies inside the area on each axis where it fits and starts where the area starts
// where it does not.
void ExpectOnScreen(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect area = AvailableArea(window);
    SCOPED_TRACE(Describe(frame) + " in " + Describe(area));
    if (frame.width() <= area.width()) {
        EXPECT_GE(frame.left(), area.left());
        EXPECT_LE(frame.right(), area.right());
    } else {
        EXPECT_EQ(frame.left(), area.left());
    }
    if (frame.height() <= area.height()) {
        EXPECT_GE(frame.top(), area.top());
        EXPECT_LE(frame.bottom(), area.bottom());
    } else {
        EXPECT_EQ(frame.top(), area.top());
    }
}

// The program's windows as they open, at the screen's scale.
class WindowsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override { CreateForms(); }
    void TearDown() override
    {
        FPolEdit->hide();
        Form3->hide();
        DestroyForms();
    }
};

TEST_F(WindowsOnScreenTest, EveryWindowOpensOnTheScreenAndWhereDesignedWhereItFits)
{
    struct Case {
        const char* name;
        QWidget* window;
        QPoint designed;
    };
    const Case cases[] = {
        {"main window", Form1, {522, 139}},
        {"pole editor", FPolEdit, {176, 267}},
        {"settings", Form3, {306, 297}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        ExpectOnScreen(*c.window);
        const QRect designed(c.designed, c.window->frameGeometry().size());
        if (AvailableArea(*c.window).contains(designed))
            EXPECT_EQ(c.window->frameGeometry().topLeft(), c.designed);
        else
            EXPECT_NE(c.window->frameGeometry().topLeft(), c.designed) << "moved onto the screen";
    }

    SCOPED_TRACE("message box over the pole editor");
    TBoxReader reader;
    Click(FPolEdit->Button1); // all edits empty: an input error
    ASSERT_EQ(reader.boxes.size(), 1u);
    const QRect box = reader.boxes[0].frame;
    const QRect area = AvailableArea(*FPolEdit);
    EXPECT_TRUE(area.contains(box)) << Describe(box);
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
