#pragma once

// How much one call of TraceFieldLines may trace.

#include <algorithm>
#include <cstdint>

// Bound on the work of one call. A line that neither leaves the region, nor meets a pole, nor
// stalls is cut at its point cap. The caps are shared out so that no call keeps more than
// MaxPointsPerCall points (32 bytes each in LinesX and LinesY: about 770 MB) or evaluates more
// than MaxFieldTermsPerCall pole terms (a few seconds on two cores). The cap of a line is fixed before tracing from the number of
// lines and poles, so the result never depends on the thread count.
// MaxPointsPerLine is a path of 150 world units at a step of 0.001; a line that leaves the
// region of the 635 x 440 picture (36 x 24 units) is far shorter. With 30 lines per pole the
// shared caps stay at 40,000 points or more (40 units at that step) as long as the number of
// poles times the number of positive poles is at most 80, so in scenes of that size such a
// line is never cut; larger scenes at such small steps trade line length for a bounded call.
constexpr int64_t MaxPointsPerLine = 150'000;
constexpr int64_t MaxPointsPerCall = 24'000'000;
constexpr int64_t MaxFieldTermsPerCall = 400'000'000;
constexpr int64_t MaxLinesPerCall = 1'000'000;

// The lines traced per positive pole: a negative count is none, and no call traces more than
// MaxLinesPerCall lines.
inline int32_t TracedLinesPerPole(int32_t lineCount, int64_t positivePoles)
{
    const int64_t wanted = std::max(lineCount, 0);
    if (positivePoles <= 0)
        return static_cast<int32_t>(wanted);
    return static_cast<int32_t>(std::min<int64_t>(wanted, MaxLinesPerCall / positivePoles));
}

// The number of points a line may keep when a call traces `lines` lines over `poles` poles.
inline int32_t TracePointCapPerLine(int64_t lines, int64_t poles)
{
    if (lines <= 0)
        return 1;
    int64_t cap = std::min(MaxPointsPerLine, MaxPointsPerCall / lines);
    cap = std::min(cap, MaxFieldTermsPerCall / (4 * std::max<int64_t>(poles, 1) * lines));
    return static_cast<int32_t>(std::max<int64_t>(cap, 1));
}
