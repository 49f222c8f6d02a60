/*
 * Recomputes the relief in the background when the scene or the region of its picture changes.
 * Request notes the wish in again_, Continue decides whether it may start now, Start copies the
 * inputs and hands them to a pool thread, and Show puts the result into the series and calls
 * Continue for whatever was asked meanwhile. The flags and inputs are touched only on the
 * follower's own thread; the worker gets copies and returns its result through the watcher.
 */
#include "ui/ReliefFollower.h"

#include "field/PoleSnapshot.h"
#include "field/Vektor.h"
#include "plot/Plots.h"
#include "scene/Scene.h"

#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>

namespace {

// Leaves out the Id: poles with equal values give the same relief. The comparison is exact, so the
// smallest move counts as a change.
bool SamePole(const TPol& a, const TPol& b) { return a.X == b.X && a.Y == b.Y && a.Z == b.Z && a.Charge == b.Charge; }

bool SameMapping(const TPixelMapping& a, const TPixelMapping& b)
{
    return a.Width == b.Width && a.Height == b.Height && a.OriginX == b.OriginX && a.OriginY == b.OriginY
           && a.Scale == b.Scale;
}

} // namespace

bool TReliefFollower::TInputs::operator==(const TInputs& other) const
{
    return Draft == other.Draft && SameMapping(Mapping, other.Mapping)
           && std::equal(Poles.begin(), Poles.end(), other.Poles.begin(), other.Poles.end(), SamePole);
}

TReliefFollower::TReliefFollower(TScene& scene, QSurface3DSeries& series, QObject* parent)
    : QObject(parent), scene_(scene), series_(series)
{
    series_.setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    connect(&watcher_, &QFutureWatcher<TResult>::finished, this, &TReliefFollower::Show);
    pause_.setSingleShot(true);
    connect(&pause_, &QTimer::timeout, this, &TReliefFollower::Continue);
    connect(&scene_, &TScene::Changed, this, &TReliefFollower::Request);
    // A picture of another size (a resize) comes without a change of the scene. The pictures of
    // a drag's frames change nothing the relief shows.
    connect(&scene_, &TScene::PictureChanged, this, [this] {
        // inputs_ belongs to the relief started last, so a picture of the same region asks for
        // nothing.
        if (Koordinatensystem != nullptr && !SameMapping(Koordinatensystem->Mapping(), inputs_.Mapping))
            Request();
    });
    Request();
}

TReliefFollower::~TReliefFollower() { watcher_.waitForFinished(); }

bool TReliefFollower::Busy() const { return running_ || again_; }

void TReliefFollower::Request()
{
    draft_ = Koordinatensystem != nullptr && Koordinatensystem->DraftFrames;
    again_ = true;
    Continue();
}

void TReliefFollower::Continue()
{
    if (!again_ || running_)
        return;
    // A draft that comes 30 ms after the last start waits 70 ms more. A running pause is not
    // restarted, or a steady flow of frames would put the draft off for as long as it lasts.
    if (draft_ && sinceStart_.isValid() && sinceStart_.elapsed() < DraftInterval) {
        if (!pause_.isActive())
            pause_.start(DraftInterval - static_cast<int>(sinceStart_.elapsed()));
        return;
    }
    // An exact request can get here while a draft's pause still runs; its start serves both.
    pause_.stop();
    Start();
}

void TReliefFollower::Start()
{
    // Cleared before the scene is read: a change during the computation sets it again, and Show
    // then starts another round.
    again_ = false;
    // A relief that ends after the program has freed the model asks for no other.
    if (VecCalc == nullptr || Koordinatensystem == nullptr)
        return;
    PoleSnapshot poles(*VecCalc);
    TInputs inputs{poles.Poles(), Koordinatensystem->Mapping(), draft_};
    // Draft is part of the comparison, so the scene at rest gets its exact relief even when the
    // last draft had the same poles and region.
    if (shown_ && inputs == inputs_)
        return;
    inputs_ = std::move(inputs);
    shown_ = true;
    running_ = true;
    sinceStart_.start();
    const TPixelMapping mapping = inputs_.Mapping;
    // The snapshot is moved in and the rest copied, so the worker touches neither the scene nor
    // this object. inputs_ keeps its own poles for the next comparison.
    watcher_.setFuture(QtConcurrent::run([poles = std::move(poles), mapping, draft = draft_] {
        TResult result;
        result.Grid = SampleRelief(poles, mapping, MinReliefSamples, draft);
        result.Markers = ReliefMarkers(poles, result.Grid);
        return result;
    }));
}

void TReliefFollower::Show()
{
    // Must be cleared before the Continue at the end, which otherwise returns at once and leaves a
    // waiting request undone.
    running_ = false;
    TResult result = watcher_.result();
    grid_ = std::move(result.Grid);
    markers_ = std::move(result.Markers);
    // The rows and the gradient come from the same grid_, so the colours match the heights shown;
    // Updated follows once both are set.
    series_.dataProxy()->resetArray(ReliefRows(grid_));
    series_.setBaseGradient(ReliefGradient(grid_.Scale, grid_.Clip));
    emit Updated();
    Continue();
}
