// "Potentialgebirge…": the entry in "Ansicht", the message where the display has no OpenGL,
// the relief that follows the scene through a drag, its colours and its markers, a charge
// beyond the graph's single precision, and, where there is OpenGL, the window: turned, zoomed,
// reset, its image saved, in English, and its balls in sight in their colours.

#include "editing_fixture.h"
#include "menu_bar.h"

#include "field/PoleSnapshot.h"
#include "platform/files/AtomicWrite.h"
#include "plot/ColourMap.h"
#include "plot/ReliefGrid.h"
#include "scene/PoleCommands.h"
#include "scene/Scene.h"
#include "ui/Language.h"
#include "ui/OpenGLCheck.h"
#include "ui/ReliefAxes.h"
#include "ui/ReliefFollower.h"
#include "ui/ReliefSurface.h"
#include "ui/ReliefWindow.h"

#include "support/user_input.h"

#include <Q3DCamera>
#include <Q3DScene>
#include <Q3DSurface>
#include <QApplication>
#include <QCheckBox>
#include <QCustom3DItem>
#include <QFile>
#include <QImage>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QTemporaryDir>
#include <QWheelEvent>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <limits>
#include <memory>
#include <tuple>

namespace {

using ReliefTest = EditingTest;

TReliefGrid ReliefNow() { return SampleRelief(PoleSnapshot(*VecCalc), Koordinatensystem->Mapping()); }

Extended PotentialAt(Extended x, Extended y)
{
    TPos p;
    p.X = x;
    p.Y = y;
    return VecCalc->Potential(p);
}

// Waits until the follower shows the scene as it is now.
void WaitForRelief(const TReliefFollower& follower)
{
    ASSERT_TRUE(QTest::qWaitFor([&follower] { return !follower.Busy() && !follower.Grid().Heights.empty(); }, 20000));
}

// The series holds the grid: the graph's (x, φ, y) at every sample, in single precision.
void ExpectSeriesHolds(const QSurface3DSeries& series, const TReliefGrid& grid)
{
    const QSurfaceDataProxy& proxy = *series.dataProxy();
    ASSERT_EQ(proxy.rowCount(), grid.Rows);
    ASSERT_EQ(proxy.columnCount(), grid.Columns);
    for (int32_t r = 0; r < grid.Rows; r += 13)
        for (int32_t c = 0; c < grid.Columns; c += 11) {
            const QVector3D at = proxy.itemAt(r, c)->position();
            ASSERT_EQ(at.x(), static_cast<float>(grid.X(c))) << c << ", " << r;
            ASSERT_EQ(at.y(), static_cast<float>(grid.Height(c, r))) << c << ", " << r;
            ASSERT_EQ(at.z(), static_cast<float>(grid.Y(r))) << c << ", " << r;
        }
}

QString ViewText(const char* text) { return QString::fromUtf8(text); }

TEST_F(ReliefTest, TheEntryFollowsTheColourMapsAndWithoutOpenGLSaysSoInGerman)
{
    const QList<QAction*> entries = Form1->MenuBar->ViewMenu()->actions();
    const qsizetype maps = entries.indexOf(EntryOf(*Form1->MenuBar->ViewMenu(), ViewText("Feldstärkekarte")));
    ASSERT_GE(maps, 0);
    ASSERT_LT(maps + 1, entries.size());
    EXPECT_EQ(entries[maps + 1]->text(), ViewText("Potentialgebirge…"));

    ChooseInMenuBar(ViewText("Ansicht"), ViewText("Potentialgebirge…"));
    QWidget* window = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("ReliefWindow") && top->isVisible())
            window = top;
    if (OpenGLAvailable()) {
        EXPECT_TRUE(messages.isEmpty()) << messages.join(u'\n').toStdString();
        ASSERT_NE(window, nullptr);
        // A second choice brings the same window back instead of another.
        ChooseInMenuBar(ViewText("Ansicht"), ViewText("Potentialgebirge…"));
        int open = 0;
        for (QWidget* top : QApplication::topLevelWidgets())
            open += top->objectName() == QLatin1String("ReliefWindow") && top->isVisible() ? 1 : 0;
        EXPECT_EQ(open, 1);
        window->close();
    } else {
        EXPECT_EQ(window, nullptr);
        EXPECT_EQ(messages, QStringList{ViewText("Das Potentialgebirge braucht OpenGL, das auf diesem Bildschirm nicht zur Verfügung steht.")});
        EXPECT_EQ(messages.first(), NoOpenGLText());
    }
}

