/*
 * Drives the real main window with simulated clicks, pointer moves and resizes, and checks what
 * the user then sees: label texts, tooltips, geometry and pixels. The tests share the global
 * forms, the pole list in VecCalc and the picture in Koordinatensystem, which the fixture's base
 * class sets up around each test. A test typically places poles, moves the pointer to a world
 * point turned into a pixel, then compares the read-out with written-out texts or the picture with
 * an earlier one. Changes made directly on the model show only after a pointer move or
 * UpdateScene, and pictures are read after waiting for them.
 */
#include "ui/Main.h"

#include "field/Vektor.h"
#include "platform/Application.h"
#include "platform/gui/NumberConversions.h"
#include "plot/Plots.h"
#include "ui/Forms.h"
#include "ui/MainMenuBar.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "main_window_run.h"
#include "support/nice_steps.h"
#include "support/placements.h"
#include "support/pole_editor.h"
#include "support/user_input.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// The main window's run; no test may leave a window behind.
class MainWindowTest : public MainWindowRun {
protected:
    // The count is taken before the base class sets up, so any top-level widget the base creates
    // must also be gone again when TearDown compares.
    void SetUp() override
    {
        topLevelBefore_ = QApplication::topLevelWidgets().size();
        MainWindowRun::SetUp();
    }

    void TearDown() override
    {
        MainWindowRun::TearDown();
        // The separator outlives a single test, so a null character replaces whatever the test has
        // set before the next one runs.
        SetDecimalSeparator(QChar());
        EXPECT_EQ(QApplication::topLevelWidgets().size(), topLevelBefore_) << "a window was left behind";
    }

    // Moves the pointer over the paint area. The platform reports no move to the place where
    // the pointer is already, so it steps aside first when needed.
    static void MovePointer(QPoint position)
    {
        if (QCursor::pos() == Form1->PaintBox1->mapToGlobal(position))
            QTest::mouseMove(Form1->PaintBox1, position + QPoint(1, 1));
        QTest::mouseMove(Form1->PaintBox1, position);
    }

    // The pixel of a world point in the current picture.
    static QPoint PixelOf(Extended x, Extended y)
    {
        // Uses the live coordinate system: a pixel taken before a resize is stale once the origin
        // has moved, and none can be taken after FormClose has nulled the pointer.
        return {Koordinatensystem->XToPixel(x), Koordinatensystem->YToPixel(y)};
    }

    // Ordered Ex, Ey, magnitude, potential. These are the texts as shown, which may be shortened;
    // the whole text is in each label's tooltip.
    static QStringList Readout()
    {
        return {Form1->Label1->text(), Form1->Label2->text(), Form1->Label3->text(), Form1->Label4->text()};
    }

    // The inside of the read-out group, within its frame line.
    static QRect InsideReadoutFrame()
    {
        const int frame = Form1->GroupBox1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
        return Form1->GroupBox1->rect().adjusted(frame, frame, -frame, -frame);
    }

    // Waits for the picture to be finished and then takes a copy of its own, so that an image kept
    // from before a change can be compared with one taken after it.
    static QImage Picture()
    {
        AwaitPicture();
        return Koordinatensystem->Image().copy();
    }

    // What the widget paints, not the picture behind it. The conversion matters because two
    // QImages of different formats compare unequal even when all their pixels agree, and the
    // format of a grab depends on the platform.
    static QImage OnScreen()
    {
        return Form1->PaintBox1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Takes the height first, the other way round from QSize: a paint area of QSize(635, 440) is
    // compared with AxesOnly(440, 635). The image is copied because the coordinate system it comes
    // from dies on return.
    static QImage AxesOnly(int height, int width)
    {
        const TKoordinatensystem fresh(height, width);
        return fresh.Image().copy();
    }

private:
    qsizetype topLevelBefore_ = 0;
};

// Compares red, green and blue only. The mask drops the alpha byte, so qRgb(0, 0, 255), which is
// 0xFF0000FF, also matches a pixel stored as 0x000000FF. Each comparison adds 0 or 1 to the count.
int CountPixels(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return count;
}

// Hidden windows count too, since topLevelWidgets lists them, so a second copy of a dialog is
// found even if it was never shown. The cast gives null for a widget of another class.
template <typename Dialog>
int CountTopLevel()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return static_cast<int>(std::count_if(windows.begin(), windows.end(),
                                          [](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; }));
}

TEST_F(MainWindowTest, StartsWithTheDesignedCaptionsAndAnEmptyCoordinateSystem)
{
    // The starting captions are not the ones used with values: "Ebetrag: " here becomes "EBetrag:
    // 0.0000" once the pointer is over the picture.
    EXPECT_EQ(Readout(), QStringList({"Ex:", "Ey: ", "Ebetrag: ", "Potential:"}));
    EXPECT_TRUE(Form1->CB_Vektoren->isChecked());
    EXPECT_FALSE(Form1->CB_Feldlinien->isChecked());
    EXPECT_FALSE(Form1->CB_Potlinien->isChecked());
    // PlotMode is a sum of bits, 1 for arrows, 2 for field lines and 4 for equipotential lines, so
    // 1 matches the one box that is checked.
    EXPECT_EQ(Koordinatensystem->PlotMode, 1);
    EXPECT_EQ(VecCalc->Count(), 0);
    EXPECT_FALSE(FPolEdit->isVisible());
    EXPECT_FALSE(Form3->isVisible());

    ASSERT_EQ(Form1->PaintBox1->size(), QSize(635, 440));
    EXPECT_EQ(Picture(), AxesOnly(440, 635));
    EXPECT_EQ(OnScreen(), Picture()) << "the paint area must show the picture as it is";
}

