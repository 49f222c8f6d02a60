// Shaping a scene on the picture with the mouse alone: poles made and removed from the
// picture's menu and by the Delete key, dragged onto the snap step with Ctrl, and a read-out,
// a status bar and a cursor that show every new scene at once.

#include "editing_fixture.h"

#include "platform/gui/NumberConversions.h"
#include "scene/Scene.h"
#include "scene/SceneData.h"
#include "ui/PoleDrag.h"
#include "ui/PoleList.h"
#include "ui/SnapStep.h"

#include "support/context_menu.h"
#include "support/user_input.h"

#include <QComboBox>
#include <QCursor>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QWheelEvent>

#include <cmath>
#include <functional>
#include <limits>
#include <string>

namespace {

// These texts must match the application's character for character: they pick a menu entry, and
// the tests also compare them with the whole list that ChooseInContextMenu returns, so the order
// counts too. The last character of kEdit is the single ellipsis sign, not three dots.
const QString kPositive = QStringLiteral("Positiven Pol hier einfügen");
const QString kNegative = QStringLiteral("Negativen Pol hier einfügen");
const QString kEdit = QStringLiteral("Pol bearbeiten…");
const QString kDelete = QStringLiteral("Pol löschen");
const QString kTaken = QStringLiteral("An dieser Stelle existiert bereits ein Pol!");

// Beispiel: +1 at (1, 1, 0) and -1 at (-2, 1, 0).
const std::vector<PoleState> kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

// A step is Mantissa times ten to the Exponent, in scene units, and the scale is the pixels per
// unit. At Scale 35 a step of 0.1 spans 3.5 pixels, while 0.2 would span 7, so 0.1 is the answer.
TEST(SnapStep, IsTheLargestOneTwoOrFiveTimesAPowerOfTenWithinFivePixels)
{
    struct Case {
        int32_t scale;
        int32_t mantissa;
        int32_t exponent;
    };
    // The scales come in pairs around the limits: at 10 a step of 0.5 spans exactly 5 pixels and
    // still counts, at 11 it would span 5.5 and gives way to 0.2. The largest int32_t covers the
    // far end, where 5E-9 would already span 10.7 pixels.
    const Case cases[] = {
        {1, 5, 0},     // 5 pixels
        {2, 2, 0},     // 4; 5 would span 10
        {3, 1, 0},     // 3; 2 would span 6
        {5, 1, 0},     // exactly 5
        {6, 5, -1},    // 3
        {7, 5, -1},    // 3.5
        {10, 5, -1},   // exactly 5
        {11, 2, -1},   // 2.2; 0.5 would span 5.5
        {25, 2, -1},   // exactly 5
        {26, 1, -1},   // 2.6
        {35, 1, -1},   // the default grid: 3.5
        {50, 1, -1},   // exactly 5
        {51, 5, -2},   // 2.55
        {100, 5, -2},  // exactly 5
        {1000, 5, -3}, // exactly 5
        {1001, 2, -3}, // 2.002
        {0, 5, 0},     // below 1 counts as 1
        {-40, 5, 0},
        {std::numeric_limits<int32_t>::max(), 2, -9}, // 4.29 pixels
    };
    for (const Case& c : cases) {
        const TSnapStep step = SnapStep(c.scale);
        EXPECT_EQ(step.Mantissa, c.mantissa) << "Scale " << c.scale;
        EXPECT_EQ(step.Exponent, c.exponent) << "Scale " << c.scale;
    }
}

// The results are compared with ==, without a tolerance, so a snapped coordinate must be the very
// number its decimal text stands for, not a neighbour left over from rounding twice.
TEST(SnapToStep, GivesTheNearestMultipleAsTheExtendedNearestToItsDecimal)
{
    struct Case {
        const char* name;
        Extended value;
        TSnapStep step;
        // Both integers are exact, so the division rounds once. A product such as 21 * 0.1L would
        // start from an already rounded 0.1 and could miss by a bit.
        Extended snapped; // written as a quotient of exact integers: the nearest extended
        const char* text;
    };
    // The first value is 1 + 37/35 = 2.0571, or 20.57 steps of 0.1, which rounds to 21 steps and
    // so 2.1. For -7.6 with a step of 5 it is -1.52 steps, rounded to -2 and so -10. The step of
    // 200 is larger than any SnapStep chooses for a scale, yet it has to work: 1234 is 6.17 steps
    // and gives 1200.
    const Case cases[] = {
        {"a drag's free value", 1 + 37.0L / 35, {1, -1}, 21.0L / 10, "2.1"},
        {"a tenth below", 3.14285714285714L, {1, -1}, 31.0L / 10, "3.1"},
        {"down to a multiple of 0.05", 1.37L, {5, -2}, 135.0L / 100, "1.35"},
        {"up to a multiple of 0.05", 0.13L, {5, -2}, 15.0L / 100, "0.15"},
        {"negative", -7.6L, {5, 0}, -10, "-10"},
        {"a small step", 1.23456L, {5, -3}, 1235.0L / 1000, "1.235"},
        {"near zero from below: no minus zero", -0.04L, {1, -1}, 0, "0"},
        {"a step above 5 all the same", 1234, {2, 2}, 1200, "1200"},
        {"too large to tell the multiples apart", 1e300L, {1, -1}, 1e300L, "1E300"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Extended snapped = SnapToStep(c.value, c.step);
        EXPECT_EQ(snapped, c.snapped);
        // The == above takes -0 and 0 as equal, so the sign needs a check of its own.
        EXPECT_FALSE(std::signbit(snapped) && snapped == 0);
        EXPECT_EQ(FormatGeneral(snapped, QChar('.')), c.text);
    }
    // NaN is unequal even to itself, hence isnan. An infinity has to come back with its sign kept.
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    EXPECT_TRUE(std::isnan(SnapToStep(nan, {1, -1})));
    const Extended inf = std::numeric_limits<Extended>::infinity();
    EXPECT_EQ(SnapToStep(-inf, {1, -1}), -inf);
}

// The expected texts here are written with a decimal point, so each test runs with that separator
// whatever the system's is. It is set through a free function and would outlast the test object,
// which is why TearDown takes it back.
class PictureMouseTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        SetDecimalSeparator('.');
    }

