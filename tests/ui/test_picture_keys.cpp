/*
 * Checks the zoom arithmetic on its own, then works the main window with real key and wheel
 * events. The window tests first fill the scene with Button1, act on the picture, and compare the
 * global Koordinatensystem, the settings dialog's edit and the picture with each other. A zoom
 * thus has to reach the stored scale, the open dialog and the screen together.
 */
#include "editing_fixture.h"

#include "ui/PoleDrag.h"
#include "ui/WheelZoom.h"

#include "support/user_input.h"

#include <QCheckBox>
#include <QClipboard>
#include <QPushButton>

namespace {

using PictureKeysTest = EditingTest;

TEST(ZoomedScale, StepsByAQuarterRoundedAndAtLeastOneWithinTheRange)
{
    struct Case {
        int32_t scale;
        bool zoomIn;
        int32_t zoomed;
    };
    const Case cases[] = {
        {35, true, 44},    // 43.75
        {44, false, 35},   // 35.2
        {35, false, 28},   // exact
        {1, true, 2},      // 1.25 would stay 1
        {2, false, 1},     // 1.6 would stay 2
        {1, false, 1},     // the lower bound
        {4, true, 5},      // exact
        {799, true, 999},  // 998.75
        {800, true, 1000}, // exact, the upper bound
        {999, true, 1000}, // 1248.75, cut to the bound
        {1000, true, 1000},
        {1000, false, 800},
        {5000, true, 5000}, // beyond the range only towards it
        {5000, false, 1000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZoomedScale(c.scale, c.zoomIn), c.zoomed) << c.scale << (c.zoomIn ? " in" : " out");
}

TEST_F(PictureKeysTest, CtrlCPutsThePictureAsShownOnTheClipboard)
{
    Form1->Button1->click();
    Form1->CB_Feldlinien->click();
    // Emptied first, so that an image already lying there cannot pass for the copy.
    QGuiApplication::clipboard()->clear();
    Key(Form1, Qt::Key_C, Qt::ControlModifier);
    // QImage compares unequal when the pixel formats differ, so the clipboard's image is converted
    // before the comparison.
    const QImage copied = QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(copied, Picture());
    EXPECT_EQ(copied, OnScreen());
}

TEST_F(PictureKeysTest, WheelZoomsAboutTheCentreAndRedrawsAsTheSettingsDo)
{
    Form1->Button1->click();
    Form1->CB_Feldlinien->click();
    const QImage atDefault = Picture();
    Form1->Button2->click(); // the settings dialog shows "Grid"
    ASSERT_EQ(Form3->Edit3->text(), "35");

    TurnWheel(120);
    EXPECT_EQ(Koordinatensystem->Scale, 44);
    EXPECT_EQ(Form3->Edit3->text(), "44");
    EXPECT_EQ(Koordinatensystem->OriginX, 317);
    EXPECT_EQ(Koordinatensystem->RangeX, 317 / 44);
    EXPECT_EQ(Koordinatensystem->RangeY, 220 / 44);
    const QImage zoomed = Picture();
    EXPECT_NE(zoomed, atDefault);
    EXPECT_EQ(zoomed, Redrawn());
    EXPECT_EQ(OnScreen(), zoomed);

    // A fine-grained wheel: half a notch does nothing, the second half completes one.
    TurnWheel(-60);
    EXPECT_EQ(Koordinatensystem->Scale, 44);
    // The two halves add up to one notch of 120: 44 / 1.25 = 35.2, rounded to 35.
    TurnWheel(-60);
    EXPECT_EQ(Koordinatensystem->Scale, 35);
    EXPECT_EQ(Picture(), atDefault);
    EXPECT_EQ(Form3->Edit3->text(), "35");

    TurnWheel(-240);
    EXPECT_EQ(Koordinatensystem->Scale, 22); // 28, then 22.4
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PictureKeysTest, WheelDoesNothingWhileAPoleIsDragged)
{
    Form1->Button1->click();
    Press(PixelOf(1, 1));
    TurnWheel(120);
    EXPECT_EQ(Koordinatensystem->Scale, 35);
    // Released where it was pressed, so the pole stays put. The notch turned meanwhile must be
    // lost, not saved up: 44 is one step from 35, two would give 55.
    Release(PixelOf(1, 1));
    ASSERT_FALSE(Form1->PoleDrag->Dragging());
    TurnWheel(120);
    EXPECT_EQ(Koordinatensystem->Scale, 44);
}

} // namespace
