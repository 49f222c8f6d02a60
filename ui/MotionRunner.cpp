/*
 * Runs the motion of the test charges and holds what is shown of it. While it runs, the timer
 * calls Tick, which turns elapsed time into motion time for Show; Show collects the states the
 * worker has computed ahead, moves those now due into the tracks and requests more. While it
 * stands still, ShowStill traces the tracks directly from the scene's charges. Launch sets up a
 * run, and Stop hands the time reached to the scene and returns to the still tracks. The flag
 * changing_ keeps the runner from reacting to scene changes it causes itself.
 */
#include "ui/MotionRunner.h"

#include "field/MotionAhead.h"
#include "field/MotionClock.h"
#include "plot/Plots.h"
#include "scene/Scene.h"
#include "ui/Language.h"
#include "ui/MotionTexts.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The charges' energies are listed for this many at most.
constexpr size_t MaxReadoutCharges = 5;

// Lists of different lengths are unequal, and the order of the charges counts.
bool SameStarts(const std::vector<TTestCharge>& a, const std::vector<TTestCharge>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameStart);
}

TTestChargeTrack AtStart(const std::vector<TPol>& poles, const TTestCharge& charge)
{
    TTestChargeTrack track;
    track.Now = StartOf(charge);
    track.ArrowScale = ArrowScaleOf(poles, charge);
    return track;
}

} // namespace

TMotionRunner::TMotionRunner(TScene& scene, QObject* parent)
    : QObject(parent), scene_(scene), timer_(new QTimer(this))
{
    timer_->setTimerType(Qt::PreciseTimer);
    timer_->setInterval(FrameMilliseconds);
    connect(timer_, &QTimer::timeout, this, &TMotionRunner::Tick);
    connect(&scene_, &TScene::Changed, this, &TMotionRunner::SceneChanged);
    // The status bar's and the read-out's texts in the language chosen.
    OnLanguageChange(*this, [this] {
        emit StatusChanged();
        emit FrameChanged();
    });
    TakeKey();
    ShowStill();
}

TMotionRunner::~TMotionRunner() = default;

QString TMotionRunner::StatusText() const
{
    // A preview takes precedence over the motion, even while it runs.
    if (previewIndex_ >= 0)
        return StartSpeedText(previewSpeed_);
    if (!running_)
        return note_;
    const QString clock = ClockText(slowdown_);
    return note_.isEmpty() ? clock : clock + QStringLiteral(" – ") + note_;
}

QStringList TMotionRunner::ReadoutTexts() const
{
    QStringList lines;
    const size_t count = std::min({tracks_.size(), motions_.size(), stepped_.size()});
    for (size_t i = 0; i < count && i < MaxReadoutCharges; ++i) {
        // The charge being previewed is listed with its dragged values, the others with the stored
        // ones.
        const TTestCharge& charge = previewIndex_ == int32_t(i) ? previewCharge_ : charges_[i];
        const TMotionState& now = previewIndex_ == int32_t(i) ? tracks_[i].Now : stepped_[i];
        const QString energy = EnergyText(motions_[i], StartOf(charge), now);
        lines << (count > 1 ? QCoreApplication::translate("Motion", "Probeladung %1: %2").arg(i + 1).arg(energy) : energy);
    }
    if (count > MaxReadoutCharges)
        lines << QStringLiteral("…");
    // Every motion is built from the same poles, so the first one answers for all.
    if (!motions_.empty() && motions_.front().PolesOffThePlane())
        lines << PlaneMotionText();
    return lines;
}

