/*
 * Tests how messages and errors reach the user and whether a graphical display is reported as
 * available. A message goes either to a real modal box, which a TBoxReader reads and closes from
 * its timer while the showing call waits, or to the message hook, where a TMessageCatcher records
 * it. Whichever of the two a test uses has to exist before the message is shown. The fixtures
 * share the global application title, which appears as the caption on both routes. The display
 * test needs no window: it sets environment variables and an argument list for each row and
 * compares the answer.
 */
#include "platform/Application.h"

#include "platform/Dialogs.h"
#include "platform/base/ErrorReport.h"

#include "support/message_boxes.h"
#include "support/message_catcher.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <stdexcept>
#include <vector>

namespace {

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Read before the title is overwritten, as TearDown puts it back for the tests that
        // follow; TearDown also runs after a failed assertion.
        previousTitle_ = ApplicationTitle();
        SetApplicationTitle(QStringLiteral("Kelmora Simulator"));
    }

    void TearDown() override { SetApplicationTitle(previousTitle_); }

private:
    QString previousTitle_;
};

TEST_F(ApplicationTest, MessageBoxesCarryTheTitleTheTextAndOneOkButton)
{
    struct Case {
        const char* name;
        void (*show)(const QString&);
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {"message", &ShowMessage, QMessageBox::NoIcon},
        {"error", &ShowError, QMessageBox::Critical},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The reader's first poll is queued here and fires inside the box's own event loop. It
        // records the box and clicks the first button, which lets the call below return.
        TBoxReader reader;
        c.show(QStringLiteral("Eingabefehler!"));
        // An assertion rather than an expectation, because boxes[0] is read next; a failure ends
        // the whole test, including the remaining rows.
        ASSERT_EQ(reader.boxes.size(), 1u) << "no modal box was shown";
        const TSeenBox& box = reader.boxes[0];
        EXPECT_EQ(box.caption, "Kelmora Simulator");
        EXPECT_EQ(box.text, "Eingabefehler!");
        EXPECT_EQ(box.icon, c.icon);
        ASSERT_EQ(box.buttons.size(), 1);
        // Button texts can hold a mnemonic marker, so "&OK" is compared as "OK". The removal works
        // on a copy, since the record is const.
        EXPECT_EQ(QString(box.buttons[0]).remove('&'), "OK");
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
}

TEST_F(ApplicationTest, HookTakesEveryMessageInsteadOfABoxUntilCleared)
{
    TMessageCatcher caught;
    ShowMessage(QStringLiteral("Fehler bei der Eingabe"));
    ShowError(QStringLiteral("kaputt"));
    EXPECT_EQ(caught.Texts(), QStringList({"Fehler bei der Eingabe", "kaputt"}));
    EXPECT_EQ(caught.Captions(), QStringList({"Kelmora Simulator", "Kelmora Simulator"}));

    caught.Release();
    TBoxReader reader;
    ShowMessage(QStringLiteral("wieder ein Kasten"));
    EXPECT_EQ(reader.boxes.size(), 1u);
    // Still the two messages from before Release; a third would mean that the hook had also
    // received the one shown in the box.
    EXPECT_EQ(caught.messages.size(), 2u);
}

// Two windows apart from each other on the screen; the second is the active one.
class MessageOwnerTest : public ApplicationTest {
protected:
    void SetUp() override
    {
        ApplicationTest::SetUp();
        owner.setGeometry(100, 120, 240, 260);
        active.setGeometry(450, 300, 300, 200);
        owner.show();
        active.show();
    }

    // Closing a box may leave no window active.
    void Activate()
    {
        // The assertion below leaves only this helper, so a calling test goes on even when the
        // activation failed.
        active.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&active));
    }

    QWidget owner;
    QWidget active;
};

