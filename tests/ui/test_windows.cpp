/*
 * Checks the program's windows from outside: their icons, the main window's flags, where each
 * window opens and where its message boxes appear. The fixture creates the forms anew for each
 * test, and the tests reach them through the global form pointers. Message boxes are observed
 * through a TBoxReader, which has to exist before the click that raises the box; its records are
 * examined afterwards. Most geometry checks compare whole frames, title bar and borders included.
 */
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "support/message_boxes.h"
#include "support/on_screen.h"
#include "support/user_input.h"

#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The program's windows as at start-up.
class WindowsTest : public ::testing::Test {
protected:
    void SetUp() override { CreateForms(); }

    void TearDown() override
    {
        // Tests leave the dialogs open, so they are closed before the forms are destroyed.
        FPolEdit->hide();
        Form3->hide();
        DestroyForms();
    }
};

// The icon in every size the package installs, pixel for pixel.
void ExpectProgramIcon(const QIcon& icon)
{
    // A failed ASSERT leaves only this function; the caller goes on to its next window.
    ASSERT_FALSE(icon.isNull());
    const QList<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    QList<QSize> expected;
    for (int size : sizes)
        expected << QSize(size, size);
    // The comparison covers order and number as well, so an additional size in the icon fails like
    // a missing one.
    EXPECT_EQ(icon.availableSizes(), expected);
    for (int size : sizes) {
        SCOPED_TRACE(size);
        // Images in different formats do not compare equal even when they look the same, so both
        // sides are converted to one format first. A missing resource would give a null image,
        // which the assertion catches.
        const QImage installed = QImage(QStringLiteral(":/icons/%1.png").arg(size))
                                     .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_FALSE(installed.isNull());
        EXPECT_EQ(icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  installed);
    }
}

TEST_F(WindowsTest, EveryWindowCarriesTheProgramIcon)
{
    struct Case {
        const char* name;
        QWidget* window;
    };
    const Case cases[] = {{"main window", Form1}, {"pole editor", FPolEdit}, {"settings", Form3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectProgramIcon(c.window->windowIcon());
    }

    SCOPED_TRACE("message box");
    TBoxReader reader;
    FPolEdit->show();
    Click(FPolEdit->Button1); // all edits empty: an input error
    ASSERT_FALSE(reader.boxes.empty());
    ExpectProgramIcon(reader.boxes[0].windowIcon);
}

TEST_F(WindowsTest, MainWindowIsAnOrdinarySizeableWindow)
{
    const Qt::WindowFlags flags = Form1->windowFlags();
    // The mask removes the hint bits and leaves the window type; a dialog or tool window would
    // give another value.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_FALSE(flags & Qt::CustomizeWindowHint) << "the window manager's usual buttons";
    // Equal minimum and maximum sizes would fix the window's size.
    EXPECT_NE(Form1->minimumSize(), Form1->maximumSize());
}

// A dialog's messages appear over that dialog, also when another window is active and also
// the second of two messages in a row, after the first box has taken the activation away.
TEST_F(WindowsTest, DialogMessagesAppearCentredOverTheirDialog)
{
    struct Case {
        const char* name;
        QWidget* dialog;
        std::function<void()> act;
        QStringList texts;
    };
    // One click in the pole editor yields both of its messages: "abc" in the fourth edit gives the
    // input error, and the check of the place still follows and finds the example pole at 1|1|0.
    const Case cases[] = {
        {"pole editor", FPolEdit, [] {
             Click(Form1->Button1); // the example poles: (1, 1, 0) is taken
             Type(FPolEdit->Edit1, QStringLiteral("1"));
             Type(FPolEdit->Edit2, QStringLiteral("1"));
             Type(FPolEdit->Edit3, QStringLiteral("0"));
             Type(FPolEdit->Edit4, QStringLiteral("abc"));
             Click(FPolEdit->Button1);
         },
         {QStringLiteral("Fehler bei der Eingabe"), QStringLiteral("An dieser Stelle existiert bereits ein Pol!")}},
        {"settings", Form3, [] {
             Type(Form3->Edit1, QStringLiteral("x"));
             Click(Form3->Button1);
         },
         {QStringLiteral("Eingabefehler!")}},
    };
    Form1->show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.dialog->show();
        Form1->activateWindow();
        // Without this wait the dialog could still be the active window, and a box that simply
        // follows the active window would pass.
        ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
        TBoxReader reader;
        c.act();
        // Has to be an ASSERT, because the loop below indexes the boxes by the number of expected
        // texts.
        ASSERT_EQ(reader.boxes.size(), static_cast<size_t>(c.texts.size()));
        for (qsizetype i = 0; i < c.texts.size(); ++i) {
            SCOPED_TRACE(c.texts[i].toStdString());
            const TSeenBox& box = reader.boxes[i];
            EXPECT_EQ(box.text, c.texts[i]);
            EXPECT_EQ(box.owner, c.dialog);
            // The distance is the sum of both axes: an offset of (1, 1) passes, (2, 1) does not.
            // The small allowance covers the rounding of centres when sizes are odd or even.
            const QPoint offset = box.frame.center() - c.dialog->frameGeometry().center();
            EXPECT_LE(offset.manhattanLength(), 2) << "off by " << offset.x() << ", " << offset.y();
        }
    }
}

// On the designed desktop every window opens where it is designed to; on a smaller one (at
// scale 2, say) those that do not fit there move onto the screen.
TEST_F(WindowsTest, EveryWindowOpensOnTheScreenAndWhereDesignedWhereItFits)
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
        // The window manager places the window and adds its frame, so the frame geometry is
        // meaningful only once the window is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(c.window));
        ExpectOnScreen(*c.window);
        // The frame as it would lie at the designed place, with its real size on this desktop. A
        // frame 600 wide at x = 522 reaches to 1121, so an area 1024 wide does not contain it and
        // the window must have moved.
        const QRect designed(c.designed, c.window->frameGeometry().size());
        if (AvailableArea(*c.window).contains(designed))
            EXPECT_EQ(c.window->frameGeometry().topLeft(), c.designed);
        else
            EXPECT_NE(c.window->frameGeometry().topLeft(), c.designed) << "moved onto the screen";
    }

    SCOPED_TRACE("message box over the pole editor");
    TBoxReader reader;
    // The pole editor is still open from the loop, at its designed place or moved, and its box has
    // to lie fully inside the available area in both cases.
    Click(FPolEdit->Button1); // all edits empty: an input error
    ASSERT_EQ(reader.boxes.size(), 1u);
    const QRect box = reader.boxes[0].frame;
    const QRect area = AvailableArea(*FPolEdit);
    EXPECT_TRUE(area.contains(box)) << Describe(box);
}

} // namespace
