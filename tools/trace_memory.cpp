// Peak memory of one TraceFieldLines call per scene, at ArraySize 500 and 5000, on all threads
// and on one. Each measurement runs in a child process of its own, so that the peak resident
// set (getrusage ru_maxrss) of one does not hide the next; the figure is the growth of that
// peak over the trace, next to the bytes that the kept lines hold.
//
// The step-by-step baseline is left out: it takes minutes on 50 poles, and its peak is its
// up-front arrays, positive poles x 30 lines x ArraySize x 32 bytes, plus the lines it grows.

#include "bench/support/scenes.h"
#include "bench/support/trace_region.h"

#include "field/Vektor.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

enum Variant {
    AllThreads,
    OneThread,
};
const char* const kVariantNames[] = {"all threads", "one thread"};

long PeakResidentKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// Bytes of the point arrays as allocated, for both coordinates.
size_t LineBytes(const TLines& lines)
{
    size_t bytes = 0;
    for (const auto& pole : lines)
        for (const auto& line : pole)
            bytes += line.capacity() * sizeof(Extended);
    return 2 * bytes;
}

void Measure(int poles, int32_t arraySize, Variant variant)
{
    SetTraceThreadCount(variant == OneThread ? 1 : 0);
    TVecCalc model;
    BuildSceneWithPoles(model, poles);
    model.ArraySize = arraySize;

    const long before = PeakResidentKilobytes();
    model.TraceFieldLines(kLineCount, kStartRadius, kTraceBounds);
    const long after = PeakResidentKilobytes();

    const TLines& kept = model.LinesX;
    std::printf("%-12s %6d %-12s %10zu %12.1f %14.1f\n",
                poles == 2 ? "example" : (std::to_string(poles) + " mixed").c_str(), arraySize,
                kVariantNames[variant], TotalPoints(kept), LineBytes(kept) / 1048576.0,
                (after - before) / 1024.0);
}

} // namespace

int main()
{
    std::printf("%-12s %6s %-12s %10s %12s %14s\n", "scene", "array", "tracer", "points", "lines MiB",
                "peak grew MiB");
    for (const int poles : {2, 10, 50})
        for (const int32_t arraySize : {500, 5000})
            for (const Variant variant : {AllThreads, OneThread}) {
                std::fflush(stdout);
                const pid_t child = fork();
                if (child == 0) {
                    Measure(poles, arraySize, variant);
                    std::fflush(stdout);
                    _exit(0);
                }
                int status = 0;
                waitpid(child, &status, 0);
                if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                    std::fprintf(stderr, "measurement failed: %d poles, ArraySize %d\n", poles, arraySize);
                    return 1;
                }
            }
    return 0;
}