TEST_F(MainWindowTest, PlacesEveryControlAsDesigned)
{
    EXPECT_EQ(Form1->windowTitle(), "Kelmora");
    EXPECT_EQ(ApplicationTitle(), "Kelmora Simulator");
    EXPECT_EQ(Form1->frameGeometry().topLeft(), QPoint(522, 139));
    // The heights add up without a gap: 440 for the paint area, 85 for the panel and 20 for the
    // status bar make 545. A change of one of them shifts the rows of the table below.
    EXPECT_EQ(Form1->contentsRect().size(), QSize(635, 545)) << "the client area below the menu bar";

    ExpectPlacements(*Form1, {
                                 {"PaintBox1", "Form1", {0, 0, 635, 440}, nullptr},
                                 {"Panel1", "Form1", {0, 440, 635, 85}, nullptr},
                                 {"Button1", "Panel1", {16, 8, 89, 33}, "Beispiel"},
                                 {"GroupBox1", "Panel1", {392, 8, 233, 73}, ""},
                                 {"Label1", "GroupBox1", {16, 16, 0, 0}, "Ex:"},
                                 {"Label2", "GroupBox1", {16, 32, 0, 0}, "Ey: "},
                                 {"Label3", "GroupBox1", {16, 48, 0, 0}, "Ebetrag: "},
                                 {"Label4", "GroupBox1", {120, 16, 0, 0}, "Potential:"},
                                 {"Button4", "Panel1", {128, 48, 97, 33}, "Pol Editor"},
                                 {"GroupBox2", "Panel1", {256, 8, 129, 73}, "Plot Mode"},
                                 {"CB_Vektoren", "GroupBox2", {8, 16, 97, 17}, "Vektoren"},
                                 {"CB_Feldlinien", "GroupBox2", {8, 32, 105, 17}, "Feldlinien"},
                                 {"CB_Potlinien", "GroupBox2", {8, 48, 113, 17}, "Äquipotentiallinien"},
                                 {"Button2", "Panel1", {128, 8, 97, 33}, "Settings"},
                                 {"StatusBar1", "Form1", {0, 525, 635, 20}, nullptr},
                             });

    // The search also returns hidden labels, so the count of four includes the note that is
    // checked to be invisible just below.
    const QList<QLabel*> panels = Form1->StatusBar1->findChildren<QLabel*>();
    ASSERT_EQ(panels.size(), 4) << "a fixed text, the level spacing, the note of shortened lines and the test charges' motion";
    const QLabel* note = Form1->StatusBar1->findChild<QLabel*>(QStringLiteral("ShortenedLinesNote"));
    ASSERT_TRUE(panels.contains(note));
    EXPECT_FALSE(note->isVisible()) << "no lines, none shortened";
    ASSERT_TRUE(panels.contains(Form1->StatusPanel3));
    EXPECT_TRUE(Form1->StatusPanel3->text().isEmpty()) << "no test charge at start";
    QLabel* fixed = Form1->StatusPanel1;
    QLabel* spacing = Form1->StatusPanel2;
    ASSERT_TRUE(panels.contains(fixed));
    ASSERT_TRUE(panels.contains(spacing));
    EXPECT_EQ(fixed->width(), 50);
    EXPECT_TRUE(fixed->isVisible());
    EXPECT_FALSE(fixed->text().isEmpty());
    EXPECT_LE(fixed->fontMetrics().horizontalAdvance(fixed->text()), fixed->contentsRect().width());
    EXPECT_TRUE(spacing->isVisible());
    EXPECT_GE(spacing->x(), fixed->geometry().right()) << "beside the first panel";
    EXPECT_EQ(spacing->y(), fixed->y());
    EXPECT_TRUE(spacing->text().isEmpty()) << "the equipotential layer is off at start";
    // The widest texts it may have to show.
    for (const char* text : {"ΔV = 5·10⁻⁴⁹⁵¹ V", "ΔV = 2·10⁴⁹³² V", "ΔV = 0,05 V", "ΔV = 5000 V"})
        EXPECT_LE(spacing->fontMetrics().horizontalAdvance(QString::fromUtf8(text)), spacing->contentsRect().width())
            << text;
}

TEST_F(MainWindowTest, ShowsEveryCaptionInFull)
{
    // The size hint is what the style needs for the caption with its margins, so a button at least
    // that large in both directions cuts nothing off.
    for (QPushButton* button : {Form1->Button1, Form1->Button2, Form1->Button4}) {
        SCOPED_TRACE(button->text().toStdString());
        EXPECT_LE(button->sizeHint().width(), button->width());
        EXPECT_LE(button->sizeHint().height(), button->height());
    }
    for (QCheckBox* box : {Form1->CB_Vektoren, Form1->CB_Feldlinien, Form1->CB_Potlinien}) {
        SCOPED_TRACE(box->text().toStdString());
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = box->text();
        // The indicator takes part of a check box's width. The style is therefore asked for the
        // rectangle left to the text, and the caption is measured against that instead of the
        // whole widget.
        const QRect textArea = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, box);
        EXPECT_LE(box->fontMetrics().horizontalAdvance(box->text()), textArea.width());
        EXPECT_LE(box->fontMetrics().height(), textArea.height());
    }
    QStyleOptionGroupBox title;
    title.initFrom(Form1->GroupBox2);
    title.text = Form1->GroupBox2->title();
    // The title's rectangle depends on the option as well as on the widget: it needs the text and
    // the label named as a sub-control before the style can place it.
    title.subControls = QStyle::SC_GroupBoxLabel;
    const QRect titleArea = Form1->GroupBox2->style()->subControlRect(QStyle::CC_GroupBox, &title,
                                                                      QStyle::SC_GroupBoxLabel, Form1->GroupBox2);
    EXPECT_LE(Form1->GroupBox2->fontMetrics().horizontalAdvance("Plot Mode"), titleArea.width());

    // The read-out's widest usual texts are shown whole inside their group.
    Click(Form1->Button1);
    // About half a unit above the example's negative pole at (-2, 1), where its near field and
    // potential give long but ordinary texts.
    MovePointer(PixelOf(-2, 1.5));
    for (QLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4}) {
        SCOPED_TRACE(label->toolTip().toStdString());
        // The tooltip carries the unshortened text, so equality means that the label shows
        // everything.
        EXPECT_EQ(label->text(), label->toolTip());
        EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
        EXPECT_TRUE(InsideReadoutFrame().contains(label->geometry()));
    }
}