    void TearDown() override
    {
        SetDecimalSeparator(QChar());
        EditingTest::TearDown();
    }

    // Pixel y grows downwards and scene y upwards: an offset of (110, -37) lies to the right of
    // the origin and above it.
    static QPoint FromOrigin(QPoint offset)
    {
        return QPoint(Koordinatensystem->OriginX, Koordinatensystem->OriginY) + offset;
    }

    // The four labels are joined so that one comparison covers the whole read-out, and as a
    // std::string so that a failure prints it legibly.
    static std::string Readout()
    {
        return QStringList{Form1->Label1->text(), Form1->Label2->text(), Form1->Label3->text(),
                           Form1->Label4->text()}
            .join(" / ")
            .toStdString();
    }

    // The read-out as a move of the pointer to pixel computes it for the scene as it is now.
    static std::string FreshReadout(QPoint pixel)
    {
        // The handler is called directly and rewrites the labels. Whoever wants to know what the
        // window showed by itself must take Readout() before this call.
        Form1->PaintBox1MouseMove(pixel.x(), pixel.y());
        return Readout();
    }

    // QTest::mouseMove takes no modifiers, so a move with Ctrl held goes through mouseEvent. It
    // belongs between a Press and a release.
    static void CtrlMoveHeld(QPoint pixel)
    {
        QTest::mouseEvent(QTest::MouseMove, Area(), Qt::NoButton, Qt::ControlModifier, pixel);
    }

    static Qt::CursorShape Cursor() { return Area()->cursor().shape(); }
    static QString Status() { return Form1->StatusPanel1->text(); }
    // The count includes undone steps: an undo leaves it unchanged, and a new step after an undo
    // replaces the undone ones.
    static int Steps() { return Form1->UndoStack->count(); }
};