TEST_F(ReliefTest, TheReliefFollowsTheSceneAndShowsTheNewestStateAfterADrag)
{
    Click(Form1->Button1);
    QSurface3DSeries series;
    TReliefFollower follower(Form1->Scene(), series, nullptr);
    WaitForRelief(follower);
    const TReliefGrid before = ReliefNow();
    {
        SCOPED_TRACE("at the start");
        ExpectSeriesHolds(series, before);
    }
    // The samples are the potential, clipped at the 98th percentile.
    for (const auto& [c, r] : {std::pair{0, 0}, {57, 143}, {100, 100}, {199, 3}}) {
        const Extended phi = PotentialAt(before.X(c), before.Y(r));
        EXPECT_EQ(before.Height(c, r), std::clamp(phi, -before.Clip, before.Clip)) << c << ", " << r;
    }

    // A drag of the first pole: at rest the series shows the relief of its new place.
    const PoleState start = Poles()[0];
    Drag(PixelOf(start.x, start.y), QPoint(37, -23));
    ASSERT_NE(Poles()[0], start);
    ASSERT_TRUE(WaitForExactPicture(20000));
    WaitForRelief(follower);
    const TReliefGrid after = ReliefNow();
    EXPECT_NE(after.Heights, before.Heights);
    {
        SCOPED_TRACE("after the drag");
        ExpectSeriesHolds(series, after);
    }

    // While the button is held the relief follows with the drafts' sums: the draft's relief of
    // where the pole is now.
    const PoleState held = Poles()[0];
    Press(PixelOf(held.x, held.y));
    MoveHeld(PixelOf(held.x, held.y) + QPoint(-25, 15));
    ASSERT_TRUE(QTest::qWaitFor([&] { return Poles()[0] != held; }, 5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !follower.Busy(); }, 20000));
    {
        SCOPED_TRACE("while the button is held");
        const TReliefGrid draft = SampleRelief(PoleSnapshot(*VecCalc), Koordinatensystem->Mapping(), MinReliefSamples, true);
        ExpectSeriesHolds(series, draft);
        EXPECT_NE(follower.Grid().Heights, ReliefNow().Heights) << "a draft, not the exact relief";
    }
    Release(PixelOf(Poles()[0].x, Poles()[0].y));
    ASSERT_TRUE(WaitForExactPicture(20000));
    WaitForRelief(follower);
    {
        SCOPED_TRACE("after the release");
        ExpectSeriesHolds(series, ReliefNow());
    }

    // Frames faster than the reliefs are not queued up but coalesced: the one under way, then
    // one of the newest state.
    QSignalSpy updates(&follower, &TReliefFollower::Updated);
    const uint64_t gesture = TScene::NewGesture();
    for (int frame = 1; frame <= 10; ++frame) {
        TPoleValues moved = ValuesOf(*VecCalc->Pols[0]);
        moved.X += Extended(frame) / 8;
        Form1->Scene().ChangePole(VecCalc->Pols[0]->Id, moved, QStringLiteral("Pol verschieben"), gesture);
    }
    WaitForRelief(follower);
    EXPECT_LE(updates.count(), 2);
    {
        SCOPED_TRACE("after frames faster than the reliefs");
        ExpectSeriesHolds(series, ReliefNow());
    }

    // A redraw that changes neither the poles nor the region computes nothing.
    updates.clear();
    Form1->Scene().Redraw();
    QCoreApplication::processEvents();
    EXPECT_FALSE(follower.Busy());
    EXPECT_EQ(updates.count(), 0);
}

