#pragma once

// The program's windows as at start-up, the main window shown, driven by real mouse and key
// events; every message is caught, so no test waits on a modal box.

#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "plot/Plots.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QUndoStack>
#include <QWheelEvent>

#include "support/pole_editor.h"
#include "support/shown_picture.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

// A pole as the tests compare it: all four values, in the order of the pole set.
struct PoleState {
    Extended x, y, z, charge;
    bool operator==(const PoleState&) const = default;
};

inline void PrintTo(const PoleState& p, std::ostream* os)
{
    *os << "(" << double(p.x) << ", " << double(p.y) << ", " << double(p.z) << " | " << double(p.charge)
        << ")";
}

// The helpers drive the widgets as the user does.
inline std::vector<PoleState> Poles()
{
    std::vector<PoleState> poles;
    for (int32_t i = 0; i < VecCalc->Count(); ++i) {
        const TPol& p = *VecCalc->Pols[i];
        poles.push_back({p.X, p.Y, p.Z, p.Charge});
    }
    return poles;
}

inline QPoint PixelOf(Extended x, Extended y)
{
    return {Koordinatensystem->XToPixel(x), Koordinatensystem->YToPixel(y)};
}

// The picture shown once the one asked for last has come.
inline QImage Picture()
{
    AwaitPicture();
    return Koordinatensystem->Image().copy();
}

// The picture as a fresh redraw of the current scene gives it.
inline QImage Redrawn()
{
    AwaitPicture();
    Koordinatensystem->Plot(false);
    return Koordinatensystem->Image().copy();
}

inline QImage OnScreen()
{
    AwaitPicture();
    QCoreApplication::processEvents();
    return Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

inline QWidget* Area() { return Form1->PaintBox1; }

inline void Press(QPoint pixel) { QTest::mousePress(Area(), Qt::LeftButton, {}, pixel); }
inline void Release(QPoint pixel) { QTest::mouseRelease(Area(), Qt::LeftButton, {}, pixel); }
// With the button held, a move goes to the paint area as the platform sends it.
inline void MoveHeld(QPoint pixel) { QTest::mouseMove(Area(), pixel); }

// Moves the pointer with no button held. The platform reports no move to the place where
// the pointer is already, so it steps aside first when needed.
inline void Hover(QPoint pixel)
{
    if (QCursor::pos() == Area()->mapToGlobal(pixel))
        QTest::mouseMove(Area(), pixel + QPoint(1, 1));
    QTest::mouseMove(Area(), pixel);
}

// Press, a few moves with the frames they bring, release.
inline void Drag(QPoint from, QPoint by)
{
    Press(from);
    for (int step = 1; step <= 4; ++step) {
        MoveHeld(from + by * step / 4);
        QCoreApplication::processEvents();
    }
    Release(from + by);
}

// A turn of the wheel over the paint area, in eighths of a degree; 120 is one notch away from
// the user.
inline void TurnWheel(int angle)
{
    const QPointF at(100, 100);
    QWheelEvent wheel(at, Area()->mapToGlobal(at), {}, {0, angle}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(Area(), &wheel);
}

inline void Key(QWidget* target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

inline void OpenEditor()
{
    FPolEdit->show();
    // After a popup the offscreen platform keeps the closed popup as the active window, and
    // the window that opened it, its transient parent, counts as active, so asking it to
    // activate does nothing. A window manager would give the activation back; here the main
    // window takes it first.
    const QWidget* active = QApplication::activeWindow();
    if (active == nullptr || !active->isVisible()) {
        Form1->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([] { return QApplication::activeWindow() == Form1; }));
    }
    FPolEdit->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FPolEdit));
}

class EditingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetMessageHook([this](const QString& text, const QString&) { messages << text; });
        // The pointer starts outside every window, not where an earlier test left it: a window
        // that opens or closes over it would report it there.
        QCursor::setPos(0, 0);
        CreateForms();
        Form1->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    }

    void TearDown() override
    {
        FPolEdit->hide();
        Form3->hide();
        DestroyForms();
        SetMessageHook({});
    }

    QStringList messages;
};