// A pole of 1e300 at distance 3 gives a field of 1e300 / 9 = 1.111E299 towards -x and a potential
// of about 8.98754E9 * 1e300 / 3 = 2.99585E309. The latter is already beyond the range of a
// double, so the values must stay in Extended right up to the text.
TEST_F(MainWindowTest, AHugeReadoutStaysClearOfItsNeighbourAndShowsWholeInTheTooltip)
{
    SetDecimalSeparator('.');
    ASSERT_EQ(VecCalc->AddPol(0, 0, 0, 1e300L), 0);
    MovePointer(PixelOf(-3, 0));

    QLabel* const labels[] = {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4};
    const QString whole[] = {"Ex: -1.111111111E299", "Ey: 0.0000", "EBetrag: 1.111111111E299",
                             "Potential: 2.99585E309"};
    // Checks the premise first: with a font narrow enough for the text to fit, the test would stop
    // here instead of failing later for a misleading reason.
    ASSERT_GT(Form1->Label1->fontMetrics().horizontalAdvance(whole[0]),
              Form1->Label4->x() - Form1->Label1->x())
        << "the case must outgrow the room left of Label4";
    const QRect inside = InsideReadoutFrame();
    for (int i = 0; i < 4; ++i) {
        QLabel* label = labels[i];
        SCOPED_TRACE(whole[i].toStdString());
        EXPECT_EQ(label->toolTip(), whole[i]);
        EXPECT_TRUE(inside.contains(label->geometry()));
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width());
        // Whether a label is shortened depends on the font, so either form is accepted here; the
        // checks after the loop then insist that Ex is shortened and Ey is not.
        if (label->text() != whole[i]) {
            // Shortened in the middle: the name and the exponent still show.
            EXPECT_TRUE(label->text().contains(QChar(0x2026)));
            // For Ex the two ends compared are "Ex" and "E299": without the exponent a shortened
            // number would be off by hundreds of powers of ten.
            EXPECT_TRUE(label->text().startsWith(whole[i].left(2)));
            EXPECT_TRUE(label->text().endsWith(whole[i].right(4)));
        }
    }
    EXPECT_LT(Form1->Label1->geometry().right(), Form1->Label4->x());
    EXPECT_NE(Form1->Label1->text(), whole[0]);
    EXPECT_EQ(Form1->Label2->text(), whole[1]);

    // Without the pole the texts are short again and shown whole.
    VecCalc->Pols.Clear();
    // Clearing the list directly does not rewrite the labels; the move does. The pointer is
    // already at this place, so it is the step aside in MovePointer that makes the platform report
    // a move at all.
    MovePointer(PixelOf(-3, 0));
    EXPECT_EQ(Form1->Label1->text(), "Ex: 0.0000");
    EXPECT_EQ(Form1->Label1->toolTip(), "Ex: 0.0000");
    EXPECT_GE(Form1->Label1->width(), Form1->Label1->fontMetrics().horizontalAdvance("Ex: 0.0000"));
}

TEST_F(MainWindowTest, TabsThroughThePanelInTheDesignedOrder)
{
    std::vector<QString> order;
    // The chain runs through the whole window, so widgets outside the panel are left out. The
    // order is not the one on screen: Button2 sits above Button4 but comes last.
    for (QWidget* widget : TabChain(Form1->Button1)) {
        if (Form1->Panel1->isAncestorOf(widget))
            order.push_back(widget->objectName());
    }
    const std::vector<QString> expected = {"Button1", "Button4", "CB_Vektoren", "CB_Feldlinien", "CB_Potlinien",
                                           "Button2"};
    EXPECT_EQ(order, expected);
}

TEST_F(MainWindowTest, ReadsOutZeroWithoutPolesInTheLocalesSeparator)
{
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        SetDecimalSeparator(separator);
        const QString zero = QStringLiteral("0") + separator + QStringLiteral("0000");
        // The same place serves both separators. On the second pass MovePointer steps aside first,
        // so there is a real move and the texts are written again with the new separator.
        MovePointer(PixelOf(1, -2));
        EXPECT_EQ(Readout(), QStringList({"Ex: " + zero, "Ey: " + zero, "EBetrag: " + zero, "Potential: " + zero}));
    }
}

TEST_F(MainWindowTest, ReadsOutNanAndInfinityOnAPole)
{
    Click(Form1->Button1);
    // Both poles lie on whole units, and a unit is 35 pixels, so their pixels turn back into
    // exactly the poles' coordinates and the distance is 0. The second pole is negative, yet the
    // text expected for its potential is INF without a sign as well.
    for (const QPoint pole : {PixelOf(1, 1), PixelOf(-2, 1)}) {
        MovePointer(pole);
        EXPECT_EQ(Readout(), QStringList({"Ex: NAN", "Ey: NAN", "EBetrag: NAN", "Potential: INF"}));
    }
}

