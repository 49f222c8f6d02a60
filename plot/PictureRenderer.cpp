/*
 * Hands pictures between the caller and one drawing thread through two single slots. Request
 * overwrites pending_; Run moves it out, draws with mutex_ released and fills finished_, which
 * TakeFinished empties. The mutex guards both slots and the flags beside them, while
 * cancelDrawing_ is atomic because the drawing reads it unlocked.
 */
#include "plot/PictureRenderer.h"

#include "platform/base/ParallelFor.h"

#include <utility>

TPictureRenderer::TPictureRenderer(QObject* parent)
    : QObject(parent)
{
    thread_ = std::jthread([this](const std::stop_token& stop) { Run(stop); });
}

TPictureRenderer::~TPictureRenderer()
{
    cancelDrawing_.store(true);
    thread_.request_stop();
    thread_.join();
}

uint64_t TPictureRenderer::Request(TPictureState state)
{
    const std::lock_guard lock(mutex_);
    const uint64_t request = ++latestRequest_;
    latestDraft_ = state.Draft;
    pending_ = std::move(state);
    pendingRequest_ = request;
    // Draft 8 lets draft 7 finish; if either is exact, 7 is cancelled.
    if (drawing_ && !(drawingDraft_ && latestDraft_))
        cancelDrawing_.store(true);
    if (finished_ && !Current(finished_->Request, finished_->Draft))
        finished_.reset();
    wake_.notify_one();
    return request;
}

void TPictureRenderer::Cancel()
{
    const std::lock_guard lock(mutex_);
    ++latestRequest_; // makes every picture asked for so far stale
    latestDraft_ = false;
    pending_.reset();
    finished_.reset();
    if (drawing_)
        cancelDrawing_.store(true);
}

std::optional<TRenderedPicture> TPictureRenderer::TakeFinished()
{
    const std::lock_guard lock(mutex_);
    std::optional<TRenderedPicture> picture = std::move(finished_);
    // A moved-from optional still holds a value, so without this Idle would keep returning false.
    finished_.reset();
    return picture;
}

bool TPictureRenderer::Idle() const
{
    const std::lock_guard lock(mutex_);
    return !pending_ && !drawing_ && !finished_;
}

bool TPictureRenderer::WaitForFinished(std::chrono::milliseconds timeout) const
{
    std::unique_lock lock(mutex_);
    return done_.wait_for(lock, timeout, [this] { return finished_ || (!pending_ && !drawing_); });
}

// With draft 8 the latest, a finished draft 7 passes but an exact 7 does not. Cancel clears
// latestDraft_, so earlier drafts fail too.
bool TPictureRenderer::Current(uint64_t request, bool draft) const
{
    return request == latestRequest_ || (draft && latestDraft_);
}

void TPictureRenderer::Run(const std::stop_token& stop)
{
    TStateDrawer drawer;
    std::unique_lock lock(mutex_);
    for (;;) {
        if (!wake_.wait(lock, stop, [this] { return pending_.has_value(); }))
            return; // stopped
        TPictureState state = std::move(*pending_);
        pending_.reset();
        const uint64_t request = pendingRequest_;
        drawing_ = true;
        drawingDraft_ = state.Draft;
        // Reset under the lock that sets drawing_, so a cancellation meant for the previous
        // picture cannot stop this one.
        cancelDrawing_.store(false);
        lock.unlock();

        std::optional<TRenderedPicture> picture;
        try {
            const TCancelScope scope(cancelDrawing_);
            picture = drawer.Draw(state);
        } catch (const TWorkCancelled&) {
        } catch (...) {
            // No memory for the copies, say: nothing to show, the error to report.
            picture.emplace();
            picture->Error = std::current_exception();
        }
        if (picture) {
            picture->Request = request;
            picture->Draft = state.Draft;
        }
        state = TPictureState();

        lock.lock();
        drawing_ = false;
        // A cancellation can arrive after the drawing's last check, so it is tested again under
        // the lock.
        const bool shown = picture && !cancelDrawing_.load() && Current(request, picture->Draft);
        if (shown)
            finished_ = std::move(picture);
        // Also needed when nothing is shown: WaitForFinished ends once no work is left.
        done_.notify_all();
        if (shown) {
            // A directly connected slot may call TakeFinished, which would deadlock on a held
            // mutex_.
            lock.unlock();
            emit Finished();
            lock.lock();
        }
    }
}
