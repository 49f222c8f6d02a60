/*
 * Drives the pole editor through its widgets and checks what an action leaves in the list, the
 * edits, the poles and the picture. A typical test puts poles in through VecCalc or Form1's
 * example button, opens FPolEdit, then chooses an entry, types and clicks Button1 to apply or
 * Button3 to delete. Entry 0 of the list creates a pole; entry n stands for VecCalc->Pols[n - 1],
 * and the tests rely on that offset throughout. Messages gather in caught, so a test that compares
 * them exactly has to start from an empty collection. Picture comparisons need one image from
 * before the action and one from after it.
 */
#include "field/Vektor.h"
#include "platform/gui/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/PolEdit.h"

#include "support/message_catcher.h"
#include "support/pole_editor.h"
#include "support/user_input.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

const QString CreateNew = QStringLiteral("<Neu erstellen>");
const QString InputError = QStringLiteral("Fehler bei der Eingabe");
const QString PlaceTaken = QStringLiteral("An dieser Stelle existiert bereits ein Pol!");

// The program's windows as at start-up, the editor driven by real events, every message
// collected instead of shown.
class PolEditTest : public ::testing::Test {
protected:
    // The tests reach the windows and the poles through globals such as FPolEdit, Form1 and
    // VecCalc, which are ready for use once this has run.
    void SetUp() override { CreateForms(); }

    void TearDown() override
    {
        // The separator is set through a free function and would outlive the windows. The locale
        // test ends with U+066B set, and a later test that expects "1.5" in an entry depends on
        // this reset.
        SetDecimalSeparator(QChar());
        // Many tests end with the editor still open, so it is hidden while the other windows still
        // exist.
        FPolEdit->hide();
        DestroyForms();
    }

    // As the main window's "Pol Editor" button does.
    static void Open() { FPolEdit->show(); }

    // The picture after all pending drawing. An image taken too early could still show the old
    // state, which would fail an EXPECT_NE and let an EXPECT_EQ pass without proving anything.
    static QImage Picture()
    {
        AwaitPicture();
        // A deep copy, so that a later redraw cannot change an image already kept for comparison.
        return Koordinatensystem->Image().copy();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so messages are caught
    // while the windows are made and destroyed as well.
    TMessageCatcher caught;
};

TEST_F(PolEditTest, FirstShowListsOnlyCreateNewWithEmptyEdits)
{
    Open();
    EXPECT_EQ(Entries(), QStringList{CreateNew});
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(EditTexts(), QStringList({"", "", "", ""}));
}

TEST_F(PolEditTest, ShowListsPolesInOrderAndChoosingOneFillsTheEdits)
{
    // The two charges differ from the coordinates shown. An entry's text holds just X, Y and Z;
    // the charge appears in the fourth edit once the pole is chosen.
    VecCalc->AddPol(1.5L, -2, 0, 3);
    VecCalc->AddPol(-0.25L, 1, 0.5L, -1);
    Open();
    EXPECT_EQ(Entries(),
              QStringList({CreateNew, "Pol ( 1.5 | -2 | 0 )", "Pol ( -0.25 | 1 | 0.5 )"}));

    // Entry 2 is Pols[1], the second pole added. Going back to entry 0 empties the edits again.
    Choose(2);
    EXPECT_EQ(EditTexts(), QStringList({"-0.25", "1", "0.5", "-1"}));
    Choose(0);
    EXPECT_EQ(EditTexts(), QStringList({"", "", "", ""}));
    EXPECT_TRUE(caught.messages.empty());
}

// Calling show() on a visible widget does nothing in Qt, so the second Open() must not reset the
// edits. The list has to gain the new poles by another way than the refill on show.
TEST_F(PolEditTest, ShowingAnOpenEditorAgainKeepsListAndEdits)
{
    Open();
    Type(FPolEdit->Edit1, "7");
    Form1->Button1Click(); // "Beispiel" adds two poles while the editor is open
    Open();
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 1 | 1 | 0 )", "Pol ( -2 | 1 | 0 )"}))
        << "the open list follows the poles";
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(FPolEdit->Edit1->text(), "7");

    // Button2 hides the editor. The next Open() is then a real show: the list is the same, but the
    // typed "7" is gone.
    Click(FPolEdit->Button2);
    EXPECT_FALSE(FPolEdit->isVisible());
    Open();
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 1 | 1 | 0 )", "Pol ( -2 | 1 | 0 )"}));
    EXPECT_EQ(FPolEdit->Edit1->text(), "");
}