TEST_F(MainWindowTest, ReadsOutTheSumOfThePolesAtThePointer)
{
    struct Pole {
        Extended x, y, charge;
    };
    struct Case {
        const char* name;
        std::vector<Pole> poles;
        Extended x, y; // the pointer, in world units
        QStringList readout;
    };
    // The field is read out as charge / r², without the constant that the potential carries, so a
    // unit pole at distance 1 gives 1.0000 beside 8.98754E9. In the triangle r is 5: the magnitude
    // is 1 / 25 = 0.04, its parts are 0.04 * 3 / 5 = 0.024 and 0.04 * 4 / 5 = 0.032, and the
    // potential is 8.98754E9 / 5. At the dipole's midpoint both fields of 1 point to +x and add up
    // to 2.
    const Case cases[] = {
        {"unit pole at distance 1", {{0, 0, 1}}, 1, 0, {"Ex: 1.0000", "Ey: 0.0000", "EBetrag: 1.0000", "Potential: 8.98754E9"}},
        {"negative pole at distance 1", {{0, 0, -1}}, 1, 0, {"Ex: -1.0000", "Ey: 0.0000", "EBetrag: 1.0000", "Potential: -8.98754E9"}},
        {"unit pole at distance 2 above", {{0, 0, 1}}, 0, 2, {"Ex: 0.0000", "Ey: 0.2500", "EBetrag: 0.2500", "Potential: 4.49377E9"}},
        {"3-4-5 triangle", {{0, 0, 1}}, 3, 4, {"Ex: 0.0240", "Ey: 0.0320", "EBetrag: 0.0400", "Potential: 1.79751E9"}},
        {"dipole midpoint: fields add, potentials cancel", {{-1, 0, 1}, {1, 0, -1}}, 0, 0, {"Ex: 2.0000", "Ey: 0.0000", "EBetrag: 2.0000", "Potential: 0.0000"}},
    };
    SetDecimalSeparator('.');
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the list from the front, one pole at a time, so that each case sums only its own
        // poles.
        while (VecCalc->Count() > 0)
            VecCalc->Pols.Remove(VecCalc->Pols[0]);
        for (const Pole& p : c.poles)
            ASSERT_GE(VecCalc->AddPol(p.x, p.y, 0, p.charge), 0);
        MovePointer(PixelOf(c.x, c.y));
        EXPECT_EQ(Readout(), c.readout);
    }
}

TEST_F(MainWindowTest, BeispielTwiceAddsNothingTheSecondTimeButRedraws)
{
    Click(Form1->Button1);
    ASSERT_EQ(VecCalc->Count(), 2);
    const QImage once = Picture();
    // Without this check the comparisons below would also pass if the example drew nothing at all.
    EXPECT_NE(once, AxesOnly(440, 635));

    // A scribble that only a redraw removes.
    Koordinatensystem->Canvas().SetPixel(3, 3, 0x00FF00);
    Click(Form1->Button1);
    EXPECT_EQ(VecCalc->Count(), 2);
    EXPECT_EQ(Picture(), once);
    EXPECT_EQ(OnScreen(), once);
}

TEST_F(MainWindowTest, BeispielPassesOverAPlaceThatIsTaken)
{
    // Close to the example's pole at (1, 1, 0) but not on it: each coordinate is off by 0.05. The
    // place still counts as taken, so the list ends with this pole and only the example's second
    // one.
    ASSERT_EQ(VecCalc->AddPol(1.05L, 0.95L, 0.05L, 3), 0);
    Click(Form1->Button1);
    ASSERT_EQ(VecCalc->Count(), 2);
    const TPol& kept = *VecCalc->Pols[0];
    // The kept pole has neither moved to (1, 1) nor taken over the example's charge. Exact
    // comparison is right here, since the same long double literal was stored.
    EXPECT_EQ(kept.X, 1.05L);
    EXPECT_EQ(kept.Charge, 3);
    const TPol& added = *VecCalc->Pols[1];
    EXPECT_EQ(added.X, -2);
    EXPECT_EQ(added.Y, 1);
    EXPECT_EQ(added.Z, 0);
    EXPECT_EQ(added.Charge, -1);
    EXPECT_TRUE(caught.messages.empty()) << "a refused example pole is passed over silently";
}

TEST_F(MainWindowTest, PlotModeFollowsTheThreePlotModeBoxes)
{
    Click(Form1->Button1);
    Click(Form1->CB_Vektoren);
    ASSERT_EQ(Koordinatensystem->PlotMode, 0);
    // With no layer on, only the discs are red and blue: arrows add blue, field lines red,
    // equipotential lines green.
    const int discBlue = CountPixels(Picture(), qRgb(0, 0, 255));
    const int discRed = CountPixels(Picture(), qRgb(255, 0, 0));
    ASSERT_GT(discBlue, 0);
    ASSERT_GT(discRed, 0);

    struct Step {
        QCheckBox* box;
        int plotMode;
    };
    // Each click flips one bit, starting from 0: 2 on gives 2, 4 on gives 6, 1 on gives 7, 2 off
    // gives 5, 1 off gives 4, 4 off gives 0. Every box is thus switched on and off beside
    // different neighbours.
    const Step steps[] = {
        {Form1->CB_Feldlinien, 2},
        {Form1->CB_Potlinien, 6},
        {Form1->CB_Vektoren, 7},
        {Form1->CB_Feldlinien, 5},
        {Form1->CB_Vektoren, 4},
        {Form1->CB_Potlinien, 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.box->objectName().toStdString() + " -> " + std::to_string(step.plotMode));
        Click(step.box);
        EXPECT_EQ(Koordinatensystem->PlotMode, step.plotMode);
        const QImage picture = Picture();
        // Each comparison has to match its bit in both directions. For mode 5, blue must exceed
        // the discs' count, red must not, and there must be some green.
        EXPECT_EQ(CountPixels(picture, qRgb(0, 0, 255)) > discBlue, (step.plotMode & 1) != 0);
        EXPECT_EQ(CountPixels(picture, qRgb(255, 0, 0)) > discRed, (step.plotMode & 2) != 0);
        EXPECT_EQ(CountPixels(picture, qRgb(0, 0x80, 0)) > 0, (step.plotMode & 4) != 0);
        EXPECT_EQ(OnScreen(), picture);
    }
}

