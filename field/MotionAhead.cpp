/*
 * One worker thread advances the motions in turn, a batch each, and appends the new states to
 * per-motion lanes that Collect empties. The mutex guards the lanes, the target and the stop flag,
 * but is released during integration. Request raises the target and wakes the worker, which
 * signals WaitUntilKnown after each pass.
 */
#include "field/MotionAhead.h"

namespace {

// Steps of one motion between two looks at the queue and at a request to stop.
constexpr int StepsPerBatch = 256;

} // namespace

TMotionAhead::TMotionAhead(std::vector<TChargeMotion> motions, const std::vector<TMotionState>& starts)
    : motions_(std::move(motions)), lanes_(motions_.size())
{
    // Each start is queued as the first state to collect. The target begins at the latest start,
    // so with starts at 0 and 2 s the first motion is computed to 2 s without any Request.
    for (std::size_t i = 0; i < motions_.size(); ++i) {
        const TMotionState start = i < starts.size() ? starts[i] : TMotionState{};
        steppers_.push_back(std::make_unique<TMotionStepper>(motions_[i], start));
        lanes_[i].fresh.push_back(start);
        lanes_[i].known = start.T;
        lanes_[i].end = steppers_[i]->End();
        lanes_[i].poleHit = steppers_[i]->PoleHit();
        target_ = std::max(target_, start.T);
    }
    worker_ = std::thread([this] { Work(); });
}

TMotionAhead::~TMotionAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void TMotionAhead::Request(Extended t)
{
    {
        const std::lock_guard lock(mutex_);
        // Written as a negation so that a NaN is turned away too.
        if (!(t > target_))
            return;
        target_ = t;
    }
    wake_.notify_all();
}

std::vector<TMotionAhead::TNews> TMotionAhead::Collect()
{
    std::vector<TNews> news(lanes_.size());
    const std::lock_guard lock(mutex_);
    for (std::size_t i = 0; i < lanes_.size(); ++i) {
        news[i].States.swap(lanes_[i].fresh);
        news[i].End = lanes_[i].end;
        news[i].PoleHit = lanes_[i].poleHit;
    }
    return news;
}

void TMotionAhead::WaitUntilKnown()
{
    std::unique_lock lock(mutex_);
    known_.wait(lock, [this] { return stop_ || !Pending(); });
}

bool TMotionAhead::Pending() const
{
    for (const TLane& lane : lanes_)
        if (lane.end == TMotionEnd::None && lane.known < target_)
            return true;
    return false;
}

void TMotionAhead::Work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        known_.notify_all();
        wake_.wait(lock, [this] { return stop_ || Pending(); });
        if (stop_)
            return;
        const Extended target = target_;
        for (std::size_t i = 0; i < lanes_.size() && !stop_; ++i) {
            if (lanes_[i].end != TMotionEnd::None || !(lanes_[i].known < target))
                continue;
            // Only the worker uses the steppers once it runs, so stepping needs no lock and the
            // owner can collect meanwhile.
            lock.unlock();
            TMotionStepper& stepper = *steppers_[i];
            std::vector<TMotionState> batch;
            bool failed = false;
            try {
                for (int k = 0; k < StepsPerBatch && stepper.Advance(target); ++k)
                    batch.push_back(stepper.State());
            } catch (...) { // no memory for the batch: this motion goes no further
                failed = true;
            }
            lock.lock();
            TLane& lane = lanes_[i];
            lane.fresh.insert(lane.fresh.end(), batch.begin(), batch.end());
            lane.known = stepper.State().T;
            // Stalled takes the lane out of Pending; otherwise the worker would retry it endlessly
            // and WaitUntilKnown would keep waiting.
            lane.end = failed ? TMotionEnd::Stalled : stepper.End();
            lane.poleHit = stepper.PoleHit();
        }
    }
}
