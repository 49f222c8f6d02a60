#pragma once

#include <cstdint>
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
void ParallelFor(int64_t count, int32_t threads, const std::function<void(int64_t)>& task);

// The threads a call should use when nobody asks for another number: the CPUs that the
// process may use now (UsableCpuCount), so that the pool follows the pinning of the process.
int32_t DefaultThreadCount();

// The helper threads the pool has started so far (for tests).
int64_t PoolThreads();
