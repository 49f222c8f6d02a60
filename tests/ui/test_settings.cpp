#include "field/Vektor.h"
#include "platform/Dialogs.h"
#include "platform/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Kelmora.h"
#include "ui/Main.h"
#include "ui/SettingsWindow.h"

#include "support/user_input.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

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
    bool operator==(const Settings&) const = default;
};

void PrintTo(const Settings& s, std::ostream* os)
{
    *os << "{" << s.lineCount << ", " << s.arraySize << ", " << s.scale << ", "
        << static_cast<double>(s.stepSize) << "}";
}

const Settings Defaults{30, 500, 35, 0.05L};

// The program's windows as at start-up, the dialog driven by real events, every message
// collected instead of shown.
class SettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CreateForms();
        SetMessageHook([this](const QString& text, const QString& caption) {
            messages.push_back(text);
            captions.push_back(caption);
        });
    }

    void TearDown() override
    {
        SetMessageHook({});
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
        ASSERT_EQ(Koordinatensystem->PlotMode & 2, 2);
    }

    // With field lines on, a redraw traces them anew; forget the lines to see it happen.
    static void ForgetLines()
    {
        VecCalc->LinesX.clear();
        VecCalc->LinesY.clear();
    }

    static bool Retraced() { return VecCalc->LinesX.size() == 1 && VecCalc->LinesY.size() == 1; }

    std::vector<QString> messages;
    std::vector<QString> captions;
};

TEST_F(SettingsTest, FirstShowShowsTheDefaults)
{
    Open();
    EXPECT_EQ(EditTexts(), QStringList({"30", "500", "35", "0.05"}));
}

TEST_F(SettingsTest, FirstShowWritesTheStepWithTheLocaleSeparator)
{
    SetDecimalSeparator(QLatin1Char(','));
    Open();
    EXPECT_EQ(EditTexts(), QStringList({"30", "500", "35", "0,05"}));
}

TEST_F(SettingsTest, OkStoresAllFourHidesAndRedraws)
{
    PoleWithFieldLines();
    Open();
    TypeAll("12", "700", "$28", "0,01");
    ForgetLines();
    Click(Form3->Button1);

    EXPECT_TRUE(messages.empty());
    EXPECT_FALSE(Form3->isVisible());
    const Settings now = Settings::Current();
    EXPECT_EQ(now.lineCount, 12);
    EXPECT_EQ(now.arraySize, 700);
    EXPECT_EQ(now.scale, 40);
    EXPECT_NEAR(static_cast<double>(now.stepSize), 0.01, 1e-17);
    ASSERT_TRUE(Retraced());
    EXPECT_EQ(VecCalc->LinesX[0].size(), 12u);

    Open();
    EXPECT_EQ(EditTexts(), QStringList({"12", "700", "40", "0.01"}));
}

TEST_F(SettingsTest, ArraySizeAboveTheBoundIsSetToIt)
{
    const struct {
        const char* typed;
        int32_t stored;
    } cases[] = {{"6000", 5000}, {"5000", 5000}, {"4999", 4999}, {"2147483647", 5000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        Open();
        Type(Form3->Edit2, c.typed);
        Click(Form3->Button1);
        EXPECT_TRUE(messages.empty());
        EXPECT_FALSE(Form3->isVisible());
        EXPECT_EQ(VecCalc->ArraySize, c.stored);
        Open();
        EXPECT_EQ(Form3->Edit2->text(), QString::number(c.stored));
        Form3->hide();
    }
}

TEST_F(SettingsTest, EscapeKeepsTheDialogOpenAndEnterIsOk)
{
    Open();
    Type(Form3->Edit1, "7");
    QTest::keyClick(Form3->Edit1, Qt::Key_Escape);
    EXPECT_TRUE(Form3->isVisible());
    QTest::keyClick(Form3->Edit1, Qt::Key_Return);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Koordinatensystem->LineCount, 7);
}

TEST_F(SettingsTest, CancelHidesWithoutReading)
{
    Open();
    TypeAll("1", "2", "3", "4");
    Click(Form3->Button2);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Settings::Current(), Defaults);
    EXPECT_TRUE(messages.empty());

    Open();
    EXPECT_EQ(EditTexts(), QStringList({"30", "500", "35", "0.05"}));
}

// An access key presses its button with a short animation; the click follows from the loop.
bool PressAccessKey(Qt::Key key)
{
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
    EXPECT_TRUE(PressAccessKey(Qt::Key_B));
    EXPECT_EQ(Koordinatensystem->LineCount, 30);

    Open();
    Type(Form3->Edit1, "8");
    EXPECT_TRUE(PressAccessKey(Qt::Key_O));
    EXPECT_EQ(Koordinatensystem->LineCount, 8);
    EXPECT_TRUE(messages.empty());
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
    EXPECT_EQ(Koordinatensystem->RangeX, Koordinatensystem->OriginX / 70);
    EXPECT_EQ(Koordinatensystem->RangeY, Koordinatensystem->OriginY / 70);
    EXPECT_LT(Koordinatensystem->RangeX, rangeBefore);
    EXPECT_NE(Koordinatensystem->Image(), before);
    // The disc of the pole at (1, 1) now stands 70 pixels from the origin on each axis.
    EXPECT_EQ(Koordinatensystem->Canvas().Pixels(Koordinatensystem->OriginX + 70,
                                                 Koordinatensystem->OriginY - 70),
              clRed);
}

// One field set to a text that fails or lies below its limit, the other three to new valid
// values. A field is stored as read (a failed read gives 0) unless the value lies below the
// field's limit: then it keeps its previous value.
struct BadField {
    const char* name;
    int field; // 1 to 4: Edit1 to Edit4
    const char* text;
    bool keepsPrevious;
};

