/*
 * Plays mouse gestures on the paint area and checks what they do to the poles, the undo stack, the
 * picture, the read-out, the cursor and the pole editor. Most tests click Button1, which sets up
 * the poles of kExample as one undo step, and find their pixels with PixelOf. A held move only
 * queues a frame, so processEvents() has to run before its effect can be checked, while a release
 * takes effect at once. Pictures are copied before a redraw is asked for, because redrawing
 * changes the live one.
 */
#include "editing_fixture.h"

#include "field/Readout.h"
#include "scene/Scene.h"
#include "ui/PoleDrag.h"

#include <QCursor>
#include <QLabel>
#include <QPushButton>

namespace {

using DragTest = EditingTest;

// Background of the scratch picture in DrawnDiscs(). It must differ from what DrawPol paints,
// since a pixel counts as covered when it no longer has this colour.
constexpr TColor kSentinel = 0x123456;

// Beispiel: +1 at (1, 1, 0) and -1 at (-2, 1, 0).
const std::vector<PoleState> kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

TEST_F(DragTest, PoleFollowsThePointerKeepingTheGrabOffset)
{
    struct Case {
        const char* name;
        QPoint grab; // from the disc's centre
        QPoint by;   // pointer displacement in pixels
        Extended dx, dy;
    };
    // At Scale 35: 35 pixels are one unit, 7 pixels a fifth; y grows upwards.
    const Case cases[] = {
        {"centre, one unit right and up", {0, 0}, {35, -35}, 1, 1},
        {"off centre, one unit right and up", {4, -3}, {35, -35}, 1, 1},
        {"two units left", {-2, 5}, {-70, 0}, -2, 0},
        {"a fifth down", {3, 3}, {0, 7}, 0, -0.2L},
    };
    Form1->Button1->click();
    ASSERT_EQ(Poles(), kExample);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // index() goes back on undo while count() does not, so each pass can compare with its own
        // start.
        const int steps = Form1->UndoStack->index();
        // The grab offset shifts the press point but must not show in the result. Pressed (4, -3)
        // off the centre and moved by (35, -35), the pole goes from (1, 1) to (2, 2); a pole that
        // jumped to the pointer would end at (2 + 4/35, 2 + 3/35).
        Drag(PixelOf(1, 1) + c.grab, c.by);

        const std::vector<PoleState> expected = {{1 + c.dx, 1 + c.dy, 0, 1}, kExample[1]};
        EXPECT_EQ(Poles(), expected);
        EXPECT_FALSE(Form1->PoleDrag->Dragging());
        EXPECT_EQ(Form1->UndoStack->index(), steps + 1) << "one drag, one step";
        const QImage shown = Picture();
        EXPECT_EQ(shown, Redrawn()) << "the final picture is a full redraw of the final poles";
        EXPECT_EQ(OnScreen(), shown);

        Form1->UndoStack->undo();
        // An ASSERT, because the next case presses where the example's pole should be and would
        // mean nothing if the undo had not put it back.
        ASSERT_EQ(Poles(), kExample);
    }
}

