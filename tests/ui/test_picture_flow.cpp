// The picture drawn off the GUI thread, as the user meets it: the window keeps the last picture
// and keeps answering while the next one is drawn, a newer change makes an older picture
// stale, and once idle the window shows exactly Plot(false) of the scene. The traces are held
// while the test acts, so that it meets the picture unfinished on any machine.

#include "editing_fixture.h"

#include "scene/Scene.h"
#include "ui/PoleDrag.h"

#include "support/held_traces.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class PictureFlowTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        Click(Form1->Button1);
        Click(Form1->CB_Feldlinien);
    }
};

TEST_F(PictureFlowTest, TheWindowKeepsThePictureAndAnswersUntilTheNewOneIsComplete)
{
    const QImage before = Picture();
    QSignalSpy pictures(&Form1->Scene(), &TScene::PictureChanged);
    {
        THeldTraces held;
        // A change that moves the lines: they are traced anew.
        Form1->Scene().ChangeSettings({30, 500, 35, 0.04L, false});
        ASSERT_TRUE(held.WaitUntilHeld());
        EXPECT_FALSE(WaitForExactPicture(50)) << "the picture waits in the tracer";
        EXPECT_EQ(Koordinatensystem->Image(), before) << "the old picture stays on";
        EXPECT_EQ(Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32), before);

        // The window answers meanwhile: the read-out follows the pointer.
        Hover(PixelOf(3, 0));
        const QString readout = Form1->Label1->text();
        Hover(PixelOf(-3, 2));
        EXPECT_NE(Form1->Label1->text(), readout);
        EXPECT_EQ(pictures.count(), 0);
        held.LetGo();
        AwaitPicture();
    }
    EXPECT_EQ(pictures.count(), 1);
    const QImage shown = Picture();
    EXPECT_NE(shown, before);
    EXPECT_EQ(shown, Redrawn());
    EXPECT_EQ(OnScreen(), shown);
}

// Changes that come while a picture is drawn: only the picture of the last is shown, and the
// earlier ones stop where they are.
TEST_F(PictureFlowTest, ANewerChangeCancelsThePictureNotYetDone)
{
    QSignalSpy pictures(&Form1->Scene(), &TScene::PictureChanged);
    int lines = 0;
    {
        THeldTraces held;
        Form1->Scene().ChangeSettings({30, 500, 35, 0.04L, false}); // moves the lines
        ASSERT_TRUE(held.WaitUntilHeld());
        Form1->CB_Potlinien->click();
        Form1->CB_Vektoren->click();
        Form1->Button1->click(); // the places are taken: the same poles, one more redraw
        held.LetGo();
        AwaitPicture();
        lines = held.Begun();
    }
    EXPECT_EQ(pictures.count(), 1) << "no picture of an earlier change";
    // The example's positive pole has 30 lines: the last picture traced them all, the first
    // stopped at the lines it had begun (one for each thread), the second never began.
    EXPECT_LT(lines, 60);
    EXPECT_EQ(Koordinatensystem->PlotMode, PlotFieldLines | PlotEquipotentials);
    EXPECT_EQ(Picture(), Redrawn());
    EXPECT_EQ(OnScreen(), Picture());
}

// The release of a drag asks for the exact picture and returns at once: the draft stays until
// the exact picture is complete.
TEST_F(PictureFlowTest, TheReleaseOfADragReturnsBeforeTheExactPictureIsDrawn)
{
    const QPoint from = PixelOf(1, 1);
    Press(from);
    MoveHeld(from + QPoint(20, 10));
    const QImage frame = Picture();
    ASSERT_TRUE(Form1->PoleDrag->Dragging());
    {
        THeldTraces held;
        Release(from + QPoint(20, 10));
        EXPECT_FALSE(Form1->PoleDrag->Dragging());
        ASSERT_TRUE(held.WaitUntilHeld());
        EXPECT_EQ(Koordinatensystem->Image(), frame) << "the draft is shown until then";
        held.LetGo();
        AwaitPicture();
    }
    EXPECT_NE(Picture(), frame);
    EXPECT_EQ(Picture(), Redrawn());
}

// The pause after which a drag shows the exact picture counts from when the frame is on the
// screen: a frame that takes longer than the pause to draw brings no exact picture behind it.
TEST_F(PictureFlowTest, TheRestCountsFromTheFrameOnTheScreen)
{
    QSignalSpy changes(&Form1->Scene(), &TScene::Changed);
    const QPoint from = PixelOf(1, 1);
    Press(from);
    {
        THeldTraces held;
        MoveHeld(from + QPoint(20, 10));
        ASSERT_TRUE(held.WaitUntilHeld());
        QTest::qWait(TPoleDrag::RestMilliseconds * 2);
        EXPECT_EQ(changes.count(), 1) << "only the frame's redraw while it is drawn";
        held.LetGo();
        AwaitPicture();
    }
    const QImage frame = Picture();
    Koordinatensystem->PlotDraft();
    EXPECT_EQ(Koordinatensystem->Image(), frame) << "the frame's draft is shown";
    Koordinatensystem->MutableImage() = frame;
    // Then the pause, and the exact picture with the button still held.
    ASSERT_TRUE(QTest::qWaitFor([&] { return changes.count() == 2; }));
    EXPECT_TRUE(Form1->PoleDrag->Dragging());
    EXPECT_EQ(Picture(), Redrawn());
    Release(from + QPoint(20, 10));
}

// One picture per size that is shown, and none for a size that has not changed.
TEST_F(PictureFlowTest, AResizeDrawsOncePerSize)
{
    QSignalSpy pictures(&Form1->Scene(), &TScene::PictureChanged);
    QSignalSpy changes(&Form1->Scene(), &TScene::Changed);
    // Smaller: the lines traced cover it, so none are traced again once the resizing settles.
    Form1->resize(600, 500);
    AwaitPicture();
    EXPECT_EQ(pictures.count(), 1);
    EXPECT_EQ(changes.count(), 0) << "a resize is no change of the scene";
    EXPECT_EQ(Koordinatensystem->Width(), 600);
    const QImage shown = Picture();
    Koordinatensystem->Plot(true);
    EXPECT_EQ(shown, Koordinatensystem->Image()) << "the picture with the lines kept";

    Form1->resize(600, 500);
    Form1->FormResize();
    AwaitPicture();
    EXPECT_EQ(pictures.count(), 1) << "the same size: nothing drawn";
    EXPECT_EQ(OnScreen(), Picture());
}

} // namespace
