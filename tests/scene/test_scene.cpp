// The scene without any window: its undo steps, its one redraw, its modified state, and the
// replacing of the whole scene by Load and New.

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Model.h"
#include "scene/PoleCommands.h"
#include "scene/Scene.h"

#include "support/gui_environment.h"

#include <QSignalSpy>
#include <QUndoStack>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <vector>

namespace {

[[maybe_unused]] const auto* const guiEnvironment = ::testing::AddGlobalTestEnvironment(new TGuiEnvironment("test_scene"));

// Each pole as x, y, z and charge, so that the sets compare and print as arrays.
using Poles = std::vector<std::array<Extended, 4>>;

// Keeps the order of the poles, so a pole that comes back at another index makes a comparison
// fail.
Poles PolesOf(const TSceneData& data)
{
    Poles poles;
    for (const TScenePole& p : data.Poles)
        poles.push_back({p.X, p.Y, p.Z, p.Charge});
    return poles;
}

// A scene with its model at the main window's designed paint-area size, and the example
// pair as one undo step, as "Beispiel" adds it.
class SceneTest : public ::testing::Test {
protected:
    // The height comes first: the picture is 635 pixels wide and 440 high.
    void SetUp() override { scene.CreateModel(440, 635); }

    void AddExample() { scene.AddPoles({{1, 1, 0, 1}, {-2, 1, 0, -1}}, QStringLiteral("Beispiel")); }

    // The picture once the one asked for last has come.
    QImage Picture()
    {
        EXPECT_TRUE(scene.WaitForPicture(120000));
        return Koordinatensystem->Image().copy();
    }