// While the pole moves, the frames are drafts; a pointer that rests brings the exact picture,
// with the button still held, and so does the release.
TEST_F(DragTest, FramesAreDraftsUntilThePointerRests)
{
    Form1->Button1->click();
    Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
    const QPoint from = PixelOf(1, 1);
    Press(from);
    MoveHeld(from + QPoint(20, 10));
    QCoreApplication::processEvents();
    ASSERT_TRUE(Form1->PoleDrag->Dragging());
    const QImage frame = Picture();
    Koordinatensystem->PlotDraft();
    EXPECT_EQ(frame, Picture()) << "a frame is the draft of the moved poles";
    const QImage exact = Redrawn();
    // Without this difference the later comparisons with the exact picture could not tell whether
    // resting or releasing had redrawn anything.
    EXPECT_NE(frame, exact) << "the example's draft differs from its exact picture";
    // Redrawn() has put the exact picture into the live image. Without the draft put back, the
    // check after the wait would pass even if the rest did nothing.
    Koordinatensystem->MutableImage() = frame; // as the frame left it

    // qWait() keeps the event loop running, so the rest can be noticed while the button stays
    // down; the extra 100 ms leave time for the redraw.
    QTest::qWait(TPoleDrag::RestMilliseconds + 100);
    ASSERT_TRUE(Form1->PoleDrag->Dragging());
    EXPECT_EQ(Picture(), exact) << "the resting pointer shows the exact picture";
    EXPECT_EQ(OnScreen(), exact);

    MoveHeld(from + QPoint(30, 10));
    QCoreApplication::processEvents();
    const QImage moved = Picture();
    EXPECT_NE(moved, Redrawn()) << "moving on draws drafts again";
    // Again the draft goes back, so that the exact picture found afterwards has to come from the
    // release.
    Koordinatensystem->MutableImage() = moved;
    Release(from + QPoint(30, 10));
    const QImage released = Picture();
    EXPECT_EQ(released, Redrawn()) << "the release leaves the exact picture";
    EXPECT_FALSE(Koordinatensystem->DraftFrames);
}

TEST_F(DragTest, DragThatChangesNothingLeavesNoStep)
{
    struct Case {
        const char* name;
        // A plain function pointer takes only lambdas without captures, so a gesture cannot reach
        // the fixture object and gets the pole's pixel as its argument.
        void (*gesture)(QPoint pole);
    };
    const Case cases[] = {
        {"press and release in place", [](QPoint p) {
             Press(p);
             Release(p);
         }},
        {"back to the press point before the release", [](QPoint p) {
             Press(p);
             MoveHeld(p + QPoint(20, 10));
             // The frame runs here so that the pole really leaves its place; otherwise the two
             // moves would merge and the way back would go untested.
             QCoreApplication::processEvents();
             MoveHeld(p);
             Release(p);
         }},
        {"escape after moving", [](QPoint p) {
             Press(p);
             MoveHeld(p + QPoint(40, -30));
             QCoreApplication::processEvents();
             // 40 pixels are 40/35 units, so x should be about -0.86 by now. A failed ASSERT
             // leaves just this lambda, and the checks in the loop still run.
             ASSERT_NE(Poles()[1].x, -2) << "the pole follows while the button is held";
             Key(Form1, Qt::Key_Escape);
             EXPECT_FALSE(Form1->PoleDrag->Dragging());
             // The rest of the gesture moves nothing.
             MoveHeld(p + QPoint(70, 0));
             QCoreApplication::processEvents();
             Release(p + QPoint(70, 0));
         }},
    };
    Form1->Button1->click();
    const QImage before = Picture();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.gesture(PixelOf(-2, 1));
        EXPECT_EQ(Poles(), kExample);
        // count() includes undone steps, so a step that was pushed and then taken back would show
        // here too.
        EXPECT_EQ(Form1->UndoStack->count(), 1) << "only Beispiel is a step";
        EXPECT_EQ(Picture(), before);
        EXPECT_EQ(OnScreen(), before);
    }
}

// The discs as DrawPol draws them, on a picture of the paint area's size and layout.
std::vector<std::vector<bool>> DrawnDiscs()
{
    TKoordinatensystem scratch(Koordinatensystem->Height(), Koordinatensystem->Width());
    scratch.MutableImage().fill(0xFF000000u | kSentinel);
    // One colour serves for both signs, as only the covered pixels matter. The poles share one
    // picture, so a pixel in either disc counts.
    for (int32_t i = 0; i < VecCalc->Count(); ++i)
        scratch.DrawPol(*VecCalc->Pols[i], clRed);
    std::vector<std::vector<bool>> covered(scratch.Width(), std::vector<bool>(scratch.Height()));
    for (int x = 0; x < scratch.Width(); ++x)
        for (int y = 0; y < scratch.Height(); ++y)
            covered[x][y] = scratch.Canvas().Pixels(x, y) != kSentinel;
    return covered;
}

