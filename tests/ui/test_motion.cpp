// The test charges as a teacher uses them: placed from the picture's menu, launched with
// Space, dragged to a start velocity, edited in their dialog, stopped by a pole or by
// leaving the picture; the clock and the energies as the window shows them.

#include "editing_fixture.h"
#include "support/context_menu.h"
#include "support/user_input.h"

#include "platform/gui/NumberConversions.h"
#include "scene/PoleCommands.h"
#include "scene/Scene.h"
#include "scene/TestChargeCommands.h"
#include "ui/MotionRunner.h"
#include "ui/MotionTexts.h"
#include "ui/SnapStep.h"
#include "ui/TestChargeDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cmath>

namespace {

class MotionTest : public EditingTest {
protected:
    void SetUp() override
    {
        EditingTest::SetUp();
        SetDecimalSeparator(QLatin1Char(','));
    }
    void TearDown() override
    {
        SetDecimalSeparator(QChar());
        EditingTest::TearDown();
    }

    static TScene& Scene() { return Form1->Scene(); }
    static TMotionRunner& Motion() { return *Form1->Motion; }
    static std::vector<TTestCharge> Charges() { return Scene().TestCharges(); }

    static void Load(std::vector<TScenePole> poles, std::vector<TTestCharge> charges)
    {
        TSceneData data;
        data.Poles = std::move(poles);
        data.TestCharges = std::move(charges);
        Scene().Load(data, QString());
    }