void TMotionRunner::Start()
{
    if (running_ || scene_.TestCharges().empty())
        return;
    // Brings ends_, motions_ and time_ up to date, which the lines below read.
    ShowStill();
    // A motion that has ended everywhere starts again from the beginning.
    const bool over = std::all_of(ends_.begin(), ends_.end(), [](TMotionEnd end) { return end != TMotionEnd::None; });
    const Extended from = over ? 0 : time_;
    if (from == 0) {
        std::vector<const TChargeMotion*> motions;
        std::vector<TMotionState> starts;
        for (size_t i = 0; i < motions_.size(); ++i) {
            motions.push_back(&motions_[i]);
            starts.push_back(StartOf(charges_[i]));
        }
        // A Scale below 1 counts as 1, so the division is always defined. ldexp multiplies by a
        // power of two: a speedSteps_ of 2 makes the chosen slowdown four times as large, -1
        // halves it.
        const TKoordinatensystem& plot = *Koordinatensystem;
        // The user's "Schneller" and "Langsamer" since the charges were set up stay in force.
        slowdown_ = std::ldexp(ChooseSlowdown(motions, starts, Extended(plot.Width()) / std::max(plot.Scale, 1)),
                               speedSteps_);
    }
    SetLive(true, true);
    TakeKey();
    // Set before Launch, because the first Show in it calls Stop only if the motion counts as
    // running.
    running_ = true;
    Launch(from);
    if (!running_) // over at once: every charge starts in a pole's disc
        return;
    timer_->start();
    emit RunningChanged(true);
    emit StatusChanged();
}

void TMotionRunner::Pause()
{
    if (running_)
        Stop();
}

void TMotionRunner::StartOrPause()
{
    if (running_)
        Pause();
    else
        Start();
}

void TMotionRunner::Reset()
{
    const bool wasRunning = running_;
    running_ = false;
    timer_->stop();
    worker_.reset();
    time_ = 0;
    // The charges stay live if a start velocity is still being dragged.
    SetLive(previewIndex_ >= 0, false);
    changing_ = true;
    scene_.SetMotionTime(0);
    changing_ = false;
    // Runs after the scene's time is set back, so that the tracks are traced from the new state.
    ShowStill();
    if (wasRunning)
        emit RunningChanged(false);
    emit StatusChanged();
}

void TMotionRunner::Faster()
{
    // The shown time is anchorTime_ plus elapsed time divided by slowdown_, so a new slowdown
    // needs a new anchor. After 10 seconds at slowdown 2 the time is 5; halving the slowdown with
    // the old anchor would make it jump to 10.
    if (running_) {
        anchorTime_ = time_;
        clock_.restart();
    }
    slowdown_ /= 2;
    --speedSteps_;
    emit StatusChanged();
}

void TMotionRunner::Slower()
{
    // Anchored anew as in Faster; otherwise the time would fall back, from 5 to 2.5 in the same
    // example.
    if (running_) {
        anchorTime_ = time_;
        clock_.restart();
    }
    slowdown_ *= 2;
    ++speedSteps_;
    emit StatusChanged();
}

void TMotionRunner::Preview(int32_t index, const TTestCharge& values)
{
    if (index < 0 || size_t(index) >= tracks_.size())
        return;
    previewIndex_ = index;
    previewCharge_ = values;
    // The preview shows the charge at its start, whatever time the motion has reached.
    previewCharge_.T = 0;
    previewSpeed_ = std::hypot(values.Vx, values.Vy);
    tracks_[size_t(index)] = AtStart(PolesOf(*VecCalc), previewCharge_);
    SetLive(true, true);
    emit FrameChanged();
    emit StatusChanged();
}

void TMotionRunner::EndPreview(bool redraw)
{
    if (previewIndex_ < 0)
        return;
    previewIndex_ = -1;
    // A running motion stays live, and its next Show replaces the previewed state.
    if (!running_) {
        SetLive(false, redraw);
        ShowStill();
    }
    emit FrameChanged();
    emit StatusChanged();
}

// Motion time that passes in one second on the screen: at slowdown 4 this is 0.25.
Extended TMotionRunner::Lookahead() const
{
    // One second of the screen's time.
    return 1 / slowdown_;
}

void TMotionRunner::WaitForMotion()
{
    if (worker_ != nullptr)
        worker_->WaitUntilKnown();
}

void TMotionRunner::SceneChanged()
{
    if (changing_)
        return;
    // The key is the poles and the charges' starts; a change of anything else does not restart a
    // running motion.
    if (!SameKey()) {
        TakeKey();
        if (!running_)
            speedSteps_ = 0; // new charges or poles: the clock is chosen for them afresh
        if (running_ && scene_.TestCharges().empty()) {
            Stop(); // the charges are gone
            return;
        }
        if (running_) {
            // The poles or the starts changed under the motion: it goes on from the start.
            Launch(0);
            return;
        }
    }
    if (!running_)
        ShowStill();
    emit StatusChanged();
}