TEST_F(DragTest, GrabsExactlyOnTheDrawnDiscAndABesidePressMovesNothing)
{
    Form1->Button1->click();
    const std::vector<std::vector<bool>> covered = DrawnDiscs();
    int onDisc = 0;
    for (const PoleState& pole : kExample) {
        const QPoint centre = PixelOf(pole.x, pole.y);
        // 21 by 21 points reach 10 pixels from the centre in each direction, so the disc, its edge
        // and the area beside it are all tried.
        for (int dy = -10; dy <= 10; ++dy) {
            for (int dx = -10; dx <= 10; ++dx) {
                const QPoint p = centre + QPoint(dx, dy);
                SCOPED_TRACE(testing::Message() << p.x() << "," << p.y());
                Hover(p);
                const bool disc = covered[p.x()][p.y()];
                EXPECT_EQ(Area()->cursor().shape(), disc ? Qt::OpenHandCursor : Qt::ArrowCursor);
                Press(p);
                EXPECT_EQ(Form1->PoleDrag->Dragging(), disc);
                if (disc) {
                    ++onDisc;
                    EXPECT_EQ(Area()->cursor().shape(), Qt::ClosedHandCursor);
                    // Released where it was pressed, the pole stays put, so the mask drawn before
                    // the loop still fits the next point.
                    Release(p);
                    continue;
                }
                // One unit right and up, so that a drag begun by mistake would show in the poles
                // compared after the loops.
                MoveHeld(p + QPoint(35, -35));
                QCoreApplication::processEvents();
                Release(p + QPoint(35, -35));
            }
        }
    }
    // A disc of radius 7 covers about 154 pixels. The bound guards against an empty mask, with
    // which the loop would agree if no press ever grabbed a pole.
    EXPECT_GT(onDisc, 2 * 100) << "a disc of radius 7 pixels was hit";
    EXPECT_EQ(Poles(), kExample);
    EXPECT_EQ(Form1->UndoStack->count(), 1);
}

TEST_F(DragTest, WhereDiscsOverlapThePoleDrawnLastIsGrabbed)
{
    // The returned index is asserted because the order of the poles decides the outcome here.
    ASSERT_EQ(VecCalc->AddPol(0, 0, 0, 1), 0);
    ASSERT_EQ(VecCalc->AddPol(0.15L, 0, 0, -1), 1);
    Form1->UpdateScene();
    // The centres are 0.15 * 35 = 5.25 pixels apart, so the discs overlap. The press aims midway
    // between them, and 35 pixels up take the grabbed pole's y from 0 to 1.
    Drag(PixelOf(0.075L, 0), {0, -35});
    const std::vector<PoleState> expected = {{0, 0, 0, 1}, {0.15L, 1, 0, -1}};
    EXPECT_EQ(Poles(), expected);
}

// Every read-out the main window computes, by its point, while this lives.
class ComputedReadouts {
public:
    ComputedReadouts()
    {
        SetReadoutHook([this](const TPos& point) { points_.push_back(point); });
    }
    // The hook holds this object's address, so it has to go before points_ does. Copying is
    // deleted because a copy's destructor would clear the hook while the original still records.
    ~ComputedReadouts() { SetReadoutHook({}); }
    ComputedReadouts(const ComputedReadouts&) = delete;
    ComputedReadouts& operator=(const ComputedReadouts&) = delete;

    size_t Count() const { return points_.size(); }
    // Whether the latest one was at this pixel of the paint area.
    bool LatestAt(QPoint pixel) const
    {
        // The empty check must come first, as back() on an empty vector is undefined. The pixel is
        // converted with the present view, so ask before zooming or panning.
        return !points_.empty() && points_.back().X == Koordinatensystem->PixelToX(pixel.x())
               && points_.back().Y == Koordinatensystem->PixelToY(pixel.y());
    }

private:
    std::vector<TPos> points_;
};

