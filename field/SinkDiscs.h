#pragma once

// The discs a draft trace ends a line in: around every pole whose charge is not positive, of
// one radius, in the plane. A line asks after every step whether it has entered one, so the
// test runs on the centres in lanes (as TPoleLanes does the sums), eight centres at once,
// without a branch until the last lane.

#include <vector>

class TSinkDiscs {
public:
    static constexpr int Width = 8;

    TSinkDiscs() = default;
    // The discs of squared radius radiusSquared around the centres (xs[i], ys[i]).
    TSinkDiscs(const std::vector<double>& xs, const std::vector<double>& ys, double radiusSquared);

    bool Empty() const { return blocks_.empty(); }
    // Whether (x, y) lies inside a disc: its squared distance from the centre, dx * dx + dy * dy,
    // below the squared radius. False for a NaN point.
    bool Contain(double x, double y) const;

private:
    typedef double TPack __attribute__((vector_size(sizeof(double) * Width), aligned(alignof(double))));
    struct alignas(sizeof(double) * Width) TBlock {
        TPack x;
        TPack y;
    };
    std::vector<TBlock> blocks_; // padded with centres at infinity, which contain nothing
    double radiusSquared_ = 0;
};