TEST_F(PolEditTest, CloseBoxHidesAndTheNextShowRefills)
{
    Open();
    Type(FPolEdit->Edit2, "3");
    // The window's own close must hide the editor without destroying it, as FPolEdit is used again
    // right after.
    FPolEdit->close();
    EXPECT_FALSE(FPolEdit->isVisible());
    Open();
    EXPECT_EQ(FPolEdit->Edit2->text(), "");
}

TEST_F(PolEditTest, CreateAddsThePoleAndAnEntryAndRedraws)
{
    Open();
    const QImage before = Picture();
    // The decimal comma is read as a point: "1,5" gives 1.5. The new entry is written with the
    // point, while the edits keep the text as typed.
    TypeAll("1,5", "-2", "0", "3");
    Click(FPolEdit->Button1);

    EXPECT_TRUE(caught.messages.empty());
    ASSERT_EQ(VecCalc->Count(), 1);
    const TPol& pole = *VecCalc->Pols[0];
    EXPECT_EQ(pole.X, 1.5L);
    EXPECT_EQ(pole.Y, -2.0L);
    EXPECT_EQ(pole.Z, 0.0L);
    EXPECT_EQ(pole.Charge, 3.0L);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 1.5 | -2 | 0 )"}));
    // The list stays on entry 0 after creating, so another click on Button1 tries to create again
    // instead of changing the new pole.
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(EditTexts(), QStringList({"1,5", "-2", "0", "3"}));
    EXPECT_NE(Picture(), before);

    // The edits still hold the place just taken.
    Click(FPolEdit->Button1);
    EXPECT_EQ(caught.Texts(), QStringList{PlaceTaken});
    EXPECT_EQ(VecCalc->Count(), 1);
    EXPECT_EQ(Entries().size(), 2);
}

TEST_F(PolEditTest, EnterAppliesAndEscapeKeepsTheEditorOpen)
{
    Open();
    TypeAll("2", "2", "0", "1");
    QTest::keyClick(FPolEdit->Edit4, Qt::Key_Return);
    EXPECT_EQ(VecCalc->Count(), 1);
    // Escape closes a dialog by default in Qt; here the editor has to stay visible.
    QTest::keyClick(FPolEdit->Edit4, Qt::Key_Escape);
    EXPECT_TRUE(FPolEdit->isVisible());
}