TEST_F(PictureMouseTest, MenuCreatesPolesOnTheSnapStepAsOneStepEach)
{
    struct Case {
        const char* name;
        int32_t scale;
        QPoint offset; // of the right click from the origin, in pixels
        const QString& entry;
        PoleState pole;
        const char* listed; // in the pole editor's list
    };
    // The offset divided by the scale is the scene point, which is then rounded to the step. At
    // Scale 35, 110 pixels are 3.143 and give 3.1, and 37 pixels are 1.057 and give 1.1. At Scale
    // 7 with a step of 0.5, (10, -25) is (1.43, 3.57) and gives (1.5, 3.5). In the last case both
    // coordinates are -0.029 and would round to minus zero if the sign were kept.
    const Case cases[] = {
        {"default grid, step 0.1", 35, {110, -37}, kPositive, {31.0L / 10, 11.0L / 10, 0, 1}, "Pol ( 3.1 | 1.1 | 0 )"},
        {"default grid, negative", 35, {-110, 37}, kNegative, {-31.0L / 10, -11.0L / 10, 0, -1}, "Pol ( -3.1 | -1.1 | 0 )"},
        {"Scale 100, step 0.05", 100, {123, -17}, kPositive, {125.0L / 100, 15.0L / 100, 0, 1}, "Pol ( 1.25 | 0.15 | 0 )"},
        {"Scale 7, step 0.5", 7, {10, -25}, kNegative, {1.5L, 3.5L, 0, -1}, "Pol ( 1.5 | 3.5 | 0 )"},
        {"Scale 1, step 5", 1, {13, 7}, kNegative, {15, -5, 0, -1}, "Pol ( 15 | -5 | 0 )"},
        {"beside the origin: no minus zero", 35, {-1, 1}, kPositive, {0, 0, 0, 1}, "Pol ( 0 | 0 | 0 )"},
    };
    // The editor stays open throughout, so that its list can be checked after each creation, undo
    // and redo.
    OpenEditor();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->Scene().SetScale(c.scale);
        Form1->UndoStack->clear(); // the zoom is a step of its own
        const QPoint click = FromOrigin(c.offset);
        EXPECT_EQ(ChooseInContextMenu(Area(), click, c.entry), (QStringList{kPositive, kNegative}));

        ASSERT_EQ(Poles(), std::vector<PoleState>{c.pole});
        for (const Extended coordinate : {Poles()[0].x, Poles()[0].y})
            EXPECT_FALSE(coordinate == 0 && std::signbit(coordinate)) << "no minus zero";
        EXPECT_EQ(Entries().last(), c.listed);
        EXPECT_EQ(Steps(), 1);
        EXPECT_EQ(Picture(), Redrawn());
        // Snapping can move the pole away from the click: at Scale 1 the click is at (13, -7) and
        // the pole at (15, -5). PolAt therefore decides which cursor is due; a negative result
        // means no disc there.
        EXPECT_EQ(Cursor(), TPoleDrag::PolAt(click) >= 0 ? Qt::OpenHandCursor : Qt::ArrowCursor)
            << "at once, whether the new disc lies under the pointer or not";

        // Undo and redo are pressed without moving the pointer, so the cursor has to follow the
        // scene alone. The redone pole must have the same coordinates and list entry as before.
        Key(Form1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_TRUE(Poles().empty());
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
        Key(Form1, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Poles(), std::vector<PoleState>{c.pole});
        EXPECT_EQ(Entries().last(), c.listed);

        // The pole is taken out past the undo stack, so the steps that refer to it go first.
        // Remove changes only the list of poles, and UpdateScene brings the window up to date for
        // the next case.
        Form1->UndoStack->clear();
        VecCalc->Pols.Remove(VecCalc->Pols[0]);
        Form1->UpdateScene();
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureMouseTest, ATakenPlaceIsRefusedWithTheEditorsMessage)
{
    // Where a disc spans less than a snap step, a click beside it rounds onto the pole.
    struct Case {
        int32_t scale;
        QPoint offset;
    };
    // At Scale 1 the step is 5, and 2 pixels are 0.4 steps; at Scale 3 the step is 1, and one
    // pixel is a third of a step. Both clicks round to (0, 0), where the pole is.
    const Case cases[] = {{1, {2, 0}}, {3, {1, -1}}};
    ASSERT_EQ(VecCalc->AddPol(0, 0, 0, 1), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scale);
        Form1->Scene().SetScale(c.scale);
        Form1->UndoStack->clear(); // the zoom is a step of its own
        // Taken after the zoom, which redraws the picture itself; from here on the refusal must
        // leave it unchanged.
        const QImage before = Picture();
        const QPoint click = FromOrigin(c.offset);
        ASSERT_LT(TPoleDrag::PolAt(click), 0) << "the click is beside the disc";
        // The messages add up over the cases, so the list is emptied for the comparison with
        // exactly one.
        messages.clear();
        EXPECT_EQ(ChooseInContextMenu(Area(), click, kNegative), (QStringList{kPositive, kNegative}));
        EXPECT_EQ(messages, QStringList{kTaken});
        EXPECT_EQ(Poles(), (std::vector<PoleState>{{0, 0, 0, 1}}));
        EXPECT_EQ(Steps(), 0);
        EXPECT_EQ(Picture(), before);
    }
}