TEST_F(ReliefTest, TheReliefTakesTheColoursOfThePotentialMap)
{
    Click(Form1->Button1);
    ChooseInMenuBar(ViewText("Ansicht"), ViewText("Potentialkarte"));
    ASSERT_TRUE(WaitForExactPicture(20000));
    const TMapScale& shown = Koordinatensystem->MapScale;
    ASSERT_EQ(shown.Kind, TMapKind::Potential);
    const TReliefGrid grid = ReliefNow();
    // The same level spacing; the 99th percentile over 200 x 200 samples instead of the pixels.
    EXPECT_EQ(grid.Scale.Kind, TMapKind::Potential);
    EXPECT_EQ(grid.Scale.Phi0, shown.Phi0);
    EXPECT_NEAR(double(grid.Scale.PhiMax / shown.PhiMax), 1.0, 0.05);

    const QLinearGradient gradient = ReliefGradient(grid.Scale, grid.Clip);
    ASSERT_EQ(gradient.stops().size(), ReliefGradientStops);
    const QGradientStops stops = gradient.stops();
    EXPECT_EQ(stops.front().first, 0.0);
    EXPECT_EQ(stops.back().first, 1.0);
    EXPECT_EQ(stops[ReliefGradientStops / 2].second, QColor(Qt::white)); // φ = 0
    for (const int i : {0, 17, 40, 64, 90, 128}) {
        const Extended height = ReliefGradientHeight(grid.Clip, stops[i].first);
        EXPECT_EQ(stops[i].second.rgb() & 0xFFFFFFu, MapColourAt(TMapKind::Potential, MapPosition(grid.Scale, height))) << i;
    }
    EXPECT_EQ(ReliefGradientHeight(grid.Clip, 0), -grid.Clip);
    EXPECT_EQ(ReliefGradientHeight(grid.Clip, 1), grid.Clip);
    // The ends are a deep red and a deep blue, the colours of the hills and the wells.
    EXPECT_GT(stops.back().second.red(), stops.back().second.blue());
    EXPECT_GT(stops.front().second.blue(), stops.front().second.red());
}

// A hill's top is in sight from above, a well's bottom hidden by its walls: a positive pole is
// marked on its hill, a negative one over the mouth of its well, at the level the other poles
// give its place.
TEST_F(ReliefTest, MarksEveryPoleInTheRegionOnItsHillOrOverItsWellRedOrBlue)
{
    struct Case {
        const char* what;
        TPoleValues pole;
        bool marked;
        bool positive;
    };
    const Case cases[] = {
        {"positive, in the plane", {1, 1, 0, 2}, true, true},
        {"negative, in the plane", {-2, 1, 0, -1}, true, false},
        {"above the plane", {0, -2, 1.5L, 1}, true, true},
        {"outside the picture", {1000, 0, 0, 1}, false, false},
        {"without charge", {2, -1, 0, 0}, false, false},
    };
    std::vector<TPoleValues> values;
    for (const Case& c : cases)
        values.push_back(c.pole);
    ASSERT_EQ(Form1->Scene().AddPoles(values, QStringLiteral("Pole")), int32_t(std::size(cases)));
    std::vector<TPoleId> ids;
    for (int32_t i = 0; i < VecCalc->Count(); ++i)
        ids.push_back(VecCalc->Pols[i]->Id);
    const PoleSnapshot poles(*VecCalc);
    const TReliefGrid grid = SampleRelief(poles, Koordinatensystem->Mapping());
    const std::vector<TReliefMarker> markers = ReliefMarkers(poles, grid);
    size_t next = 0;
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        if (!c.marked)
            continue;
        ASSERT_LT(next, markers.size());
        const TReliefMarker& m = markers[next++];
        EXPECT_EQ(m.X, c.pole.X);
        EXPECT_EQ(m.Y, c.pole.Y);
        EXPECT_EQ(m.Positive, c.positive);
        if (c.positive) {
            const Extended phi = PotentialAt(c.pole.X, c.pole.Y);
            EXPECT_EQ(m.Height, std::isfinite(phi) ? std::clamp(phi, -grid.Clip, grid.Clip) : grid.Clip);
        } else {
            // The scene without this pole, for the moment.
            Form1->Scene().DeletePole(ids[i], QStringLiteral("Pol löschen"));
            const Extended level = PotentialAt(c.pole.X, c.pole.Y);
            Form1->Scene().Undo();
            EXPECT_GT(level, -grid.Clip);
            const Extended height = std::clamp(level, -grid.Clip, grid.Clip);
            EXPECT_NEAR(double(m.Height), double(height), 1e-15 * std::fabs(double(height)));
        }
    }
    EXPECT_EQ(next, markers.size());
    EXPECT_LT(std::fabs(markers[2].Height), grid.Clip) << "a pole above the plane is a rounded hill";
}