// Create with edits that do not all read: "Fehler bei der Eingabe", then the test of the
// place with the values as read (an empty edit reads as 0). No pole is created and nothing
// is redrawn.
TEST_F(PolEditTest, CreateWithAnUnreadableEditCreatesNothing)
{
    struct Case {
        const char* name;
        std::vector<std::array<Extended, 3>> poles; // charge +1 each
        QStringList typed;
        QStringList messages;
    };
    // The place counts as taken within a tolerance, not just on equality. In the second case the
    // empty edits read as (0, 0, 0), and the pole is 0.05, 0.05 and 0.09 away along the axes; in
    // the third, y is 1.05 against 1. Both give the second message after the first. In the last
    // case (5, 5, 0) is far from (1, 1, 0), so the unreadable charge alone is reported.
    const Case cases[] = {
        {"all empty, no pole", {}, {"", "", "", ""}, {InputError}},
        {"all empty, a pole near the origin", {{0.05L, -0.05L, 0.09L}}, {"", "", "", ""}, {InputError, PlaceTaken}},
        {"only the charge unreadable, on a pole", {{1, 1, 0}}, {"1", "1,05", "0", "eins"}, {InputError, PlaceTaken}},
        {"charge overflows, free place", {{1, 1, 0}}, {"5", "5", "0", "1e4933"}, {InputError}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Hidden before the poles are exchanged, so that Open() below is a real show and lists the
        // poles of this case.
        FPolEdit->hide();
        VecCalc->Pols.Clear();
        for (const auto& [x, y, z] : c.poles)
            ASSERT_GE(VecCalc->AddPol(x, y, z, 1), 0);
        Open();
        TypeAll(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
        // Taken after typing and just before the click, and the messages are emptied at the same
        // point, so both comparisons cover the click alone.
        const QImage before = Picture();
        caught.messages.clear();
        Click(FPolEdit->Button1);

        EXPECT_EQ(caught.Texts(), c.messages);
        for (const QString& caption : caught.Captions())
            EXPECT_EQ(caption, "Kelmora Simulator");
        EXPECT_EQ(VecCalc->Count(), static_cast<int32_t>(c.poles.size()));
        // One entry more than there are poles, for "<Neu erstellen>".
        EXPECT_EQ(Entries().size(), static_cast<qsizetype>(c.poles.size()) + 1);
        EXPECT_EQ(Picture(), before);
    }
}

// One text for the x edit. The value is compared for accepted texts alone, so the 0 in a rejected
// case has no meaning.
struct ReadCase {
    const char* name;
    const char* text;
    bool accepted;
    Extended value;
};

// Found by GoogleTest through the namespace of ReadCase. Without it a failing case would be
// printed as the raw bytes of the struct, pointers included.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << "\"" << c.text << "\"";
}

class PolEditReadTest : public PolEditTest, public ::testing::WithParamInterface<ReadCase> {};

// The x edit carries the case; the others hold a free place, so only the reading decides.
TEST_P(PolEditReadTest, CreateReadsTheXEdit)
{
    const ReadCase& c = GetParam();
    Open();
    TypeAll(QString::fromUtf8(c.text), "3", "0", "1");
    Click(FPolEdit->Button1);

    if (c.accepted) {
        EXPECT_TRUE(caught.messages.empty());
        ASSERT_EQ(VecCalc->Count(), 1);
        // Compared exactly: the text must give the same number as the literal of the case, not a
        // close one.
        EXPECT_EQ(VecCalc->Pols[0]->X, c.value);
        EXPECT_EQ(Entries().size(), 2);
    } else {
        EXPECT_EQ(caught.Texts(), QStringList{InputError});
        EXPECT_EQ(VecCalc->Count(), 0);
        EXPECT_EQ(Entries(), QStringList{CreateNew});
    }
}

// A single comma stands for the point, also before an exponent: "1,5e1" is 1.5 times 10, so 15. A
// second comma or a comma together with a point is refused, so thousands separators are not
// misread as decimals. Blanks may lead but not trail. Too large a number is an error, too small a
// one becomes 0. The lambda uses the names as test name suffixes, so they must be unique and made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Texts, PolEditReadTest,
    ::testing::Values(ReadCase{"CommaAsPoint", "1,5", true, 1.5L},
                      ReadCase{"SignAndCommaOnly", "-,5", true, -0.5L},
                      ReadCase{"Point", "-2.25", true, -2.25L},
                      ReadCase{"Exponent", "1,5e1", true, 15.0L},
                      ReadCase{"LeadingBlanks", "  4", true, 4.0L},
                      ReadCase{"TrailingBlank", "4 ", false, 0},
                      ReadCase{"TwoCommas", "1,5,2", false, 0},
                      ReadCase{"CommaAndPoint", "1,5.2", false, 0},
                      ReadCase{"CommaBehindBadCharacter", "a,5", false, 0},
                      ReadCase{"ThousandsComma", "1,000.5", false, 0},
                      ReadCase{"ThousandsPoint", "1.000,5", false, 0},
                      ReadCase{"ThousandsBlank", "1 000", false, 0},
                      ReadCase{"LoneSign", "-", false, 0},
                      ReadCase{"LargestDecade", "1e4932", true, 1e4932L},
                      ReadCase{"Overflow", "1e4933", false, 0},
                      ReadCase{"NegativeOverflow", "-1,5e5000", false, 0},
                      ReadCase{"UnderflowReadsAsZero", "1e-5000", true, 0},
                      ReadCase{"Word", "x", false, 0}),
    [](const ::testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.name); });

// Unlike creating, changing a pole does not test whether the place is taken: the second pole moves
// to (1, 1, 0), where the first one is, without a message.
TEST_F(PolEditTest, ChangeMovesThePoleOntoAnotherOne)
{
    Form1->Button1Click(); // (1, 1, 0) charge +1 and (-2, 1, 0) charge -1
    Open();
    Choose(2);
    const QImage before = Picture();
    TypeAll("1", "1", "0", "-3");
    Click(FPolEdit->Button1);

    EXPECT_TRUE(caught.messages.empty());
    ASSERT_EQ(VecCalc->Count(), 2);
    const TPol& moved = *VecCalc->Pols[1];
    EXPECT_EQ(moved.X, 1.0L);
    EXPECT_EQ(moved.Y, 1.0L);
    EXPECT_EQ(moved.Charge, -3.0L);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( 1 | 1 | 0 )", "Pol ( 1 | 1 | 0 )"}));
    // Both entries now read the same, so the index is what shows that the moved pole is still the
    // chosen one.
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 2);
    EXPECT_NE(Picture(), before);
}

