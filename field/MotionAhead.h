#pragma once

// The motions of several test charges computed ahead of an animation, on a thread of its own,
// so that the animation only reads paths that are ready and never waits for the integrator.
//
// The owner asks for the motions up to a time (Request) and collects, as often as it likes,
// the states computed since it last collected (Collect). The thread works while some motion
// that has not ended is known only short of the time asked for, and sleeps otherwise. It holds
// copies of the motions; nothing is shared with the owner but the queue of new states, under a
// mutex. Destroying the object stops the thread and waits for it.

#include "field/ChargeMotion.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

class TMotionAhead {
public:
    // One start for every motion.
    TMotionAhead(std::vector<TChargeMotion> motions, const std::vector<TMotionState>& starts);
    ~TMotionAhead();
    TMotionAhead(const TMotionAhead&) = delete;
    TMotionAhead& operator=(const TMotionAhead&) = delete;

    std::size_t Count() const { return motions_.size(); }
    const TChargeMotion& Motion(std::size_t i) const { return motions_[i]; }

    // Every motion to be known at least up to t (s); a smaller t than asked before changes
    // nothing.
    void Request(Extended t);

    // What has become known of one motion since the last Collect.
    struct TNews {
        std::vector<TMotionState> States;  // in time order, after those collected before
        TMotionEnd End = TMotionEnd::None; // once it has ended
        int32_t PoleHit = -1;
    };
    // The news of every motion, in the order of the motions.
    std::vector<TNews> Collect();

    // Waits until everything asked for is known (for tests and for a still picture).
    void WaitUntilKnown();

private:
    struct TLane {
        std::vector<TMotionState> fresh; // computed, not yet collected
        Extended known = 0;              // the time up to which the motion is known
        TMotionEnd end = TMotionEnd::None;
        int32_t poleHit = -1;
    };
    bool Pending() const; // under the mutex
    void Work();

    const std::vector<TChargeMotion> motions_;
    std::vector<std::unique_ptr<TMotionStepper>> steppers_; // the worker's only
    std::vector<TLane> lanes_;
    Extended target_ = 0;
    bool stop_ = false;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable known_;
    std::thread worker_;
};