QStringList ReadoutTexts()
{
    QStringList texts;
    // Tool tips are collected too, so a stale one is noticed even when the label's text is right.
    for (const QLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
        texts << label->text() << label->toolTip();
    return texts;
}

// The read-out shows what a fresh computation at the pixel gives for the scene as it is now.
testing::AssertionResult ShowsCurrentReadout(QPoint pixel)
{
    const QStringList shown = ReadoutTexts();
    // This recomputes the labels through the window's own handler, so read the count of
    // ComputedReadouts before calling this function.
    Form1->PaintBox1MouseMove(pixel.x(), pixel.y());
    if (ReadoutTexts() == shown)
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << "shown " << shown.join(" | ").toStdString() << ", now "
                                       << ReadoutTexts().join(" | ").toStdString();
}

TEST_F(DragTest, MovesAreCoalescedAndTheFrameComputesTheReadoutOnce)
{
    Form1->Button1->click();
    int redraws = 0;
    QObject::connect(Form1, &TForm1::SceneChanged, [&redraws] { ++redraws; });
    const QPoint start = PixelOf(1, 1);
    Press(start);
    // Created after the press, so that a read-out made by the press is not counted.
    const ComputedReadouts readouts;
    for (int i = 1; i <= 20; ++i)
        MoveHeld(start + QPoint(i, -i));
    EXPECT_EQ(redraws, 0) << "no frame runs before the event loop";
    EXPECT_EQ(readouts.Count(), 0u) << "the moves wait for their frame's change";
    QCoreApplication::processEvents();
    EXPECT_EQ(redraws, 1) << "twenty moves, one frame";
    // 20.0L avoids the integer division 20 / 35, which gives 0. The step is about 0.571, which
    // puts the pole near (1.571, 1.571).
    const Extended step = 20.0L / 35;
    EXPECT_EQ(Poles()[0], (PoleState{1 + step, 1 + step, 0, 1})) << "the frame takes the latest position";
    EXPECT_EQ(readouts.Count(), 1u) << "one frame, one read-out";
    const QPoint latest = start + QPoint(20, -20);
    EXPECT_TRUE(readouts.LatestAt(latest));
    EXPECT_EQ(Form1->Label4->text(), "Potential: INF") << "the moved pole is under the pointer";

    Release(latest);
    EXPECT_EQ(redraws, 2);
    EXPECT_EQ(readouts.Count(), 2u) << "the release's change, one read-out";
    // One more turn of the loop would bring out a read-out still queued by the moves.
    QCoreApplication::processEvents();
    EXPECT_EQ(readouts.Count(), 2u);
    const QImage shown = Picture();
    EXPECT_EQ(shown, Redrawn());
}

// However a move ends, the read-out is computed once for it, for the scene as the move leaves
// it, at the pointer: at once over the picture, after its frame while dragging, and after the
// event loop's turn when the frame has nothing to change.
TEST_F(DragTest, EveryMoveEndsWithOneCurrentReadoutAtThePointer)
{
    struct Case {
        const char* name;
        // Returns where the pointer ends.
        QPoint (*gesture)(QPoint pole);
        size_t readouts;
    };
    const Case cases[] = {
        {"hovering", [](QPoint p) {
             for (int i = 1; i <= 3; ++i)
                 QTest::mouseMove(Area(), p + QPoint(10 * i, 5));
             return p + QPoint(30, 5);
         },
         3},
        {"a frame after every move", [](QPoint p) {
             Press(p);
             for (int i = 1; i <= 3; ++i) {
                 MoveHeld(p + QPoint(10 * i, 5));
                 QCoreApplication::processEvents();
             }
             return p + QPoint(30, 5);
         },
         3},
        {"escape before the frame", [](QPoint p) {
             Press(p);
             MoveHeld(p + QPoint(40, -30));
             Key(Form1, Qt::Key_Escape);
             return p + QPoint(40, -30);
         },
         1},
        {"the pole taken away before the frame", [](QPoint p) {
             Press(p);
             MoveHeld(p + QPoint(40, -30));
             // Undoing the Button1 step removes the dragged pole while its frame is still waiting.
             Form1->UndoStack->undo();
             return p + QPoint(40, -30);
         },
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->Button1->click();
        const QPoint pole = PixelOf(-2, 1);
        // The pointer is brought to the pole and pending work is done before counting starts, so
        // the count holds the gesture's read-outs alone.
        Hover(pole);
        QCoreApplication::processEvents();
        const ComputedReadouts readouts;
        const QPoint end = c.gesture(pole);
        QCoreApplication::processEvents();
        EXPECT_EQ(readouts.Count(), c.readouts);
        EXPECT_TRUE(readouts.LatestAt(end));
        EXPECT_TRUE(ShowsCurrentReadout(end));
        // The gestures that press do not release, so the button is let go here before the next
        // case.
        Release(end);
        Form1->Scene().New();
    }
}

TEST_F(DragTest, DoubleClickShowsThePoleInTheEditor)
{
    Form1->Button1->click();
    for (const bool editorOpen : {false, true}) {
        SCOPED_TRACE(editorOpen ? "editor open on another pole" : "editor closed");
        if (editorOpen) {
            OpenEditor();
            // Entry 0 is "<Neu erstellen>", so pole i is entry i + 1. Choosing entry 1 first means
            // that the 2 expected below has to come from the double click.
            Choose(1);
        }
        QTest::mouseDClick(Area(), Qt::LeftButton, {}, PixelOf(-2, 1) + QPoint(2, -1));
        QTest::mouseRelease(Area(), Qt::LeftButton, {}, PixelOf(-2, 1) + QPoint(2, -1));

        EXPECT_TRUE(FPolEdit->isVisible());
        EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 2);
        EXPECT_EQ(EditTexts(), QStringList({"-2", "1", "0", "-1"}));
        EXPECT_EQ(Poles(), kExample);
        FPolEdit->hide();
    }

    // Beside the discs a double click opens nothing.
    QTest::mouseDClick(Area(), Qt::LeftButton, {}, PixelOf(0, -2));
    QTest::mouseRelease(Area(), Qt::LeftButton, {}, PixelOf(0, -2));
    EXPECT_FALSE(FPolEdit->isVisible());
}

TEST_F(DragTest, OpenEditorFollowsADragOfItsSelectedPoleAndKeepsTypingForAnother)
{
    Form1->Button1->click();
    OpenEditor();
    Choose(1);

    Press(PixelOf(1, 1));
    MoveHeld(PixelOf(1, 1) + QPoint(35, 0));
    QCoreApplication::processEvents();
    EXPECT_EQ(Entries()[1], "Pol ( 2 | 1 | 0 )") << "the entry follows while dragging";
    MoveHeld(PixelOf(1, 1) + QPoint(35, -35));
    Release(PixelOf(1, 1) + QPoint(35, -35));
    EXPECT_EQ(Entries(), QStringList({"<Neu erstellen>", "Pol ( 2 | 2 | 0 )", "Pol ( -2 | 1 | 0 )"}));
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(EditTexts(), QStringList({"2", "2", "0", "1"}));

    FPolEdit->Edit4->clear();
    // Typed but not applied: a reload of the fields would bring back the pole's own charge of 1
    // and so be noticed.
    QTest::keyClicks(FPolEdit->Edit4, "15");
    Drag(PixelOf(-2, 1), {0, 35});
    EXPECT_EQ(Entries()[2], "Pol ( -2 | 0 | 0 )");
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 1);
    EXPECT_EQ(EditTexts(), QStringList({"2", "2", "0", "15"})) << "another pole's drag keeps the typing";
    EXPECT_TRUE(messages.isEmpty());
}

} // namespace
