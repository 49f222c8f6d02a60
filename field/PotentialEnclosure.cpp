#include "field/PotentialEnclosure.h"

#include "field/FieldSum.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The conditions of the bound: coordinates and charges far inside the range of a double, so
// that no term is subnormal or overflows and 2^-53 M stays far below the distance to a pole.
constexpr double MaxCoordinate = 1e6;
constexpr double MinCharge = 1e-100;
constexpr double MaxCharge = 1e100;
// The smallest squared distance to a pole with bounds: 2e-4, d >= 0.0141, clear of the near
// test's 1.01e-4 whatever the rounding of the double sum.
constexpr double MinSquaredDistance = 2e-4;

bool Within(Extended v, double bound) { return std::fabs(v) <= bound; } // false for a NaN

} // namespace

TPotentialEnclosure::TPotentialEnclosure(const std::vector<TPol>& poles)
{
    for (const TPol& pole : poles) {
        const Extended q = std::fabs(pole.Charge);
        if (!Within(pole.X, MaxCoordinate) || !Within(pole.Y, MaxCoordinate) || !Within(pole.Z, MaxCoordinate)
            || !(q == 0 || (q >= MinCharge && q <= MaxCharge)))
            return;
        poleExtent_ = std::max(poleExtent_, static_cast<double>(std::max(std::fabs(pole.X), std::fabs(pole.Y))));
    }
    // The padding: no charge, so its terms are 0, and too far away to count as near.
    const double farAway = 1e7;
    const TBlock padding = {TPack{} + farAway, TPack{} + farAway, TPack{}, TPack{}, TPack{}};
    blocks_.assign((poles.size() + Width - 1) / Width, padding);
    for (size_t i = 0; i < poles.size(); ++i) {
        TBlock& block = blocks_[i / Width];
        const size_t lane = i % Width;
        block.x[lane] = static_cast<double>(poles[i].X);
        block.y[lane] = static_cast<double>(poles[i].Y);
        block.zSquared[lane] = static_cast<double>(poles[i].Z * poles[i].Z);
        block.charge[lane] = static_cast<double>(poles[i].Charge);
        block.magnitude[lane] = std::fabs(block.charge[lane]);
    }
    poleCount_ = static_cast<double>(poles.size());
}

// Width lanes at once, the near test after the loop so that the loop has no branch.
[[gnu::target_clones("avx2", "default")]] bool TPotentialEnclosure::Sums(
    double x, double y, double& sum, double& absolute, double& perDistance) const
{
    TPack s = {};
    TPack a = {};
    TPack p = {};
    TPack nearest = s + std::numeric_limits<double>::infinity();
    for (const TBlock& block : blocks_) {
        const TPack dx = x - block.x;
        const TPack dy = y - block.y;
        const TPack d2 = (dx * dx + dy * dy) + block.zSquared;
        nearest = d2 < nearest ? d2 : nearest;
        TPack inverse;
        for (int l = 0; l < Width; ++l)
            inverse[l] = 1 / std::sqrt(d2[l]);
        s += block.charge * inverse;
        const TPack magnitude = block.magnitude * inverse;
        a += magnitude;
        p += magnitude * inverse;
    }
    double closest = nearest[0];
    for (int l = 1; l < Width; ++l)
        closest = std::min(closest, nearest[l]);
    if (!(closest >= MinSquaredDistance))
        return false;
    sum = ((s[0] + s[1]) + s[2]) + s[3];
    absolute = ((a[0] + a[1]) + a[2]) + a[3];
    perDistance = ((p[0] + p[1]) + p[2]) + p[3];
    return std::isfinite(sum) && std::isfinite(absolute) && std::isfinite(perDistance);
}

bool TPotentialEnclosure::Enclose(Extended x, Extended y, double& sum, double& bound) const
{
    if (blocks_.empty() || !Within(x, MaxCoordinate) || !Within(y, MaxCoordinate))
        return false;
    const auto xd = static_cast<double>(x);
    const auto yd = static_cast<double>(y);
    double absolute = 0;
    double perDistance = 0;
    if (!Sums(xd, yd, sum, absolute, perDistance))
        return false;
    const double extent = std::max(std::fabs(xd), std::fabs(yd)) + poleExtent_;
    // Twice the bound: the rest covers the rounding of this formula and of the ends.
    bound = 2 * 0x1p-53 * ((poleCount_ + 8) * absolute + 2.1 * extent * perDistance);
    return true;
}
