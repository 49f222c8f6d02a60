#pragma once

// Percentiles of values that are known only to lie in intervals, each of which can be asked
// for its exact value at a cost.

#include "platform/base/Extended.h"
#include "platform/base/ParallelFor.h"
#include "plot/Percentile.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace interval_percentile {

// The order of values >= 0 in coarse buckets: the sign and the exponent of a double, which
// keep the values' order.
inline constexpr int BucketShift = 52;
inline constexpr size_t Buckets = size_t(1) << (64 - BucketShift);
inline size_t Bucket(double value) { return value > 0 ? std::bit_cast<uint64_t>(value) >> BucketShift : 0; }

// Where the value at `index` of the ascending order lies: its bucket, and how many values lie
// in the buckets below.
struct TPlace {
    size_t Bucket = 0;
    size_t Before = 0;
};
inline TPlace PlaceOf(const std::vector<uint32_t>& counts, size_t index)
{
    TPlace place;
    while (place.Before + counts[place.Bucket] <= index)
        place.Before += counts[place.Bucket++];
    return place;
}

// The value at `index` of the ascending order of these values of one bucket, `before` values
// lying below it.
inline double AtIndex(std::vector<double>& inBucket, size_t index, size_t before)
{
    const auto at = inBucket.begin() + static_cast<std::ptrdiff_t>(index - before);
    std::nth_element(inBucket.begin(), at, inBucket.end());
    return *at;
}

} // namespace interval_percentile

// The values at PercentileIndex(n, p), for each fraction p, of the n values that count among
// `count`, in ascending order. interval(i, low, high) tells whether value i counts and gives an
// interval of doubles >= 0 that holds it; exact(i) gives the value itself. For each fraction
// only the values whose interval meets [L, H] are asked for, L and H being the lows' and the
// highs' own values at that index: the value sought lies there, and every value whose
// interval lies wholly below L comes before it. The lows and highs are found by their buckets
// first, so that only the values of one bucket are put in order. The intervals are read by up
// to `threads` threads at once, exact is asked on the calling thread alone; the values found do
// not depend on the number.
template <typename Interval, typename Exact>
std::vector<Extended> IntervalPercentiles(size_t count, const Interval& interval, const std::vector<Extended>& fractions,
                                          const Exact& exact, int32_t threads)
{
    using namespace interval_percentile;
    // visit(part, i, low, high) for each value that counts, the values in Parts parts of
    // their own.
    constexpr size_t Parts = 16;
    const auto eachCounted = [&](const auto& visit) {
        ParallelFor(Parts, threads, [&](int64_t part) {
            const auto p = static_cast<size_t>(part);
            for (size_t i = count * p / Parts; i < count * (p + 1) / Parts; ++i) {
                double low = 0;
                double high = 0;
                if (interval(i, low, high))
                    visit(p, i, low, high);
            }
        });
    };
    std::vector<std::vector<uint32_t>> lowCountsOf(Parts, std::vector<uint32_t>(Buckets));
    std::vector<std::vector<uint32_t>> highCountsOf(Parts, std::vector<uint32_t>(Buckets));
    eachCounted([&](size_t part, size_t, double low, double high) {
        ++lowCountsOf[part][Bucket(low)];
        ++highCountsOf[part][Bucket(high)];
    });
    std::vector<uint32_t> lowCounts(Buckets);
    std::vector<uint32_t> highCounts(Buckets);
    size_t n = 0;
    for (size_t part = 0; part < Parts; ++part)
        for (size_t b = 0; b < Buckets; ++b) {
            lowCounts[b] += lowCountsOf[part][b];
            highCounts[b] += highCountsOf[part][b];
            n += lowCountsOf[part][b];
        }
    std::vector<Extended> found;
    if (n == 0)
        return found;
    const size_t m = fractions.size();
    std::vector<size_t> indices;
    std::vector<TPlace> lowPlaces;
    std::vector<TPlace> highPlaces;
    for (const Extended p : fractions) {
        indices.push_back(PercentileIndex(n, p));
        lowPlaces.push_back(PlaceOf(lowCounts, indices.back()));
        highPlaces.push_back(PlaceOf(highCounts, indices.back()));
    }
    // The lows and highs in the buckets of each index, part by part.
    std::vector<std::vector<double>> lowsThere(Parts * m);
    std::vector<std::vector<double>> highsThere(Parts * m);
    eachCounted([&](size_t part, size_t, double low, double high) {
        for (size_t j = 0; j < m; ++j) {
            if (Bucket(low) == lowPlaces[j].Bucket)
                lowsThere[part * m + j].push_back(low);
            if (Bucket(high) == highPlaces[j].Bucket)
                highsThere[part * m + j].push_back(high);
        }
    });
    std::vector<double> lowAt;
    std::vector<double> highAt;
    for (size_t j = 0; j < m; ++j) {
        std::vector<double> lows;
        std::vector<double> highs;
        for (size_t part = 0; part < Parts; ++part) {
            lows.insert(lows.end(), lowsThere[part * m + j].begin(), lowsThere[part * m + j].end());
            highs.insert(highs.end(), highsThere[part * m + j].begin(), highsThere[part * m + j].end());
        }
        lowAt.push_back(AtIndex(lows, indices[j], lowPlaces[j].Before));
        highAt.push_back(AtIndex(highs, indices[j], highPlaces[j].Before));
    }
    std::vector<size_t> belowOf(Parts * m);
    std::vector<std::vector<size_t>> candidatesOf(Parts * m);
    eachCounted([&](size_t part, size_t i, double low, double high) {
        for (size_t j = 0; j < m; ++j) {
            if (high < lowAt[j])
                ++belowOf[part * m + j];
            else if (low <= highAt[j])
                candidatesOf[part * m + j].push_back(i);
        }
    });
    for (size_t j = 0; j < m; ++j) {
        size_t below = 0;
        std::vector<Extended> values;
        for (size_t part = 0; part < Parts; ++part) {
            below += belowOf[part * m + j];
            for (const size_t i : candidatesOf[part * m + j])
                values.push_back(exact(i));
        }
        const size_t rank = indices[j] - below;
        if (rank >= values.size()) { // only where an interval does not hold its value
            values.clear();
            for (size_t i = 0; i < count; ++i) {
                double low = 0;
                double high = 0;
                if (interval(i, low, high))
                    values.push_back(exact(i));
            }
            found.push_back(Percentile(values, fractions[j]));
            continue;
        }
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
        found.push_back(values[rank]);
    }
    return found;
}
