/*
 * Checks how a CPU budget is read from cgroup quota texts, from cgroup path lines and from the
 * affinity mask, and that ParallelFor and TWorkerPool stay within it. The parsers get literal
 * strings, so their cases do not depend on the machine. The affinity test narrows the mask of a
 * thread made for it and is skipped where the process may use too few CPUs. The pool test makes
 * thread starts fail through a callable passed to the constructor.
 */
#include "platform/base/CpuBudget.h"
#include "platform/base/ParallelFor.h"
#include "platform/base/WorkerPool.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <thread>

namespace {

TEST(CpuBudgetTest, QuotaFilesGiveTheCpusTheyGrantRoundedUp)
{
    struct Case {
        const char* cpuMax;
        std::optional<int32_t> cpus;
    };
    // Quota, then period: 150000 over 100000 is 1.5 and gives 2, and 1 over 100000 still gives 1.
    // A zero or negative quota, a zero period, or a missing or extra field gives no limit instead
    // of 0 CPUs.
    const Case v2[] = {
        {"max 100000\n", std::nullopt},
        {"200000 100000\n", 2},
        {"150000 100000", 2},
        {"50000 100000\n", 1},
        {"1 100000\n", 1},
        {"1500000 100000\n", 15},
        {"-1 100000\n", std::nullopt},
        {"0 100000\n", std::nullopt},
        {"100000 0\n", std::nullopt},
        {"", std::nullopt},
        {"max", std::nullopt},
        {"abc 100000\n", std::nullopt},
        {"100000 100000 7\n", std::nullopt},
    };
    for (const Case& c : v2) {
        SCOPED_TRACE(c.cpuMax);
        EXPECT_EQ(CpuLimitFromCpuMax(c.cpuMax), c.cpus);
    }

    struct CfsCase {
        const char* quota;
        const char* period;
        std::optional<int32_t> cpus;
    };
    // Here quota and period are separate texts, and -1 means no limit. 250000 over 100000 is 2.5
    // and gives 3.
    const CfsCase v1[] = {
        {"-1\n", "100000\n", std::nullopt},
        {"200000\n", "100000\n", 2},
        {"250000\n", "100000\n", 3},
        {"20000\n", "100000\n", 1},
        {"", "100000\n", std::nullopt},
        {"100000\n", "x\n", std::nullopt},
    };
    for (const CfsCase& c : v1) {
        SCOPED_TRACE(std::string(c.quota) + " / " + c.period);
        EXPECT_EQ(CpuLimitFromCfs(c.quota, c.period), c.cpus);
    }
}

TEST(CpuBudgetTest, ProcCgroupNamesTheUnifiedAndTheCpuHierarchy)
{
    // The line with the empty controller list fills unified. The cpu controller is found within
    // "cpu,cpuacct", and cpuFolder keeps that whole list, not just the matching name.
    const TCgroupPaths hybrid = ParseProcCgroup("12:memory:/user.slice\n"
                                                "4:cpu,cpuacct:/user.slice/app\n"
                                                "1:name=systemd:/user.slice\n"
                                                "0::/user.slice/app\n");
    EXPECT_EQ(hybrid.unified, "/user.slice/app");
    EXPECT_EQ(hybrid.cpuFolder, "cpu,cpuacct");
    EXPECT_EQ(hybrid.cpu, "/user.slice/app");

    const TCgroupPaths unified = ParseProcCgroup("0::/system.slice/kelmora.service\n");
    EXPECT_EQ(unified.unified, "/system.slice/kelmora.service");
    EXPECT_TRUE(unified.cpuFolder.empty());

    // "cpuset" and "cpuacct" are other controllers than "cpu".
    const TCgroupPaths others = ParseProcCgroup("3:cpuset:/a\n2:cpuacct:/b\n");
    EXPECT_TRUE(others.cpuFolder.empty());
    EXPECT_TRUE(others.unified.empty());
    EXPECT_TRUE(ParseProcCgroup("garbage").cpuFolder.empty());
}

// Runs check on a thread of its own whose affinity mask holds the first `cpus` CPUs of this
// process's mask; false when the process has fewer.
template <typename Check>
bool OnCpus(int cpus, const Check& check)
{
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) < cpus)
        return false;
    cpu_set_t mask;
    CPU_ZERO(&mask);
    // The allowed CPUs need not be numbered from 0 or without gaps: from a mask of 4, 6 and 7, two
    // CPUs are 4 and 6.
    for (int cpu = 0, taken = 0; cpu < CPU_SETSIZE && taken < cpus; ++cpu)
        if (CPU_ISSET(cpu, &allowed)) {
            CPU_SET(cpu, &mask);
            ++taken;
        }
    // Pid 0 means the calling thread, so the narrowed mask ends with this thread and the test's
    // own thread keeps its mask. The join keeps the captured locals alive while check runs.
    std::thread([&] {
        ASSERT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0);
        check();
    }).join();
    return true;
}