TEST_F(PictureMouseTest, MenuOverAPoleEditsOrDeletesIt)
{
    Form1->Button1->click();
    const QPoint onFirst = PixelOf(1, 1) + QPoint(3, -2);
    EXPECT_EQ(ChooseInContextMenu(Area(), onFirst, QString()), (QStringList{kEdit, kDelete}))
        << "Escape closes the menu";
    EXPECT_EQ(Poles(), kExample);

    EXPECT_EQ(ChooseInContextMenu(Area(), PixelOf(-2, 1), kEdit), (QStringList{kEdit, kDelete}));
    EXPECT_TRUE(FPolEdit->isVisible());
    // Entry 0 is "<Neu erstellen>", so the pole at index 1 is entry 2.
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 2);
    EXPECT_EQ(EditTexts(), (QStringList{"-2", "1", "0", "-1"}));
    // The editor came to the front. The main window must be active again before the undo and redo
    // keys are sent to it.
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));

    ChooseInContextMenu(Area(), onFirst, kDelete);
    EXPECT_EQ(Poles(), std::vector<PoleState>{kExample[1]});
    EXPECT_EQ(Entries(), (QStringList{"<Neu erstellen>", "Pol ( -2 | 1 | 0 )"}));
    // One step for the example and one for the deletion; opening the editor added none.
    EXPECT_EQ(Steps(), 2);
    EXPECT_EQ(Cursor(), Qt::ArrowCursor) << "no pole under the pointer any more";
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Poles(), kExample);
    EXPECT_EQ(Cursor(), Qt::OpenHandCursor);
    Key(Form1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Poles(), std::vector<PoleState>{kExample[1]});
    EXPECT_EQ(Picture(), Redrawn());
}

// The key has to work wherever the focus is within the main window, and it acts on the pole under
// the pointer, not on a selection.
TEST_F(PictureMouseTest, DeleteKeyRemovesThePoleUnderThePointer)
{
    struct Case {
        const char* name;
        // A function rather than a pointer, so that the widget is looked up when the case runs.
        QWidget* (*target)();
    };
    const Case cases[] = {
        {"main window", [] { return static_cast<QWidget*>(Form1); }},
        {"paint area", [] { return Area(); }},
        {"a button of the main window focused", [] { return static_cast<QWidget*>(Form1->Button1); }},
    };
    Form1->Button1->click();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Hover(PixelOf(-2, 1) + QPoint(2, 3));
        Key(c.target(), Qt::Key_Delete);
        EXPECT_EQ(Poles(), std::vector<PoleState>{kExample[0]});
        // The example is one step and the deletion the second. It stays two in every round,
        // because each new deletion replaces the one undone at the end of the round before.
        EXPECT_EQ(Steps(), 2);
        EXPECT_EQ(Cursor(), Qt::ArrowCursor);
        Key(Form1, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Poles(), kExample);
        Key(Form1, Qt::Key_Y, Qt::ControlModifier);
        EXPECT_EQ(Poles(), std::vector<PoleState>{kExample[0]});
        Key(Form1, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Poles(), kExample);
    }

    Hover(PixelOf(-0.5L, -1));
    Key(Form1, Qt::Key_Delete);
    EXPECT_EQ(Poles(), kExample) << "off the discs";

    Hover(PixelOf(1, 1));
    OpenEditor();
    Key(FPolEdit, Qt::Key_Delete);
    EXPECT_EQ(Poles(), kExample) << "the key belongs to the main window";
    EXPECT_EQ(Steps(), 2);
}

