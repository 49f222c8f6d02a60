#include "scene/SceneRecovery.h"

#include "scene/RecoveryFile.h"
#include "scene/Scene.h"

#include <algorithm>

namespace {

// How often a write that waits for the end of a gesture looks again.
constexpr int BusyRetryMilliseconds = 1000;

} // namespace

TSceneRecovery::TSceneRecovery(TScene& scene, std::unique_ptr<TRecoveryFile> file, int delayMilliseconds,
                               QObject* parent)
    : QObject(parent), scene_(scene), file_(std::move(file)), delay_(delayMilliseconds)
{
    timer_.setSingleShot(true);
    // "At most 30 s": a coarse timer may fire a few per cent late.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &TSceneRecovery::Due);
    connect(&scene_, &TScene::Changed, this, &TSceneRecovery::Changed);
    connect(&scene_, &TScene::ModifiedChanged, this, &TSceneRecovery::ModifiedChanged);
}

TSceneRecovery::~TSceneRecovery() = default;

void TSceneRecovery::SetBusy(std::function<bool()> busy)
{
    busy_ = std::move(busy);
}

void TSceneRecovery::KeepForNextStart()
{
    // The end of the run frees the model, which leaves the history clean: no reason to
    // remove the file.
    disconnect(&scene_, nullptr, this, nullptr);
    timer_.stop();
    if (scene_.Modified() && file_->Write(scene_.Data(), scene_.FileName()))
        file_->Keep();
}

void TSceneRecovery::Changed()
{
    if (scene_.Modified() && !timer_.isActive())
        timer_.start(delay_);
}

void TSceneRecovery::ModifiedChanged(bool modified)
{
    if (modified) {
        Changed();
        return;
    }
    timer_.stop();
    file_->Remove();
}

void TSceneRecovery::Due()
{
    if (busy_ && busy_()) {
        timer_.start(std::min(delay_, BusyRetryMilliseconds));
        return;
    }
    if (scene_.Modified())
        file_->Write(scene_.Data(), scene_.FileName());
    else
        file_->Remove();
}