TEST_F(ReliefTest, AChargeBeyondTheGraphsRangeGivesAReliefAtTheLargestFloat)
{
    constexpr float largest = std::numeric_limits<float>::max();
    struct Case {
        Extended value;
        float graph;
    };
    for (const Case& c : {Case{1.5L, 1.5f}, {-2.25e30L, -2.25e30f}, {1e60L, largest}, {-1e4000L, -largest}, {std::numeric_limits<Extended>::quiet_NaN(), 0.0f}})
        EXPECT_EQ(GraphValue(c.value), c.graph) << double(c.value);

    ASSERT_EQ(Form1->Scene().AddPoles({{1, 1, 0, 1e60L}, {-2, 1, 0, -1}}, QStringLiteral("Pole")), 2);
    const TReliefGrid grid = ReliefNow();
    ASSERT_GT(grid.Clip, Extended(largest));
    const std::unique_ptr<QSurfaceDataArray, void (*)(QSurfaceDataArray*)> rows(ReliefRows(grid), [](QSurfaceDataArray* a) {
        qDeleteAll(*a);
        delete a;
    });
    float highest = 0;
    for (const QSurfaceDataRow* row : *rows)
        for (const QSurfaceDataItem& item : *row) {
            ASSERT_TRUE(std::isfinite(item.y()));
            highest = std::max(highest, item.y());
        }
    EXPECT_EQ(highest, largest);
}

