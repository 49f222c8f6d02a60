#include "platform/base/ParallelFor.h"

#include "platform/base/CpuBudget.h"
#include "platform/base/FirstError.h"
#include "platform/base/WorkerPool.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>

namespace {

// No call uses more helper threads than this, whatever it asks for.
constexpr int64_t MaxHelpers = 255;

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

// The flag of the innermost TCancelScope on this thread; null outside every scope.
thread_local const std::atomic<bool>* cancelFlag = nullptr;

bool Cancelled(const std::atomic<bool>* flag)
{
    return flag != nullptr && flag->load(std::memory_order_relaxed);
}

} // namespace

TCancelScope::TCancelScope(const std::atomic<bool>& cancelled) : before_(cancelFlag)
{
    cancelFlag = &cancelled;
}

TCancelScope::~TCancelScope()
{
    cancelFlag = before_;
}

void ThrowIfCancelled()
{
    if (Cancelled(cancelFlag))
        throw TWorkCancelled();
}

int32_t DefaultThreadCount()
{
    return UsableCpuCount();
}

void ParallelFor(int64_t count, int32_t threads, const std::function<void(int64_t)>& task)
{
    if (count <= 0)
        return;
    ThrowIfCancelled();
    // Read by the helpers, which run outside the caller's scope.
    const std::atomic<bool>* const cancelled = cancelFlag;
    std::atomic<int64_t> next{0};
    TFirstError error;
    const std::function<void()> work = [&] {
        const TInsideTasks inside;
        try {
            for (int64_t t = next.fetch_add(1); t < count && !error.Failed() && !Cancelled(cancelled);
                 t = next.fetch_add(1))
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
    ThrowIfCancelled();
}

int64_t PoolThreads()
{
    return Pool().Threads();
}
