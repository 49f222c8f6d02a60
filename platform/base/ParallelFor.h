#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>

// Runs task(0) .. task(count - 1) on up to `threads` threads, the calling thread among them;
// each thread takes the next task that nobody has taken. Tasks must not depend on one another
// or on which thread runs them. The first exception a task throws stops the handing out of
// further tasks and is thrown again on the calling thread once every thread has left the
// tasks; no exception leaves a worker thread.
//
// The helpers come from the program's one pool of threads (TWorkerPool): started on first use
// and then waiting for the next call. A call on one thread runs inline and touches no pool. A
// call made while another is running (from a task, or from a second thread) runs its tasks on
// the calling thread alone.
// While a TCancelScope lives on the calling thread, a call stops handing out tasks once the
// scope's flag is set and throws TWorkCancelled when its threads have left the tasks.
void ParallelFor(int64_t count, int32_t threads, const std::function<void(int64_t)>& task);

// Work that nobody waits for any more (a picture of a scene that has changed again) stops at
// the next task of each ParallelFor on the thread that runs it.
class TWorkCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "work cancelled"; }
};

// Ties the ParallelFor calls of the constructing thread to `cancelled` for the scope's life.
// Scopes nest; the innermost counts.
class TCancelScope {
public:
    explicit TCancelScope(const std::atomic<bool>& cancelled);
    ~TCancelScope();
    TCancelScope(const TCancelScope&) = delete;
    TCancelScope& operator=(const TCancelScope&) = delete;

private:
    const std::atomic<bool>* before_;
};

// Throws TWorkCancelled when the flag of the calling thread's scope is set.
void ThrowIfCancelled();

// The threads a call should use when nobody asks for another number: the CPUs that the
// process may use now (UsableCpuCount), so that the pool follows the pinning of the process.
int32_t DefaultThreadCount();

// The helper threads the pool has started so far (for tests).
int64_t PoolThreads();
