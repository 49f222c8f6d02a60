#pragma once

// Percentiles of values that are known only to lie in intervals, each of which can be asked
// for its exact value at a cost.

#include "platform/base/Extended.h"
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
// first, so that only the values of one bucket are put in order.
template <typename Interval, typename Exact>
std::vector<Extended> IntervalPercentiles(size_t count, const Interval& interval, const std::vector<Extended>& fractions,
                                          const Exact& exact)
{
    using namespace interval_percentile;
    // visit(i, low, high) for each value that counts.
    const auto eachCounted = [&](const auto& visit) {
        for (size_t i = 0; i < count; ++i) {
            double low = 0;
            double high = 0;
            if (interval(i, low, high))
                visit(i, low, high);
        }
    };
    std::vector<uint32_t> lowCounts(Buckets);
    std::vector<uint32_t> highCounts(Buckets);
    size_t n = 0;
    eachCounted([&](size_t, double low, double high) {
        ++lowCounts[Bucket(low)];
        ++highCounts[Bucket(high)];
        ++n;
    });
    std::vector<Extended> found;
    if (n == 0)
        return found;
    std::vector<size_t> indices;
    std::vector<TPlace> lowPlaces;
    std::vector<TPlace> highPlaces;
    for (const Extended p : fractions) {
        indices.push_back(PercentileIndex(n, p));
        lowPlaces.push_back(PlaceOf(lowCounts, indices.back()));
        highPlaces.push_back(PlaceOf(highCounts, indices.back()));
    }
    std::vector<std::vector<double>> lowsThere(fractions.size());
    std::vector<std::vector<double>> highsThere(fractions.size());
    eachCounted([&](size_t, double low, double high) {
        for (size_t j = 0; j < fractions.size(); ++j) {
            if (Bucket(low) == lowPlaces[j].Bucket)
                lowsThere[j].push_back(low);
            if (Bucket(high) == highPlaces[j].Bucket)
                highsThere[j].push_back(high);
        }
    });
    std::vector<double> lowAt;
    std::vector<double> highAt;
    for (size_t j = 0; j < fractions.size(); ++j) {
        lowAt.push_back(AtIndex(lowsThere[j], indices[j], lowPlaces[j].Before));
        highAt.push_back(AtIndex(highsThere[j], indices[j], highPlaces[j].Before));
    }
    std::vector<size_t> below(fractions.size());
    std::vector<std::vector<size_t>> candidates(fractions.size());
    eachCounted([&](size_t i, double low, double high) {
        for (size_t j = 0; j < fractions.size(); ++j) {
            if (high < lowAt[j])
                ++below[j];
            else if (low <= highAt[j])
                candidates[j].push_back(i);
        }
    });
    for (size_t j = 0; j < fractions.size(); ++j) {
        std::vector<Extended> values;
        for (const size_t i : candidates[j])
            values.push_back(exact(i));
        const size_t rank = indices[j] - below[j];
        if (rank >= values.size()) { // only where an interval does not hold its value
            values.clear();
            eachCounted([&](size_t i, double, double) { values.push_back(exact(i)); });
            found.push_back(Percentile(values, fractions[j]));
            continue;
        }
        std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(rank), values.end());
        found.push_back(values[rank]);
    }
    return found;
}
