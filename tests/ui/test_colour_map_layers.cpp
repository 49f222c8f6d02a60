// The colour maps' entries: one action each, in "Ansicht" and in the picture's menu, at most
// one map on, each change one undo step of the scene, the boxes of the panel leaving the map
// alone.

#include "editing_fixture.h"
#include "menu_bar.h"
#include "picture_menu.h"

#include "plot/Plots.h"
#include "scene/Scene.h"

#include "support/user_input.h"

#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>

namespace {

using ColourMapLayersTest = EditingTest;

// Masking PlotMode with both bits and comparing with one of them checks two things at once: that
// map is on and the other is off, whatever the remaining layers are.
constexpr uint8_t kMaps = PlotPotentialMap | PlotFieldStrengthMap;

// Found by its visible text, so a renamed entry gives nullptr; the text is read as UTF-8 because
// of the umlaut in "Feldstärkekarte".
QAction* ViewEntry(const char* text) { return EntryOf(*Form1->MenuBar->ViewMenu(), QString::fromUtf8(text)); }

TEST_F(ColourMapLayersTest, TheMenusSwitchOneMapAtATimeEachAnUndoStepOfTheScene)
{
    Click(Form1->Button1);
    QAction* potential = ViewEntry("Potentialkarte");
    QAction* strength = ViewEntry("Feldstärkekarte");
    ASSERT_NE(potential, nullptr);
    ASSERT_NE(strength, nullptr);
    EXPECT_TRUE(potential->isCheckable());
    EXPECT_FALSE(potential->isChecked());
    // The state to come back to is taken after the button's click, so that click counts neither in
    // the layers nor in the undo steps below.
    const uint8_t layers = Koordinatensystem->PlotMode;
    const QImage plain = Picture();
    const int steps = Form1->UndoStack->index();

    ChooseInMenuBar(QStringLiteral("Ansicht"), QStringLiteral("Potentialkarte"));
    EXPECT_EQ(Koordinatensystem->PlotMode, layers | PlotPotentialMap);
    EXPECT_TRUE(potential->isChecked());
    EXPECT_NE(Picture(), plain);
    EXPECT_EQ(Picture(), Redrawn());
    EXPECT_TRUE(Form1->Scene().Data().PotentialMap);

    // The other map from the picture's menu: it takes the place of the first in one step.
    QMenu* menu = OpenPictureMenu();
    ASSERT_NE(menu, nullptr);
    ClickEntry(*menu, QStringLiteral("Feldstärkekarte"));
    EXPECT_EQ(Koordinatensystem->PlotMode & kMaps, PlotFieldStrengthMap);
    EXPECT_FALSE(potential->isChecked());
    EXPECT_TRUE(strength->isChecked());
    // One step for the first map and one for the exchange; switching the old map off and the new
    // one on separately would give steps + 3.
    EXPECT_EQ(Form1->UndoStack->index(), steps + 2);

    // Choosing the entry that is already checked switches its map off, which leaves no map at all.
    ChooseInMenuBar(QStringLiteral("Ansicht"), QStringLiteral("Feldstärkekarte"));
    EXPECT_EQ(Koordinatensystem->PlotMode, layers);
    EXPECT_FALSE(strength->isChecked());
    EXPECT_EQ(Picture(), plain);

    // Three undos walk back through the three choices: field strength map on, potential map on,
    // then no map.
    Form1->Scene().Undo();
    EXPECT_EQ(Koordinatensystem->PlotMode & kMaps, PlotFieldStrengthMap);
    EXPECT_TRUE(strength->isChecked());
    Form1->Scene().Undo();
    EXPECT_EQ(Koordinatensystem->PlotMode & kMaps, PlotPotentialMap);
    EXPECT_TRUE(potential->isChecked());
    EXPECT_FALSE(strength->isChecked());
    Form1->Scene().Undo();
    EXPECT_EQ(Koordinatensystem->PlotMode, layers);
    EXPECT_EQ(Picture(), plain);
}

TEST_F(ColourMapLayersTest, TheBoxesOfThePanelLeaveTheMapOn)
{
    Click(Form1->Button1);
    ChooseInMenuBar(QStringLiteral("Ansicht"), QStringLiteral("Potentialkarte"));
    // Changes the equipotentials' bit through the panel; the map's bit in the same PlotMode must
    // survive it.
    Click(Form1->CB_Potlinien);
    EXPECT_EQ(Koordinatensystem->PlotMode & kMaps, PlotPotentialMap);
    EXPECT_NE(Koordinatensystem->PlotMode & PlotEquipotentials, 0);
    EXPECT_TRUE(ViewEntry("Potentialkarte")->isChecked());
}

TEST_F(ColourMapLayersTest, AnOpenedSceneSetsTheCheckMarks)
{
    // A copy of the current scene that differs only in the map, so the check mark can come only
    // from loading it.
    TSceneData data = Form1->Scene().Data();
    data.FieldStrengthMap = true;
    Form1->Scene().Load(data, QString());
    EXPECT_TRUE(ViewEntry("Feldstärkekarte")->isChecked());
    EXPECT_FALSE(ViewEntry("Potentialkarte")->isChecked());
    Form1->Scene().New();
    EXPECT_FALSE(ViewEntry("Feldstärkekarte")->isChecked());
}

} // namespace
