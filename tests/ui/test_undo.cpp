/*
 * Drives the main window and the pole editor with clicks, typed text and keys, and checks what
 * undo and redo bring back: the pole set, the picture, the editor's entries and edits, the scale
 * and the plot mode. A table of changes runs through one parameterized test body, with the keys
 * sent once to the main window and once to the editor. The other tests follow longer sequences in
 * which each step builds on the state the last one left, so their order matters. They work on the
 * global forms and on Form1's undo stack.
 */
#include "editing_fixture.h"

#include "ui/PoleDrag.h"

#include "support/user_input.h"

#include <QCheckBox>
#include <QPushButton>

#include <iterator>
#include <string>
#include <tuple>

namespace {

using UndoTest = EditingTest;

// The poles Button1 creates, in creation order; each holds its values in the order of the editor's
// four edits. Comparisons are by position, so a pole restored at another index fails.
const std::vector<PoleState> kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

// Preparation and change are separate so that the test can record poles and picture between them.
// perform has to make exactly one undo step, because a single Ctrl+Z must lead back to that
// record.
struct Change {
    const char* name;
    void (*setUp)();
    void (*perform)();
};

// AddPol bypasses the undo stack, so Beispiel stays the only step before the change, and
// UpdateScene is needed to get the new pole into the picture. Entry 0 creates a pole, so Choose(2)
// selects the second of the three poles, the one at -2|1|0.
void EditorOnThirdPole()
{
    Form1->Button1->click();
    ASSERT_EQ(VecCalc->AddPol(0, -2, 0.5L, 2), 2);
    Form1->UpdateScene();
    OpenEditor();
    Choose(2);
}

// The names become part of the test names, so they must be unique and made of letters, digits or
// underscores. Beispiel needs no preparation and is the one change that starts without poles.
const Change kChanges[] = {
    {"Beispiel", [] {}, [] { Form1->Button1->click(); }},
    {"CreatedInTheEditor",
     [] {
         Form1->Button1->click();
         OpenEditor();
     },
     [] {
         TypeAll("0,5", "-1", "0,25", "2");
         FPolEdit->Button1->click();
     }},
    {"ChangedInTheEditor", EditorOnThirdPole,
     [] {
         // An entry is selected here, so Button1 changes that pole instead of creating one.
         TypeAll("3", "-1", "0", "-4");
         FPolEdit->Button1->click();
     }},
    {"DeletedInTheEditorFromTheMiddle", EditorOnThirdPole, [] { FPolEdit->Button3->click(); }},
    {"Dragged", [] { Form1->Button1->click(); }, [] { Drag(PixelOf(-2, 1), {35, 70}); }},
};

// A change, and whether the keys are typed into the editor's first edit (else the main window).
class UndoKindTest : public EditingTest,
                     public ::testing::WithParamInterface<std::tuple<int, bool>> {};

// The picture and the pole set before and after one change; undo and redo, by each of their
// keys, give back exactly the one or the other.
TEST_P(UndoKindTest, UndoAndRedoRestoreThePoleSetAndThePicture)
{
    const auto [changeIndex, inEditor] = GetParam();
    const Change& change = kChanges[changeIndex];
    change.setUp();
    const std::vector<PoleState> before = Poles();
    const QImage pictureBefore = Picture();
    change.perform();
    const std::vector<PoleState> after = Poles();
    const QImage pictureAfter = Picture();
    ASSERT_NE(after, before);
    // Beispiel is itself step 1; the other changes come as step 2 after the Beispiel of their
    // preparation. A change split into two steps would stop here.
    ASSERT_EQ(Form1->UndoStack->index(), before.empty() ? 1 : 2);

    // The keys need an active window, and a change made in the editor leaves that one in front, so
    // the wanted window is brought up explicitly.
    if (inEditor)
        OpenEditor();
    else
        Form1->activateWindow();
    QWidget* target = inEditor ? static_cast<QWidget*>(FPolEdit->Edit1) : Form1;
    ASSERT_TRUE(QTest::qWaitForWindowActive(target->window()));
    const std::pair<Qt::Key, Qt::KeyboardModifiers> redoKeys[] = {
        {Qt::Key_Y, Qt::ControlModifier}, {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier}};
    // The second round starts from the state the first redo left, so it also shows that a redone
    // change can be undone again.
    for (const auto& [redoKey, redoModifiers] : redoKeys) {
        Key(target, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Poles(), before);
        EXPECT_EQ(Picture(), pictureBefore);
        Key(target, redoKey, redoModifiers);
        EXPECT_EQ(Poles(), after);
        EXPECT_EQ(Picture(), pictureAfter);
    }
    EXPECT_EQ(OnScreen(), pictureAfter);
    EXPECT_TRUE(messages.isEmpty());
}

// Five changes times two windows give ten tests; parameter (4, true) is named
// Dragged_KeysInTheEditor. Range excludes its end, so a new table row is picked up without a
// change here.
INSTANTIATE_TEST_SUITE_P(
    Changes, UndoKindTest,
    ::testing::Combine(::testing::Range(0, int(std::size(kChanges))), ::testing::Bool()),
    [](const ::testing::TestParamInfo<std::tuple<int, bool>>& info) {
        return std::string(kChanges[std::get<0>(info.param)].name) + (std::get<1>(info.param) ? "_KeysInTheEditor" : "_KeysInTheMainWindow");
    });

// This entry stands first in the list, so the pole with index i is entry i + 1.
const QString CreateNew = QStringLiteral("<Neu erstellen>");

// Every entry refers to a live pole after each step; the sanitizers see any that does not.
TEST_F(UndoTest, UndoWithTheEditorOpenLeavesNoEntryOfAFreedPole)
{
    Form1->Button1->click();
    OpenEditor();
    Choose(1);
    FPolEdit->Button3->click();
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( -2 | 1 | 0 )"}));

    Key(FPolEdit->Edit1, Qt::Key_Z, Qt::ControlModifier); // the pole comes back at its place
    EXPECT_EQ(Poles(), kExample);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 1 | 1 | 0 )", "Pol ( -2 | 1 | 0 )"}));
    // The returned pole is not selected again: the selection stays on the creating entry while the
    // edits still hold the deleted pole's values.
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(EditTexts(), QStringList({"1", "1", "0", "1"}));
    Choose(1);
    EXPECT_EQ(EditTexts(), QStringList({"1", "1", "0", "1"}));

