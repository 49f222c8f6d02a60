// The test charges as objects of the scene: each change one undo step, the shown time kept
// in the scene's data and set back to 0 by every change of a pole or of a start. The
// application object is test_scene.cpp's.

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/PoleCommands.h"
#include "scene/Scene.h"
#include "scene/TestChargeCommands.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <vector>

namespace {

// The shown time of each test charge, in the scene's order, so that one comparison checks both the
// number of charges and their times.
std::vector<Extended> Times(const TScene& scene)
{
    std::vector<Extended> times;
    for (const TTestCharge& charge : scene.TestCharges())
        times.push_back(charge.T);
    return times;
}

class SceneTestCharges : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The model is created before the scene is loaded. Both charges start at 0.004 rather than
        // 0, so that a later reset to 0 can be seen.
        scene.CreateModel(440, 635);
        TSceneData data;
        data.Poles = {{1, 1, 0, 1}, {-2, 1, 0, -1}};
        data.TestCharges = {{-1, 0, 0, 0, 1e-9L, 1e-3L, 0.004L}, {2, -2, 5, 0, -1e-9L, 2e-3L, 0.004L}};
        scene.Load(data, QString());
    }

    // GoogleTest builds a new fixture for each test, so no undo steps carry over from one to the
    // next.
    TScene scene;
};

TEST_F(SceneTestCharges, LoadKeepsTheShownTimesAndDataGivesThemBack)
{
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0.004L, 0.004L}));
    const TSceneData data = scene.Data();
    ASSERT_EQ(data.TestCharges.size(), 2u);
    EXPECT_EQ(data.TestCharges[1].Vx, 5);
    EXPECT_EQ(data.TestCharges[1].Mass, 2e-3L);
    EXPECT_FALSE(scene.Modified());
}

TEST_F(SceneTestCharges, EachPlacementAndChangeIsOneUndoStepThatStartsTheMotionAnew)
{
    TTestCharge placed;
    // X = 3 marks this charge, so that it can be recognised once the indices have moved.
    placed.X = 3;
    PlaceTestCharge(scene, placed, QStringLiteral("Probeladung"));
    EXPECT_EQ(scene.UndoStack()->count(), 1);
    // The two loaded charges go back to 0 as well, not only the new one.
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0, 0, 0}));
    EXPECT_TRUE(scene.Modified());

    TTestCharge changed = scene.TestCharges()[0];
    changed.Vy = 2.5L;
    ChangeTestCharge(scene, 0, changed, QStringLiteral("Probeladung ändern"));
    EXPECT_EQ(scene.UndoStack()->count(), 2);
    EXPECT_EQ(scene.TestCharges()[0].Vy, 2.5L);
    // The same values again, and an index that is none, are no step.
    ChangeTestCharge(scene, 0, changed, QStringLiteral("Probeladung ändern"));
    ChangeTestCharge(scene, 7, changed, QStringLiteral("Probeladung ändern"));
    RemoveTestCharge(scene, -1, QStringLiteral("Probeladung löschen"));
    EXPECT_EQ(scene.UndoStack()->count(), 2);

    // Removing index 1 moves the placed charge from 2 to 1, where its X of 3 is found.
    RemoveTestCharge(scene, 1, QStringLiteral("Probeladung löschen"));
    ASSERT_EQ(scene.TestCharges().size(), 2u);
    EXPECT_EQ(scene.TestCharges()[1].X, 3);

    // The steps come back in reverse: first the removal, then the change of Vy, then the
    // placement. After the third the scene is as loaded and no longer counts as modified.
    scene.Undo();
    ASSERT_EQ(scene.TestCharges().size(), 3u);
    EXPECT_EQ(scene.TestCharges()[1].Charge, -1e-9L);
    scene.Undo();
    EXPECT_EQ(scene.TestCharges()[0].Vy, 0);
    scene.Undo();
    EXPECT_EQ(scene.TestCharges().size(), 2u);
    EXPECT_FALSE(scene.Modified());
    scene.Redo();
    EXPECT_EQ(scene.TestCharges().size(), 3u);
}

TEST_F(SceneTestCharges, AChangeOfAPoleSetsTheTimeBackAndOfASettingDoesNot)
{
    // Attached after SetUp has loaded the scene, so signals from loading are not counted.
    QSignalSpy reset(&scene, &TScene::MotionReset);
    scene.SetScale(50);
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0.004L, 0.004L}));
    EXPECT_EQ(reset.count(), 0);

    scene.ChangePole(VecCalc->Pols[0]->Id, {1, 1.5L, 0, 1}, QStringLiteral("Pol"));
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0, 0}));
    EXPECT_EQ(reset.count(), 1);

    // A time other than 0 is needed here, or the reset by the undo below would not show. Setting
    // it adds no undo step, so that undo still meets the change of the pole.
    scene.SetMotionTime(0.002L);
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0.002L, 0.002L}));
    scene.Undo(); // the pole back: its old place is a change, too
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0, 0}));
    EXPECT_EQ(reset.count(), 2);
}

TEST_F(SceneTestCharges, TheShownTimeIsNoUndoStepAndNoChangeToSave)
{
    QSignalSpy changed(&scene, &TScene::Changed);
    scene.SetMotionTime(0.001L);
    EXPECT_EQ(Times(scene), (std::vector<Extended>{0.001L, 0.001L}));
    EXPECT_EQ(scene.UndoStack()->count(), 0);
    EXPECT_FALSE(scene.Modified());
    // Changed is sent once for both charges, although nothing is there to undo or save. The signal
    // alone is therefore no sign of a modified scene.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(scene.Data().TestCharges[1].T, 0.001L) << "a file saved now keeps it";
}

} // namespace