TEST_F(MainWindowTest, EquipotentialBoxSwitchesTheLayerAndShowsItsSpacing)
{
    SetDecimalSeparator('.');
    Click(Form1->Button1);
    // With arrows and field lines on, the mode is 3, so the equipotential box has to add and
    // remove its 4 without touching the other two layers.
    Click(Form1->CB_Feldlinien);
    MovePointer(PixelOf(2, 2));
    const QStringList readout = Readout();
    const QImage without = Picture();
    ASSERT_EQ(CountPixels(without, qRgb(0, 0x80, 0)), 0);

    Click(Form1->CB_Potlinien);
    EXPECT_TRUE(Form1->CB_Potlinien->isChecked());
    EXPECT_EQ(Koordinatensystem->PlotMode, 7);
    EXPECT_GT(CountPixels(Picture(), qRgb(0, 0x80, 0)), 1000);
    EXPECT_EQ(OnScreen(), Picture());
    EXPECT_EQ(Form1->StatusPanel2->text(), QString::fromUtf8("ΔV = 1·10⁹ V"));
    // The layer only changes the drawing, so the values at the resting pointer stay the same when
    // it goes on and when it goes off.
    EXPECT_EQ(Readout(), readout);

    Click(Form1->CB_Potlinien);
    EXPECT_FALSE(Form1->CB_Potlinien->isChecked());
    EXPECT_EQ(Koordinatensystem->PlotMode, 3);
    // Switching off must bring back the very same pixels, not merely a picture without green.
    EXPECT_EQ(Picture(), without);
    EXPECT_EQ(OnScreen(), without);
    EXPECT_TRUE(Form1->StatusPanel2->text().isEmpty());
    EXPECT_EQ(Readout(), readout);
}

TEST_F(MainWindowTest, SpacingPanelFollowsEveryRedrawInTheLocalesSeparator)
{
    Click(Form1->CB_Potlinien);
    EXPECT_TRUE(Form1->StatusPanel2->text().isEmpty()) << "no poles, no levels";

    // A pole of charge 1e-10 needs levels 1e-10 times those of a unit pole.
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        SCOPED_TRACE(QString(separator).toStdString());
        SetDecimalSeparator(separator);
        const QString expected = QString::fromUtf8("ΔV = 0") + separator + QStringLiteral("1 V");
        // The pass before left its pole at the origin, where the new one goes.
        while (VecCalc->Count() > 0)
            VecCalc->Pols.Remove(VecCalc->Pols[0]);
        ASSERT_GE(VecCalc->AddPol(0, 0, 0, 1e-10L), 0);
        // As the dialogs redraw after a change.
        Form1->UpdateScene();
        AwaitPicture();
        EXPECT_EQ(Form1->StatusPanel2->text(), expected);

        // No UpdateScene follows here: the resize redraws by itself and must leave the same
        // spacing in the panel. The second resize restores the size for the next pass.
        ResizeClientArea(*Form1, {835, 645});
        QCoreApplication::processEvents();
        EXPECT_EQ(Form1->StatusPanel2->text(), expected) << "after a resize";
        ResizeClientArea(*Form1, {635, 545});
        QCoreApplication::processEvents();
    }

    // Writing the charge directly redraws nothing, hence the UpdateScene after it. By the rule of
    // charge times 1e9 V, 2e-10 gives 0.2 V, written with the comma that the last pass of the loop
    // has left in force.
    VecCalc->Pols[0]->Charge = 2e-10L;
    Form1->UpdateScene();
    AwaitPicture();
    EXPECT_EQ(Form1->StatusPanel2->text(), QString::fromUtf8("ΔV = 0,2 V"));
}

// Away from the picture the read-out shows no values, as at the start, also when the scene
// changes meanwhile; back over it, the values at the pointer again.
TEST_F(MainWindowTest, TheReadoutIsEmptyWhileThePointerIsAwayFromThePicture)
{
    const QStringList empty = Readout();
    ASSERT_EQ(empty, QStringList({"Ex:", "Ey: ", "Ebetrag: ", "Potential:"}));
    Click(Form1->Button1);
    const QPoint over = PixelOf(3, 2);
    MovePointer(over);
    const QStringList shown = Readout();
    ASSERT_NE(shown, empty);

    // The two ways out of the picture, down to the panel and up to the menu bar. The casts give
    // the list one element type, which the loop needs to deduce it.
    for (QWidget* away : {static_cast<QWidget*>(Form1->Panel1), static_cast<QWidget*>(Form1->MenuBar)}) {
        SCOPED_TRACE(away->objectName().toStdString());
        QTest::mouseMove(away, QPoint(30, 5));
        EXPECT_EQ(Readout(), empty);
        // A wide potential text may have pushed this label to the left, so emptying the read-out
        // must also put it back.
        EXPECT_EQ(Form1->Label4->pos(), QPoint(120, 16)) << "the potential's caption at its place";
        for (const QLabel* label : {Form1->Label1, Form1->Label2, Form1->Label3, Form1->Label4})
            EXPECT_TRUE(label->toolTip().isEmpty()) << "no values in the tooltips either";
        // One click per pass switches the field lines on the first time and off the second. The
        // values at the pointer do not depend on the layers, so the same texts are expected
        // afterwards in both passes.
        Click(Form1->CB_Feldlinien);
        EXPECT_EQ(Readout(), empty) << "a change of the scene while the pointer is away";

        MovePointer(over);
        EXPECT_EQ(Readout(), shown) << "back over the picture";
    }
}

