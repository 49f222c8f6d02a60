// The picture drawn on the renderer's thread from a state taken by value: the same picture as
// the plot surface draws for itself, and which of several requests gets shown.

#include "plot/PictureRenderer.h"

#include "plot/Plots.h"

#include "support/held_traces.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <optional>

namespace {

using namespace std::chrono_literals;

// A picture with its own model, as the program's two globals would be.
struct TOwnPicture {
    TVecCalc model;
    TKoordinatensystem plot{440, 635, model};

    explicit TOwnPicture(uint8_t layers)
    {
        model.Pols.Add(new TPol(1, 1, 0, 1));
        model.Pols.Add(new TPol(-2, 1, 0, -1));
        model.Pols.Add(new TPol(0, -2, 0.5L, 2));
        plot.PlotMode = layers;
    }

    TPictureState State(bool keepLines = false, bool draft = false, double ratio = 1)
    {
        return CaptureState(plot, model, keepLines, draft, ratio, TShownLines());
    }
};

constexpr uint8_t kAllLayers = PlotVectors | PlotFieldLines | PlotEquipotentials;

// Bit for bit what the plot surface draws for itself, with the lines and the level spacing it
// ends with, for the exact picture, the draft and a picture with the lines kept after a resize.
TEST(PictureRendererTest, DrawsExactlyWhatThePlotSurfaceDraws)
{
    struct Case {
        const char* name;
        uint8_t layers;
        bool draft;
        bool resizeKeepingLines;
        bool poleMoved; // after the last picture: its lines are not those of the poles
    };
    const Case cases[] = {
        {"every layer, exact", kAllLayers, false, false, true},
        {"every layer, exact, the lines of the poles", kAllLayers, false, false, false},
        {"every layer, draft", kAllLayers, true, false, true},
        {"arrows alone", PlotVectors, false, false, true},
        {"lines kept after growing", kAllLayers, false, true, false},
    };
    TStateDrawer drawer;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnPicture own(c.layers);
        own.plot.Plot(false);
        if (c.poleMoved)
            own.model.Pols[0]->X += 0.5L;
        if (c.resizeKeepingLines)
            own.plot.Resize(500, 800);
        const TPictureState state = own.State(c.resizeKeepingLines, c.draft);
        const TRenderedPicture picture = drawer.Draw(state);
        if (c.draft)
            own.plot.PlotDraft();
        else
            own.plot.Plot(c.resizeKeepingLines);

        EXPECT_EQ(picture.Raster, own.plot.Image());
        EXPECT_EQ(picture.PotentialStep, own.plot.PotentialStep);
        EXPECT_FALSE(picture.Error);
        if ((c.layers & PlotFieldLines) == 0) {
            EXPECT_EQ(picture.Lines, nullptr) << "no lines traced";
            continue;
        }
        ASSERT_NE(picture.Lines, nullptr);
        EXPECT_EQ(picture.Lines->X, own.model.LinesX);
        EXPECT_EQ(picture.Lines->Y, own.model.LinesY);
        // Lines the model has for the same poles, settings and region are kept, not traced.
        const bool traced = !c.resizeKeepingLines && c.poleMoved;
        EXPECT_EQ(picture.ModelLines.has_value(), traced) << "a copy for the model when traced";
        EXPECT_EQ(state.KeepLines, !traced);
    }
}

// Which pictures of two requests made one after the other are handed out: a newer request
// cancels the picture being drawn, unless both are a drag's drafts.
TEST(PictureRendererTest, ANewerRequestCancelsThePictureBeingDrawnUnlessBothAreDrafts)
{
    struct Case {
        const char* name;
        bool firstDraft, secondDraft;
        bool firstShown;
    };
    const Case cases[] = {
        {"exact, then exact", false, false, false},
        {"draft, then exact", true, false, false},
        {"exact, then draft", false, true, false},
        {"draft, then draft", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOwnPicture own(kAllLayers);
        std::atomic<int> offered{0}; // counted on the drawing thread
        uint64_t second = 0;
        uint64_t last = 0; // the request of the picture taken last
        int lines = 0;
        {
            TPictureRenderer renderer;
            QObject::connect(&renderer, &TPictureRenderer::Finished, [&offered] { ++offered; });
            THeldTraces held;
            renderer.Request(own.State(false, c.firstDraft));
            ASSERT_TRUE(held.WaitUntilHeld());
            own.model.Pols[0]->X = 3; // the scene changes while its picture is drawn
            second = renderer.Request(own.State(false, c.secondDraft));
            held.LetGo();
            while (!renderer.Idle()) {
                ASSERT_TRUE(renderer.WaitForFinished(60s));
                if (const std::optional<TRenderedPicture> picture = renderer.TakeFinished())
                    last = picture->Request;
            }
            lines = held.Begun();
        } // the renderer's thread has ended: every Finished() has been emitted
        EXPECT_EQ(offered.load(), c.firstShown ? 2 : 1);
        EXPECT_EQ(last, second) << "the newest picture comes last";
        // Two positive poles of 30 lines each: the second picture traced all 60; the first
        // all of its own too, or it stopped at the lines it had begun.
        if (c.firstShown)
            EXPECT_EQ(lines, 120);
        else
            EXPECT_LT(lines, 120);
    }
}

// A scene that is gone: nothing more is drawn for it or handed out.
TEST(PictureRendererTest, CancelDropsEverythingAskedFor)
{
    TOwnPicture own(kAllLayers);
    TPictureRenderer renderer;
    int begunWhenCancelled = 0;
    int begunInTheEnd = 0;
    {
        THeldTraces held;
        renderer.Request(own.State());
        ASSERT_TRUE(held.WaitUntilHeld());
        renderer.Request(own.State(true)); // waits behind the one being drawn
        renderer.Cancel();
        begunWhenCancelled = held.Begun();
        held.LetGo();
        ASSERT_TRUE(renderer.WaitForFinished(60s));
        begunInTheEnd = held.Begun();
    }
    EXPECT_TRUE(renderer.Idle());
    EXPECT_FALSE(renderer.TakeFinished());
    // Each thread had begun one line and was held there; none took another after the cancel.
    EXPECT_LT(begunInTheEnd, 60) << begunWhenCancelled << " begun when cancelled";
}

// On a screen of another device pixel ratio the picture comes in its device pixels: the
// exact one drawn for them, a drag's draft as its raster in squares of device pixels.
TEST(PictureRendererTest, ThePictureForAHiDpiScreenComesWithTheRaster)
{
    TOwnPicture own(kAllLayers);
    TStateDrawer drawer;
    for (const bool draft : {false, true}) {
        SCOPED_TRACE(draft ? "draft" : "exact");
        const TRenderedPicture picture = drawer.Draw(own.State(false, draft, 2));
        ASSERT_FALSE(picture.Screen.isNull());
        EXPECT_EQ(picture.Screen.size(), picture.Raster.size() * 2);
        EXPECT_EQ(picture.Screen.devicePixelRatio(), 2);
        const QImage doubled = picture.Raster.scaled(picture.Raster.size() * 2);
        EXPECT_EQ(picture.Screen.convertToFormat(QImage::Format_RGB32) == doubled.convertToFormat(QImage::Format_RGB32),
                  draft);
    }
}

} // namespace
