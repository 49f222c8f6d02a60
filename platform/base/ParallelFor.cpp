#include "platform/base/ParallelFor.h"

#include "platform/base/FirstError.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// No call uses more helper threads than this, whatever it asks for.
constexpr int64_t MaxHelpers = 255;

// A helper looks out for the next job this long before it sleeps: waking a sleeping thread can
// take longer than a small job, and jobs often come in quick succession.
constexpr std::chrono::microseconds LookOut{200};

// Helper threads that wait for a job and run it together with the caller.
class TWorkerPool {
public:
    ~TWorkerPool()
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        // The jthreads join here.
    }

    // Serialises the jobs; a caller that cannot take it runs its tasks alone.
    std::mutex& Busy() { return busy_; }

    // Runs job on the calling thread and on up to `helpers` pool threads, and returns when
    // no thread runs it any more. Needs Busy().
    void Run(int64_t helpers, const std::function<void()>& job)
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

private:
    void Grow(int64_t helpers)
    {
        try {
            while (static_cast<int64_t>(workers_.size()) < helpers)
                workers_.emplace_back([this] { Serve(); });
        } catch (const std::system_error&) {
            // Fewer helpers; the caller and those there are do the work.
        }
    }

    void Serve()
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

    std::mutex busy_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    const std::function<void()>* job_ = nullptr;
    std::atomic<uint64_t> generation_{0}; // written under mutex_, read also without it
    int64_t openSlots_ = 0;
    int64_t running_ = 0;
    bool stopping_ = false;
    std::vector<std::jthread> workers_; // last, so the threads end before the rest goes
};

TWorkerPool& Pool()
{
    static TWorkerPool pool;
    return pool;
}

// True on a thread while it runs tasks of a call: a call from inside a task must not wait for
// the pool that runs it.
thread_local bool insideTasks = false;

// Marks the calling thread as running tasks for its lifetime.
class TInsideTasks {
public:
    TInsideTasks() : before_(insideTasks) { insideTasks = true; }
    ~TInsideTasks() { insideTasks = before_; }
    TInsideTasks(const TInsideTasks&) = delete;
    TInsideTasks& operator=(const TInsideTasks&) = delete;

private:
    bool before_;
};

} // namespace

void ParallelFor(int64_t count, int32_t threads, const std::function<void(int64_t)>& task)
{
    if (count <= 0)
        return;
    std::atomic<int64_t> next{0};
    TFirstError error;
    const std::function<void()> work = [&] {
        const TInsideTasks inside;
        try {
            for (int64_t t = next.fetch_add(1); t < count && !error.Failed(); t = next.fetch_add(1))
                task(t);
        } catch (...) {
            error.Record(std::current_exception());
        }
    };

    const int64_t helpers = std::min<int64_t>({int64_t(threads) - 1, count - 1, MaxHelpers});
    if (helpers <= 0 || insideTasks) {
        work();
    } else {
        TWorkerPool& pool = Pool();
        std::unique_lock<std::mutex> busy(pool.Busy(), std::try_to_lock);
        if (busy.owns_lock())
            pool.Run(helpers, work);
        else
            work();
    }
    error.Rethrow();
}
