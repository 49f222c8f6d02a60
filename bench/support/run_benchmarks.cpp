/*
 * Initialize takes the library's own flags out of argv first, so whatever is left counts as
 * unrecognized and stops the run.
 */
#include "support/run_benchmarks.h"

#include <benchmark/benchmark.h>

bool RunBenchmarks(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return true;
}
