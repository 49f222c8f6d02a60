#pragma once

// Helper threads that wait for a job and run it together with the caller. The threads are
// started when a job first asks for them and then stay, since starting a thread can cost more
// than a whole small job; between jobs they look out for the next one for a moment and then
// sleep.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

class TWorkerPool {
public:
    // beforeStart, if set, is called before each thread is started; what it throws ends the
    // starting as a failed start would (a seam for tests).
    explicit TWorkerPool(std::function<void()> beforeStart = {});
    ~TWorkerPool();
    TWorkerPool(const TWorkerPool&) = delete;
    TWorkerPool& operator=(const TWorkerPool&) = delete;

    // Serialises the jobs; a caller that cannot take it runs its work alone.
    std::mutex& Busy() { return busy_; }

    // Runs job on the calling thread and on up to `helpers` pool threads, and returns when no
    // thread runs it any more. A thread that cannot be started is done without. job must
    // catch everything itself. Needs Busy().
    void Run(int64_t helpers, const std::function<void()>& job);

    // The threads started so far.
    int64_t Threads() const;

private:
    void Grow(int64_t helpers);
    void Serve();

    std::function<void()> beforeStart_;
    std::mutex busy_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    const std::function<void()>* job_ = nullptr;
    std::atomic<uint64_t> generation_{0}; // written under mutex_, read also without it
    int64_t openSlots_ = 0;
    int64_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> workers_; // last, so the threads end before the rest goes
};
