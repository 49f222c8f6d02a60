// A scene whose field lines the trace cannot afford in full: the picture comes with fewer
// lines, and the status bar says so for as long as the lines shown are shortened.

#include "field/Vektor.h"
#include "scene/Scene.h"
#include "scene/SceneData.h"

#include "main_window_run.h"

#include <QLabel>
#include <QStatusBar>

namespace {

class ShortenedLinesTest : public MainWindowRun {
protected:
    static QLabel* Note() { return Form1->StatusBar1->findChild<QLabel*>(QStringLiteral("ShortenedLinesNote")); }

    // A scene of `poles` positive poles in a row with the field lines alone.
    static TSceneData Row(int poles, int32_t lines)
    {
        TSceneData data;
        for (int i = 0; i < poles; ++i)
            data.Poles.push_back({-8 + 16.0L * i / poles, 0.5L, 0, 1});
        data.Lines = lines;
        data.Vectors = false;
        data.FieldLines = true;
        return data;
    }
};

TEST_F(ShortenedLinesTest, TheStatusBarSaysWhenTheLinesAreShortened)
{
    struct Case {
        const char* name;
        TSceneData scene;
        bool shortened;
    };
    TSceneData withoutLines = Row(3000, 30);
    withoutLines.FieldLines = false;
    const Case cases[] = {
        {"the example", Row(2, 30), false},
        {"3000 sources of 30 lines", Row(3000, 30), true},
        {"the same without the field lines", withoutLines, false},
    };
    ASSERT_NE(Note(), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form1->Scene().Load(c.scene, QString());
        ASSERT_TRUE(WaitForExactPicture(10000));
        EXPECT_EQ(Note()->isVisible(), c.shortened);
        EXPECT_EQ(Note()->text(), c.shortened ? QStringLiteral("Feldlinien gekürzt") : QString());
        if (c.shortened && c.scene.FieldLines) {
            EXPECT_TRUE(VecCalc->LinesShortened);
            EXPECT_FALSE(Note()->visibleRegion().isEmpty()) << "the note is on the screen";
        }
    }
}

} // namespace
