#pragma once

#include "field/ChargeMotion.h"
#include "field/TestCharge.h"
#include "plot/TestChargeLayer.h"
#include "scene/SceneData.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

class QTimer;
class TMotionAhead;
class TScene;

// The motion of the scene's test charges on the screen: "Start", "Pause", "Zurücksetzen",
// "Schneller" and "Langsamer", and what the picture and the read-out show of the charges.
//
// All test charges move together on one clock. Start hands copies of the poles and the
// charges to a TMotionAhead, which computes their motions ahead on its own thread; a timer at
// the screen's frame rate maps the time on the screen to the simulated time (the slowdown,
// chosen when a motion starts from t = 0 so that the fastest charge crosses the visible
// region in a few seconds) and takes from the computed states what lies before it, so a frame
// never waits for the integrator. While it runs the picture leaves the charges out
// (TestChargesLive) and the paint area draws Tracks() over it. The motion ends when every
// charge has hit a pole or left the picture, with a note. Pause keeps the time in the scene
// (each charge's T); a change of a pole or of a start makes the scene set the time back to 0,
// and a running motion starts anew from there, keeping its clock; zooming goes on as it is.
//
// A start velocity being dragged is shown the same way (Preview).
class TMotionRunner : public QObject {
    Q_OBJECT
public:
    explicit TMotionRunner(TScene& scene, QObject* parent = nullptr);
    ~TMotionRunner() override;

    bool Running() const { return running_; }
    // The simulated time shown (s).
    Extended Time() const { return time_; }
    // Screen seconds per simulated second.
    Extended Slowdown() const { return slowdown_; }
    // What the picture shows of each test charge now, in the scene's order.
    const std::vector<TTestChargeTrack>& Tracks() const { return tracks_; }
    // True while the paint area draws the charges over the picture: running, or a preview.
    bool Live() const { return running_ || previewIndex_ >= 0; }
    // The charge whose start velocity a drag shows, -1 for none.
    int32_t PreviewIndex() const { return previewIndex_; }

    // The status bar's text: the start speed of a preview, the clock while running, else how
    // the last motion ended (empty when it did not).
    QString StatusText() const;
    // The energies of every charge now ("Probeladung 2: ..." when there are several), and a
    // line saying that the motion keeps to the plane where poles lie off it.
    QStringList ReadoutTexts() const;

    void Start();
    void Pause();
    void StartOrPause();
    // Back to t = 0, stopped.
    void Reset();
    // The clock twice as fast or half as fast, from now on.
    void Faster();
    void Slower();

    // Shows charge index with these values at its start, as a drag sets its velocity, until
    // EndPreview. EndPreview(false) leaves the redraw to the change that follows.
    void Preview(int32_t index, const TTestCharge& values);
    void EndPreview(bool redraw);

    // The frame at the simulated time t, as the timer shows it (for tests, which then drive
    // the clock themselves: the timer leaves the time alone until the motion starts anew), and
    // the wait until the states up to the time asked for are computed.
    void ShowTime(Extended t);
    void WaitForMotion();

    // The simulated time that the states are computed ahead of the time shown.
    Extended Lookahead() const;
    // The frame interval of the animation.
    static constexpr int FrameMilliseconds = 16;

signals:
    // The paint area must be repainted: a new frame, or a new still picture.
    void FrameChanged();
    void StatusChanged();
    void RunningChanged(bool running);

private:
    // After every redraw of the scene.
    void SceneChanged();
    // The tracks of the still picture, from the scene.
    void ShowStill();
    // The motion computed from t = 0 and shown from time `from`.
    void Launch(Extended from);
    void Tick();
    void Show(Extended t);
    void Stop();
    void SetLive(bool live, bool redraw);
    // How the charges' motions ended, those shown to their end.
    QString NoteOfEnds() const;
    // The poles and the charges' starts, to tell a change that starts the motion anew.
    bool SameKey() const;
    void TakeKey();

    TScene& scene_;
    QTimer* timer_;
    QElapsedTimer clock_;
    bool running_ = false;
    bool drivenByCaller_ = false; // ShowTime was called: the timer's ticks show nothing
    Extended time_ = 0;
    Extended anchorTime_ = 0; // the simulated time when the clock was last started
    Extended slowdown_ = 1;
    int speedSteps_ = 0;               // "Langsamer" less "Schneller" since the charges were set up
    std::vector<TTestCharge> charges_; // as the motion was started (or the still shows them)
    std::vector<TChargeMotion> motions_;
    std::vector<TTestChargeTrack> tracks_;
    // The state of each charge that the integrator gave last before the time shown (the shown
    // place lies between the steps): the energies are read there, free of the interpolation.
    std::vector<TMotionState> stepped_;
    std::vector<std::deque<TMotionState>> ahead_; // computed, not yet passed
    std::vector<TMotionEnd> ends_;
    std::vector<int32_t> polesHit_;
    std::unique_ptr<TMotionAhead> worker_;
    std::vector<TScenePole> keyPoles_;
    std::vector<TTestCharge> keyCharges_;
    QString note_;
    // What the still tracks were traced for.
    bool stillShown_ = false;
    std::vector<TTestCharge> stillCharges_;
    std::vector<TScenePole> stillPoles_;
    TPixelMapping stillMapping_;
    int32_t previewIndex_ = -1;
    TTestCharge previewCharge_;
    Extended previewSpeed_ = 0;
    bool changing_ = false; // inside a redraw of its own
};