// A change is all or nothing: with one unreadable edit, the readable values beside it, such as the
// 5 for y, must not reach the pole either.
TEST_F(PolEditTest, ChangeWithBadInputChangesNothing)
{
    const struct {
        const char* name;
        QStringList typed;
    } cases[] = {
        {"thousands blank in the charge", {"5", "5", "0", "1 000"}},
        {"charge overflows", {"5", "5", "0", "1e4933"}},
        {"x overflows", {"-1e4933", "5", "0", "1"}},
    };
    Form1->Button1Click();
    Open();
    Choose(1);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage before = Picture();
        caught.messages.clear();
        TypeAll(c.typed[0], c.typed[1], c.typed[2], c.typed[3]);
        Click(FPolEdit->Button1);

        EXPECT_EQ(caught.Texts(), QStringList{InputError});
        const TPol& pole = *VecCalc->Pols[0];
        EXPECT_EQ(pole.X, 1.0L);
        EXPECT_EQ(pole.Y, 1.0L);
        EXPECT_EQ(pole.Charge, 1.0L);
        EXPECT_EQ(Entries()[1], "Pol ( 1 | 1 | 0 )");
        EXPECT_EQ(Picture(), before);
    }
}

// Deleting selects entry 0 but leaves the deleted pole's values in the edits, so applying right
// away would create it again. The test first visits the other entry, which overwrites the edits,
// and therefore types the values anew.
TEST_F(PolEditTest, DeleteThenApplyPutsThePoleBack)
{
    Form1->Button1Click();
    Open();
    Choose(1);
    const QImage before = Picture();
    Click(FPolEdit->Button3);

    EXPECT_EQ(VecCalc->Count(), 1);
    // The poles behind the deleted one move up, so Pols[0] is now the former second pole.
    EXPECT_EQ(VecCalc->Pols[0]->X, -2.0L);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( -2 | 1 | 0 )"}));
    EXPECT_EQ(FPolEdit->ComboBox1->currentIndex(), 0);
    EXPECT_EQ(EditTexts(), QStringList({"1", "1", "0", "1"}));
    EXPECT_NE(Picture(), before);

    // The remaining entry still refers to a live pole.
    Choose(1);
    EXPECT_EQ(EditTexts(), QStringList({"-2", "1", "0", "-1"}));
    Choose(0);
    TypeAll("1", "1", "0", "1");
    Click(FPolEdit->Button1);
    EXPECT_TRUE(caught.messages.empty());
    ASSERT_EQ(VecCalc->Count(), 2);
    // The pole comes back at the end, not at its old index, and the entries follow that order.
    EXPECT_EQ(VecCalc->Pols[1]->X, 1.0L);
    EXPECT_EQ(VecCalc->Pols[1]->Charge, 1.0L);
    EXPECT_EQ(Entries(), QStringList({CreateNew, "Pol ( -2 | 1 | 0 )", "Pol ( 1 | 1 | 0 )"}));
}

TEST_F(PolEditTest, DeleteEveryPoleLeavesCreateNew)
{
    Form1->Button1Click();
    Open();
    for (int i = 0; i < 2; ++i) {
        // Entry 1 both times, because the second pole has moved up to it after the first delete.
        Choose(1);
        Click(FPolEdit->Button3);
    }
    EXPECT_EQ(VecCalc->Count(), 0);
    EXPECT_EQ(Entries(), QStringList{CreateNew});
    // A pole created afterwards is the one the new entry refers to.
    Click(FPolEdit->Button1);
    // Nothing was typed: the edits still held the pole deleted last, (-2, 1, 0) with charge -1,
    // and entry 0 was selected, so the click created that pole.
    ASSERT_EQ(VecCalc->Count(), 1);
    Choose(1);
    Type(FPolEdit->Edit3, "2");
    Click(FPolEdit->Button1);
    EXPECT_EQ(VecCalc->Pols[0]->Z, 2.0L);
    EXPECT_TRUE(caught.messages.empty());
}

TEST_F(PolEditTest, DeleteOnCreateNewChangesNothing)
{
    Form1->Button1Click();
    Open();
    // Typed so that a refill or clearing of the edits by the delete button would show.
    Type(FPolEdit->Edit1, "9");
    const QImage before = Picture();
    Click(FPolEdit->Button3);

    EXPECT_EQ(VecCalc->Count(), 2);
    EXPECT_EQ(Entries().size(), 3);
    EXPECT_EQ(FPolEdit->Edit1->text(), "9");
    EXPECT_EQ(Picture(), before);
    EXPECT_TRUE(caught.messages.empty());
}