    // The motion shown up to its end: every state computed, then the frame after it.
    static void RunToTheEnd()
    {
        for (int frames = 0; frames < 10 && Motion().Running(); ++frames) {
            Motion().ShowTime(1e3L);
            Motion().WaitForMotion();
        }
    }
};

TEST_F(MotionTest, TheMenuPlacesATestChargeAtRestOnTheSnapStepAsOneUndoStep)
{
    Click(Form1->Button1); // the example pair
    const QPoint pixel = PixelOf(0.52L, -1.47L);
    const QStringList entries = ChooseInContextMenu(Area(), pixel, QStringLiteral("Probeladung hier starten"));
    EXPECT_TRUE(entries.contains(QStringLiteral("Positiven Pol hier einfügen")));
    ASSERT_EQ(Charges().size(), 1u);
    const TTestCharge charge = Charges()[0];
    EXPECT_EQ(charge.X, SnapToStep(Koordinatensystem->PixelToX(pixel.x()), SnapStep(35)));
    EXPECT_EQ(charge.X, 0.5L);
    EXPECT_EQ(charge.Y, -1.5L);
    EXPECT_EQ(charge.Vx, 0);
    EXPECT_EQ(charge.Vy, 0);
    EXPECT_EQ(charge.Charge, 1e-9L);
    EXPECT_EQ(charge.Mass, 1e-3L);
    EXPECT_EQ(Form1->UndoStack->undoText(), QStringLiteral("Probeladung hier starten"));
    EXPECT_EQ(Picture().pixelColor(pixel.x(), pixel.y() - 1).rgb() & 0xFFFFFF, 0xE07000u) << "its disc";

    // Over the charge the menu removes it.
    ChooseInContextMenu(Area(), PixelOf(0.5L, -1.5L), QStringLiteral("Probeladung löschen"));
    EXPECT_TRUE(Charges().empty());
    Form1->UndoStack->undo();
    EXPECT_EQ(Charges().size(), 1u);
}

TEST_F(MotionTest, SpaceStartsAndPausesBackspaceGoesBackToTheStart)
{
    Load({{1, 1, 0, 1}, {-2, 1, 0, -1}}, {{-1, 0, 0, 0, 1e-9L, 1e-3L, 0}});
    EXPECT_TRUE(Form1->StatusPanel3->text().isEmpty());
    Key(Form1, Qt::Key_Space);
    ASSERT_TRUE(Motion().Running());
    EXPECT_TRUE(Koordinatensystem->TestChargesLive);
    EXPECT_TRUE(Form1->StatusPanel3->text().startsWith(QStringLiteral("Zeitlupe 1 : "))) << Form1->StatusPanel3->text().toStdString();
    Motion().WaitForMotion();
    Motion().ShowTime(0.01L);
    // Running, the paint area draws the charge where it is now over a picture without it.
    const TMotionState now = Motion().Tracks()[0].Now;
    const QPoint at = PixelOf(now.X, now.Y);
    const QColor shown = OnScreen().pixelColor(at);
    EXPECT_GT(shown.red(), 180);
    EXPECT_LT(shown.blue(), 80) << "orange";
    EXPECT_NE(Picture().pixelColor(at).rgb() & 0xFFFFFF, 0xE07000u);
    Key(Form1, Qt::Key_Space);
    EXPECT_FALSE(Motion().Running());
    EXPECT_FALSE(Koordinatensystem->TestChargesLive);
    EXPECT_EQ(Charges()[0].T, 0.01L) << "the time shown is kept in the scene";
    // The still picture shows the charge where the motion stood.
    const TTestChargeTrack& still = Motion().Tracks()[0];
    EXPECT_EQ(still.Now.T, 0.01L);
    EXPECT_LT(still.Now.X, -1.1L) << "it fell towards the negative pole";

    // Started again, it goes on from there; Backspace puts it back to the start, stopped.
    Key(Form1, Qt::Key_Space);
    EXPECT_EQ(Motion().Time(), 0.01L);
    Key(Form1, Qt::Key_Backspace);
    EXPECT_FALSE(Motion().Running());
    EXPECT_EQ(Charges()[0].T, 0);
    EXPECT_EQ(Motion().Tracks()[0].Now.X, -1);
    EXPECT_EQ(Motion().Tracks()[0].Now.Y, 0);
}

TEST_F(MotionTest, FasterAndSlowerHalveAndDoubleTheSlowdown)
{
    Load({{0, 0, 0, -1}}, {{3, 0, 0, 0, 1e-9L, 1e-3L, 0}});
    Key(Form1, Qt::Key_Space);
    const Extended chosen = Motion().Slowdown();
    // The picture is 18.1 m wide; the fall from rest at a = k q Q / (m r^2) = 999 m/s^2 takes
    // 0.19 s for it, 4 s on the screen: a slowdown of 21, written 20.
    EXPECT_EQ(chosen, 20);
    Key(Form1, Qt::Key_Plus);
    EXPECT_EQ(Motion().Slowdown(), chosen / 2);
    Key(Form1, Qt::Key_Minus);
    Key(Form1, Qt::Key_Minus);
    EXPECT_EQ(Motion().Slowdown(), chosen * 2);
    EXPECT_EQ(Form1->StatusPanel3->text(), QStringLiteral("Zeitlupe 1 : 40"));
    // Started anew, the clock is chosen again with the user's factor on it.
    Key(Form1, Qt::Key_Backspace);
    Key(Form1, Qt::Key_Space);
    EXPECT_EQ(Motion().Slowdown(), 40);
}

TEST_F(MotionTest, EndsOnAPoleOrBeyondTheRegionWithANote)
{
    struct Case {
        const char* name;
        TTestCharge charge;
        const char* note;
    };
    const Case cases[] = {
        {"falls into the negative pole", {-1, 0, 0, 0, 1e-9L, 1e-3L, 0}, "Aufprall auf Pol 2"},
        {"flies off", {-1, 0, 0, -2000, 1e-9L, 1e-3L, 0}, "hat das Bild verlassen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Load({{1, 1, 0, 1}, {-2, 1, 0, -1}}, {c.charge});
        Key(Form1, Qt::Key_Space);
        ASSERT_TRUE(Motion().Running());
        RunToTheEnd();
        EXPECT_FALSE(Motion().Running());
        EXPECT_EQ(Form1->StatusPanel3->text(), QString::fromUtf8(c.note));
        EXPECT_GT(Charges()[0].T, 0);
        // Space after the end starts the motion anew.
        Key(Form1, Qt::Key_Space);
        EXPECT_EQ(Motion().Time(), 0);
        Key(Form1, Qt::Key_Backspace);
    }
    // A charge that starts inside a pole's disc is over at once.
    Load({{1, 1, 0, 1}, {-2, 1, 0, -1}}, {{-2, 1.1L, 0, 0, 1e-9L, 1e-3L, 0}});
    Key(Form1, Qt::Key_Space);
    EXPECT_FALSE(Motion().Running());
    EXPECT_EQ(Form1->StatusPanel3->text(), QStringLiteral("Aufprall auf Pol 2"));
    EXPECT_EQ(Form1->findChild<QAction*>(QStringLiteral("MotionStartPause"))->text(), QStringLiteral("Start"));
}

TEST_F(MotionTest, AChangeOfAPoleStartsTheRunningMotionAnew)
{
    Load({{1, 1, 0, 1}, {-2, 1, 0, -1}}, {{0, -1, 0, 0, 1e-9L, 1e-3L, 0}});
    Key(Form1, Qt::Key_Space);
    Motion().WaitForMotion();
    Motion().ShowTime(0.003L);
    ASSERT_GT(Motion().Tracks()[0].Passed.size(), 1u);
    Scene().ChangePole(VecCalc->Pols[1]->Id, {-2, 2, 0, -1}, QStringLiteral("Pol"));
    EXPECT_TRUE(Motion().Running()) << "it goes on";
    EXPECT_EQ(Motion().Time(), 0);
    EXPECT_EQ(Motion().Tracks()[0].Now.X, 0);
    EXPECT_EQ(Motion().Tracks()[0].Now.Y, -1);
    // A zoom changes nothing of it.
    Motion().ShowTime(0.002L);
    Scene().SetScale(50);
    EXPECT_EQ(Motion().Time(), 0.002L);
    EXPECT_TRUE(Motion().Running());
    // A new scene without test charges ends it.
    Scene().New();
    EXPECT_FALSE(Motion().Running());
    EXPECT_FALSE(Koordinatensystem->TestChargesLive);
}

TEST_F(MotionTest, DraggingFromTheChargeSetsItsStartVelocityAndCtrlSnapsTheDirection)
{
    Load({{1, 1, 0, 1}, {-2, 1, 0, -1}}, {{0, -2, 0, 0, 1e-9L, 1e-3L, 0}});
    // One unit of the arrow is 100 m/s here (sqrt(k q Q / m) = 94.8 m/s).
    const QPoint from = PixelOf(0, -2);
    const QPoint to = PixelOf(2.5L, -2.03L);
    Press(from);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(Area(), from + (to - from) * step / 4);
    EXPECT_TRUE(Form1->StatusPanel3->text().startsWith(QString::fromUtf8("v₀ = 2")));
    EXPECT_TRUE(Koordinatensystem->TestChargesLive) << "the arrow is drawn over the picture while dragged";
    QTest::mouseRelease(Area(), Qt::LeftButton, Qt::ControlModifier, to);
    // The move with Ctrl held at the release.
    ASSERT_EQ(Charges().size(), 1u);
    EXPECT_EQ(Form1->UndoStack->undoText(), QStringLiteral("Startgeschwindigkeit"));
    Form1->UndoStack->undo();

    Press(from);
    QTest::mouseMove(Area(), from + QPoint(10, 0));
    QMouseEvent held(QEvent::MouseMove, QPointF(to), Area()->mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::ControlModifier);
    QApplication::sendEvent(Area(), &held);
    EXPECT_EQ(Form1->StatusPanel3->text(), QString::fromUtf8("v₀ = 250 m/s"));
    Release(to);
    EXPECT_EQ(Charges()[0].Vx, 250);
    EXPECT_EQ(Charges()[0].Vy, 0) << "snapped to the x axis";
    EXPECT_FALSE(Koordinatensystem->TestChargesLive);
    EXPECT_TRUE(Form1->StatusPanel3->text().isEmpty());
    EXPECT_EQ(Poles(), (std::vector<PoleState>{{1, 1, 0, 1}, {-2, 1, 0, -1}})) << "no pole moved";

    // A click without a move changes nothing.
    const int steps = Form1->UndoStack->count();
    Press(from);
    Release(from);
    EXPECT_EQ(Form1->UndoStack->count(), steps);
}

TEST_F(MotionTest, TheDialogTakesTheValuesByTheEditorsRulesAsOneStep)
{
    Load({{1, 1, 0, 1}, {-2, 1, 0, -1}}, {{0, -2, 0, 0, 1e-9L, 1e-3L, 0}});
    QTest::mouseDClick(Area(), Qt::LeftButton, {}, PixelOf(0, -2));
    auto* dialog = Form1->findChild<TTestChargeDialog*>(QStringLiteral("TestChargeDialog"));
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
    EXPECT_EQ(dialog->ChargeEdit->text(), QStringLiteral("1E-9"));
    EXPECT_EQ(dialog->MassEdit->text(), QStringLiteral("0,001"));
    EXPECT_EQ(dialog->YEdit->text(), QStringLiteral("-2"));

    dialog->MassEdit->setText(QStringLiteral("0"));
    EXPECT_FALSE(dialog->Apply());
    EXPECT_EQ(messages, QStringList{QStringLiteral("Die Masse muss größer als 0 sein.")});
    dialog->MassEdit->setText(QStringLiteral("2,5E-3"));
    dialog->VyEdit->setText(QStringLiteral("1x"));
    EXPECT_FALSE(dialog->Apply());
    EXPECT_EQ(messages.last(), QStringLiteral("Fehler bei der Eingabe"));
    EXPECT_EQ(Form1->UndoStack->count(), 0) << "nothing taken from a refused input";

    dialog->VyEdit->setText(QStringLiteral("1,5"));
    dialog->XEdit->setText(QStringLiteral("2"));
    EXPECT_TRUE(dialog->Apply());
    EXPECT_EQ(Form1->UndoStack->count(), 1);
    EXPECT_EQ(Charges()[0].Mass, 2.5e-3L);
    EXPECT_EQ(Charges()[0].Vy, 1.5L);
    EXPECT_EQ(Charges()[0].X, 2);
    dialog->close();
}

TEST_F(MotionTest, ShowsTheEnergiesAndSaysWhenTheMotionKeepsToThePlane)
{
    // A charge of 1e-9 C at rest 1 m from a pole of -1 C: q phi = -k * 1e-9 J = -8.99 J.
    Load({{0, 0, 0, -1}}, {{1, 0, 0, 0, 1e-9L, 1e-3L, 0}});
    EXPECT_EQ(Motion().ReadoutTexts(),
              QStringList{QString::fromUtf8("E_kin = 0 J   E_pot = q·φ = −8,99 J   E_ges = −8,99 J   ΔE_ges = 0 J")});
    // Two charges are told apart; a pole off the plane is said.
    Load({{0, 0, 0.5L, -1}}, {{1, 0, 0, 0, 1e-9L, 1e-3L, 0}, {0, 2, 100, 0, 2e-9L, 1e-3L, 0}});
    const QStringList lines = Motion().ReadoutTexts();
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Probeladung 1: E_kin = 0 J")));
    // 2e-9 C at sqrt(2^2 + 0.5^2) m: -k * 2e-9 / 2.06 J; 1e-3 kg at 100 m/s: 5 J.
    EXPECT_TRUE(lines[1].startsWith(QString::fromUtf8("Probeladung 2: E_kin = 5 J   E_pot = q·φ = −8,72 J")))
        << lines[1].toStdString();
    EXPECT_EQ(lines[2], QStringLiteral("Bewegung in der Ebene z = 0"));
    // The read-out is painted in the picture's corner, over it.
    const QImage shown = OnScreen();
    EXPECT_NE(shown.copy(0, 0, 200, 30), Picture().copy(0, 0, 200, 30));
}

TEST(MotionTexts, ClockAndEndsAsPeopleWriteThem)
{
    SetDecimalSeparator(QLatin1Char(','));
    EXPECT_EQ(ClockText(1e4L), QString::fromUtf8("Zeitlupe 1 : 10⁴"));
    EXPECT_EQ(ClockText(2e4L), QString::fromUtf8("Zeitlupe 1 : 2·10⁴"));
    EXPECT_EQ(ClockText(500), QStringLiteral("Zeitlupe 1 : 500"));
    EXPECT_EQ(ClockText(6.25L), QStringLiteral("Zeitlupe 1 : 6,25"));
    EXPECT_EQ(ClockText(1), QStringLiteral("Echtzeit"));
    EXPECT_EQ(ClockText(0.05L), QStringLiteral("Zeitraffer 20 : 1"));
    EXPECT_EQ(EndText(TMotionEnd::HitPole, 1), QStringLiteral("Aufprall auf Pol 2"));
    EXPECT_EQ(EndText(TMotionEnd::LeftPicture, -1), QStringLiteral("hat das Bild verlassen"));
    EXPECT_TRUE(EndText(TMotionEnd::None, -1).isEmpty());
    EXPECT_EQ(StartSpeedText(2.5L), QString::fromUtf8("v₀ = 2,5 m/s"));
    SetDecimalSeparator(QChar());
}

} // namespace