TEST_F(MessageOwnerTest, BoxIsCentredOverItsOwnerOrElseOverTheActiveWindow)
{
    struct Case {
        const char* name;
        // A std::function, since the first row's lambda captures the fixture to reach owner; a
        // plain function pointer could not hold it.
        std::function<void()> show;
        QWidget* expectedOwner;
    };
    const Case cases[] = {
        {"owner given", [this] { ShowMessage(QStringLiteral("Fehler bei der Eingabe"), &owner); }, &owner},
        {"no owner", [] { ShowMessage(QStringLiteral("Fehler bei der Eingabe")); }, &active},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Repeated for each row, because the row before closed a box and the "no owner" row
        // depends on active being the active window.
        Activate();
        TBoxReader reader;
        c.show();
        ASSERT_EQ(reader.boxes.size(), 1u);
        const TSeenBox& box = reader.boxes[0];
        EXPECT_EQ(box.owner, c.expectedOwner);
        // The tolerance of 2 absorbs rounding of the centres: an offset of (1, 1) passes, (2, 1)
        // fails. As placed in SetUp, the two windows have their centres near (219, 249) and (599,
        // 399), 530 apart by this measure, so a box over the wrong window cannot pass.
        const QPoint offset = box.frame.center() - c.expectedOwner->frameGeometry().center();
        EXPECT_LE(offset.manhattanLength(), 2) << "box centre off the owner's by " << offset.x()
                                               << ", " << offset.y();
    }
}

TEST_F(MessageOwnerTest, BoxOverAnOwnerInTheScreenCornerStaysOnTheScreen)
{
    // The centre of this owner is (19, 14), so a box 200 wide centred on it would begin at about x
    // = -80. Only a box moved back onto the screen passes.
    owner.setGeometry(0, 0, 40, 30);
    TBoxReader reader;
    ShowMessage(QStringLiteral("An dieser Stelle existiert bereits ein Pol!"), &owner);
    ASSERT_EQ(reader.boxes.size(), 1u);
    const QRect screen = owner.screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(reader.boxes[0].frame)) << "box at " << reader.boxes[0].frame.x()
                                                        << ", " << reader.boxes[0].frame.y();
}

TEST_F(ApplicationTest, CopyShortcutPutsTheTextOfTheBoxOnTheClipboard)
{
    // A different text goes in first, so that the final comparison cannot succeed on old clipboard
    // content.
    QGuiApplication::clipboard()->setText(QStringLiteral("vorher"));
    // The callback runs before the reader clicks the button, so the shortcut reaches a box that is
    // still open.
    TBoxReader reader([](QMessageBox& box) { QTest::keySequence(&box, QKeySequence::Copy); });
    ShowMessage(QStringLiteral("An dieser Stelle existiert bereits ein Pol!"));
    ASSERT_EQ(reader.boxes.size(), 1u);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "An dieser Stelle existiert bereits ein Pol!");
}

// A widget whose handler fails the way a handler of the program could.
class FailingWidget : public QWidget {
public:
    std::function<void()> fail;
    int handled = 0;

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::User) {
            // Counted before fail runs, so an event whose handler throws is counted too. fail has
            // to be set before the first User event arrives.
            ++handled;
            fail();
            return true;
        }
        return QWidget::event(event);
    }
};

TEST_F(ApplicationTest, AnErrorEscapingAHandlerIsShownAndTheLoopGoesOn)
{
    // sendEvent and the event loop both deliver through the application object's virtual notify,
    // so the class of that object decides what happens to an escaping exception.
    ASSERT_NE(dynamic_cast<TApplication*>(QCoreApplication::instance()), nullptr)
        << "the widget tests run on the program's own application object";
    TMessageCatcher caught;

    struct Case {
        const char* name;
        std::function<void()> fail;
        QString shown;
    };
    const Case cases[] = {
        {"standard exception", [] { throw std::runtime_error("Division durch Null"); }, "Division durch Null"},
        {"text in UTF-8", [] { throw std::runtime_error("Überlauf für Ä"); }, QString::fromUtf8("Überlauf für Ä")},
        {"anything else", [] { throw 42; }, "Unbekannter Fehler"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The catcher outlives the rows; without this the counts below would include messages of
        // earlier rows.
        caught.messages.clear();
        FailingWidget widget;
        widget.fail = c.fail;

        QEvent direct(QEvent::User);
        // False, because the throw leaves the handler before its return true is reached. The event
        // lives on the stack, as sendEvent delivers at once and takes no ownership, unlike
        // postEvent below.
        EXPECT_FALSE(QCoreApplication::sendEvent(&widget, &direct));
        EXPECT_EQ(caught.Texts(), QStringList{c.shown});
        EXPECT_EQ(caught.Captions(), QStringList{"Kelmora Simulator"});

        // Through the running loop: two failing events in a row, then the loop ends by itself.
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&widget, new QEvent(QEvent::User));
        // The exit has to be called from inside the loop, since a call before exec starts has no
        // effect.
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        EXPECT_EQ(QCoreApplication::exec(), 0);
        // One direct and two posted events make 3; a loop that stopped at the first posted failure
        // would leave 2.
        EXPECT_EQ(widget.handled, 3);
        EXPECT_EQ(caught.messages.size(), 3u);
    }
}

