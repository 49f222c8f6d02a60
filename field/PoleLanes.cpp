#include "field/PoleLanes.h"

#include "field/FieldSum.h"

#include <cmath>

namespace {

template <typename Real>
bool WithinMagnitude(Extended v, Real bound)
{
    return std::fabs(v) <= static_cast<Extended>(bound); // false for a NaN
}

template <typename Real>
bool ChargeWithinMagnitude(Extended q, Real bound)
{
    return q == 0 || (WithinMagnitude(q, bound) && std::fabs(q) >= 1 / static_cast<Extended>(bound));
}

} // namespace

template <typename Real>
TPoleLanes<Real>::TPoleLanes(const std::vector<TPol>& poles)
{
    static_assert(alignof(TBlock) == sizeof(TPack), "a block's packs lie on their own alignment");
    for (const TPol& pole : poles)
        if (!WithinMagnitude(pole.X, MaxMagnitude) || !WithinMagnitude(pole.Y, MaxMagnitude)
            || !WithinMagnitude(pole.Z, MaxMagnitude) || !ChargeWithinMagnitude(pole.Charge, MaxMagnitude))
            return;
    if (poles.empty())
        return;
    // The padding: no charge, so every term of it is 0, and so far away that it is never near.
    const Real farAway = 4 * MaxMagnitude;
    const TBlock padding = {TPack{} + farAway, TPack{} + farAway, TPack{}, TPack{}};
    blocks_.assign((poles.size() + Width - 1) / Width, padding);
    for (size_t i = 0; i < poles.size(); ++i) {
        TBlock& block = blocks_[i / Width];
        const size_t lane = i % Width;
        block.x[lane] = static_cast<Real>(poles[i].X);
        block.y[lane] = static_cast<Real>(poles[i].Y);
        const Real z = static_cast<Real>(poles[i].Z);
        block.zSquared[lane] = z * z;
        block.charge[lane] = static_cast<Real>(poles[i].Charge);
    }
}

// The one loop of both sums, on Width lanes at once. Each lane keeps its sums and its nearest
// squared distance; the near test comes after the loop, so that the loop has no branch.
template <typename Real>
template <typename TPoleLanes<Real>::TSum Sum>
[[gnu::target_clones("avx2", "default")]] bool TPoleLanes<Real>::Lanes(
    Real x, Real y, Real& first, Real& second, Real& third) const
{
    TPack a = {};
    TPack b = {};
    TPack c = {};
    TPack nearest = a + std::numeric_limits<Real>::infinity();
    for (const TBlock& block : blocks_) {
        const TPack dx = x - block.x;
        const TPack dy = y - block.y;
        const TPack d2 = (dx * dx + dy * dy) + block.zSquared;
        nearest = d2 < nearest ? d2 : nearest;
        TPack root;
        for (int l = 0; l < Width; ++l)
            root[l] = std::sqrt(d2[l]);
        if constexpr (Sum == TSum::Field) {
            const TPack factor = block.charge / (d2 * root);
            a += dx * factor;
            b += dy * factor;
        } else if constexpr (Sum == TSum::Potential) {
            a += block.charge / root;
        } else {
            const TPack term = block.charge / root;
            const TPack factor = term / d2;
            a += dx * factor;
            b += dy * factor;
            c += term;
        }
    }
    Real sumA = 0;
    Real sumB = 0;
    Real sumC = 0;
    for (int l = 0; l < Width; ++l) {
        if (nearest[l] < Real(MaybeNearSquared))
            return false;
        sumA += a[l];
        sumB += b[l];
        sumC += c[l];
    }
    first = sumA;
    second = sumB;
    third = sumC;
    return true;
}

template <typename Real>
bool TPoleLanes<Real>::Field(Real x, Real y, Real& ex, Real& ey) const
{
    Real unused;
    return Lanes<TSum::Field>(x, y, ex, ey, unused);
}

template <typename Real>
bool TPoleLanes<Real>::Potential(Real x, Real y, Real& sum) const
{
    Real unused;
    return Lanes<TSum::Potential>(x, y, sum, unused, unused);
}

template <typename Real>
bool TPoleLanes<Real>::PotentialAndField(Real x, Real y, Real& sum, Real& ex, Real& ey) const
{
    return Lanes<TSum::Both>(x, y, ex, ey, sum);
}

template class TPoleLanes<double>;
