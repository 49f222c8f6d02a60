// Peak memory of one TraceFieldLines call per scene, at ArraySize 500 and 5000: the model on
// all threads, on one thread, and the step-by-step baseline (which gives every line its
// ArraySize points up front). Each measurement runs in a child process of its own, so that
// the peak resident set (getrusage ru_maxrss) of one does not hide the next; the figure is
// the growth of that peak over the trace, next to the bytes that the kept lines hold.

#include "support/literal_field.h"
#include "support/scenes.h"

#include "field/Vektor.h"
#include "plot/Plots.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

constexpr int32_t kRangeX = 9;
constexpr int32_t kRangeY = 6;
constexpr int32_t kLineCount = 30;
constexpr Extended kStartRadius = 0.2L;

enum Variant { AllThreads, OneThread, Literal };
const char* const kVariantNames[] = {"model, all threads", "model, one thread", "baseline"};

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

size_t TotalPoints(const TLines& lines)
{
    size_t total = 0;
    for (const auto& pole : lines)
        for (const auto& line : pole)
            total += line.size();
    return total;
}

void Measure(int poles, int32_t arraySize, Variant variant)
{
    Koordinatensystem = new TKoordinatensystem(0, 0); // empty picture: no drawing, no fonts
    Koordinatensystem->RangeX = kRangeX;
    Koordinatensystem->RangeY = kRangeY;
    SetTraceThreadCount(variant == OneThread ? 1 : 0);
    TVecCalc model;
    if (poles == 2)
        BuildExampleScene(model);
    else
        BuildMixedScene(model, poles);
    model.ArraySize = arraySize;
    TLines linesX;
    TLines linesY;

    const long before = PeakResidentKilobytes();
    if (variant == Literal)
        literal::TraceFieldLines(model, kLineCount, kStartRadius, kRangeX, kRangeY, linesX, linesY);
    else
        model.TraceFieldLines(kLineCount, kStartRadius);
    const long after = PeakResidentKilobytes();

    const TLines& kept = variant == Literal ? linesX : model.LinesX;
    std::printf("%-18s %6d %-20s %10zu %12.1f %14.1f\n",
                poles == 2 ? "example" : (std::to_string(poles) + " mixed").c_str(), arraySize,
                kVariantNames[variant], TotalPoints(kept), LineBytes(kept) / 1048576.0,
                (after - before) / 1024.0);
}

} // namespace

int main()
{
    std::printf("%-18s %6s %-20s %10s %12s %14s\n", "scene", "array", "tracer", "points", "lines MiB",
                "peak grew MiB");
    for (const int poles : {2, 10, 50})
        for (const int32_t arraySize : {500, 5000})
            for (const Variant variant : {AllThreads, OneThread, Literal}) {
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