// Code under a handler reports an error instead of throwing it through the toolkit: while the
// application exists, the report goes to the same error box.
TEST_F(ApplicationTest, ReportedErrorsAreShownInTheErrorBox)
{
    TMessageCatcher caught;
    // make_exception_ptr wraps the error without a throw here, so the report is tested apart from
    // event delivery.
    ReportError(std::make_exception_ptr(std::runtime_error("Überlauf für Ä")));
    ReportError(std::make_exception_ptr(42));
    EXPECT_EQ(caught.Texts(), QStringList({QString::fromUtf8("Überlauf für Ä"), "Unbekannter Fehler"}));
    EXPECT_EQ(caught.Captions(), QStringList({"Kelmora Simulator", "Kelmora Simulator"}));
}

// Environment variables set for one scope and restored after it.
class ScopedEnvironment {
public:
    // The old state is read in the initialiser list, before the body changes the variable. A null
    // value unsets the variable, while "" sets it to empty. Only the name's pointer is kept, so
    // the name must outlive the object.
    ScopedEnvironment(const char* name, const char* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name))
    {
        if (value != nullptr)
            qputenv(name, value);
        else
            qunsetenv(name);
    }
    ~ScopedEnvironment()
    {
        // qgetenv gives an empty array both for an unset and for an empty variable, so had_ is
        // what tells them apart when restoring.
        if (had_)
            qputenv(name_, old_);
        else
            qunsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly over a later change.
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(GraphicalDisplay, IsMissingOnlyWhenTheChosenPlatformNeedsAServerAndNoneIsNamed)
{
    struct Case {
        const char* name;
        const char* platform;
        const char* display;
        const char* wayland;
        std::vector<const char*> arguments;
        bool available;
    };
    // A nullptr leaves the variable unset and "" sets it empty; both count as naming nothing. The
    // last two rows set variable and argument against each other: xcb without a display is
    // overridden by offscreen and gives true, the reverse gives false.
    const Case cases[] = {
        {"nothing set", nullptr, nullptr, nullptr, {}, false},
        {"empty platform", "", nullptr, nullptr, {}, false},
        {"xcb without display", "xcb", nullptr, nullptr, {}, false},
        {"empty display", nullptr, "", nullptr, {}, false},
        {"wayland without server", "wayland", nullptr, nullptr, {}, false},
        {"wayland list first", "wayland;xcb", nullptr, nullptr, {}, false},
        {"xcb with options", "xcb:nograb", nullptr, nullptr, {}, false},
        {"X display", nullptr, ":0", nullptr, {}, true},
        {"xcb with display", "xcb", ":99", nullptr, {}, true},
        {"wayland server", nullptr, nullptr, "wayland-0", {}, true},
        {"offscreen", "offscreen", nullptr, nullptr, {}, true},
        {"minimal", "minimal", nullptr, nullptr, {}, true},
        {"argument wins over variable", "xcb", nullptr, nullptr, {"-platform", "offscreen"}, true},
        {"argument asks for a server", "offscreen", nullptr, nullptr, {"-platform", "xcb"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Named objects, so that the settings last until the end of the row; unnamed temporaries
        // would be undone within their own statement.
        const ScopedEnvironment platform("QT_QPA_PLATFORM", c.platform);
        const ScopedEnvironment display("DISPLAY", c.display);
        const ScopedEnvironment wayland("WAYLAND_DISPLAY", c.wayland);
        // The program name takes the first slot, as in a real argument list, so the count is 1 for
        // most rows and 3 for those with "-platform".
        std::vector<char*> argv = {const_cast<char*>("kelmora")};
        for (const char* argument : c.arguments)
            argv.push_back(const_cast<char*>(argument));
        EXPECT_EQ(GraphicalDisplayAvailable(static_cast<int>(argv.size()), argv.data()), c.available);
    }
}

} // namespace
