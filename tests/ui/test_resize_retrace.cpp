// After a resize that shows more of the plane than the field lines were traced for, the lines
// are traced anew once the resizing settles: no line ends in mid-air where the old region
// ended.

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/Main.h"

#include "editing_fixture.h"
#include "main_window_run.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <cmath>

namespace {

// Whether the line ends where the picture shows a reason for it: outside the picture, under
// the disc of a negative pole, or where it stands still (its last point within a step of the
// one two before it, as the tracer stops a line that swings in place).
bool EndsForAReason(const std::vector<Extended>& xs, const std::vector<Extended>& ys)
{
    const size_t n = xs.size();
    if (n == 0)
        return true;
    const Extended x = xs[n - 1];
    const Extended y = ys[n - 1];
    const int32_t column = Koordinatensystem->XToPixel(x);
    const int32_t row = Koordinatensystem->YToPixel(y);
    if (column < 0 || column >= Koordinatensystem->Width() || row < 0 || row >= Koordinatensystem->Height())
        return true;
    for (int32_t i = 0; i < VecCalc->Count(); ++i) {
        const TPol& pole = *VecCalc->Pols[i];
        if (pole.Charge < 0 && std::hypot(x - pole.X, y - pole.Y) <= Koordinatensystem->PolRadius)
            return true;
    }
    const Extended step = VecCalc->StepSize;
    return n >= 3 && std::fabs(x - xs[n - 3]) < step && std::fabs(y - ys[n - 3]) < step;
}

// The lines (the pieces of lines) of the model that end inside the picture for no reason.
int MidAirEnds()
{
    int count = 0;
    for (size_t i = 0; i < VecCalc->LinesX.size(); ++i)
        for (size_t j = 0; j < VecCalc->LinesX[i].size(); ++j)
            count += !EndsForAReason(VecCalc->LinesX[i][j], VecCalc->LinesY[i][j]);
    return count;
}

// The example scene with its field lines, plain or in proportion to charge, at the designed
// window size, after the timer of the first showing has run out.
class RetraceAfterResizeTest : public MainWindowRun, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override
    {
        MainWindowRun::SetUp();
        timer = Form1->findChild<QTimer*>(QStringLiteral("RetraceTimer"));
        ASSERT_NE(timer, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([this] { return !timer->isActive(); }));
        Click(Form1->Button1);
        Click(Form1->CB_Feldlinien);
        Form1->Scene().SetLinesByCharge(GetParam());
        ASSERT_EQ(MidAirEnds(), 0);
    }

    // Resizes the window as a window manager does, one step after the other, with the events
    // of each step delivered before the next.
    void ResizeInSteps(std::initializer_list<QSize> sizes)
    {
        for (const QSize size : sizes) {
            Form1->resize(size);
            QCoreApplication::processEvents();
        }
    }

    QTimer* timer = nullptr;
};

TEST_P(RetraceAfterResizeTest, AMuchLargerWindowGetsLinesForItsRegionOnceTheResizingSettles)
{
    QSignalSpy changed(&Form1->Scene(), &TScene::Changed);
    QSignalSpy settled(timer, &QTimer::timeout);
    // Long enough that no step of a slow (sanitizer) build lets the timer run out on the way.
    timer->setInterval(2000);
    Form1->Scene().MarkSaved(QString());
    const TLines before = VecCalc->LinesX;
    ResizeInSteps({{900, 700}, {1300, 1000}, {1600, 1300}});

    ASSERT_EQ(Koordinatensystem->Width(), 1600);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(changed.count(), 0) << "no retrace while resizing";
    EXPECT_EQ(VecCalc->LinesX, before) << "the lines traced for the old size";
    EXPECT_GT(MidAirEnds(), 0) << "lines end where the old region ended";

    ASSERT_TRUE(settled.wait(10000));
    AwaitPicture();
    EXPECT_EQ(changed.count(), 1) << "one retrace for all the resizes";
    EXPECT_EQ(VecCalc->LinesTracedFor.RangeX, Koordinatensystem->RangeX);
    EXPECT_EQ(VecCalc->LinesTracedFor.RangeY, Koordinatensystem->RangeY);
    EXPECT_EQ(MidAirEnds(), 0);
    const QImage retraced = Picture();
    EXPECT_EQ(OnScreen(), retraced);
    EXPECT_EQ(Redrawn(), retraced) << "as a redraw at the new size draws it";
    EXPECT_FALSE(Form1->Scene().Modified()) << "a resize is no change of the scene";
}

TEST_P(RetraceAfterResizeTest, NoRetraceForASmallerWindowOrWithoutTheFieldLines)
{
    QSignalSpy changed(&Form1->Scene(), &TScene::Changed);
    QSignalSpy settled(timer, &QTimer::timeout);
    const TLines before = VecCalc->LinesX;
    ResizeInSteps({{500, 400}});
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_EQ(changed.count(), 0) << "the old lines cover the smaller picture";
    EXPECT_EQ(VecCalc->LinesX, before);

    // Back to the designed size: the lines were traced for it.
    ResizeInSteps({{635, 545}});
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_EQ(changed.count(), 0);

    Click(Form1->CB_Feldlinien);
    changed.clear();
    ResizeInSteps({{1600, 1300}});
    ASSERT_TRUE(settled.wait(10000));
    EXPECT_EQ(changed.count(), 0) << "no lines shown, none traced";

    // The layer on again: its redraw traces for the new size.
    Click(Form1->CB_Feldlinien);
    EXPECT_EQ(MidAirEnds(), 0);
}

INSTANTIATE_TEST_SUITE_P(Modes, RetraceAfterResizeTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "LinesByCharge" : "PlainLines");
                         });

} // namespace
