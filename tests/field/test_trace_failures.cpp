#include "field/TraceFaults.h"
#include "field/Vektor.h"

#include "trace_fixture.h"

#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

constexpr const char* kOutOfMemoryText = "Nicht genug Speicher für die Feldlinien.";

// Failures injected into the tracer of the mixed scene: 180 lines over four threads, every line
// growing from its first point (ArraySize 1), so that each thread meets every step.
class TraceFailureTest : public TraceTest {
protected:
    void SetUp() override
    {
        TraceTest::SetUp();
        AddMixedScene();
        model.ArraySize = 1;
        SetTraceThreadCount(1);
        Trace();
        referenceX = model.LinesX;
        referenceY = model.LinesY;
        ASSERT_GT(TotalPoints(referenceX), 0u);
        SetTraceThreadCount(4);
    }

    void TearDown() override
    {
        SetTraceFaultHook({});
        TraceTest::TearDown();
    }

    bool HasTheReferenceLines() const { return model.LinesX == referenceX && model.LinesY == referenceY; }

    TLines referenceX;
    TLines referenceY;
};

enum class Thrower {
    CallingThread,
    HelperThread,
};

// Waits until the flag is set, for a few seconds at most, so that a helper that never comes
// cannot hang the test.
void AwaitFlag(const std::atomic<bool>& flag)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!flag.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// An error in any thread, while a line starts or grows, reaches the caller once every thread
// has ended, and the model is left with no lines, not with some of them. Running out of memory
// arrives as the tracer's own error with the text for the user.
TEST_F(TraceFailureTest, AnErrorInAnyThreadReachesTheCallerAndLeavesNoLines)
{
    struct Case {
        const char* name;
        Thrower thrower;
        TTraceStep step;
        bool outOfMemory; // else a std::runtime_error
    };
    const Case cases[] = {
        {"error on the calling thread as a line starts", Thrower::CallingThread, TTraceStep::TraceLine, false},
        {"error on a helper thread as a line starts", Thrower::HelperThread, TTraceStep::TraceLine, false},
        {"no memory on the calling thread as a line grows", Thrower::CallingThread, TTraceStep::GrowLine, true},
        {"no memory on a helper thread as a line grows", Thrower::HelperThread, TTraceStep::GrowLine, true},
        {"no memory on a helper thread as a line starts", Thrower::HelperThread, TTraceStep::TraceLine, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Trace(); // lines that the failing call must not leave half replaced
        ASSERT_TRUE(HasTheReferenceLines());

        const std::thread::id caller = std::this_thread::get_id();
        std::atomic<bool> thrown{false};
        std::atomic<int> busy{0};  // threads inside the hook, in its slow part
        std::atomic<int> calls{0}; // hook calls of all threads
        SetTraceFaultHook([&](TTraceStep step) {
            ++calls;
            if (step != c.step)
                return;
            const bool onCaller = std::this_thread::get_id() == caller;
            const bool throwsHere = (c.thrower == Thrower::CallingThread) == onCaller;
            if (throwsHere && !thrown.exchange(true)) {
                if (c.outOfMemory)
                    throw std::bad_alloc();
                throw std::runtime_error("Fehler im Test");
            }
            // The calling thread waits for a helper to fail first; the other threads are slow, so
            // that they are still at work when the error comes.
            ++busy;
            if (c.thrower == Thrower::HelperThread && onCaller)
                AwaitFlag(thrown);
            else
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            --busy;
        });

        std::string caught;
        try {
            Trace();
            ADD_FAILURE() << "the call must fail";
        } catch (const TFieldLinesMemoryError& error) {
            EXPECT_TRUE(c.outOfMemory);
            caught = error.what();
        } catch (const std::runtime_error& error) {
            EXPECT_FALSE(c.outOfMemory);
            caught = error.what();
        }
        EXPECT_TRUE(thrown.load()) << "the fault was injected";
        EXPECT_EQ(caught, c.outOfMemory ? kOutOfMemoryText : "Fehler im Test");
        EXPECT_TRUE(model.LinesX.empty());
        EXPECT_TRUE(model.LinesY.empty());

        // Every thread has ended: none is in the hook, and none comes back to it.
        EXPECT_EQ(busy.load(), 0);
        const int callsAtReturn = calls.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_EQ(calls.load(), callsAtReturn);

        SetTraceFaultHook({});
        Trace();
        EXPECT_TRUE(HasTheReferenceLines()) << "the next call traces as if nothing had happened";
    }
}

// The program's own address space, not a seam: many lines under a limit a little above what
// the process uses. The call must fail with the tracer's error and leave no lines, and the
// process must go on to exit normally. Runs in a child process of its own.
[[maybe_unused]] void TraceUnderAnAddressSpaceLimit()
{
    // One malloc arena for all threads: the pool's threads would otherwise reserve arenas of
    // their own, address space that the limit below would count as in use and that the lines
    // could then fill without ever reaching the limit.
    mallopt(M_ARENA_MAX, 1);
    TVecCalc model;
    model.Pols.Add(new TPol(1, 1, 0, 1));
    model.Pols.Add(new TPol(-2, 1, 0, -1));
    model.TraceFieldLines(30, 0.2L, TTraceBounds{9, 6});

    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    // 100,000 lines of up to 40 points need about 130 MB; 64 MB more than in use is too few.
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (64u << 20);
    const rlimit bound{limit, limit};
    if (pages == 0 || setrlimit(RLIMIT_AS, &bound) != 0) {
        std::fprintf(stderr, "cannot set the address-space limit\n");
        std::_Exit(2);
    }
    try {
        model.TraceFieldLines(100'000, 0.2L, TTraceBounds{9, 6});
        std::fprintf(stderr, "the trace did not fail\n");
        std::_Exit(3);
    } catch (const TFieldLinesMemoryError& error) {
        if (std::strcmp(error.what(), kOutOfMemoryText) != 0 || !model.LinesX.empty() || !model.LinesY.empty()) {
            std::fprintf(stderr, "failed with \"%s\", %zu lines left\n", error.what(), model.LinesX.size());
            std::_Exit(4);
        }
    }
    std::_Exit(0);
}

TEST(TraceMemoryTest, RunningOutOfAddressSpaceFailsTheCallNotTheProgram)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the sanitizer's shadow memory does not fit under an address-space limit";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(TraceUnderAnAddressSpaceLimit(), ::testing::ExitedWithCode(0), "");
#endif
}

} // namespace