void TMotionRunner::ShowStill()
{
    // A redraw that changed nothing of the charges, the poles and the region (a layer, say)
    // keeps the tracks: a long motion's trace is not done again on the GUI thread.
    if (stillShown_) {
        const TSceneData data = scene_.Data();
        const TPixelMapping mapping = Koordinatensystem->Mapping();
        if (data.TestCharges == stillCharges_ && data.Poles == stillPoles_ && mapping.Width == stillMapping_.Width
            && mapping.Height == stillMapping_.Height && mapping.Scale == stillMapping_.Scale) {
            if (previewIndex_ >= 0 && size_t(previewIndex_) < tracks_.size())
                tracks_[size_t(previewIndex_)] = AtStart(PolesOf(*VecCalc), previewCharge_);
            emit FrameChanged();
            return;
        }
    }
    // Stays false until all lists are rebuilt, so that half-filled ones are never taken for
    // current.
    stillShown_ = false;
    charges_.clear();
    motions_.clear();
    tracks_.clear();
    stepped_.clear();
    ends_.clear();
    polesHit_.clear();
    time_ = 0;
    note_.clear();
    charges_ = scene_.TestCharges();
    const std::vector<TPol> poles = PolesOf(*VecCalc);
    const TKoordinatensystem& plot = *Koordinatensystem;
    for (const TTestCharge& charge : charges_) {
        motions_.push_back(MotionOf(poles, charge, plot.PolRadius, plot.Mapping()));
        const TMotionPath path = TraceShown(motions_.back(), charge);
        TTestChargeTrack track;
        track.ArrowScale = ArrowScaleOf(poles, charge);
        // The last state traced becomes Now and leaves Passed: of s0, s1, s2, Passed keeps s0 and
        // s1. The path must hold at least one state.
        track.Passed = path.States;
        track.Now = track.Passed.back();
        track.Passed.pop_back();
        stepped_.push_back(track.Now);
        tracks_.push_back(std::move(track));
        ends_.push_back(path.End);
        polesHit_.push_back(path.PoleHit);
        time_ = std::max(time_, charge.T);
    }
    note_ = NoteOfEnds();
    stillShown_ = true;
    stillCharges_ = charges_;
    stillPoles_ = scene_.Data().Poles;
    stillMapping_ = plot.Mapping();
    if (previewIndex_ >= 0 && size_t(previewIndex_) < tracks_.size())
        tracks_[size_t(previewIndex_)] = AtStart(poles, previewCharge_);
    emit FrameChanged();
}

QString TMotionRunner::NoteOfEnds() const
{
    QStringList notes;
    for (size_t i = 0; i < ends_.size(); ++i) {
        const QString end = EndText(ends_[i], polesHit_[i]);
        // The worker may report an end before the picture gets there; it is held back until the
        // charge's queue is used up.
        if (end.isEmpty() || (running_ && !ahead_[i].empty()))
            continue;
        notes << (ends_.size() > 1 ? QCoreApplication::translate("Motion", "Probeladung %1: %2").arg(i + 1).arg(end) : end);
    }
    return notes.join(QStringLiteral("; "));
}

void TMotionRunner::Launch(Extended from)
{
    // The tracks now belong to the run, so the next ShowStill has to trace again.
    stillShown_ = false;
    // The old worker goes first; its states belong to the former charges and poles.
    worker_.reset();
    charges_ = scene_.TestCharges();
    motions_.clear();
    tracks_.clear();
    std::vector<TMotionState> starts;
    const std::vector<TPol> poles = PolesOf(*VecCalc);
    const TKoordinatensystem& plot = *Koordinatensystem;
    for (const TTestCharge& charge : charges_) {
        motions_.push_back(MotionOf(poles, charge, plot.PolRadius, plot.Mapping()));
        starts.push_back(StartOf(charge));
        tracks_.push_back(AtStart(poles, charge));
    }
    stepped_ = starts;
    ahead_.assign(charges_.size(), {});
    ends_.assign(charges_.size(), TMotionEnd::None);
    polesHit_.assign(charges_.size(), -1);
    note_.clear();
    worker_ = std::make_unique<TMotionAhead>(motions_, starts);
    // The request comes before the wait, which needs to know how far the states must reach.
    worker_->Request(from + Lookahead());
    // A motion that goes on from a pause first needs the states up to there.
    if (from > 0)
        worker_->WaitUntilKnown();
    time_ = from;
    anchorTime_ = from;
    drivenByCaller_ = false;
    clock_.start();
    Show(from);
}