void PrintTo(const BadField& c, std::ostream* os)
{
    *os << "Edit" << c.field << " \"" << c.text << "\"";
}

class SettingsBadFieldTest : public SettingsTest, public ::testing::WithParamInterface<BadField> {
};

TEST_P(SettingsBadFieldTest, ReportsStoresWhatReadsWithinTheLimitsAndRedraws)
{
    const BadField& c = GetParam();
    PoleWithFieldLines();
    Open();
    QStringList typed = {"12", "700", "40", "0.02"};
    typed[c.field - 1] = QString::fromUtf8(c.text);
    TypeAll(typed[0], typed[1], typed[2], typed[3]);
    ForgetLines();
    Click(Form3->Button1);

    EXPECT_EQ(messages, std::vector<QString>{InputError});
    EXPECT_EQ(captions, std::vector<QString>{"Kelmora Simulator"});
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_EQ(EditTexts(), typed);

    Settings expected{12, 700, 40, 0.02L};
    switch (c.field) {
    case 1: expected.lineCount = c.keepsPrevious ? Defaults.lineCount : 0; break;
    case 2: expected.arraySize = c.keepsPrevious ? Defaults.arraySize : 0; break;
    case 3: expected.scale = c.keepsPrevious ? Defaults.scale : 0; break;
    case 4: expected.stepSize = c.keepsPrevious ? Defaults.stepSize : 0; break;
    }
    const Settings now = Settings::Current();
    EXPECT_EQ(now.lineCount, expected.lineCount);
    EXPECT_EQ(now.arraySize, expected.arraySize);
    EXPECT_EQ(now.scale, expected.scale);
    EXPECT_NEAR(static_cast<double>(now.stepSize), static_cast<double>(expected.stepSize),
                1e-17);
    EXPECT_EQ(Koordinatensystem->RangeX, Koordinatensystem->OriginX / now.scale);
    ASSERT_TRUE(Retraced());
    EXPECT_EQ(VecCalc->LinesX[0].size(), static_cast<size_t>(now.lineCount));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, SettingsBadFieldTest,
    ::testing::Values(BadField{"LinesWithFraction", 1, "12.5", false},
                      BadField{"LinesTrailingBlank", 1, "12 ", false},
                      BadField{"LinesEmpty", 1, "", false},
                      BadField{"LinesNegative", 1, "-1", true},
                      BadField{"ArrayWithFraction", 2, "12.5", true},
                      BadField{"ArrayZero", 2, "0", true},
                      BadField{"ArrayNegative", 2, "-500", true},
                      BadField{"ArrayBeyondInt32", 2, "2147483648", true},
                      BadField{"GridTrailingBlank", 3, "40 ", true},
                      BadField{"GridEmpty", 3, "", true},
                      BadField{"GridZero", 3, "0", true},
                      BadField{"GridNegative", 3, "-35", true},
                      BadField{"GridComma", 3, "4,5", true},
                      BadField{"StepWord", 4, "abc", false},
                      BadField{"StepTwoCommas", 4, "0,0,1", false},
                      BadField{"StepEmpty", 4, "", false}),
    [](const ::testing::TestParamInfo<BadField>& info) { return std::string(info.param.name); });

TEST_F(SettingsTest, EveryFieldBadKeepsWhatLiesBelowItsLimitAndStillDraws)
{
    PoleWithFieldLines();
    Open();
    TypeAll("-3", "0", "", "x");
    ForgetLines();
    Click(Form3->Button1);

    EXPECT_EQ(messages, std::vector<QString>{InputError});
    EXPECT_EQ(Settings::Current(), (Settings{Defaults.lineCount, Defaults.arraySize, Defaults.scale, 0}));
    EXPECT_TRUE(Form3->isVisible());
    EXPECT_TRUE(Retraced());

    // Correcting the input then goes through.
    TypeAll("0", "1", "1", "0");
    Click(Form3->Button1);
    EXPECT_EQ(messages.size(), 1u);
    EXPECT_EQ(Settings::Current(), (Settings{0, 1, 1, 0}));
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(SettingsTest, AfterAnErrorCancelDoesNotUndoTheStoredFields)
{
    Open();
    TypeAll("12", "12.5", "40", "0.02");
    Click(Form3->Button1);
    ASSERT_EQ(messages.size(), 1u);
    Click(Form3->Button2);
    EXPECT_FALSE(Form3->isVisible());
    EXPECT_EQ(Koordinatensystem->LineCount, 12);
    EXPECT_EQ(VecCalc->ArraySize, 500);
    EXPECT_EQ(Koordinatensystem->Scale, 40);
}

TEST_F(SettingsTest, TabOrderRunsFromTheFirstEditToTheButtonsThenTheOtherEdits)
{
    const std::vector<QWidget*> expected = {Form3->Edit1, Form3->Button1, Form3->Button2,
                                            Form3->Edit2, Form3->Edit3,   Form3->Edit4};
    EXPECT_EQ(TabChain(Form3->Edit1), expected);
}

TEST_F(SettingsTest, CaptionsFitAndControlsLieInsideTheWindow)
{
    Open();
    for (QPushButton* button : {Form3->Button1, Form3->Button2}) {
        const int textWidth = button->fontMetrics().horizontalAdvance(
            QString(button->text()).remove(QLatin1Char('&')));
        EXPECT_LE(textWidth + 8, button->width()) << button->text().toStdString();
    }
    for (QGroupBox* group : {Form3->GroupBox1, Form3->GroupBox2, Form3->GroupBox3, Form3->GroupBox4})
        EXPECT_LE(group->minimumSizeHint().width(), group->width())
            << group->title().toStdString();
    for (QWidget* child : Form3->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(Form3->rect().contains(child->geometry()))
            << child->objectName().toStdString();
}

} // namespace
