// A drag on the real main window (offscreen) with the relief of "Potentialgebirge" following it
// and without: the time from the mouse move to the frame's draft put into the window, for the
// example scene and a mixed scene of 50 poles, every layer on. The relief follows as in its
// window, into a series that no graph draws (the offscreen platform has no OpenGL): what is
// measured is what computing it costs the frames. Both run interleaved, in blocks of frames, so
// that a busy machine slows both alike; run it under `taskset -c 0,1` for a two-core laptop.

#include "support/window_scene.h"

#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/Forms.h"
#include "ui/Main.h"
#include "ui/ReliefFollower.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSurface3DSeries>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// One frame of the drag held at grab: the pole a pixel aside; the time until its picture has come.
double Frame(QPoint grab, int step)
{
    bool arrived = false;
    const QMetaObject::Connection done
        = QObject::connect(&Form1->Scene(), &TScene::PictureChanged, [&arrived] { arrived = true; });
    QElapsedTimer timer;
    timer.start();
    QTest::mouseMove(Form1->PaintBox1, grab + QPoint(step, 0));
    while (!arrived)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QObject::disconnect(done);
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    CreateForms();
    Form1->show();
    if (!QTest::qWaitForWindowExposed(Form1))
        return 1;
    constexpr int Blocks = 20;
    constexpr int BlockFrames = 10;
    constexpr int Frames = Blocks / 2 * BlockFrames;
    std::printf("%-6s %16s %16s %8s\n", "poles", "frame ms", "with relief ms", "ratio");
    for (const int poles : {2, 50}) {
        LoadSceneWithPoles(poles);
        const TPol& dragged = *VecCalc->Pols[0];
        const QPoint grab(Koordinatensystem->XToPixel(dragged.X), Koordinatensystem->YToPixel(dragged.Y));
        QTest::mousePress(Form1->PaintBox1, Qt::LeftButton, {}, grab);
        double plain = 0;
        double following = 0;
        int step = 0;
        for (int block = 0; block < Blocks; ++block) {
            QSurface3DSeries series;
            std::unique_ptr<TReliefFollower> follower;
            if (block % 2 == 1) {
                follower = std::make_unique<TReliefFollower>(Form1->Scene(), series, nullptr);
                while (follower->Busy())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            }
            for (int frame = 0; frame < BlockFrames; ++frame) {
                step = 1 - step;
                (follower ? following : plain) += Frame(grab, step);
            }
        }
        QTest::mouseRelease(Form1->PaintBox1, Qt::LeftButton, {}, grab);
        std::printf("%-6d %16.3f %16.3f %8.2f\n", poles, plain / Frames, following / Frames, following / plain);
    }
    DestroyForms();
    return 0;
}