    TScene scene;
};

const Poles kExample = {{1, 1, 0, 1}, {-2, 1, 0, -1}};

// The command is made by a function, not stored ready, because it must be built when the scene
// already holds the example; one of the functions also adds a pole of its own.
struct PoleStep {
    const char* name;
    std::function<QUndoCommand*(TScene&)> make;
    Poles after;
};

// Each step on the example, undone and redone: the pole set and the picture come back
// exactly, and every step, undo and redo ends in one Changed().
TEST_F(SceneTest, UndoAndRedoOfEveryPoleStepRestorePolesAndPictureWithOneChange)
{
    const PoleStep steps[] = {
        {"change the second pole",
         [](TScene& s) {
             return MakeChangePoleCommand(s, VecCalc->Pols[1]->Id, {-2, 1, 0, -1}, {3, -1, 0.5L, -4}, "x");
         },
         {{1, 1, 0, 1}, {3, -1, 0.5L, -4}}},
        {"delete the first pole",
         [](TScene& s) { return new TDeletePoleCommand(s, 0, "x"); },
         {{-2, 1, 0, -1}}},
        {"add a third pole",
         [](TScene& s) { return new TAddPolesCommand(s, {{0, -2, 0, 2}}, "x"); },
         {{1, 1, 0, 1}, {-2, 1, 0, -1}, {0, -2, 0, 2}}},
    };
    for (const PoleStep& step : steps) {
        SCOPED_TRACE(step.name);
        scene.New();
        AddExample();
        Koordinatensystem->PlotMode = PlotVectors | PlotFieldLines | PlotEquipotentials;
        scene.Redraw();
        const QImage before = Picture();
        ASSERT_EQ(PolesOf(scene.Data()), kExample);

        QSignalSpy changed(&scene, &TScene::Changed);
        scene.Push(step.make(scene));
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(PolesOf(scene.Data()), step.after);
        const QImage after = Picture();
        EXPECT_NE(after, before);

        scene.Undo();
        EXPECT_EQ(changed.count(), 2);
        EXPECT_EQ(PolesOf(scene.Data()), kExample);
        EXPECT_EQ(Picture(), before);

        scene.Redo();
        EXPECT_EQ(changed.count(), 3);
        EXPECT_EQ(PolesOf(scene.Data()), step.after);
        EXPECT_EQ(Picture(), after);
    }
}

TEST_F(SceneTest, TheExampleIsOneStepOfTwoPolesUndoneWithOneChange)
{
    AddExample();
    ASSERT_EQ(scene.UndoStack()->count(), 1);
    QSignalSpy changed(&scene, &TScene::Changed);
    scene.Undo();
    // Two separate steps would leave the first pole in the scene after this single undo.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(scene.Data().Poles.empty());
    scene.Redo();
    EXPECT_EQ(PolesOf(scene.Data()), kExample);
}

// A gesture that holds a pole (a drag) ends before the step runs: it still sees the pole.
TEST_F(SceneTest, AboutToChangeComesBeforeTheStepAndItsRedrawIsTheStepsOne)
{
    AddExample();
    QSignalSpy changed(&scene, &TScene::Changed);
    Poles seen;
    // The connection has no receiver object, so the lambda runs directly inside the signal and
    // sees the poles as they are at that moment.
    const QMetaObject::Connection gesture = QObject::connect(&scene, &TScene::AboutToChange, [&] {
        seen = PolesOf(scene.Data());
        scene.Redraw(); // as a cancelled drag redraws
    });
    scene.Undo();
    // Checked before Load, because another AboutToChange would overwrite what was seen.
    EXPECT_EQ(seen, kExample);
    EXPECT_EQ(changed.count(), 1) << "the redraws of one undo are one";
    scene.Load({}, QString());
    EXPECT_EQ(changed.count(), 2) << "the redraws of one load are one";
    // The lambda refers to locals of this test, while the scene lives on until the fixture is
    // destroyed; a signal sent after the test body would otherwise reach dead variables.
    QObject::disconnect(gesture);
}

TEST_F(SceneTest, ModifiedFollowsPoleStepsBackToTheSavedState)
{
    QSignalSpy marks(&scene, &TScene::ModifiedChanged);
    EXPECT_FALSE(scene.Modified());
    AddExample();
    EXPECT_TRUE(scene.Modified());
    scene.Undo();
    EXPECT_FALSE(scene.Modified()) << "undone back to the start";
    scene.Redo();
    scene.MarkSaved(QStringLiteral("/tmp/a.kelmora"));
    EXPECT_FALSE(scene.Modified());
    EXPECT_EQ(scene.FileName(), QStringLiteral("/tmp/a.kelmora"));
    scene.Undo();
    EXPECT_TRUE(scene.Modified()) << "undone behind the saved state";
    scene.Redo();
    EXPECT_FALSE(scene.Modified()) << "redone to the saved state";
    const QList<bool> expected = {true, false, true, false, true, false};
    QList<bool> announced;
    for (const QList<QVariant>& mark : marks)
        announced << mark.at(0).toBool();
    EXPECT_EQ(announced, expected);

    // A new step after an undo drops the saved state from the history for good.
    scene.Undo();
    const TPoleId none = 0; // no pole has it
    scene.Push(MakeChangePoleCommand(scene, none, {-2, 1, 0, -1}, {0, 0, 0, 1}, "x"));
    scene.Undo();
    EXPECT_TRUE(scene.Modified());
}

struct SettingsChange {
    const char* name;
    std::function<void(TScene&)> change;
};

// Settings, layers and options are undo steps like the poles' changes: Modified follows them
// back to the saved state, and a change to the value there already is no step.
TEST_F(SceneTest, SettingsLayersAndOptionsAreStepsThatModifiedFollows)
{
    const auto withSettings = [](auto edit) {
        return [edit](TScene& s) {
            TSceneSettings settings = s.Settings();
            edit(settings);
            s.ChangeSettings(settings);
        };
    };
    const SettingsChange changes[] = {
        {"zoom", [](TScene& s) { s.SetScale(44); }},
        {"a layer", [](TScene& s) { s.SetLayers(PlotVectors | PlotFieldLines); }},
        {"the lines per pole", withSettings([](TSceneSettings& v) { v.Lines = 5; })},
        {"the step size", withSettings([](TSceneSettings& v) { v.Step = 0.1L; })},
        {"the lines in proportion to charge", [](TScene& s) { s.SetLinesByCharge(true); }},
    };
    for (const SettingsChange& c : changes) {
        SCOPED_TRACE(c.name);
        scene.Load({}, QStringLiteral("/tmp/s.kelmora"));
        AddExample();
        scene.MarkSaved(scene.FileName());
        const TSceneData saved = scene.Data();
        ASSERT_FALSE(scene.Modified());
        QSignalSpy changed(&scene, &TScene::Changed);
        c.change(scene);
        EXPECT_EQ(changed.count(), 1);
        EXPECT_TRUE(scene.Modified());
        EXPECT_EQ(scene.UndoStack()->count(), 2);
        const TSceneData after = scene.Data();
        scene.Undo();
        EXPECT_FALSE(scene.Modified()) << "undone back to the saved state";
        EXPECT_TRUE(SameValue(scene.Settings(), TSceneSettings{saved.Lines, saved.ArraySize, saved.Scale,
                                                               saved.Step, saved.LinesByCharge}));
        EXPECT_EQ(scene.Data().Vectors, saved.Vectors);
        EXPECT_EQ(scene.Data().FieldLines, saved.FieldLines);
        scene.Redo();
        EXPECT_TRUE(scene.Modified());
        EXPECT_EQ(scene.Data().Scale, after.Scale);
        EXPECT_EQ(scene.Data().Lines, after.Lines);
        scene.MarkSaved(scene.FileName());
        c.change(scene); // the same value again
        EXPECT_FALSE(scene.Modified());
        EXPECT_EQ(scene.UndoStack()->count(), 2) << "no step for no change";
        c.change(scene);
        scene.New();
        EXPECT_FALSE(scene.Modified());
    }
}

// The notches of the wheel in a row are one step; a step between them ends the row.
TEST_F(SceneTest, ZoomsInARowMergeIntoOneStepThatLeadsBackToTheStart)
{
    AddExample();
    scene.SetScale(44);
    scene.SetScale(55);
    scene.SetScale(69);
    EXPECT_EQ(scene.UndoStack()->count(), 2);
    scene.Undo();
    EXPECT_EQ(scene.Settings().Scale, 35);
    scene.Redo();
    EXPECT_EQ(scene.Settings().Scale, 69);
    scene.SetScale(55);
    scene.SetScale(35); // back at the row's start: the step drops itself
    EXPECT_EQ(scene.UndoStack()->count(), 1);
    EXPECT_EQ(scene.Settings().Scale, 35);
    scene.SetLayers(PlotFieldLines);
    scene.SetScale(44);
    EXPECT_EQ(scene.UndoStack()->count(), 3);
}

// The moves of one gesture merge; another gesture is a step of its own. A pole freed by one
// step and brought back by its undo keeps its identity, so a step before it still finds it.
TEST_F(SceneTest, PoleStepsFindTheirPoleByIdentityAndMovesOfOneGestureMerge)
{
    AddExample();
    const TPoleId first = VecCalc->Pols[0]->Id;
    const uint64_t drag = TScene::NewGesture();
    scene.ChangePole(first, {2, 1, 0, 1}, "x", drag);
    scene.ChangePole(first, {3, 1, 0, 1}, "x", drag);
    EXPECT_EQ(scene.UndoStack()->count(), 2);
    scene.ChangePole(first, {4, 1, 0, 1}, "x", TScene::NewGesture());
    EXPECT_EQ(scene.UndoStack()->count(), 3);
    scene.DeletePole(first, "x");
    ASSERT_EQ(VecCalc->Count(), 1);
    scene.Undo();
    ASSERT_EQ(VecCalc->Count(), 2);
    EXPECT_EQ(VecCalc->Pols[0]->Id, first);
    scene.Undo();
    scene.Undo();
    EXPECT_EQ(PolesOf(scene.Data()), kExample);
    scene.ChangePole(first, {1, 1, 0, 1}, "x");
    EXPECT_EQ(scene.UndoStack()->index(), 1) << "the same values are no step";
    EXPECT_TRUE(scene.UndoStack()->canRedo());
}

TEST_F(SceneTest, LoadReplacesEverythingEmptiesTheHistoryAndDrawsOnce)
{
    AddExample();
    scene.SetScale(50);
    TSceneData data;
    data.Poles = {{0.5L, -1.25L, 0.125L, 3}, {0.5L, -1.2L, 0, -1}}; // closer than AddPol allows
    data.Lines = 12;
    data.ArraySize = 800;
    data.Scale = 20;
    data.Step = 0.025L;
    data.Vectors = false;
    data.FieldLines = true;
    data.Equipotentials = true;
    data.FieldStrengthMap = true;
    data.LinesByCharge = true;

    QSignalSpy changed(&scene, &TScene::Changed);
    QSignalSpy named(&scene, &TScene::FileNameChanged);
    scene.Load(data, QStringLiteral("/tmp/b.kelmora"));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(named.count(), 1);
    EXPECT_EQ(scene.FileName(), QStringLiteral("/tmp/b.kelmora"));
    EXPECT_FALSE(scene.Modified());
    EXPECT_FALSE(scene.UndoStack()->canUndo());
    EXPECT_FALSE(scene.UndoStack()->canRedo());

    const TSceneData now = scene.Data();
    EXPECT_EQ(PolesOf(now), PolesOf(data));
    EXPECT_EQ(now.Lines, 12);
    EXPECT_EQ(now.ArraySize, 800);
    EXPECT_EQ(now.Scale, 20);
    EXPECT_EQ(now.Step, 0.025L);
    EXPECT_FALSE(now.Vectors);
    EXPECT_TRUE(now.FieldLines);
    EXPECT_TRUE(now.Equipotentials);
    EXPECT_TRUE(now.FieldStrengthMap);
    EXPECT_FALSE(now.PotentialMap);
    EXPECT_TRUE(now.LinesByCharge);
    EXPECT_TRUE(VecCalc->LinesByCharge) << "the model traces with it";
    EXPECT_EQ(Koordinatensystem->PlotMode, PlotFieldLines | PlotEquipotentials | PlotFieldStrengthMap);

    // The picture is that of the loaded scene laid out at its scale.
    const QImage loaded = Picture();
    Koordinatensystem->UpdateLayout();
    Koordinatensystem->Plot(false);
    EXPECT_EQ(Picture(), loaded);
}

TEST_F(SceneTest, NewGivesTheSceneOfTheStart)
{
    const TSceneData start = scene.Data();
    AddExample();
    // Moves the settings and the file name away from those of the start, so that New has each of
    // them to restore.
    scene.Load({{{1, 2, 3, 4}}, 7, 9, 11, 0.5L, false, true, true, true}, QStringLiteral("/tmp/c.kelmora"));
    scene.New();
    const TSceneData now = scene.Data();
    const TSceneData defaults;
    EXPECT_TRUE(now.Poles.empty());
    // Comparing with both ties three things together: the scene after CreateModel, the defaults of
    // TSceneData and the result of New.
    for (const TSceneData* d : {&start, &defaults}) {
        EXPECT_EQ(now.Lines, d->Lines);
        EXPECT_EQ(now.ArraySize, d->ArraySize);
        EXPECT_EQ(now.Scale, d->Scale);
        EXPECT_EQ(now.Step, d->Step);
        EXPECT_EQ(now.Vectors, d->Vectors);
        EXPECT_EQ(now.FieldLines, d->FieldLines);
        EXPECT_EQ(now.Equipotentials, d->Equipotentials);
        EXPECT_EQ(now.LinesByCharge, d->LinesByCharge);
    }
    EXPECT_FALSE(VecCalc->LinesByCharge);
    EXPECT_EQ(Koordinatensystem->PlotMode, PlotVectors);
    EXPECT_TRUE(scene.FileName().isEmpty());
    EXPECT_FALSE(scene.Modified());
}

// Values no reader should let through still leave a scene the model can draw.
TEST_F(SceneTest, LoadBringsSettingsTheModelCannotDrawIntoRange)
{
    struct Case {
        const char* name;
        TSceneData data;
        int32_t lines, arraySize, scale;
        Extended step;
    };
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    const Case cases[] = {
        {"below", {{{1, 1, 0, 1}}, -5, 0, 0, nan, true, true, true, false}, 0, 1, 1, 0.05L},
        {"above", {{{1, 1, 0, 1}}, 2000000000, 2000000000, 2000000000, 1e30L, true, true, false, false}, 10000, 5000, 2000000000, 1e30L},
        {"infinite step", {{{1, 1, 0, 1}}, 3, 3, 3, std::numeric_limits<Extended>::infinity(), true, true, false, false}, 3, 3, 3, 0.05L},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scene.Load(c.data, QString());
        const TSceneData now = scene.Data();
        EXPECT_EQ(now.Lines, c.lines);
        EXPECT_EQ(now.ArraySize, c.arraySize);
        EXPECT_EQ(now.Scale, c.scale);
        EXPECT_EQ(now.Step, c.step);
    }
}

// Freeing ends a gesture first, empties the history and cancels the picture on its way: nothing
// comes for the scene afterwards, and what the recovery reads at the end is the empty scene.
TEST_F(SceneTest, FreeingTheModelKeepsNothingAndNothingComesAfter)
{
    AddExample();
    scene.Redraw();
    QSignalSpy about(&scene, &TScene::AboutToChange);
    QSignalSpy pictured(&scene, &TScene::PictureChanged);
    scene.FreeModel();
    EXPECT_EQ(about.count(), 1);
    EXPECT_FALSE(ModelExists());
    EXPECT_EQ(scene.UndoStack()->count(), 0);
    EXPECT_TRUE(scene.WaitForPicture(10000));
    QCoreApplication::processEvents();
    EXPECT_EQ(pictured.count(), 0);
    EXPECT_TRUE(scene.Data().Poles.empty());
    scene.FreeModel(); // a second time does nothing
    EXPECT_EQ(about.count(), 1);
}

} // namespace
