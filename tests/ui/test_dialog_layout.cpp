/*
 * Shows the pole editor and the settings window and checks their place, size, window flags,
 * default button and child widgets against fixed numbers. Each test shows one form, reads it
 * through Qt's getters, passes a table of its children to ExpectPlacements and hides it again. The
 * fixture runs CreateForms before and DestroyForms after each test, and between the two the forms
 * are reached through FPolEdit and Form3.
 */
#include "ui/Forms.h"
#include "ui/PolEdit.h"
#include "ui/SettingsWindow.h"

#include "support/placements.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// GoogleTest makes a new fixture for each test and runs TearDown even after a failed assertion, so
// a form left shown by a failure does not reach the next test.
class DialogLayoutTest : public ::testing::Test {
protected:
    void SetUp() override { CreateForms(); }
    void TearDown() override { DestroyForms(); }
};

} // namespace

TEST_F(DialogLayoutTest, PoleEditorIsAFixedToolWindowWithOnlyACloseBox)
{
    FPolEdit->show();
    EXPECT_EQ(FPolEdit->windowTitle(), "Poleditor");
    EXPECT_EQ(FPolEdit->frameGeometry().topLeft(), QPoint(176, 267));
    EXPECT_EQ(FPolEdit->size(), QSize(231, 265));
    EXPECT_EQ(FPolEdit->minimumSize(), FPolEdit->maximumSize()) << "fixed size";
    const Qt::WindowFlags flags = FPolEdit->windowFlags();
    // Qt's window types share bits: Qt::Tool contains those of Qt::Dialog, so an & with Qt::Tool
    // alone would accept a dialog too. Masking the type and comparing it whole does not.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Tool);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));

    // Child rectangles are relative to the parent named beside them: Edit1 at (43, 24) in
    // GroupBox1 at (8, 72) lies at (51, 96) in the form.
    ExpectPlacements(*FPolEdit, {
                                    {"GroupBox1", "FPolEdit", {8, 72, 137, 185}, "GroupBox1"},
                                    {"Label1", "GroupBox1", {16, 27, 0, 0}, "X:"},
                                    {"Edit1", "GroupBox1", {43, 24, 67, 21}, nullptr},
                                    {"Label2", "GroupBox1", {16, 59, 0, 0}, "Y:"},
                                    {"Edit2", "GroupBox1", {43, 56, 67, 21}, nullptr},
                                    {"Label3", "GroupBox1", {16, 92, 0, 0}, "Z:"},
                                    {"Edit3", "GroupBox1", {43, 88, 67, 21}, nullptr},
                                    {"Label4", "GroupBox1", {16, 144, 0, 0}, "Ladung:"},
                                    {"Edit4", "GroupBox1", {72, 136, 57, 21}, nullptr},
                                    {"GroupBox2", "FPolEdit", {8, 8, 209, 57}, "Pol"},
                                    {"ComboBox1", "GroupBox2", {16, 24, 169, 21}, nullptr},
                                    {"Button1", "FPolEdit", {152, 224, 73, 33}, "Übernehmen"},
                                    {"Button3", "FPolEdit", {152, 184, 73, 33}, "Löschen"},
                                    {"Button2", "FPolEdit", {152, 144, 73, 33}, "Schließen"},
                                });
    EXPECT_TRUE(FPolEdit->Button1->isDefault());
    EXPECT_FALSE(FPolEdit->Button2->isDefault() || FPolEdit->Button3->isDefault());
    FPolEdit->hide();
}

TEST_F(DialogLayoutTest, SettingsHaveATitleBarWithoutAnyButtons)
{
    Form3->show();
    EXPECT_EQ(Form3->windowTitle(), "Settings");
    EXPECT_EQ(Form3->frameGeometry().topLeft(), QPoint(306, 297));
    const Qt::WindowFlags flags = Form3->windowFlags();
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Window);
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_FALSE(flags & (Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    // One differing dimension satisfies this, so it shows that the form is not fixed, not that it
    // resizes both ways.
    EXPECT_NE(Form3->minimumSize(), Form3->maximumSize()) << "sizable";
    // The designed client area with one row more, for the check box below the buttons.
    EXPECT_EQ(Form3->size(), QSize(157, 306));

    // The last row uses the extra height: the buttons end at 240 + 33 = 273, the check box covers
    // 281 to 298, and 8 pixels remain down to 306.
    ExpectPlacements(*Form3, {
                                 {"GroupBox1", "Form3", {8, 8, 145, 51}, "Anzahl Linien"},
                                 {"Edit1", "GroupBox1", {8, 20, 121, 21}, nullptr},
                                 {"Button1", "Form3", {8, 240, 57, 33}, "&OK"},
                                 {"Button2", "Form3", {80, 240, 65, 33}, "A&bbrechen"},
                                 {"GroupBox2", "Form3", {8, 64, 145, 51}, "Arraygröße"},
                                 {"Edit2", "GroupBox2", {8, 20, 121, 21}, nullptr},
                                 {"GroupBox3", "Form3", {8, 120, 145, 51}, "Grid"},
                                 {"Edit3", "GroupBox3", {8, 18, 121, 21}, nullptr},
                                 {"GroupBox4", "Form3", {8, 176, 145, 51}, "RK Stepsize"},
                                 {"Edit4", "GroupBox4", {8, 19, 121, 21}, nullptr},
                                 {"CB_LinienLadung", "Form3", {8, 281, 145, 17}, "Linien ∝ Ladung"},
                             });
    EXPECT_TRUE(Form3->Button1->isDefault());
    EXPECT_FALSE(Form3->Button2->isDefault());
    Form3->hide();
}