// The time comes from the clock and not from a count of ticks, so a late tick delays a frame but
// does not slow the motion. Half a second at slowdown 2 adds 0.25.
void TMotionRunner::Tick()
{
    if (drivenByCaller_)
        return;
    const Extended elapsed = Extended(clock_.nsecsElapsed()) * 1e-9L;
    Show(anchorTime_ + elapsed / slowdown_);
}

void TMotionRunner::ShowTime(Extended t)
{
    // From here on Tick does nothing, until Launch clears the flag.
    drivenByCaller_ = true;
    Show(t);
}

void TMotionRunner::Show(Extended t)
{
    if (worker_ == nullptr)
        return;
    const std::vector<TMotionAhead::TNews> news = worker_->Collect();
    for (size_t i = 0; i < news.size() && i < tracks_.size(); ++i) {
        ahead_[i].insert(ahead_[i].end(), news[i].States.begin(), news[i].States.end());
        ends_[i] = news[i].End;
        polesHit_[i] = news[i].PoleHit;
    }
    time_ = t;
    bool over = !tracks_.empty();
    Extended last = 0;
    for (size_t i = 0; i < tracks_.size(); ++i) {
        TTestChargeTrack& track = tracks_[i];
        std::deque<TMotionState>& ahead = ahead_[i];
        // With states at 0, 0.1 and 0.2 and t at 0.15, the first two move to Passed and Now is
        // interpolated between 0.1 and 0.2.
        while (!ahead.empty() && ahead.front().T <= t) {
            track.Passed.push_back(ahead.front());
            ahead.pop_front();
        }
        if (!track.Passed.empty()) {
            // The energies are taken from this computed state, not from the interpolated Now.
            stepped_[i] = track.Passed.back();
            track.Now = ahead.empty() ? track.Passed.back() : InterpolateMotion(track.Passed.back(), ahead.front(), t);
        }
        // An end counts once every state before it has been shown.
        const bool ended = ends_[i] != TMotionEnd::None && ahead.empty();
        if (ended && !track.Passed.empty())
            last = std::max(last, track.Passed.back().T);
        over = over && ended;
    }
    if (previewIndex_ >= 0 && size_t(previewIndex_) < tracks_.size())
        tracks_[size_t(previewIndex_)] = AtStart(PolesOf(*VecCalc), previewCharge_);
    note_ = NoteOfEnds();
    if (over && running_) {
        // The frame's time may lie past the last state, so the motion is recorded as ending at
        // that state: 3.02, say, and not 3.05.
        time_ = last;
        Stop();
        // Stop has released the worker, so the request below must not be reached.
        return;
    }
    worker_->Request(t + Lookahead());
    emit FrameChanged();
    emit StatusChanged();
}

void TMotionRunner::Stop()
{
    running_ = false;
    timer_->stop();
    worker_.reset();
    SetLive(previewIndex_ >= 0, false);
    changing_ = true;
    // Must come before ShowStill, which resets time_ and derives it again from the charges.
    scene_.SetMotionTime(time_);
    changing_ = false;
    ShowStill();
    emit RunningChanged(false);
    emit StatusChanged();
}

void TMotionRunner::SetLive(bool live, bool redraw)
{
    // Without a change of state there is no redraw, even if one is asked for.
    if (Koordinatensystem->TestChargesLive == live)
        return;
    Koordinatensystem->TestChargesLive = live;
    if (!redraw)
        return;
    changing_ = true;
    scene_.Redraw();
    changing_ = false;
}

bool TMotionRunner::SameKey() const
{
    const TSceneData data = scene_.Data();
    return data.Poles == keyPoles_ && SameStarts(data.TestCharges, keyCharges_);
}

void TMotionRunner::TakeKey()
{
    const TSceneData data = scene_.Data();
    keyPoles_ = data.Poles;
    keyCharges_ = data.TestCharges;
}
