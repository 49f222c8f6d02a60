/*
 * Checks that ParallelFor runs each task once for odd counts of tasks and threads, hands a task's
 * exception to the caller, stays usable afterwards and copes with nested calls.
 */
#include "platform/base/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

TEST(ParallelForTest, RunsEveryTaskExactlyOnce)
{
    struct Case {
        int64_t count;
        int32_t threads;
    };
    // Zero or negative thread counts must still run all 1000 tasks, and 0 tasks must run none.
    const Case cases[] = {
        {0, 4},
        {1, 4},
        {7, 1},
        {7, 16},
        {1000, 2},
        {1000, 8},
        {1000, 0},
        {1000, -3},
        {3, 1000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " tasks on " + std::to_string(c.threads) + " threads");
        // One counter per task shows a skipped task as 0 and a repeated one as 2, which a total
        // could hide.
        std::vector<std::atomic<int>> runs(static_cast<size_t>(c.count));
        ParallelFor(c.count, c.threads, [&](int64_t t) { runs[static_cast<size_t>(t)].fetch_add(1); });
        for (int64_t t = 0; t < c.count; ++t)
            ASSERT_EQ(runs[static_cast<size_t>(t)].load(), 1) << "task " << t;
    }
}

TEST(ParallelForTest, ATaskThatThrowsReachesTheCallerAndLaterCallsStillWork)
{
    for (const int32_t threads : {1, 8}) {
        SCOPED_TRACE(threads);
        std::atomic<int> ran{0};
        try {
            ParallelFor(500, threads, [&](int64_t t) {
                ran.fetch_add(1);
                if (t == 2)
                    throw std::runtime_error("task 2");
                // Slows the other tasks, so that few of the 500 have begun when task 2 throws.
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            });
            ADD_FAILURE() << "the exception was swallowed";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "task 2");
        }
        EXPECT_LT(ran.load(), 100) << "tasks after the failure are not handed out";

        std::atomic<int64_t> sum{0};
        ParallelFor(100, threads, [&](int64_t t) { sum.fetch_add(t); });
        // 0 + 1 + ... + 99 = 4950.
        EXPECT_EQ(sum.load(), 4950);
    }
}

TEST(ParallelForTest, ACallFromInsideATaskRunsOnItsOwnThread)
{
    std::atomic<int> inner{0};
    // 8 outer tasks times 10 inner ones make 80.
    ParallelFor(8, 4, [&](int64_t) { ParallelFor(10, 4, [&](int64_t) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 80);
}

} // namespace