TEST_F(ReliefTest, TheAxesAreLabelledAtRoundValues)
{
    using Ticks = std::vector<Extended>;
    const Extended nan = std::numeric_limits<Extended>::quiet_NaN();
    struct Case {
        const char* what;
        Extended low, high;
        Ticks ticks;
    };
    const Case cases[] = {
        {"x of the main window", -317.0L / 35, 317.0L / 35, {-5, 0, 5}},
        {"y of the main window", -219.0L / 35, 220.0L / 35, {-6, -4, -2, 0, 2, 4, 6}},
        {"heights of the quadrupole", -1.18e10L, 1.18e10L, {-1e10L, -5e9L, 0, 5e9L, 1e10L}},
        {"off the origin", 0.013L, 0.061L, {0.02L, 0.03L, 0.04L, 0.05L, 0.06L}},
        {"empty", 1, 1, {}},
        {"reversed", 2, 1, {}},
        {"not a number", nan, 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Ticks ticks = ReliefTicks(c.low, c.high);
        ASSERT_EQ(ticks.size(), c.ticks.size());
        for (size_t i = 0; i < ticks.size(); ++i)
            EXPECT_NEAR(double(ticks[i]), double(c.ticks[i]), 1e-15 * std::fabs(double(c.high - c.low))) << i;
    }
    // The widest range the graph takes: a few labels, all of them finite.
    constexpr Extended largest = std::numeric_limits<float>::max();
    const Ticks widest = ReliefTicks(-largest, largest);
    EXPECT_GE(widest.size(), 3u);
    EXPECT_LE(widest.size(), size_t(MostReliefTicks));
    for (const Extended t : widest)
        EXPECT_TRUE(std::fabs(t) <= largest);
}

// The balls the window shows (it keeps others hidden).
QList<QCustom3DItem*> VisibleBalls(const TReliefWindow& window)
{
    QList<QCustom3DItem*> balls;
    for (QCustom3DItem* ball : window.Graph()->customItems())
        if (ball->isVisible())
            balls.append(ball);
    return balls;
}

QVector3D GraphPlace(const TReliefMarker& marker)
{
    return {GraphValue(marker.X), GraphValue(marker.Height), GraphValue(marker.Y)};
}

// One ball in sight at every marker, none elsewhere.
void ExpectBallsAtTheMarkers(const TReliefWindow& window)
{
    QList<QVector3D> places;
    for (const QCustom3DItem* ball : VisibleBalls(window))
        places.append(ball->position());
    QList<QVector3D> marked;
    for (const TReliefMarker& marker : window.Follower()->Markers())
        marked.append(GraphPlace(marker));
    const auto order = [](const QVector3D& a, const QVector3D& b) {
        return std::make_tuple(a.x(), a.y(), a.z()) < std::make_tuple(b.x(), b.y(), b.z());
    };
    std::sort(places.begin(), places.end(), order);
    std::sort(marked.begin(), marked.end(), order);
    EXPECT_EQ(places, marked);
}

// Only where the display gives OpenGL (the X11 check, or a test run on a real display).
TEST_F(ReliefTest, TheWindowFollowsTheSceneAndSavesItsViewAsAPng)
{
    if (!OpenGLAvailable())
        GTEST_SKIP() << "no OpenGL on this display; the X11 check opens the window";
    Click(Form1->Button1);
    ChooseInMenuBar(ViewText("Ansicht"), ViewText("Potentialgebirge…"));
    TReliefWindow* window = Form1->findChild<TReliefWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_TRUE(window->Graph()->hasContext());
    WaitForRelief(*window->Follower());
    ExpectSeriesHolds(*window->Series(), ReliefNow());

    const TPol& pole = *VecCalc->Pols[1];
    Drag(PixelOf(pole.X, pole.Y), QPoint(-30, 40));
    ASSERT_TRUE(WaitForExactPicture(20000));
    WaitForRelief(*window->Follower());
    ExpectSeriesHolds(*window->Series(), ReliefNow());
    // A ball at every pole, where the relief has it.
    const std::vector<TReliefMarker>& markers = window->Follower()->Markers();
    EXPECT_EQ(markers.size(), size_t(VecCalc->Count()));
    ExpectBallsAtTheMarkers(*window);
    // A pole more, a ball more; undone, one less.
    ASSERT_EQ(Form1->Scene().AddPoles({{3, -2, 0, -2}}, QStringLiteral("Pol")), 1);
    WaitForRelief(*window->Follower());
    EXPECT_EQ(VisibleBalls(*window).size(), VecCalc->Count());
    ExpectBallsAtTheMarkers(*window);
    Form1->Scene().Undo();
    WaitForRelief(*window->Follower());
    EXPECT_EQ(VisibleBalls(*window).size(), VecCalc->Count());
    ExpectBallsAtTheMarkers(*window);

    // A left drag turns the relief, the wheel zooms, "Ansicht zurücksetzen" brings the first
    // view back.
    Q3DCamera* camera = window->Graph()->scene()->activeCamera();
    const float turned = camera->xRotation();
    const float zoom = camera->zoomLevel();
    const QPoint middle(window->Graph()->width() / 2, window->Graph()->height() / 2);
    QTest::mousePress(window->Graph(), Qt::LeftButton, {}, middle);
    for (int step = 1; step <= 4; ++step)
        QTest::mouseMove(window->Graph(), middle + QPoint(20 * step, 5 * step));
    QTest::mouseRelease(window->Graph(), Qt::LeftButton, {}, middle + QPoint(80, 20));
    EXPECT_NE(camera->xRotation(), turned);
    QWheelEvent wheel(QPointF(middle), window->Graph()->mapToGlobal(QPointF(middle)), {}, {0, 120}, Qt::NoButton, {},
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(window->Graph(), &wheel);
    // Towards the point under the pointer, which the next frame finds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return camera->zoomLevel() > zoom; }, 5000));
    auto* reset = window->findChild<QPushButton*>(QStringLiteral("ResetViewButton"));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->text(), ViewText("Ansicht zurücksetzen"));
    Click(reset);
    EXPECT_EQ(camera->xRotation(), turned);
    EXPECT_EQ(camera->zoomLevel(), zoom);

    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("gebirge.png"));
    QString error;
    ASSERT_TRUE(window->SaveImageTo(path, error)) << error.toStdString();
    const QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    const QWidget* view = window->findChild<QWidget*>(QStringLiteral("ReliefView"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(saved.size(), (QSizeF(view->size()) * view->devicePixelRatioF()).toSize());
    QSet<QRgb> colours;
    for (int y = 0; y < saved.height(); y += 3)
        for (int x = 0; x < saved.width(); x += 3)
            colours.insert(saved.pixel(x, y));
    EXPECT_GT(colours.size(), 100) << "a shaded, coloured surface";

    // Only a PNG, under its own suffix.
    const QString other = folder.filePath(QStringLiteral("gebirge.jpg"));
    EXPECT_FALSE(window->SaveImageTo(other, error));
    EXPECT_TRUE(error.contains(other)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(other));

    // "Bild speichern…" on a full disk: the file stays as it was, and the message names it.
    const QByteArray old = [&] {
        QFile f(path);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();
    auto* save = window->findChild<QPushButton*>(QStringLiteral("SaveImageButton"));
    ASSERT_NE(save, nullptr);
    SetFileDialogHook([&path](TFileDialogKind kind, const QString&) {
        EXPECT_EQ(kind, TFileDialogKind::Save);
        return path;
    });
    ClearFileFaults();
    SetFileFault(TFileStep::Write, 1, ENOSPC);
    Click(save);
    ClearFileFaults();
    SetFileDialogHook({});
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(path)) << messages.first().toStdString();
    QFile kept(path);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), old);

    // In English; the windows hear of it by a posted event.
    SetLanguage(TLanguage::English);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Potential Landscape"));
    EXPECT_EQ(reset->text(), QStringLiteral("Reset View"));
    EXPECT_EQ(save->text(), QStringLiteral("Save Image…"));
    SetLanguage(TLanguage::German);
    QCoreApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), ViewText("Potentialgebirge"));
    window->close();
}