// Whatever the locale's separator, entries and edits are written with it, and "Übernehmen"
// on the unchanged pole reads every edit back to the same value.
TEST_F(PolEditTest, EntriesAndEditsUseTheLocaleSeparatorAndReadBack)
{
    VecCalc->AddPol(1.5L, -2, 0.25L, -0.5L);
    for (const QChar separator : {QChar(u'.'), QChar(u','), QChar(0x066B)}) {
        // Expected texts are written with a point and converted here: "-0.5" becomes "-0,5" for
        // the comma. Texts without a fraction, such as "-2", need no conversion.
        const auto local = [separator](const char* text) {
            return QString::fromLatin1(text).replace(QLatin1Char('.'), separator);
        };
        SCOPED_TRACE(QString(separator).toStdString());
        // Set before the editor is shown, because the show writes the entries; hiding it first
        // makes Open() refill them on later rounds too.
        SetDecimalSeparator(separator);
        FPolEdit->hide();
        Open();
        EXPECT_EQ(Entries(), QStringList({CreateNew, local("Pol ( 1.5 | -2 | 0.25 )")}));

        Choose(1);
        EXPECT_EQ(EditTexts(), QStringList({local("1.5"), "-2", local("0.25"), local("-0.5")}));
        // Applies to the same pole that the next round starts from, so an error in reading back
        // would carry over. The values are exact binary fractions and can be compared with ==.
        Click(FPolEdit->Button1);
        EXPECT_TRUE(caught.messages.empty());
        const TPol& pole = *VecCalc->Pols[0];
        EXPECT_EQ(pole.X, 1.5L);
        EXPECT_EQ(pole.Y, -2.0L);
        EXPECT_EQ(pole.Z, 0.25L);
        EXPECT_EQ(pole.Charge, -0.5L);
        EXPECT_EQ(Entries()[1], local("Pol ( 1.5 | -2 | 0.25 )"));
    }
}

TEST_F(PolEditTest, TabOrderRunsThroughEditsListAndButtons)
{
    // The delete button comes before the one that hides the editor. The chain is read from the
    // widgets without opening the window.
    const std::vector<QWidget*> expected = {
        FPolEdit->Edit1, FPolEdit->Edit2, FPolEdit->Edit3, FPolEdit->Edit4,
        FPolEdit->ComboBox1, FPolEdit->Button1, FPolEdit->Button3, FPolEdit->Button2};
    EXPECT_EQ(TabChain(FPolEdit->Edit1), expected);
}

TEST_F(PolEditTest, CaptionsFitTheirControls)
{
    Open();
    // Each label shows its whole caption and ends before the edit beside it.
    const std::pair<QLabel*, QLineEdit*> rows[] = {{FPolEdit->Label1, FPolEdit->Edit1},
                                                   {FPolEdit->Label2, FPolEdit->Edit2},
                                                   {FPolEdit->Label3, FPolEdit->Edit3},
                                                   {FPolEdit->Label4, FPolEdit->Edit4}};
    for (const auto& [label, edit] : rows) {
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->text().toStdString();
        // right() is the last pixel column inside the label, so a strict less-than means that
        // label and edit share no column.
        EXPECT_LT(label->geometry().right(), edit->geometry().left()) << label->text().toStdString();
    }
    for (QPushButton* button : {FPolEdit->Button1, FPolEdit->Button2, FPolEdit->Button3}) {
        const int textWidth = button->fontMetrics().horizontalAdvance(button->text());
        // Asks for at least 8 pixels beyond the text: a caption 60 wide needs a button of 68 or
        // more.
        EXPECT_LE(textWidth + 8, button->width()) << button->text().toStdString();
    }
    // The minimum size hint of a group box takes its title into account, so a title that is too
    // long shows up here.
    for (QGroupBox* group : {FPolEdit->GroupBox1, FPolEdit->GroupBox2})
        EXPECT_LE(group->minimumSizeHint().width(), group->width())
            << group->title().toStdString();
    // Every control lies inside the client area.
    for (QWidget* child : FPolEdit->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(FPolEdit->rect().contains(child->geometry()))
            << child->objectName().toStdString();
}

} // namespace
