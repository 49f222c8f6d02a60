/*
 * Packs disc centres into blocks of eight lanes and tests a point against whole blocks, with no
 * early exit between them.
 */
#include "field/SinkDiscs.h"

#include <algorithm>
#include <limits>

TSinkDiscs::TSinkDiscs(const std::vector<double>& xs, const std::vector<double>& ys, double radiusSquared)
    : radiusSquared_(radiusSquared)
{
    const size_t count = std::min(xs.size(), ys.size());
    const double infinity = std::numeric_limits<double>::infinity();
    const TBlock padding = {TPack{} + infinity, TPack{} + infinity};
    // Rounds up: 9 centres take 2 blocks, whose 7 spare lanes keep infinity; no centres leave no
    // blocks.
    blocks_.assign((count + Width - 1) / Width, padding);
    for (size_t i = 0; i < count; ++i) {
        blocks_[i / Width].x[i % Width] = xs[i];
        blocks_[i / Width].y[i % Width] = ys[i];
    }
}

[[gnu::target_clones("avx512f", "avx2", "default")]] bool TSinkDiscs::Contain(double x, double y) const
{
    typedef long long TMask __attribute__((vector_size(sizeof(long long) * Width)));
    TMask inside = {};
    for (const TBlock& block : blocks_) {
        const TPack dx = x - block.x;
        const TPack dy = y - block.y;
        // A true lane is all ones (-1), so the OR keeps every hit; infinite and NaN distances
        // compare false.
        inside |= (dx * dx + dy * dy) < radiusSquared_;
    }
    for (int l = 0; l < Width; ++l)
        if (inside[l] != 0)
            return true;
    return false;
}