TEST_F(MainWindowTest, ResizeGivesThePictureTheNewSizeAndMovesTheOrigin)
{
    ResizeClientArea(*Form1, {835, 645});
    QCoreApplication::processEvents();

    // The panel and the status bar keep their heights and the paint area takes the rest: 645 - 85
    // - 20 = 540.
    ASSERT_EQ(Form1->PaintBox1->size(), QSize(835, 540));
    // The menu bar pushes the client area down inside the form, so the expected rectangles are
    // shifted by its top left corner.
    const QPoint client = Form1->contentsRect().topLeft();
    EXPECT_EQ(Form1->Panel1->geometry(), QRect(0, 540, 835, 85).translated(client));
    EXPECT_EQ(Form1->StatusBar1->geometry(), QRect(0, 625, 835, 20).translated(client));
    EXPECT_EQ(Koordinatensystem->Width(), 835);
    EXPECT_EQ(Koordinatensystem->Height(), 540);
    // The origin is half the size in whole pixels: 835 / 2 gives 417 and 540 / 2 gives 270.
    EXPECT_EQ(Koordinatensystem->OriginX, 417);
    EXPECT_EQ(Koordinatensystem->OriginY, 270);
    EXPECT_EQ(Picture(), AxesOnly(540, 835));
    EXPECT_EQ(OnScreen(), Picture());

    SetDecimalSeparator('.');
    ASSERT_EQ(VecCalc->AddPol(0, 0, 0, 1), 0);
    // A unit is 35 pixels, so this is one unit right of the new origin. An origin left at the old
    // place would give another distance and other values.
    MovePointer({417 + 35, 270});
    EXPECT_EQ(Form1->Label1->text(), "Ex: 1.0000");
    EXPECT_EQ(Form1->Label4->text(), "Potential: 8.98754E9");
}

TEST_F(MainWindowTest, ShrinkingBelowThePanelLeavesAnEmptyPaintArea)
{
    Click(Form1->Button1);
    Click(Form1->CB_Feldlinien);
    // The panel and the status bar alone need 105 pixels, so 50 would leave -55 for the paint
    // area; the height has to stop at 0 while the width still follows. Poles and field lines are
    // there so that the empty size goes through the drawing with something to draw.
    ResizeClientArea(*Form1, {60, 50});
    QCoreApplication::processEvents();
    EXPECT_EQ(Form1->PaintBox1->height(), 0);
    EXPECT_EQ(Koordinatensystem->Height(), 0);
    EXPECT_EQ(Koordinatensystem->Width(), 60);

    ResizeClientArea(*Form1, {635, 545});
    QCoreApplication::processEvents();
    EXPECT_EQ(Koordinatensystem->Height(), 440);
    EXPECT_EQ(OnScreen(), Picture());
}

TEST_F(MainWindowTest, DialogButtonsShowOneCopyAndBringItToTheFront)
{
    struct Case {
        QPushButton* button;
        QWidget* dialog;
        QPushButton* otherButton;
        int (*copies)();
    };
    const Case cases[] = {
        {Form1->Button4, FPolEdit, Form1->Button2, &CountTopLevel<TFPolEdit>},
        {Form1->Button2, Form3, Form1->Button4, &CountTopLevel<TForm3>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog->objectName().toStdString());
        int shows = 0;
        // Counts the Show events that reach the dialog. Returning false passes every event on, so
        // the dialog behaves as it would without the filter.
        struct ShowCounter : QObject {
            int* shows;
            explicit ShowCounter(int* counter) : shows(counter) {}
            bool eventFilter(QObject*, QEvent* event) override
            {
                *shows += event->type() == QEvent::Show;
                return false;
            }
        } counter(&shows);
        c.dialog->installEventFilter(&counter);

        Click(c.button);
        EXPECT_TRUE(c.dialog->isVisible());
        EXPECT_EQ(shows, 1);
        Click(c.otherButton);
        // Windows are activated through the event loop, some time after the click. The other
        // dialog must really have taken over first, or the check that this one comes back to the
        // front would prove nothing.
        ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() != c.dialog; }));

        Click(c.button);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == c.dialog; }));
        EXPECT_EQ(shows, 1) << "an open dialog is not shown anew";
        EXPECT_EQ(c.copies(), 1);
        EXPECT_TRUE(Form1->isVisible());

        c.dialog->removeEventFilter(&counter);
        // The next case expects exactly one Show event, and a dialog that is still open from this
        // one would not send any.
        FPolEdit->hide();
        Form3->hide();
    }
}

