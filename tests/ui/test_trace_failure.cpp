#include "field/TraceFaults.h"
#include "field/Vektor.h"
#include "plot/Plots.h"

#include "main_window_run.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>
#include <gtest/gtest.h>

#include <new>

namespace {

// The main window's run, with no fault left behind for the next test.
class TraceFailureWindowTest : public MainWindowRun {
protected:
    void TearDown() override
    {
        SetTraceFaultHook({});
        MainWindowRun::TearDown();
    }

    static QImage OnScreen()
    {
        return Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

// The user turns the field lines on and the lines do not fit into memory: the error box tells
// it in German, the paint area shows the rest of the scene, and the program goes on.
TEST_F(TraceFailureWindowTest, RunningOutOfMemoryForTheLinesIsReportedAndTheProgramGoesOn)
{
    Click(Form1->Button1);
    ASSERT_EQ(VecCalc->Count(), 2);
    const QImage withoutLines = Koordinatensystem->Image().copy();

    SetTraceFaultHook([](TTraceStep step) {
        if (step == TTraceStep::GrowLine)
            throw std::bad_alloc();
    });
    Click(Form1->CB_Feldlinien);
    ASSERT_EQ(caught.messages.size(), 1u);
    EXPECT_EQ(caught.messages[0].text, QString::fromUtf8("Nicht genug Speicher für die Feldlinien."));
    EXPECT_EQ(caught.messages[0].caption, "Kelmora Simulator");
    EXPECT_TRUE(Form1->CB_Feldlinien->isChecked());
    EXPECT_TRUE(VecCalc->LinesX.empty());
    EXPECT_EQ(Koordinatensystem->Image(), withoutLines);
    EXPECT_EQ(OnScreen(), withoutLines);

    // The next redraw, with memory to be had again, traces and draws the lines.
    SetTraceFaultHook({});
    Click(Form1->Button1);
    EXPECT_EQ(caught.messages.size(), 1u);
    ASSERT_EQ(VecCalc->LinesX.size(), 1u);
    EXPECT_EQ(VecCalc->LinesX[0].size(), 30u);
    EXPECT_NE(Koordinatensystem->Image(), withoutLines);
    EXPECT_EQ(OnScreen(), Koordinatensystem->Image());
}

} // namespace
