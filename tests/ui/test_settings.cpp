/*
 * Drives the settings dialog with typed text, clicks and keys, and checks what reaches the model
 * behind it. Four numbers go from Edit1 to Edit4 through "&OK" into Koordinatensystem (line count,
 * scale) and VecCalc (array size, step size), and come back into the edits at the next showing or
 * on undo. A field that cannot be taken keeps its old value while the others are stored and drawn.
 * The windows are built anew for each test. To prove a redraw, tests clear the traced lines just
 * before the click and look for them afterwards.
 */
#include "field/Vektor.h"
#include "platform/gui/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/SettingsWindow.h"

#include "support/message_catcher.h"
#include "support/user_input.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

const QString InputError = QStringLiteral("Eingabefehler!");

// The four settings as the model holds them.
struct Settings {
    int32_t lineCount;
    int32_t arraySize;
    int32_t scale;
    Extended stepSize;

    static Settings Current()
    {
        return {Koordinatensystem->LineCount, VecCalc->ArraySize, Koordinatensystem->Scale,
                VecCalc->StepSize};
    }
    // Compares the step size exactly, without a tolerance. Expected values therefore need the L
    // suffix: a plain 0.02 is rounded to double first and can differ from the value read at full
    // precision.
    bool operator==(const Settings&) const = default;
};

// The test framework calls this to show a value in a failure message. The step is narrowed to
// double for printing, so a tiny one such as 1e-4950 appears as 0 although it is not zero.
void PrintTo(const Settings& s, std::ostream* os)
{
    *os << "{" << s.lineCount << ", " << s.arraySize << ", " << s.scale << ", "
        << static_cast<double>(s.stepSize) << "}";
}

// In the order of the fields: 30 lines, array size 500, scale 35, step 0.05. Tests compare against
// these to show that nothing was stored.
const Settings Defaults{30, 500, 35, 0.05L};

// The program's windows as at start-up, the dialog driven by real events, every message
// collected instead of shown.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override { CreateForms(); }

    void TearDown() override
    {
        // Takes back a separator chosen by a test, which would otherwise carry over into the next
        // one.
        SetDecimalSeparator(QChar());
        Form3->hide();
        DestroyForms();
    }

    // As the main window's "Settings" button does.
    static void Open() { Form3->show(); }

    static void TypeAll(const QString& lines, const QString& array, const QString& grid,
                        const QString& step)
    {
        Type(Form3->Edit1, lines);
        Type(Form3->Edit2, array);
        Type(Form3->Edit3, grid);
        Type(Form3->Edit4, step);
    }

    // Edit1 to Edit4 by their number.
    static QLineEdit* Edit(int field)
    {
        // Fields count from 1 and the array from 0, so field 3 gives edits[2], which is Edit3. The
        // number is not checked and has to be 1 to 4.
        QLineEdit* const edits[] = {Form3->Edit1, Form3->Edit2, Form3->Edit3, Form3->Edit4};
        return edits[field - 1];
    }

    static QStringList EditTexts()
    {
        return {Form3->Edit1->text(), Form3->Edit2->text(), Form3->Edit3->text(),
                Form3->Edit4->text()};
    }

    // A pole with its field lines on, so that every redraw traces.
    static void PoleWithFieldLines()
    {
        Form1->Button1Click();
        Form1->CB_Feldlinien->click();
        // Bit 2 of the plot mode stands for the field lines. The click toggles the box, so it
        // turns them on only if they were off; this check catches the opposite case.
        ASSERT_EQ(Koordinatensystem->PlotMode & 2, 2);
    }

    // With field lines on, a redraw traces them anew; forget the lines to see it happen.
    static void ForgetLines()
    {
        VecCalc->LinesX.clear();
        VecCalc->LinesY.clear();
    }

    // The example's trace fills one outer entry in each list, and that entry holds one element per
    // line. After ForgetLines both lists have size 0, so a true result means they were filled
    // again.
    static bool Retraced() { return VecCalc->LinesX.size() == 1 && VecCalc->LinesY.size() == 1; }

    TMessageCatcher caught;
};