TEST_F(MainWindowTest, ClosingTheMainWindowEndsTheLoopWhileADialogIsOpen)
{
    Click(Form1->Button4);
    Click(Form1->Button2);
    ASSERT_TRUE(FPolEdit->isVisible());
    ASSERT_TRUE(Form3->isVisible());

    // Queued, because the close must happen inside the loop that exec starts further down; closing
    // now would come before there is a loop to end.
    QTimer::singleShot(0, Form1, [] { Form1->close(); });
    QTimer watchdog;
    watchdog.setSingleShot(true);
    // Turns a loop that never ends into a failure: after ten seconds it exits with 1 instead of
    // the 0 expected below.
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    watchdog.start(10000);
    EXPECT_EQ(QCoreApplication::exec(), 0) << "the loop went on after the main window closed";
    watchdog.stop();

    EXPECT_EQ(Koordinatensystem, nullptr);
    EXPECT_EQ(VecCalc, nullptr);
    // Closing only hides the two dialogs: the objects are still there to be asked, while the model
    // pointers are already null.
    EXPECT_FALSE(FPolEdit->isVisible());
    EXPECT_FALSE(Form3->isVisible());
}

TEST_F(MainWindowTest, IgnoresEventsAfterTheModelIsFreed)
{
    MovePointer(PixelOf(1, 1));
    const QStringList readout = Readout();
    // Taken while the coordinate system still exists; MovePointer itself needs only the form, so
    // it works afterwards too.
    const QPoint elsewhere = PixelOf(2, 2);
    // Called directly, without closing the window: the model goes while the form stays and still
    // receives the move, repaint, resize and clicks that follow. None of them may touch the null
    // pointers or change the read-out.
    Form1->FormClose();
    ASSERT_EQ(Koordinatensystem, nullptr);
    ASSERT_EQ(VecCalc, nullptr);

    MovePointer(elsewhere);
    Form1->PaintBox1->repaint();
    Form1->resize(700, 600);
    QCoreApplication::processEvents();
    Click(Form1->Button1);
    Click(Form1->CB_Feldlinien);
    EXPECT_EQ(Readout(), readout);
    EXPECT_EQ(Koordinatensystem, nullptr);
    EXPECT_EQ(VecCalc, nullptr);
}

// A pole through the pole editor, as the user adds it.
void AddPoleInTheEditor(const QString& x, const QString& y, const QString& z, const QString& charge)
{
    Click(Form1->Button4);
    // Entry 0 is the one for a new pole. Later entries are poles that exist, as the spacing test
    // uses when it changes its pole through Choose(1).
    Choose(0);
    TypeAll(x, y, z, charge);
    Click(FPolEdit->Button1);
    FPolEdit->hide();
}

TEST_F(MainWindowTest, AHugeButFinitePoleReadsAFiniteStrengthAndDrawsItsArrows)
{
    SetDecimalSeparator('.');
    // Taken before there is a pole, so it also shows that the bare axes contain no blue.
    const int discBlue = CountPixels(Picture(), qRgb(0, 0, 255));
    AddPoleInTheEditor("0", "0", "0", "1e4000");
    ASSERT_EQ(VecCalc->Count(), 1);
    ASSERT_TRUE(caught.messages.empty());

    // The pole's disc is red: every blue pixel belongs to an arrow.
    EXPECT_EQ(discBlue, 0);
    EXPECT_GT(CountPixels(Picture(), qRgb(0, 0, 255)), 100);
    EXPECT_EQ(OnScreen(), Picture());
    // Left of the pole its field points away from it, to -x: the arrow at (-3, 0) runs from
    // its grid point 17 pixels to the left.
    const QPoint grid = PixelOf(-3, 0);
    EXPECT_EQ(Picture().pixel(grid - QPoint(17, 0)) & 0xFFFFFF, 0x0000FFu);

    MovePointer(PixelOf(-3, 0));
    EXPECT_EQ(Form1->Label1->toolTip(), "Ex: -1.111111111E3999");
    EXPECT_EQ(Form1->Label2->toolTip(), "Ey: 0.0000");
    // The strength stays finite although its parts cannot simply be squared: 1.1E3999 squared
    // would be near 1E7998, beyond even a long double that ends near 1.19E4932. The text is 1e4000
    // / 9, and the potential is 8.98754E9 * 1e4000 / 3.
    EXPECT_EQ(Form1->Label3->text(), "EBetrag: 1.111111111E3999");
    EXPECT_EQ(Form1->Label4->toolTip(), "Potential: 2.99585E4009");
}

