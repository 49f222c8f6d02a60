#pragma once

#include "plot/PictureState.h"

#include <QObject>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <thread>

// Draws the pictures of the scene on a thread of its own, so that the GUI thread never waits
// for one. The GUI thread hands it the state of the scene by value (Request) and takes the
// newest finished picture (TakeFinished) when Finished() tells it one is there.
//
// A request replaces one that has not begun. A newer request cancels the picture being drawn
// (within a line or a row of a layer), unless both are drafts: a drag's frames then follow
// each other without one ever being cancelled by the next, and each finished draft is shown
// while the newer one is drawn. A picture that a newer request has made stale is never handed
// out otherwise, so no picture of a scene that has changed since is shown.
//
// Threads: Request, Cancel, TakeFinished, Idle and WaitForFinished are called on the thread
// that made the renderer; Finished() is emitted on the drawing thread (a queued connection
// brings it to the GUI thread).
class TPictureRenderer : public QObject {
    Q_OBJECT
public:
    explicit TPictureRenderer(QObject* parent = nullptr);
    // Cancels the picture being drawn and waits for the thread to end.
    ~TPictureRenderer() override;

    // Returns the request's number, which its picture carries.
    uint64_t Request(TPictureState state);
    // Drops the request not begun, cancels the picture being drawn and the finished one not yet
    // taken: for a scene that is gone.
    void Cancel();
    // The newest finished picture that is still current, once.
    std::optional<TRenderedPicture> TakeFinished();
    // Nothing asked for is left to draw or to take.
    bool Idle() const;
    // Waits until a picture is there to take or nothing is left to draw; false when the time
    // ran out first.
    bool WaitForFinished(std::chrono::milliseconds timeout) const;

signals:
    void Finished();

private:
    void Run(const std::stop_token& stop);
    // Whether a picture of this request may still be shown (under mutex_).
    bool Current(uint64_t request, bool draft) const;

    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    mutable std::condition_variable done_;
    std::optional<TPictureState> pending_;
    uint64_t pendingRequest_ = 0;
    uint64_t latestRequest_ = 0;
    bool latestDraft_ = false;
    bool drawing_ = false;
    bool drawingDraft_ = false;
    std::atomic<bool> cancelDrawing_{false};
    std::optional<TRenderedPicture> finished_;
    std::jthread thread_; // last: it ends before the rest goes
};