TEST_F(PictureMouseTest, CtrlPutsTheDraggedPoleOnTheSnapStep)
{
    struct Case {
        const char* name;
        int32_t scale;
        QPoint grab; // from the disc's centre
        QPoint by;
        bool ctrlWhileMoving;
        bool ctrlAtRelease;
        PoleState pole;
        const char* listed;
    };
    // The pole moves by the pointer's way, whatever the grab offset: 37 and 12 pixels at Scale 35
    // lead to (2.057, 1.343), snapped to (2.1, 1.3). At Scale 100 they lead to (1.37, 1.12), and
    // the step of 0.05 gives (1.35, 1.1). The last case shows that the modifier at the release
    // decides, not the one held during the moves.
    const Case cases[] = {
        {"Ctrl at the default grid", 35, {3, 2}, {37, -12}, true, true, {21.0L / 10, 13.0L / 10, 0, 1}, "Pol ( 2.1 | 1.3 | 0 )"},
        {"Ctrl at Scale 100", 100, {0, 0}, {37, -12}, true, true, {135.0L / 100, 11.0L / 10, 0, 1}, "Pol ( 1.35 | 1.1 | 0 )"},
        {"without Ctrl the pole follows freely", 35, {3, 2}, {37, -12}, false, false, {1 + 37.0L / 35, 1 + 12.0L / 35, 0, 1}, "Pol ( 2.05714285714286 | 1.34285714285714 | 0 )"},
        {"Ctrl let go before the button", 35, {3, 2}, {37, -12}, true, false, {1 + 37.0L / 35, 1 + 12.0L / 35, 0, 1}, "Pol ( 2.05714285714286 | 1.34285714285714 | 0 )"},
    };
    Form1->Button1->click();
    OpenEditor();
    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->Scene().SetScale(c.scale);
        // PixelOf depends on the scale, so the press point is computed after the zoom.
        const QPoint from = PixelOf(1, 1) + c.grab;
        Press(from);
        for (int step = 1; step <= 4; ++step) {
            const QPoint at = from + c.by * step / 4;
            if (c.ctrlWhileMoving)
                CtrlMoveHeld(at);
            else
                MoveHeld(at);
            QCoreApplication::processEvents();
            EXPECT_EQ(Status(), PolEntryText(*VecCalc->Pols[0])) << "the panel follows the pole";
        }
        const Qt::KeyboardModifiers atRelease = c.ctrlAtRelease ? Qt::ControlModifier : Qt::NoModifier;
        QTest::mouseRelease(Area(), Qt::LeftButton, atRelease, from + c.by);

        EXPECT_EQ(Poles(), (std::vector<PoleState>{c.pole, kExample[1]}));
        EXPECT_EQ(Entries()[1], c.listed);
        EXPECT_EQ(Status(), "Bereit");
        EXPECT_EQ(Cursor(), Qt::OpenHandCursor) << "released over the pole";
        // One undo takes the whole drag back although it had four moves. The next case relies on
        // the poles being back in place.
        Key(Form1, Qt::Key_Z, Qt::ControlModifier);
        ASSERT_EQ(Poles(), kExample);
    }
}

TEST_F(PictureMouseTest, StatusBarShowsTheDraggedPoleReadablyAndThenBereit)
{
    Form1->Button1->click();
    ASSERT_EQ(Status(), "Bereit");
    const int restWidth = Form1->StatusPanel1->width();

    Press(PixelOf(1, 1));
    EXPECT_EQ(Status(), "Pol ( 1 | 1 | 0 )") << "from the press on";
    // 13 pixels left and 29 down at Scale 35 give 1 - 13/35 and 1 - 29/35, two endless decimals
    // whose text is far longer than "Bereit" and forces the panel to widen.
    MoveHeld(PixelOf(1, 1) + QPoint(-13, 29));
    QCoreApplication::processEvents();
    EXPECT_EQ(Status(), PolEntryText(*VecCalc->Pols[0]));
    ASSERT_EQ(Status(), "Pol ( 0.628571428571429 | 0.171428571428571 | 0 )");
    QCoreApplication::processEvents(); // the status bar's layout
    QLabel* panel = Form1->StatusPanel1;
    EXPECT_GE(panel->contentsRect().width(), panel->fontMetrics().horizontalAdvance(Status()))
        << "the whole text shows";
    EXPECT_TRUE(Form1->StatusBar1->rect().contains(panel->geometry()));
    EXPECT_GE(Form1->StatusPanel2->x(), panel->geometry().right()) << "the panels do not overlap";

    // A drag can end by Escape or, further down, by the release. After either, the panel must have
    // its resting text and width again.
    Key(Form1, Qt::Key_Escape);
    EXPECT_EQ(Status(), "Bereit");
    EXPECT_EQ(Form1->StatusPanel1->width(), restWidth);
    Drag(PixelOf(1, 1), {35, 0});
    EXPECT_EQ(Status(), "Bereit");
    EXPECT_EQ(Form1->StatusPanel1->width(), restWidth);
}

