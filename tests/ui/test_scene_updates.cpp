// Every change of the poles or the settings goes through the scene's one redraw: the picture is
// traced and drawn anew, repainted, and the open dialogs are told.

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "main_window_run.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <functional>

namespace {

// Vectors and field lines are both on before each test, so a changed pole, line count or plot mode
// has something in the picture to alter.
class SceneUpdateTest : public MainWindowRun {
protected:
    void SetUp() override
    {
        MainWindowRun::SetUp();
        // The mode is written straight into the coordinate system, so the box for the field lines
        // is set as well and the two agree.
        Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines;
        Form1->CB_Feldlinien->setChecked(true);
    }

    // Picks the editor's entry of the pole at index, as the user would.
    static void SelectPole(int index)
    {
        // The first entry of the list stands for no pole, so the pole at index 0 is entry 1.
        FPolEdit->ComboBox1->setCurrentIndex(index + 1);
        // Setting the index from code does not emit QComboBox's activated signal, which follows
        // only a user's choice, so the handler is called here.
        FPolEdit->ComboBox1Select();
    }
};

// Only the change is measured: prepare runs before the old picture is kept and before the signals
// are counted, so its own redraws do not matter.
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
                Click(Form1->Button1);
                Click(Form1->Button2);
                // The grid size does not read, yet the line count 5 is stored, so even a failed OK
                // alters the field lines and must redraw once.
                Type(Form3->Edit3, "x");
                Type(Form3->Edit1, "5");
            },
            [] { Click(Form3->Button1); }},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.name);
        // Each row starts from fresh windows. The first TearDown ends the SetUp that the framework
        // ran, and the framework's own TearDown ends the last SetUp made here.
        TearDown();
        SetUp();
        c.prepare();
        const QImage before = Koordinatensystem->Image().copy();
        QSignalSpy told(Form1, &TForm1::SceneChanged);
        c.change();
        EXPECT_EQ(told.count(), 1);
        EXPECT_NE(Koordinatensystem->Image(), before) << "the picture shows the change";
        QCoreApplication::processEvents();
        // QImage compares the format too, so both sides are brought to the same one first.
        EXPECT_EQ(Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32),
            Koordinatensystem->Image().convertToFormat(QImage::Format_RGB32))
            << "the paint area shows the new picture";
    }
}

TEST_F(SceneUpdateTest, DialogsIgnoreEveryEventWithoutTheModel)
{
    Click(Form1->Button1);
    Click(Form1->Button4);
    Click(Form1->Button2);
    // With a pole selected, the editor's buttons below have a target, and only the missing model
    // can keep them from acting.
    SelectPole(0);
    Form1->FormClose();
    ASSERT_FALSE(ModelExists());

    // What the user could still reach in a dialog that stayed open.
    QSignalSpy told(Form1, &TForm1::SceneChanged);
    FPolEdit->FormShow();
    FPolEdit->ComboBox1Select();
    FPolEdit->Button1Click();
    FPolEdit->Button3Click();
    Form3->FormShow();
    Form3->Button1Click();
    Form1->UpdateScene();
    EXPECT_EQ(told.count(), 0);
    EXPECT_TRUE(caught.messages.empty());
    EXPECT_FALSE(ModelExists());
}

} // namespace