// Whatever the locale's separator, the first showing writes the defaults and "&OK" reads
// them back unchanged.
TEST_F(SettingsTest, FirstShowShowsTheDefaultsAndOkReadsThemBack)
{
    // The third separator lies outside ASCII and takes two bytes in UTF-8, hence the fromUtf8
    // below. The escape takes exactly four hex digits, so the 05 after it remains as plain digits.
    const struct {
        QChar separator;
        const char* step;
    } cases[] = {{QLatin1Char('.'), "0.05"}, {QLatin1Char(','), "0,05"}, {QChar(0x066B), "0\u066B05"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        // Set before the dialog opens, because the texts are written as it is shown. The click on
        // Button1 hides it again, so the next round is a new showing with the next separator.
        SetDecimalSeparator(c.separator);
        Open();
        EXPECT_EQ(EditTexts(), QStringList({"30", "500", "35", QString::fromUtf8(c.step)}));
        Click(Form3->Button1);
        EXPECT_TRUE(caught.messages.empty());
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(Settings::Current(), Defaults);
    }
}

TEST_F(SettingsTest, OkStoresAllFourHidesAndRedraws)
{
    PoleWithFieldLines();
    Open();
    // "$28" is read as hexadecimal, 2 * 16 + 8 = 40. The step is typed with a comma and comes back
    // with a point at the next showing, so reading accepts a comma even where writing uses a
    // point.
    TypeAll("12", "700", "$28", "0,01");
    ForgetLines();
    Click(Form3->Button1);

    EXPECT_TRUE(caught.messages.empty());
    EXPECT_FALSE(Form3->isVisible());
    const Settings now = Settings::Current();
    EXPECT_EQ(now.lineCount, 12);
    EXPECT_EQ(now.arraySize, 700);
    EXPECT_EQ(now.scale, 40);
    // Neighbouring doubles near 0.01 lie about 1.7e-18 apart, so this tolerance allows an error of
    // only a few roundings.
    EXPECT_NEAR(static_cast<double>(now.stepSize), 0.01, 1e-17);
    // Has to stop the test here on failure, as the next line indexes the first entry.
    ASSERT_TRUE(Retraced());
    EXPECT_EQ(VecCalc->LinesX[0].size(), 12u);

    Open();
    EXPECT_EQ(EditTexts(), QStringList({"12", "700", "40", "0.01"}));
}

TEST_F(SettingsTest, UpperBoundsAreTakenAndALargerArraySizeIsSetToItsBound)
{
    // The two upper bounds act differently. An array size above 5000 is cut to 5000 without a
    // message, up to 2147483647, the largest 32-bit value. A line count of 10000 is taken, but
    // 10001 is an input error, as the bad fields further down show.
    const struct {
        int field;
        const char* typed;
        int32_t stored;
    } cases[] = {{2, "6000", 5000}, {2, "5000", 5000}, {2, "4999", 4999}, {2, "2147483647", 5000}, {1, "10000", 10000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        Type(Edit(c.field), c.typed);
        Click(Form3->Button1);
        EXPECT_TRUE(caught.messages.empty());
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(c.field == 1 ? Koordinatensystem->LineCount : VecCalc->ArraySize, c.stored);
        Open();
        EXPECT_EQ(Edit(c.field)->text(), QString::number(c.stored));
        // Leaves the dialog hidden, so that Open in the next round is a new showing that fills the
        // edits from the model.
        Form3->hide();
    }
}

TEST_F(SettingsTest, EscapeKeepsTheDialogOpenAndEnterIsOk)
{
    Open();
    Type(Form3->Edit1, "7");
    QTest::keyClick(Form3->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(Form3->isVisible());
    // The 7 was typed before Escape, so storing it now shows that Escape neither closed the dialog
    // nor reset the text.
    QTest::keyClick(Form3->Edit1, Qt::Key_Return);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Koordinatensystem->LineCount, 7);
}

TEST_F(SettingsTest, CancelHidesWithoutReading)
{
    Open();
    // All four texts would be valid input. Unchanged settings therefore mean that they were not
    // read, not that they were refused.
    TypeAll("1", "2", "3", "4");
    Click(Form3->Button2);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Settings::Current(), Defaults);
    EXPECT_TRUE(caught.messages.empty());

    // Opening again fills the edits from the model, so the texts left behind by Cancel are gone.
    Open();
    EXPECT_EQ(EditTexts(), QStringList({"30", "500", "35", "0.05"}));
}

// An access key presses its button with a short animation; the click follows from the loop.
bool PressAccessKey(Qt::Key key)
{
    // Access keys reach only the active window. If it does not become active in time the function
    // returns false, and so it does if the dialog is still visible two seconds after the key.
    Form3->activateWindow();
    if (!QTest::qWaitForWindowActive(Form3))
        return false;
    QTest::keyClick(Form3, key, Qt::AltModifier);
    return QTest::qWaitFor([] { return !Form3->isVisible(); }, 2000);
}

TEST_F(SettingsTest, AccessKeysPressTheButtons)
{
    Open();
    Type(Form3->Edit1, "8");
    // Alt+B is Cancel and drops the 8, leaving 30. Alt+O below stores the same 8, so the
    // difference comes from the button alone.
    EXPECT_TRUE(PressAccessKey(Qt::Key_B));
    EXPECT_EQ(Koordinatensystem->LineCount, 30);

    Open();
    Type(Form3->Edit1, "8");
    EXPECT_TRUE(PressAccessKey(Qt::Key_O));
    EXPECT_EQ(Koordinatensystem->LineCount, 8);
    EXPECT_TRUE(caught.messages.empty());
}

TEST_F(SettingsTest, LargerGridRedrawsAtTheNewScale)
{
    PoleWithFieldLines();
    const int32_t rangeBefore = Koordinatensystem->RangeX;
    const QImage before = Koordinatensystem->Image().copy();
    Open();
    Type(Form3->Edit3, "70");
    Click(Form3->Button1);

    EXPECT_EQ(Koordinatensystem->Scale, 70);
    // The range is a whole number of units from the origin to the edge. An OriginX of 300, for
    // example, gives 300 / 35 = 8 at the default scale and 300 / 70 = 4 here.
    EXPECT_EQ(Koordinatensystem->RangeX, Koordinatensystem->OriginX / 70);
    EXPECT_EQ(Koordinatensystem->RangeY, Koordinatensystem->OriginY / 70);
    EXPECT_LT(Koordinatensystem->RangeX, rangeBefore);
    EXPECT_NE(Koordinatensystem->Image(), before);
    // The disc of the pole at (1, 1) now stands 70 pixels from the origin on each axis.
    EXPECT_EQ(Koordinatensystem->Canvas().Pixels(Koordinatensystem->OriginX + 70,
                                                 Koordinatensystem->OriginY - 70),
              clRed);
}

// One field set to a text that does not read, reads as infinite or lies outside the field's
// limits, the other three to new valid values: the one field keeps its previous value, the
// others are stored, and the picture is redrawn with them.
struct BadField {
    // Becomes part of the test's name, so it has to be unique and made of letters, digits or
    // underscores only.
    const char* name;
    int field; // 1 to 4: Edit1 to Edit4
    const char* text;
};

// Puts the text in quotes, so that an empty one or a trailing blank can be seen in a failure
// message.
void PrintTo(const BadField& c, std::ostream* os)
{
    *os << "Edit" << c.field << " \"" << c.text << "\"";
}

class SettingsBadFieldTest : public SettingsTest, public ::testing::WithParamInterface<BadField> {
};

TEST_P(SettingsBadFieldTest, ReportsKeepsThatFieldStoresTheOthersAndRedraws)
{
    const BadField& c = GetParam();
    PoleWithFieldLines();
    Open();
    // The valid values all differ from the defaults, so storing them is visible. The bad text then
    // replaces one of them: for field 2 it goes into typed[1], in place of "700".
    QStringList typed = {"12", "700", "40", "0.02"};
    typed[c.field - 1] = QString::fromUtf8(c.text);
    TypeAll(typed[0], typed[1], typed[2], typed[3]);
    // Cleared after typing and right before the click, so only the redraw made by OK can bring the
    // lines back.
    ForgetLines();
    Click(Form3->Button1);

    EXPECT_EQ(caught.Texts(), QStringList{InputError});
    EXPECT_EQ(caught.Captions(), QStringList{"Kelmora Simulator"});
    // After an error the dialog stays open with the texts as typed, ready to be corrected.
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(EditTexts(), typed);

    // Starts from the four valid values and puts the default back for the bad field. A grid of
    // "0", for example, gives {12, 700, 35, 0.02}.
    Settings expected{12, 700, 40, 0.02L};
    switch (c.field) {
    case 1: expected.lineCount = Defaults.lineCount; break;
    case 2: expected.arraySize = Defaults.arraySize; break;
    case 3: expected.scale = Defaults.scale; break;
    case 4: expected.stepSize = Defaults.stepSize; break;
    }
    EXPECT_EQ(Settings::Current(), expected);
    const Settings now = Settings::Current();
    EXPECT_EQ(Koordinatensystem->RangeX, Koordinatensystem->OriginX / now.scale);
    ASSERT_TRUE(Retraced());
    // The new picture uses the stored values: 12 lines, or 30 when the bad field is the line count
    // itself.
    EXPECT_EQ(VecCalc->LinesX[0].size(), static_cast<size_t>(now.lineCount));
}

// Several texts lie just past a limit: 10001 is one above the line bound and 2147483648 one above
// the largest 32-bit value. 1e4933 exceeds the largest 80-bit long double, about 1.19e4932, and
// 1e-5000 is so small that it reads as zero, which is refused like a typed 0. Blanks after a
// number are refused as well.
INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsBadFieldTest,
    ::testing::Values(BadField{"LinesWithFraction", 1, "12.5"},
                      BadField{"LinesTrailingBlank", 1, "12 "},
                      BadField{"LinesEmpty", 1, ""},
                      BadField{"LinesNegative", 1, "-1"},
                      BadField{"LinesAboveTheBound", 1, "10001"},
                      BadField{"LinesFarAboveTheBound", 1, "2000000000"},
                      BadField{"ArrayWithFraction", 2, "12.5"},
                      BadField{"ArrayZero", 2, "0"},
                      BadField{"ArrayNegative", 2, "-500"},
                      BadField{"ArrayBeyondInt32", 2, "2147483648"},
                      BadField{"GridTrailingBlank", 3, "40 "},
                      BadField{"GridEmpty", 3, ""},
                      BadField{"GridZero", 3, "0"},
                      BadField{"GridNegative", 3, "-35"},
                      BadField{"GridComma", 3, "4,5"},
                      BadField{"StepWord", 4, "abc"},
                      BadField{"StepTwoCommas", 4, "0,0,1"},
                      BadField{"StepEmpty", 4, ""},
                      BadField{"StepOverflow", 4, "1e4933"},
                      BadField{"StepNegativeOverflow", 4, "-1,5e5000"},
                      BadField{"StepZero", 4, "0"},
                      BadField{"StepNegativeZero", 4, "-0"},
                      BadField{"StepNegative", 4, "-0.05"},
                      BadField{"StepNegativeWithComma", 4, "-0,05"},
                      BadField{"StepUnderflowsToZero", 4, "1e-5000"},
                      BadField{"StepNan", 4, "NAN"}),
    [](const ::testing::TestParamInfo<BadField>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, EveryFieldBadKeepsEveryValueAndStillDraws)
{
    PoleWithFieldLines();
    Open();
    TypeAll("-3", "0", "", "x");
    ForgetLines();
    Click(Form3->Button1);

    // Four bad fields still give a single message, and the picture is drawn again with the old
    // values.
    EXPECT_EQ(caught.Texts(), QStringList{InputError});
    EXPECT_EQ(Settings::Current(), Defaults);
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_TRUE(Retraced());

    // Correcting the input then goes through, down to the lowest values the model takes.
    TypeAll("0", "1", "1", "1e-4950");
    Click(Form3->Button1);
    // The catcher keeps adding up, so this 1 is the message from the first click; the second click
    // added none.
    EXPECT_EQ(caught.messages.size(), 1u);
    // The lowest values differ by field: no lines at all is allowed, while array size and scale
    // start at 1. The step only has to be above zero, and 1e-4950 is still a nonzero long double.
    EXPECT_EQ(Settings::Current(), (Settings{0, 1, 1, 1e-4950L}));
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(SettingsTest, AfterAnErrorCancelDoesNotUndoTheStoredFields)
{
    Open();
    // Only "12.5" is bad. The 12 and the 40 are in the model as soon as OK is clicked, so Cancel
    // has nothing left to hold back, and the array size stays at 500.
    TypeAll("12", "12.5", "40", "0.02");
    Click(Form3->Button1);
    ASSERT_EQ(caught.messages.size(), 1u);
    Click(Form3->Button2);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Koordinatensystem->LineCount, 12);
    EXPECT_EQ(VecCalc->ArraySize, 500);
    EXPECT_EQ(Koordinatensystem->Scale, 40);
}

// "&OK" is one undo step of what it stored, also after an input error with the values read so
// far; undo brings all of them back at once and the open dialog shows those that changed, and
// an "&OK" that changes nothing is no step.
TEST_F(SettingsTest, OkIsOneUndoStepOfTheStoredValues)
{
    Open();
    TypeAll("12", "12.5", "40", "0.02");
    Click(Form3->Button1);
    ASSERT_EQ(caught.messages.size(), 1u);
    EXPECT_EQ(Settings::Current(), (Settings{12, 500, 40, 0.02L}));
    // Three values changed, yet the stack holds one step, so a single undo restores them together.
    ASSERT_EQ(Form1->UndoStack->count(), 1);
    EXPECT_EQ(Form1->UndoStack->undoText(), QStringLiteral("Einstellungen ändern"));

    Form1->UndoStack->undo();
    EXPECT_EQ(Settings::Current(), Defaults);
    // The array size was 500 both before and after the step, so undo does not touch Edit2 and
    // "12.5" stays there.
    EXPECT_EQ(EditTexts(), (QStringList{"30", "12.5", "35", "0.05"}))
        << "the open dialog shows the values that changed; the bad input stays as typed";
    Form1->UndoStack->redo();
    EXPECT_EQ(Settings::Current(), (Settings{12, 500, 40, 0.02L}));

    // Replaces the bad text with the stored 500, so that all four edits can be read and equal the
    // model.
    TypeAll("12", "500", "40", "0.02");
    Click(Form3->Button1);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Form1->UndoStack->count(), 1) << "the same values again are no step";
}