    Key(FPolEdit->Edit1, Qt::Key_Z, Qt::ControlModifier); // Beispiel undone, its entry selected
    EXPECT_TRUE(Poles().empty());
    EXPECT_EQ(Entries(), QStringList{CreateNew});
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(EditTexts(), QStringList({"1", "1", "0", "1"})) << "the edits keep their text";

    FPolEdit->Button3->click(); // nothing selected to delete
    FPolEdit->Button1->click(); // creates from the kept text
    EXPECT_EQ(Poles(), (std::vector<PoleState>{{1, 1, 0, 1}}));
    Choose(1);
    FPolEdit->Button1->click(); // the same values: nothing to change
    FPolEdit->Button3->click();
    EXPECT_TRUE(Poles().empty());
    Key(FPolEdit->Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 1 | 1 | 0 )"}));
    FPolEdit->Button2->click();
    EXPECT_FALSE(FPolEdit->isVisible());
    EXPECT_TRUE(messages.isEmpty());
}

// The typed 7 is never applied, so undo has no pole to take it from and must leave it standing in
// the edit when the selected entry disappears.
TEST_F(UndoTest, UndoOfACreationDropsItsSelectedEntryAndRedoBringsItBack)
{
    OpenEditor();
    TypeAll("2", "2", "0", "1");
    FPolEdit->Button1->click();
    Choose(1);
    Type(FPolEdit->Edit4, "7");
    Key(FPolEdit->Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_TRUE(Poles().empty());
    EXPECT_EQ(Entries(), QStringList{CreateNew});
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(EditTexts(), QStringList({"2", "2", "0", "7"}));

    Key(FPolEdit->Edit1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 2 | 2 | 0 )"}));
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    // With the creating entry selected, Button1 tries a new pole at 2|2|0. The refusal shows that
    // redo brought back a real pole and that the place alone decides, since the fourth value is
    // now 7.
    FPolEdit->Button1->click();
    EXPECT_EQ(messages, QStringList{"An dieser Stelle existiert bereits ein Pol!"});
}

// "1,0" reads as 1, so only the fourth value changes. The spelling tells the two paths apart:
// applying leaves "1,0" in the edit, while undo and redo write the pole's value as "1".
TEST_F(UndoTest, ApplyKeepsTheTypedTextAndUndoShowsTheValuesItRestores)
{
    Form1->Button1->click();
    OpenEditor();
    Choose(1);
    TypeAll("1,0", "1", "0", "5");
    FPolEdit->Button1->click();
    EXPECT_EQ(Poles()[0], (PoleState{1, 1, 0, 5}));
    EXPECT_EQ(EditTexts(), QStringList({"1,0", "1", "0", "5"}));

    Key(FPolEdit->Edit1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Poles(), kExample);
    EXPECT_EQ(EditTexts(), QStringList({"1", "1", "0", "1"}));
    Key(FPolEdit->Edit1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(EditTexts(), QStringList({"1", "1", "0", "5"}));
}

TEST_F(UndoTest, UndoDuringADragPutsTheDraggedPoleBackFirst)
{
    Form1->Button1->click();
    Press(PixelOf(1, 1));
    MoveHeld(PixelOf(1, 1) + QPoint(30, 30));
    QCoreApplication::processEvents();
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Form1->PoleDrag->Dragging());
    EXPECT_TRUE(Poles().empty());
    // The drag has ended, so the rest of the mouse movement must neither move a pole nor push a
    // step; a new step would discard the Beispiel that is redone next.
    MoveHeld(PixelOf(1, 1) + QPoint(60, 30));
    Release(PixelOf(1, 1) + QPoint(60, 30));
    Key(Form1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Poles(), kExample) << "Beispiel comes back with its own places";
}

// A Beispiel that adds nothing is no step; the settings dialog's OK, the wheel's zoom and the
// plot-mode boxes are steps of their own, undone and redone with the keys like the poles'.
TEST_F(UndoTest, SettingsZoomAndLayersAreStepsAndABeispielThatAddsNothingIsNone)
{
    Form1->Button1->click();
    Drag(PixelOf(1, 1), {35, 0});
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    ASSERT_EQ(Form1->UndoStack->index(), 1);

    // A pushed step, even an empty one, would cut off the undone drag behind index 1.
    Form1->Button1->click(); // both places are taken
    EXPECT_EQ(Form1->UndoStack->index(), 1);
    EXPECT_TRUE(Form1->UndoStack->canRedo()) << "the undone drag can still be redone";

    Form1->Button2->click();
    Type(Form3->Edit3, "40");
    Form3->Button1->click();
    // The settings step takes the place of the undone drag, so the index goes from 1 to 2, and
    // text(1) is the second step counted from zero.
    EXPECT_EQ(Form1->UndoStack->index(), 2);
    EXPECT_EQ(Form1->UndoStack->text(1), QStringLiteral("Einstellungen ändern"));
    TurnWheel(120);
    TurnWheel(120);
    // Two notches take the scale from 40 to 63. As separate steps they would raise the index to 4,
    // and one undo would stop between the two scales.
    ASSERT_EQ(Koordinatensystem->Scale, 63);
    EXPECT_EQ(Form1->UndoStack->index(), 3) << "the notches in a row are one step";
    Click(Form1->CB_Feldlinien);
    EXPECT_EQ(Form1->UndoStack->index(), 4);

    Form1->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form1));
    // The undos run backwards through the box, the zoom (63 to 40) and the settings (40 to 35),
    // and leave Beispiel, the first step, in place.
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_FALSE(Form1->CB_Feldlinien->isChecked());
    EXPECT_EQ(Koordinatensystem->PlotMode, PlotVectors);
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Koordinatensystem->Scale, 40);
    Key(Form1, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Koordinatensystem->Scale, 35);
    EXPECT_EQ(Poles(), kExample);
    Key(Form1, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(Koordinatensystem->Scale, 40);
}

} // namespace