TEST_F(PictureMouseTest, ReadoutShowsEveryChangeOfTheSceneWhereThePointerRests)
{
    Form1->Button1->click();

    // Grabbed at its centre, the pole stays under the pointer: on a pole the field reads NAN,
    // where the scene before the frame has a value.
    QPoint pointer = PixelOf(1, 1);
    Press(pointer);
    // 35 pixels are one unit at the default scale, so the pole goes to (2, 1) with the pointer
    // still on its centre.
    pointer += QPoint(35, 0);
    MoveHeld(pointer);
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->Label1->text(), "Ex: NAN") << "a drag frame";
    EXPECT_EQ(Form1->Label4->text(), "Potential: INF");
    Release(pointer);

    // The pointer stays over the picture: every dialog is worked by the keyboard.
    struct Step {
        const char* name;
        // A step that moves the pointer writes the new place back, and both the following steps
        // and the check in the loop go on from there.
        std::function<void(QPoint& pointer)> change;
    };
    // The order matters, since each step works on what the previous ones left. The redo puts the
    // pole back under the pointer, which the pole editor's menu entry needs, and the Delete key
    // removes the pole just made from the menu.
    const Step steps[] = {
        {"undo", [](QPoint&) { Key(Form1, Qt::Key_Z, Qt::ControlModifier); }},
        {"redo", [](QPoint&) { Key(Form1, Qt::Key_Y, Qt::ControlModifier); }},
        {"an edit in the pole editor",
         [](QPoint& pointer) {
             ChooseInContextMenu(Area(), pointer, kEdit);
             // Typing needs the editor active. A failed ASSERT leaves only this lambda, and the
             // loop then goes on with its comparisons.
             ASSERT_TRUE(QTest::qWaitForWindowActive(FPolEdit));
             Type(FPolEdit->Edit1, "1.8");
             Key(FPolEdit->Edit1, Qt::Key_Return);
         }},
        {"the settings' OK",
         [](QPoint&) {
             Form1->Button2->click();
             ASSERT_TRUE(QTest::qWaitForWindowActive(Form3));
             Type(Form3->Edit3, "50");
             Key(Form3->Edit3, Qt::Key_Return);
         }},
        {"a zoom",
         [](QPoint& pointer) {
             // An angle of 120 is one notch of an ordinary wheel.
             QWheelEvent wheel(pointer, Area()->mapToGlobal(pointer), {}, {0, 120}, Qt::NoButton, {},
                               Qt::NoScrollPhase, false);
             QApplication::sendEvent(Area(), &wheel);
         }},
        {"a pole made from the menu",
         [](QPoint& pointer) {
             // The pointer first leaves the edited pole, since over a disc the menu offers editing
             // and deleting instead of a new pole.
             pointer += QPoint(-8, -20);
             ChooseInContextMenu(Area(), pointer, kNegative);
         }},
        {"the Delete key",
         [](QPoint&) {
             Form1->activateWindow();
             ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
             Key(Form1, Qt::Key_Delete);
         }},
        {"a scene loaded",
         [](QPoint&) {
             // Starting from a copy of the present data keeps everything but the poles as it is.
             TSceneData data = Form1->Scene().Data();
             data.Poles = {{0.5L, 0.5L, 0, 3}};
             Form1->Scene().Load(data, QString());
         }},
        {"a resize", [](QPoint&) { Form1->resize(Form1->width() + 60, Form1->height() + 40); }},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        const std::string before = Readout();
        s.change(pointer);
        QCoreApplication::processEvents();
        // Read before FreshReadout, whose simulated move would refresh the labels and hide a
        // read-out left stale.
        const std::string shown = Readout();
        EXPECT_NE(shown, before) << "the change reaches the point under the pointer";
        EXPECT_EQ(shown, FreshReadout(pointer));
    }
}

} // namespace