TEST_F(SettingsTest, TabOrderRunsFromTheFirstEditToTheButtonsThenTheOtherEditsAndTheCheckBox)
{
    const std::vector<QWidget*> expected = {Form3->Edit1, Form3->Button1, Form3->Button2,
                                            Form3->Edit2, Form3->Edit3, Form3->Edit4,
                                            Form3->CB_LinienLadung};
    EXPECT_EQ(TabChain(Form3->Edit1), expected);
}

TEST_F(SettingsTest, CaptionsFitAndControlsLieInsideTheWindow)
{
    Open();
    for (QPushButton* button : {Form3->Button1, Form3->Button2}) {
        // The ampersand only marks the access key and is not drawn, so it is removed before
        // measuring. The 8 pixels added leave room for the button's border: a text 40 wide needs a
        // button of at least 48.
        const int textWidth = button->fontMetrics().horizontalAdvance(
            QString(button->text()).remove(QLatin1Char('&')));
        EXPECT_LE(textWidth + 8, button->width()) << button->text().toStdString();
    }
    for (QGroupBox* group : {Form3->GroupBox1, Form3->GroupBox2, Form3->GroupBox3, Form3->GroupBox4})
        EXPECT_LE(group->minimumSizeHint().width(), group->width())
            << group->title().toStdString();
    EXPECT_LE(Form3->CB_LinienLadung->sizeHint().width(), Form3->CB_LinienLadung->width());
    // Direct children only, because a widget's geometry is relative to its parent. An edit inside
    // a group box would give a position within that box, not within the dialog.
    for (QWidget* child : Form3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(Form3->rect().contains(child->geometry()))
            << child->objectName().toStdString();
}

} // namespace
