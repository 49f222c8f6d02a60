/*
 * Samples two curves along a segment in two passes. VoltageProfile first takes evenly spaced
 * points and derives each curve's range from them, then hands every pair of neighbours to
 * TProfiler::Refine, which halves the step where needed. The ranges must be known before refining
 * starts, since they set the tolerance for the whole profile.
 */
#include "field/VoltageProfile.h"

#include "field/FieldReadings.h"

#include <algorithm>
#include <cmath>

namespace {

// Halvings of the even spacing at most: 2^10, about a thousandth.
constexpr int MaxDepth = 10;
// The most samples of one profile, whatever the curves do.
constexpr size_t MaxSamples = 20000;

class TProfiler {
public:
    TProfiler(const std::vector<TPol>& poles, const TVoltmeter& v)
        : poles_(poles), v_(v), length_(std::hypot(v.B.X - v.A.X, v.B.Y - v.A.Y))
    {
    }

    TProfileSample At(Extended t) const
    {
        const TFieldReading r = FieldReadingAt(poles_, v_.A.X + t * (v_.B.X - v_.A.X), v_.A.Y + t * (v_.B.Y - v_.A.Y));
        return {t * length_, r.Potential, r.Strength};
    }

    // Appends the points after a up to and including b, in order of t. It never adds a itself, so
    // the caller must already have put it in out. At either limit the step stays whole but b is
    // still added, so the profile reaches its end.
    void Refine(const TProfileSample& a, Extended ta, const TProfileSample& b, Extended tb, int depth,
                Extended potentialRange, Extended strengthRange, std::vector<TProfileSample>& out) const
    {
        if (depth < MaxDepth && out.size() < MaxSamples) {
            const Extended tm = (ta + tb) / 2;
            const TProfileSample m = At(tm);
            const auto bent = [](Extended left, Extended middle, Extended right, Extended range) {
                // A step with a gap edge inside is halved, which narrows the edge down; one with
                // no finite value at all three points is left alone.
                if (!std::isfinite(left) || !std::isfinite(middle) || !std::isfinite(right))
                    return std::isfinite(left) != std::isfinite(right) || std::isfinite(middle) != std::isfinite(left);
                // With a range of 100, ends 10 and 20 and middle 15.3, the offset 0.3 exceeds 0.2,
                // so the step is halved.
                return std::fabs(middle - (left + right) / 2) > ProfileBend * range;
            };
            if (bent(a.Potential, m.Potential, b.Potential, potentialRange)
                || bent(a.Strength, m.Strength, b.Strength, strengthRange)) {
                Refine(a, ta, m, tm, depth + 1, potentialRange, strengthRange, out);
                Refine(m, tm, b, tb, depth + 1, potentialRange, strengthRange, out);
                return;
            }
        }
        out.push_back(b);
    }

private:
    // References, so both arguments must outlive the profiler.
    const std::vector<TPol>& poles_;
    const TVoltmeter& v_;
    Extended length_;
};

// max - min of the finite values; 0 when there are none.
template <typename Get>
Extended Range(const std::vector<TProfileSample>& samples, Get get)
{
    Extended low = INFINITY, high = -INFINITY;
    for (const TProfileSample& s : samples) {
        const Extended v = get(s);
        // An infinite value would make the range infinite, and no finite bend could then exceed
        // the tolerance.
        if (std::isfinite(v)) {
            low = std::min(low, v);
            high = std::max(high, v);
        }
    }
    return high >= low ? high - low : 0;
}

} // namespace

std::vector<TProfileSample> VoltageProfile(const std::vector<TPol>& poles, const TVoltmeter& voltmeter)
{
    const TProfiler profiler(poles, voltmeter);
    std::vector<TProfileSample> even;
    for (int i = 0; i < ProfileSamples; ++i)
        even.push_back(profiler.At(Extended(i) / (ProfileSamples - 1)));
    const Extended potentialRange = Range(even, [](const TProfileSample& s) { return s.Potential; });
    const Extended strengthRange = Range(even, [](const TProfileSample& s) { return s.Strength; });
    // Seeds the first point, which Refine leaves out.
    std::vector<TProfileSample> samples{even.front()};
    for (int i = 1; i < ProfileSamples; ++i)
        profiler.Refine(even[i - 1], Extended(i - 1) / (ProfileSamples - 1), even[i], Extended(i) / (ProfileSamples - 1), 0,
                        potentialRange, strengthRange, samples);
    return samples;
}