// The threads of a call follow the mask of the caller; with one CPU the work runs inline.
TEST(CpuBudgetTest, TheThreadsFollowTheAffinityMask)
{
    for (const int cpus : {1, 2}) {
        SCOPED_TRACE(::testing::Message() << cpus << " CPUs");
        const bool ran = OnCpus(cpus, [&] {
            EXPECT_EQ(AffinityCpuCount(), cpus);
            // A cgroup quota can be tighter than the mask: with 2 CPUs in the mask and a limit of
            // 1, one thread is expected.
            const int32_t expected = std::min(cpus, CgroupCpuLimit().value_or(cpus));
            EXPECT_EQ(UsableCpuCount(), expected);
            EXPECT_EQ(DefaultThreadCount(), expected);

            const int64_t poolBefore = PoolThreads();
            std::mutex mutex;
            std::set<std::thread::id> runners;
            ParallelFor(400, DefaultThreadCount(), [&](int64_t) {
                // The pause gives helper threads time to take tasks before the caller has done
                // them all.
                std::this_thread::sleep_for(std::chrono::microseconds(20));
                const std::lock_guard lock(mutex);
                runners.insert(std::this_thread::get_id());
            });
            // Only an upper bound holds, since scheduling decides whether a helper gets a task at
            // all.
            EXPECT_LE(runners.size(), static_cast<size_t>(expected));
            if (expected == 1) {
                EXPECT_EQ(runners, std::set<std::thread::id>{std::this_thread::get_id()});
                EXPECT_EQ(PoolThreads(), poolBefore) << "one CPU starts no thread";
            } else {
                // The caller is one of the runners, so the pool needs one thread fewer than
                // expected. It may hold more from earlier calls.
                EXPECT_GE(PoolThreads(), expected - 1);
            }
        });
        if (!ran)
            GTEST_SKIP() << "the process may use fewer than " << cpus << " CPUs";
    }
}

// A helper thread that cannot be started is done without: the job runs on the threads there
// are, the caller among them, and every task runs once.
TEST(WorkerPoolTest, ThreadsThatCannotBeStartedAreDoneWithout)
{
    // With 0 no helper starts and the caller does everything; with 2 the first two starts succeed
    // and the third throws.
    for (const int failingStart : {0, 2}) {
        SCOPED_TRACE(::testing::Message() << "starts fail from the " << failingStart << "th on");
        int starts = 0;
        TWorkerPool pool([&] {
            if (starts++ >= failingStart)
                throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        });
        std::mutex mutex;
        std::set<std::thread::id> runners;
        int ran = 0;
        // Threads running this share one counter and take one unit at a time under the mutex until
        // 200 are done, so even a single thread finishes the job.
        const std::function<void()> job = [&] {
            for (;;) {
                std::this_thread::sleep_for(std::chrono::microseconds(50));
                const std::lock_guard lock(mutex);
                if (ran == 200)
                    return;
                ++ran;
                runners.insert(std::this_thread::get_id());
            }
        };
        {
            const std::lock_guard busy(pool.Busy());
            pool.Run(6, job);
        }
        EXPECT_EQ(ran, 200);
        EXPECT_EQ(pool.Threads(), failingStart);
        EXPECT_LE(runners.size(), static_cast<size_t>(failingStart) + 1);
        if (failingStart == 0) {
            EXPECT_EQ(runners, std::set<std::thread::id>{std::this_thread::get_id()});
        }
    }
}

} // namespace
