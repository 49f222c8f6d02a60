#pragma once

// How much one call of TraceFieldLines may trace.

#include <algorithm>
#include <cstdint>

// Bound on the work of one call. A line that neither leaves the region, nor meets a pole, nor
// stalls is cut at its point cap. The caps are shared out so that no call keeps more than
// MaxPointsPerCall points (32 bytes each in LinesX and LinesY: about 130 MB, twice that while a
// picture drawn off the GUI thread hands its lines over) or evaluates more than
// MaxFieldTermsPerCall pole terms (about a second on two cores). The cap of a line is
// fixed before tracing from the number of lines and poles, so the result never depends on the
// thread count.
// MaxPointsPerLine is a path of 150 world units at a step of 0.001; a line that leaves the
// region of the 635 x 440 picture (36 x 24 units) is far shorter. With 30 lines per pole the
// shared caps stay at 40,000 points or more (40 units at that step) as long as the number of
// poles times the number of positive poles is at most 80 and there are at most 3 positive
// poles, so in scenes of that size such a line is never cut; larger scenes at such small steps
// trade line length for a bounded call.
// Where the shared cap would leave a line fewer than MinPointsPerLine points (5 units at the
// default step), the call traces fewer lines per pole instead, none when even one line per
// pole would cost too much: a few lines of some length say more than many stubs, and every
// line costs its first step.
constexpr int64_t MaxPointsPerLine = 150'000;
constexpr int64_t MaxPointsPerCall = 4'000'000;
constexpr int64_t MaxFieldTermsPerCall = 400'000'000;
constexpr int64_t MaxLinesPerCall = 1'000'000;
constexpr int64_t MinPointsPerLine = 100;

// The number of points a line may keep when a call traces `lines` lines over `poles` poles.
inline int32_t TracePointCapPerLine(int64_t lines, int64_t poles)
{
    if (lines <= 0)
        return 1;
    int64_t cap = std::min(MaxPointsPerLine, MaxPointsPerCall / lines);
    cap = std::min(cap, MaxFieldTermsPerCall / (4 * std::max<int64_t>(poles, 1) * lines));
    return static_cast<int32_t>(std::max<int64_t>(cap, 1));
}

// The lines traced per source of lines (a positive pole) when `sources` of the `poles` poles
// each ask for lineCount: a negative count is none, no call traces more than MaxLinesPerCall
// lines, and where their shared cap would fall below MinPointsPerLine, as many lines as keep
// that many points each.
inline int32_t TracedLinesPerPole(int32_t lineCount, int64_t sources, int64_t poles)
{
    const int64_t wanted = std::max(lineCount, 0);
    if (sources <= 0)
        return static_cast<int32_t>(wanted);
    int64_t perPole = std::min<int64_t>(wanted, MaxLinesPerCall / sources);
    if (perPole > 0 && TracePointCapPerLine(sources * perPole, poles) < MinPointsPerLine) {
        const int64_t affordable = std::min(MaxPointsPerCall / MinPointsPerLine,
                                            MaxFieldTermsPerCall / (4 * std::max<int64_t>(poles, 1) * MinPointsPerLine));
        perPole = std::min(perPole, affordable / sources);
    }
    return static_cast<int32_t>(perPole);
}
