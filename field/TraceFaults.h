#pragma once

// A seam for tests: the steps of TraceFieldLines that can fail for reasons no input decides
// (no memory to be had), so that a test can make them fail on purpose and see
// what the tracer does then. The program sets no hook.

#include <functional>

enum class TTraceStep {
    TraceLine, // a line is about to be traced, on the thread that traces it
    GrowLine,  // a line's arrays are about to grow, on the thread that traces it
};

// While set, TraceFieldLines calls the hook at each of these steps, from several threads at
// once; what it throws is thrown at that step. Set it only while no trace runs; an empty
// function removes it.
void SetTraceFaultHook(std::function<void(TTraceStep)> hook);