// The first row of the read-out, Ex and the potential, over ordinary and extreme values in
// three locales: both texts show whole when they fit beside each other; the potential's label
// moves left into the room a short Ex leaves, never closer than ReadoutGap to it and never
// right of its place at x = 120; Ex shows whole as far as that place.
TEST_F(MainWindowTest, ReadoutRowShowsBothTextsWholeWheneverTheyFit)
{
    constexpr int Gap = 4;
    // The x at which PlacesEveryControlAsDesigned expects Label4. Both figures must follow when
    // the layout changes.
    constexpr int Place = 120;
    struct Pole {
        Extended x, y, z, charge;
    };
    enum Shown {
        Whole,
        Shortened,
    };
    struct Case {
        const char* name;
        std::vector<Pole> poles;
        Extended x, y; // the pointer, in world units
        const char* ex;
        const char* potential;
        Shown exShown, potentialShown;
    };
    // Poles at (0, 0, 1) stand straight above the pointer, out of the plane, so they add to the
    // potential but nothing to Ex; that lets the two texts grow independently. In the fourth case
    // both poles push towards -x at distance 1, so 617283900 doubles to 1234567800 while their
    // potentials cancel.
    const Case cases[] = {
        {"no poles: both short, the potential at its place", {}, 1, 1, "Ex: 0.0000", "Potential: 0.0000", Whole, Whole},
        {"an ordinary potential wider than the room right of its place", {{1, 0, 0, -4e-5L}}, 0, 0, "Ex: 0.0000", "Potential: -359502.0000", Whole, Whole},
        {"the widest potential beside a short Ex", {{0, 0, 1, -1e4000L}}, 0, 0, "Ex: 0.0000", "Potential: -8.98754E4009", Whole, Whole},
        {"Ex wider than the room left of the place", {{-1, 0, 0, -617283900}, {1, 0, 0, 617283900}}, 0, 0, "Ex: -1234567800.0000", "Potential: 0.0000", Shortened, Whole},
        {"a long Ex and the widest potential share the row", {{1, 0, 0, 1234567.89L}, {0, 0, 1, -1e4000L}}, 0, 0, "Ex: -1234567.8900", "Potential: -8.98754E4009", Whole, Shortened},
        {"both too wide", {{0, 0, 0, 1e300L}}, -3, 0, "Ex: -1.111111111E299", "Potential: 2.99585E309", Shortened, Shortened},
    };
    const QRect inside = InsideReadoutFrame();
    QLabel* const ex = Form1->Label1;
    QLabel* const potential = Form1->Label4;
    // The third is the Arabic decimal separator, which lies outside ASCII and has a width of its
    // own in the font.
    for (const QChar separator : {QChar('.'), QChar(','), QChar(0x066B)}) {
        SetDecimalSeparator(separator);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + ", separator " + QString(separator).toStdString());
            VecCalc->Pols.Clear();
            for (const Pole& p : c.poles)
                ASSERT_GE(VecCalc->AddPol(p.x, p.y, p.z, p.charge), 0);
            MovePointer(PixelOf(c.x, c.y));

            // The table is written with a point. Each text has exactly one, so the replacement
            // changes the separator and nothing else.
            const QString wholeEx = QString::fromUtf8(c.ex).replace('.', separator);
            const QString wholePotential = QString::fromUtf8(c.potential).replace('.', separator);
            EXPECT_EQ(ex->toolTip(), wholeEx);
            EXPECT_EQ(potential->toolTip(), wholePotential);
            // Holds both ways: a text marked Whole must not be cut, and one marked Shortened must
            // really be cut, so needless shortening and missing shortening both fail.
            EXPECT_EQ(ex->text() == wholeEx, c.exShown == Whole) << ex->text().toStdString();
            EXPECT_EQ(potential->text() == wholePotential, c.potentialShown == Whole)
                << potential->text().toStdString();
            for (QLabel* label : {ex, potential}) {
                EXPECT_TRUE(inside.contains(label->geometry()));
                EXPECT_GE(label->width(), label->fontMetrics().horizontalAdvance(label->text()));
                if (label->text() != label->toolTip()) {
                    EXPECT_TRUE(label->text().contains(QChar(0x2026)));
                }
            }
            EXPECT_EQ(ex->x(), 16);
            // QRect::right is the last column inside the rectangle, so the first free one is
            // right() + 1 and the gap counts from there.
            EXPECT_GE(potential->x(), ex->geometry().right() + 1 + Gap);
            EXPECT_LE(potential->x(), Place);
            // A shortened text is no wider than its room; the label takes the width it needs.
            if (c.exShown == Shortened) {
                EXPECT_EQ(potential->x(), Place) << "Ex keeps the room up to the place";
            } else if (c.potentialShown == Shortened) {
                EXPECT_EQ(potential->x(), ex->geometry().right() + 1 + Gap) << "as close as allowed";
            } else if (potential->x() < Place) {
                // The label gives way to the left only until its own right edge meets the frame.
                // Moving on would take room from Ex for nothing.
                EXPECT_EQ(potential->geometry().right(), inside.right()) << "moved no further than needed";
            }
        }
    }
}

// The spacing of the levels as people write it, for the steps 1, 2 and 5 times 10^n. A pole of
// charge q at the origin gets q * 1e9 V (see SpacingPanelFollowsEveryRedrawInTheLocalesSeparator),
// so the charge m * 10^(n - 9), set in the pole editor, asks for the step m * 10^n.
TEST_F(MainWindowTest, SpacingPanelWritesPowersOfTenAsPeopleWriteThem)
{
    Click(Form1->CB_Vektoren);
    Click(Form1->CB_Potlinien);
    ASSERT_EQ(Koordinatensystem->PlotMode, PlotEquipotentials);
    AddPoleInTheEditor("0", "0", "0", "1");
    // AddPoleInTheEditor has hidden the editor, which now stays open while its one pole is given
    // one charge after another.
    Click(Form1->Button4);
    for (const QChar separator : {QChar('.'), QChar(',')}) {
        SetDecimalSeparator(separator);
        for (const NiceStepTexts& c : NiceStepTable) {
            for (int i = 0; i < 3; ++i) {
                // For the mantissa 2 and the exponent 3 this types "2e-6", and 2e-6 * 1e9 V is the
                // step of 2000 V. Putting the number together as text keeps it from being rounded
                // before the editor reads it.
                const QString charge = QString::number(NiceStepMantissas[i]) + "e" + QString::number(c.exponent - 9);
                SCOPED_TRACE(charge.toStdString() + ", separator " + QString(separator).toStdString());
                Choose(1);
                Type(FPolEdit->Edit4, charge);
                Click(FPolEdit->Button1);
                EXPECT_EQ(Form1->StatusPanel2->text(), QString::fromUtf8("ΔV = ") + NiceStepText(c, i, separator) + " V");
            }
        }
    }
    // No charge was refused on the way; a refused one would have left the spacing of the step
    // before.
    EXPECT_TRUE(caught.messages.empty());
    FPolEdit->hide();
}

} // namespace
