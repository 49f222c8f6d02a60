#include "field/FieldStrengthEnclosure.h"

#include "field/FieldSum.h"
#include "field/PoleSnapshot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double MaxMagnitude = TPoleLanes<double>::MaxMagnitude;
// A unit in the last place of a double, relative.
constexpr double Unit = 0x1p-53;

} // namespace

TFieldStrengthEnclosure::TFieldStrengthEnclosure(const PoleSnapshot& poles)
{
    if (!poles.Lanes().Usable())
        return;
    // The padding: no charge, so every term of it is 0, and so far away that it is never near.
    const double farAway = 4 * MaxMagnitude;
    const TBlock padding = {TPack{} + farAway, TPack{} + farAway, TPack{}, TPack{}};
    blocks_.assign((poles.Poles().size() + Width - 1) / Width, padding);
    double largestX = 0;
    double largestY = 0;
    for (size_t i = 0; i < poles.Poles().size(); ++i) {
        const TPol& pole = poles.Poles()[i];
        TBlock& block = blocks_[i / Width];
        const size_t lane = i % Width;
        block.x[lane] = static_cast<double>(pole.X);
        block.y[lane] = static_cast<double>(pole.Y);
        const auto z = static_cast<double>(pole.Z);
        block.zSquared[lane] = z * z;
        block.charge[lane] = static_cast<double>(pole.Charge);
        largestX = std::max(largestX, std::fabs(block.x[lane]));
        largestY = std::max(largestY, std::fabs(block.y[lane]));
    }
    poleExtent_ = largestX + largestY;
    terms_ = static_cast<double>(poles.Poles().size());
}

[[gnu::target_clones("avx2", "default")]] TFieldStrengthEnclosure::TSums TFieldStrengthEnclosure::Lanes(double x, double y) const
{
    TPack ex = {};
    TPack ey = {};
    TPack magnitudes = {};
    TPack nearest = ex + std::numeric_limits<double>::infinity();
    TPack nearestRoot = nearest;
    for (const TBlock& block : blocks_) {
        const TPack dx = x - block.x;
        const TPack dy = y - block.y;
        const TPack d2 = (dx * dx + dy * dy) + block.zSquared;
        nearest = d2 < nearest ? d2 : nearest;
        TPack root;
        for (int l = 0; l < Width; ++l)
            root[l] = std::sqrt(d2[l]);
        nearestRoot = root < nearestRoot ? root : nearestRoot;
        const TPack factor = block.charge / (d2 * root);
        ex += dx * factor;
        ey += dy * factor;
        const TPack perSquare = factor * root; // q / r^2
        magnitudes += perSquare < 0 ? -perSquare : perSquare;
    }
    TSums sums;
    sums.Nearest = std::numeric_limits<double>::infinity();
    sums.NearestRoot = sums.Nearest;
    for (int l = 0; l < Width; ++l) {
        sums.Ex += ex[l];
        sums.Ey += ey[l];
        sums.Magnitudes += magnitudes[l];
        sums.Nearest = std::min(sums.Nearest, nearest[l]);
        sums.NearestRoot = std::min(sums.NearestRoot, nearestRoot[l]);
    }
    return sums;
}

// Each term is rounded a few times in either precision (at most 12 units in the last place
// of a double, the extended ones counted as whole units), and each sum of n terms adds at most
// n units of the sum of the magnitudes: c = n + 24 units. Rounding the point and the poles to
// double moves dx and dy by at most a unit of |x| + |X| and |y| + |Y|, so each distance r by
// a unit of M = |x| + |y| + max |X| + max |Y|, and a term q dx / r^3 by 4 M / r units of
// q / r^2. Each component then lies within u (c + 4 M / r) sum |q| / r^2 of its extended sum,
// the length within sqrt(2) times that, and its own rounding is a unit of |E|, no more than the
// sum of the magnitudes. The bound takes three times the sum of all, for what the first order
// leaves out and for the rounding of the ends.
bool TFieldStrengthEnclosure::Enclose(double x, double y, double& strength, double& bound) const
{
    if (!Usable() || !(std::fabs(x) <= MaxMagnitude) || !(std::fabs(y) <= MaxMagnitude))
        return false;
    const TSums sums = Lanes(x, y);
    if (!(sums.Nearest >= double(MaybeNearSquared)))
        return false;
    constexpr auto k = static_cast<double>(CoulombFactor);
    const double extent = std::fabs(x) + std::fabs(y) + poleExtent_;
    strength = k * std::sqrt(sums.Ex * sums.Ex + sums.Ey * sums.Ey);
    bound = 3 * Unit * k * sums.Magnitudes * ((terms_ + 24) + 4 * extent / sums.NearestRoot);
    return std::isfinite(strength) && std::isfinite(bound);
}
