#include "platform/base/WorkerPool.h"

#include <algorithm>
#include <chrono>

namespace {

// A helper looks out for the next job this long before it sleeps: waking a sleeping thread can
// take longer than a small job, and jobs often come in quick succession.
constexpr std::chrono::microseconds LookOut{200};

} // namespace

TWorkerPool::TWorkerPool(std::function<void()> beforeStart)
    : beforeStart_(std::move(beforeStart))
{
}

TWorkerPool::~TWorkerPool()
{
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The jthreads join here.
}

void TWorkerPool::Run(int64_t helpers, const std::function<void()>& job)
{
    Grow(helpers);
    {
        const std::lock_guard<std::mutex> lock(mutex_);
        job_ = &job;
        generation_.fetch_add(1);
        openSlots_ = std::min<int64_t>(helpers, static_cast<int64_t>(workers_.size()));
    }
    wake_.notify_all();
    job();
    std::unique_lock<std::mutex> lock(mutex_);
    openSlots_ = 0; // a helper that has not woken yet is not waited for
    idle_.wait(lock, [&] { return running_ == 0; });
    job_ = nullptr;
}

int64_t TWorkerPool::Threads() const
{
    const std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<int64_t>(workers_.size());
}

void TWorkerPool::Grow(int64_t helpers)
{
    try {
        if (static_cast<int64_t>(workers_.size()) >= helpers)
            return;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            workers_.reserve(static_cast<size_t>(helpers)); // so that adding a started thread cannot fail
        }
        while (static_cast<int64_t>(workers_.size()) < helpers) {
            if (beforeStart_)
                beforeStart_();
            std::jthread worker([this] { Serve(); });
            const std::lock_guard<std::mutex> lock(mutex_);
            workers_.push_back(std::move(worker));
        }
    } catch (...) {
        // No thread or no memory to be had: fewer helpers; the caller and those there are do
        // the work.
    }
}

void TWorkerPool::Serve()
{
    uint64_t seen = 0;
    for (;;) {
        const auto until = std::chrono::steady_clock::now() + LookOut;
        while (generation_.load() == seen && std::chrono::steady_clock::now() < until)
            std::this_thread::yield();
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [&] { return stopping_ || generation_.load() != seen; });
        if (stopping_)
            return;
        seen = generation_.load();
        if (openSlots_ == 0)
            continue; // that job is over already
        --openSlots_;
        ++running_;
        const std::function<void()>* job = job_;
        lock.unlock();
        (*job)(); // catches everything itself
        lock.lock();
        if (--running_ == 0)
            idle_.notify_all();
    }
}
