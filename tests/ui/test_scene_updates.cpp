// Every change of the poles or the settings goes through the scene's one redraw: the picture is
// traced and drawn anew, repainted, and the open dialogs are told.

#include "field/TraceFaults.h"
#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/Scene.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "main_window_run.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <functional>

namespace {

// Arrows and field lines are on from the start of each test here, so a redraw has lines to trace
// and a picture that can differ.
class SceneUpdateTest : public MainWindowRun {
protected:
    void SetUp() override
    {
        MainWindowRun::SetUp();
        // The plot mode and the check box are set side by side so that model and window agree that
        // field lines are on.
        Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines;
        Form1->CB_Feldlinien->setChecked(true);
    }

    // Picks the editor's entry of the pole at index, as the user would.
    static void SelectPole(int index)
    {
        // Entry 0 of the box stands for no existing pole, so pole 0 is entry 1 and pole 1 is entry
        // 2. Setting the index from code does not emit the box's activated signal, so the handler
        // is called by hand.
        FPolEdit->ComboBox1->setCurrentIndex(index + 1);
        FPolEdit->ComboBox1Select();
    }
};

// The work is split in two so that redraws made while getting ready are not counted: prepare runs
// before the signal spy exists, change runs under it.
struct Change {
    const char* name;
    std::function<void()> prepare;
    std::function<void()> change;
};

TEST_F(SceneUpdateTest, EveryChangeRedrawsOnceAndTellsTheDialogs)
{
    const Change changes[] = {
        {"Beispiel", [] {}, [] { Click(Form1->Button1); }},
        {"a plot-mode box", [] { Click(Form1->Button1); }, [] { Click(Form1->CB_Vektoren); }},
        {"a pole created in the editor",
         [] {
             Click(Form1->Button4);
             Type(FPolEdit->Edit1, "1");
             Type(FPolEdit->Edit2, "2");
             Type(FPolEdit->Edit3, "0");
             Type(FPolEdit->Edit4, "1");
         },
         [] { Click(FPolEdit->Button1); }},
        {"a pole changed in the editor",
         [] {
             Click(Form1->Button1);
             Click(Form1->Button4);
             SelectPole(0);
             Type(FPolEdit->Edit1, "3");
         },
         [] { Click(FPolEdit->Button1); }},
        {"a pole deleted in the editor",
         [] {
             Click(Form1->Button1);
             Click(Form1->Button4);
             SelectPole(1);
         },
         [] { Click(FPolEdit->Button3); }},
        {"the settings' OK",
         [] {
             Click(Form1->Button1);
             Click(Form1->Button2);
             Type(Form3->Edit1, "5");
         },
         [] { Click(Form3->Button1); }},
        {"the settings' OK after an input error",
         [] {
             // The "x" cannot be read as a number, so OK reports an error, yet the 5 typed into
             // Edit1 is still stored. That has to give one redraw, the same as an OK without an
             // error.
             Click(Form1->Button1);
             Click(Form1->Button2);
             Type(Form3->Edit3, "x");
             Type(Form3->Edit1, "5");
         },
         [] { Click(Form3->Button1); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // The framework has already called SetUp for this test and calls TearDown after it.
        // Tearing down first and setting up again keeps the calls in pairs and gives each row new
        // windows with no poles left from the row before.
        TearDown();
        SetUp();
        c.prepare();
        // A deep copy, so that drawing into the scene's picture later cannot change what it is
        // compared with.
        const QImage before = Koordinatensystem->Image().copy();
        QSignalSpy told(Form1, &TForm1::SceneChanged);
        c.change();
        EXPECT_EQ(told.count(), 1);
        EXPECT_NE(Koordinatensystem->Image(), before) << "the picture shows the change";
        QCoreApplication::processEvents();
        // Both sides are brought to one format, since images of different formats compare unequal
        // even when their pixels match.
        EXPECT_EQ(Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32),
                  Koordinatensystem->Image().convertToFormat(QImage::Format_RGB32))
            << "the paint area shows the new picture";
    }
}

// Only what moves a line traces the lines again: the poles, the line settings, the region
// and the lines in proportion to charge; the other layers and the read-out keep them.
TEST_F(SceneUpdateTest, ChangesThatMoveNoLineKeepTheLines)
{
    struct Case {
        const char* name;
        std::function<void()> change;
        bool retraces;
    };
    const Case cases[] = {
        {"the arrows switched off", [] { Click(Form1->CB_Vektoren); }, false},
        {"the equipotentials switched on", [] { Click(Form1->CB_Potlinien); }, false},
        {"the read-out at a point", [] { Form1->PaintBox1MouseMove(100, 120); }, false},
        {"the settings' OK with nothing changed", [] {
             Click(Form1->Button2);
             Click(Form3->Button1);
         },
         false},
        {"a pole moved in the editor", [] {
             Click(Form1->Button4);
             SelectPole(0);
             Type(FPolEdit->Edit1, "2");
             Click(FPolEdit->Button1);
         },
         true},
        {"another number of lines", [] {
             Click(Form1->Button2);
             Type(Form3->Edit1, "12");
             Click(Form3->Button1);
         },
         true},
        {"another scale", [] { Form1->Scene().SetScale(20); }, true},
        {"lines in proportion to charge", [] { Form1->Scene().SetLinesByCharge(true); }, true},
    };
    // Atomic, so the count also holds when the hook is called from another thread than the test's.
    std::atomic<int> traced{0};
    SetTraceFaultHook([&traced](TTraceStep step) {
        if (step == TTraceStep::TraceLine)
            ++traced;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Click(Form1->Button1);
        // The picture has to be settled before the lines are copied and the counter is cleared.
        // Tracing still under way from the example would otherwise be counted as caused by the
        // change.
        ASSERT_TRUE(WaitForExactPicture(10000));
        const TLines lines = VecCalc->LinesX;
        ASSERT_FALSE(lines.empty());
        traced = 0;
        c.change();
        // Waits again, so that a retrace started by the change has finished before its lines are
        // compared.
        ASSERT_TRUE(WaitForExactPicture(10000));
        // The tracer of lines in proportion to charge has no fault seam: its lines differ.
        EXPECT_EQ(traced > 0 || VecCalc->LinesX != lines, c.retraces);
    }
    SetTraceFaultHook({});
}

TEST_F(SceneUpdateTest, DialogsIgnoreEveryEventWithoutTheModel)
{
    // Both dialogs are opened and a pole is selected while the model still exists, so they go into
    // the close holding values and a selection that refer to it.
    Click(Form1->Button1);
    Click(Form1->Button4);
    Click(Form1->Button2);
    SelectPole(0);
    Form1->FormClose();
    ASSERT_FALSE(ModelExists());

    // What the user could still reach in a dialog that stayed open: showing it again, another
    // entry, typing, its buttons and keys, a change of the language.
    QSignalSpy told(Form1, &TForm1::SceneChanged);
    // Showing a window that is already visible does nothing, so it is hidden first to get a real
    // show event.
    FPolEdit->hide();
    FPolEdit->show();
    QTest::keyClick(FPolEdit->ComboBox1, Qt::Key_Down);
    Type(FPolEdit->Edit1, "3");
    Click(FPolEdit->Button1);
    Click(FPolEdit->Button3);
    QTest::keyClick(FPolEdit, Qt::Key_Return);
    Form3->hide();
    Form3->show();
    Type(Form3->Edit3, "50");
    Click(Form3->Button1);
    QTest::keyClick(Form3, Qt::Key_Return);
    for (QWidget* window : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(FPolEdit), static_cast<QWidget*>(Form3)}) {
        QEvent language(QEvent::LanguageChange);
        QCoreApplication::sendEvent(window, &language);
    }
    // Runs whatever the steps above left in the event queue, so that a late reaction is also seen
    // by the checks below.
    QCoreApplication::processEvents();
    EXPECT_EQ(told.count(), 0);
    EXPECT_TRUE(caught.messages.empty());
    EXPECT_FALSE(ModelExists());
}

} // namespace
