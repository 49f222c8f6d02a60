// The pictures of the real main window as the user waits for them, offscreen, with every layer
// on: a drag frame from the mouse move to the window painted with the frame's draft, and the
// exact picture after the release from the release to the window painted with it ("in the
// background": the window answers meanwhile). Beside each time, the longest single event the
// GUI thread handled on the way: what a user waits for when the window seems to stick.
//
// For the example scene and mixed scenes of 10, 50 and 200 poles, in a paint area of 635 x 440
// and of 1920 x 1080 pixels. The device pixel ratio is the screen's: run it once more under
// QT_SCALE_FACTOR=2 for a HiDPI screen, and under `taskset -c 0,1` for a two-core laptop.

#include "support/run_benchmarks.h"
#include "support/window_scene.h"

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/Forms.h"
#include "ui/Main.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

namespace {

// Times every event that the application dispatches from its loop, nested ones inside theirs.
class TTimedApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (depth_++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --depth_;
            return handled;
        }
        QElapsedTimer timer;
        timer.start();
        const bool handled = QApplication::notify(receiver, event);
        --depth_;
        longestNs_ = std::max(longestNs_, timer.nsecsElapsed());
        return handled;
    }

    // The longest event since the last call, in milliseconds.
    double TakeLongestMs()
    {
        const double ms = static_cast<double>(longestNs_) / 1e6;
        longestNs_ = 0;
        return ms;
    }

private:
    int depth_ = 0;
    qint64 longestNs_ = 0;
};

TTimedApplication* App() { return static_cast<TTimedApplication*>(QCoreApplication::instance()); }

// Tells when the paint area has been painted with a picture that came after Arm().
class TPaintWatch : public QObject {
public:
    TPaintWatch()
    {
        connect(&Form1->Scene(), &TScene::PictureChanged, this, [this] { arrived_ = armed_; });
        Form1->PaintBox1->installEventFilter(this);
    }

    void Arm()
    {
        armed_ = true;
        arrived_ = false;
        painted_ = false;
    }

    // Runs the event loop until then.
    void Wait()
    {
        while (!painted_)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        armed_ = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && arrived_)
            painted_ = true;
        return false;
    }

private:
    bool armed_ = false;
    bool arrived_ = false;
    bool painted_ = false;
};

struct TCase {
    int poles;
    int width;
    int height;
};

struct TFigures {
    double frameMs = 0;
    double frameLongestEventMs = 0;
    double exactMs = 0;
    double exactLongestEventMs = 0;
};
std::map<std::tuple<int, int, int>, TFigures> figures;

// The window's scene: poles poles (the example for 2), every layer on, the picture of the size.
void Show(const TCase& c)
{
    const int frame = Form1->height() - Form1->PaintBox1->height();
    Form1->resize(c.width, c.height + frame);
    LoadSceneWithPoles(c.poles);
}

// One iteration: one frame of a drag, the pole a pixel further each time, back and forth.
void BM_DragFrame(benchmark::State& state, TCase c)
{
    Show(c);
    TPaintWatch watch;
    const TPol& dragged = *VecCalc->Pols[0];
    const QPoint grab(Koordinatensystem->XToPixel(dragged.X), Koordinatensystem->YToPixel(dragged.Y));
    QTest::mousePress(Form1->PaintBox1, Qt::LeftButton, {}, grab);
    double frames = 0;
    double longest = 0;
    int step = 0;
    for (auto _ : state) {
        step = step == 0 ? 1 : 0;
        App()->TakeLongestMs();
        QElapsedTimer timer;
        timer.start();
        watch.Arm();
        QTest::mouseMove(Form1->PaintBox1, grab + QPoint(step, 0));
        watch.Wait();
        const double ms = static_cast<double>(timer.nsecsElapsed()) / 1e6;
        state.SetIterationTime(ms / 1000);
        frames += ms;
        longest = std::max(longest, App()->TakeLongestMs());
    }
    TFigures& f = figures[{c.poles, c.width, c.height}];
    f.frameMs = frames / static_cast<double>(state.iterations());
    f.frameLongestEventMs = longest;

    // The release: the exact picture, drawn while the window goes on answering.
    App()->TakeLongestMs();
    QElapsedTimer timer;
    timer.start();
    watch.Arm();
    QTest::mouseRelease(Form1->PaintBox1, Qt::LeftButton, {}, grab + QPoint(step, 0));
    watch.Wait();
    f.exactMs = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    f.exactLongestEventMs = App()->TakeLongestMs();
    state.counters["longest_event_ms"] = longest;
    state.counters["exact_ms"] = f.exactMs;
    state.counters["exact_longest_event_ms"] = f.exactLongestEventMs;
}

void PrintFigures()
{
    std::printf("\nDevice pixel ratio %.2f, %d threads\n", Form1->PaintBox1->devicePixelRatioF(), TraceThreadCount());
    std::printf("%-6s %-11s %12s %14s %12s %14s\n", "poles", "picture", "frame ms", "longest ev ms", "exact ms",
                "longest ev ms");
    for (const auto& [key, f] : figures) {
        const auto& [poles, width, height] = key;
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        std::printf("%-6d %-11s %12.2f %14.2f %12.2f %14.2f\n", poles, size.c_str(), f.frameMs, f.frameLongestEventMs,
                    f.exactMs, f.exactLongestEventMs);
    }
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    TTimedApplication app(argc, argv);
    CreateForms();
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    for (const int width : {635, 1920})
        for (const int poles : {2, 10, 50, 200}) {
            const TCase c{poles, width, width == 635 ? 440 : 1080};
            const std::string name = "BM_DragFrame/poles:" + std::to_string(poles) + "/" + std::to_string(c.width)
                                     + "x" + std::to_string(c.height);
            benchmark::RegisterBenchmark(name.c_str(), BM_DragFrame, c)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->MinTime(0.5);
        }
    const bool ran = RunBenchmarks(argc, argv);
    if (ran)
        PrintFigures();
    DestroyForms();
    return ran ? 0 : 1;
}