// The pixels one ball adds to the view: the graph rendered with that ball alone against one
// without any. The balls are found by their places, as the window may have replaced one.
struct TBallPixels {
    int count = 0;
    double red = 0, green = 0, blue = 0; // mean colour
};

TBallPixels PixelsOfBall(const TReliefWindow& window, const TReliefMarker& marker, QSize size)
{
    Q3DSurface& graph = *window.Graph();
    const QList<QCustom3DItem*> balls = VisibleBalls(window);
    for (QCustom3DItem* ball : balls)
        ball->setVisible(false);
    const QImage bare = graph.renderToImage(0, size);
    TBallPixels pixels;
    for (QCustom3DItem* ball : balls)
        ball->setVisible(ball->position() == GraphPlace(marker));
    const QImage one = graph.renderToImage(0, size);
    for (QCustom3DItem* ball : balls)
        ball->setVisible(true);
    for (int y = 0; y < one.height(); ++y)
        for (int x = 0; x < one.width(); ++x)
            if (one.pixel(x, y) != bare.pixel(x, y)) {
                ++pixels.count;
                pixels.red += qRed(one.pixel(x, y));
                pixels.green += qGreen(one.pixel(x, y));
                pixels.blue += qBlue(one.pixel(x, y));
            }
    if (pixels.count > 0) {
        pixels.red /= pixels.count;
        pixels.green /= pixels.count;
        pixels.blue /= pixels.count;
    }
    return pixels;
}

// Every ball seen from the first view, each in the colour of its pole's sign: red on the hills,
// blue over the wells, in the window as it opens and after the poles' signs have changed.
void ExpectBallsInSightInTheirColours(TReliefWindow& window)
{
    const QSize size(640, 480);
    ExpectBallsAtTheMarkers(window);
    for (const TReliefMarker& marker : window.Follower()->Markers()) {
        SCOPED_TRACE(testing::Message() << (marker.Positive ? "positive" : "negative") << " pole at ("
                                        << double(marker.X) << ", " << double(marker.Y) << ")");
        const TBallPixels pixels = PixelsOfBall(window, marker, size);
        // A ball's width is a few per cent of the graph's: some ten pixels across at this size.
        EXPECT_GE(pixels.count, 40) << "the ball is in sight";
        const double own = marker.Positive ? pixels.red : pixels.blue;
        const double other = marker.Positive ? pixels.blue : pixels.red;
        EXPECT_GT(own, 100) << pixels.red << ", " << pixels.green << ", " << pixels.blue;
        EXPECT_GT(own, 2 * std::max(other, pixels.green)) << pixels.red << ", " << pixels.green << ", " << pixels.blue;
    }
}

// Only where the display gives OpenGL.
TEST_F(ReliefTest, TheBallsAreInSightRedOnTheHillsAndBlueOverTheWells)
{
    if (!OpenGLAvailable())
        GTEST_SKIP() << "no OpenGL on this display; the X11 check opens the window";
    ChooseInMenuBar(ViewText("Ansicht"), ViewText("Potentialgebirge…"));
    TReliefWindow* window = Form1->findChild<TReliefWindow*>();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    // The ready scenes with their single poles, pairs and rows, the quadrupole last.
    for (const char* scene : {"Dipol", "Zwei gleiche Ladungen", "+2 und −1", "Zwei Ladungsreihen",
                              "Ladung vor leitender Ebene mit Spiegelladung", "Quadrupol"}) {
        SCOPED_TRACE(scene);
        ChooseInMenuBar(ViewText("Beispiele"), ViewText(scene));
        WaitForRelief(*window->Follower());
        EXPECT_EQ(window->Follower()->Markers().size(), size_t(VecCalc->Count()));
        ExpectBallsInSightInTheirColours(*window);
    }
    ASSERT_EQ(VecCalc->Count(), 4);
    // The two poles of the upper row change their signs: their balls change their colours.
    for (const int32_t i : {0, 1}) {
        TPoleValues flipped = ValuesOf(*VecCalc->Pols[i]);
        flipped.Charge = -flipped.Charge;
        Form1->Scene().ChangePole(VecCalc->Pols[i]->Id, flipped, QStringLiteral("Ladung ändern"));
    }
    WaitForRelief(*window->Follower());
    {
        SCOPED_TRACE("after a change of sign");
        ExpectBallsInSightInTheirColours(*window);
    }
    window->close();
}

} // namespace
