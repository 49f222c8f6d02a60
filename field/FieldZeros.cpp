#include "field/FieldZeros.h"

#include "field/FieldJacobian.h"
#include "field/FieldMagnitude.h"
#include "field/FieldSum.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// Newton's steps from one seed; it converges in a handful where the zero is simple and
// linearly where the Jacobian vanishes with the field.
constexpr int MaxNewtonSteps = 80;
// A seed whose steps lead this many lattice spacings beyond the region is given up.
constexpr Extended MaxOutside = 2;
// A lattice wider than this many nodes on a side is coarsened: the region of a picture needs
// far fewer, and a lattice is never allowed to take unbounded memory.
constexpr int64_t MaxNodesPerSide = 4096;

struct TNode {
    Extended Fx = 0, Fy = 0, Strength = 0;
    bool Near = false;
};

TNode NodeAt(const std::vector<TPol>& poles, Extended x, Extended y)
{
    TNode node;
    const TFieldJacobian f = FieldJacobianAt(poles, x, y);
    node.Near = f.NearPole;
    node.Fx = f.Fx;
    node.Fy = f.Fy;
    node.Strength = node.Near ? 0 : FieldMagnitude(f.Fx, f.Fy);
    return node;
}

// Newton's method from (x, y); false when it leaves the reach of the search or meets a pole.
bool Refine(const std::vector<TPol>& poles, const TFieldZeroSearch& search, Extended& x, Extended& y)
{
    const Extended reach = MaxOutside * search.Spacing;
    for (int step = 0; step < MaxNewtonSteps; ++step) {
        const TFieldJacobian f = FieldJacobianAt(poles, x, y);
        if (f.NearPole)
            return false;
        const Extended det = f.Determinant();
        if (!(det != 0) || !std::isfinite(det))
            return IsFieldZero(poles, x, y);
        Extended dx = (f.Fy * f.Jxy - f.Fx * f.Jyy) / det;
        Extended dy = (f.Fx * f.Jxy - f.Fy * f.Jxx) / det;
        // A step longer than the lattice's spacing jumps past the seed's neighbourhood: it is
        // shortened, so that each seed finds the zero next to it.
        const Extended length = std::hypot(dx, dy);
        if (!std::isfinite(length))
            return false;
        if (length > search.Spacing) {
            dx *= search.Spacing / length;
            dy *= search.Spacing / length;
        }
        const Extended nx = x + dx;
        const Extended ny = y + dy;
        if (nx < search.Left - reach || nx > search.Right + reach || ny < search.Bottom - reach
            || ny > search.Top + reach)
            return false;
        const bool still = nx == x && ny == y;
        x = nx;
        y = ny;
        if (still || (length < 1e-3L * search.MergeDistance && IsFieldZero(poles, x, y)))
            break;
    }
    return IsFieldZero(poles, x, y);
}

TFieldZeroKind KindAt(const std::vector<TPol>& poles, Extended x, Extended y)
{
    const TFieldJacobian f = FieldJacobianAt(poles, x, y);
    if (!(f.Determinant() > 0))
        return TFieldZeroKind::Saddle;
    // The Hessian of phi is -k J: its trace is positive at a minimum.
    return f.Jxx + f.Jyy < 0 ? TFieldZeroKind::Minimum : TFieldZeroKind::Maximum;
}

bool SignChanges(Extended a, Extended b, Extended c, Extended d, Extended e)
{
    const Extended low = std::min({a, b, c, d, e});
    const Extended high = std::max({a, b, c, d, e});
    return low <= 0 && high >= 0;
}

} // namespace

bool IsFieldZero(const std::vector<TPol>& poles, Extended x, Extended y)
{
    const TFieldJacobian f = FieldJacobianAt(poles, x, y);
    if (f.NearPole || poles.empty())
        return false;
    Extended nearestSquared = 0;
    Extended nearestCharge = 0;
    for (size_t i = 0; i < poles.size(); ++i) {
        const TPol& pole = poles[i];
        const Extended d2 = SquaredSpaceDistance(x - pole.X, y - pole.Y, Extended(0) - pole.Z);
        if (i == 0 || d2 < nearestSquared) {
            nearestSquared = d2;
            nearestCharge = pole.Charge;
        }
    }
    const Extended bound = ZeroTolerance * std::fabs(nearestCharge) / nearestSquared;
    return FieldMagnitude(f.Fx, f.Fy) <= bound;
}

std::vector<TFieldZero> FindFieldZeros(const std::vector<TPol>& poles, const TFieldZeroSearch& search)
{
    std::vector<TFieldZero> zeros;
    const Extended width = search.Right - search.Left;
    const Extended height = search.Top - search.Bottom;
    if (poles.empty() || !(search.Spacing > 0) || !(width >= 0) || !(height >= 0) || !std::isfinite(width)
        || !std::isfinite(height))
        return zeros;
    Extended spacing = search.Spacing;
    if (std::max(width, height) / spacing > MaxNodesPerSide)
        spacing = std::max(width, height) / MaxNodesPerSide;
    const int64_t columns = static_cast<int64_t>(std::ceil(width / spacing)) + 1;
    const int64_t rows = static_cast<int64_t>(std::ceil(height / spacing)) + 1;
    const auto nodeX = [&](int64_t i) { return search.Left + spacing * Extended(i); };
    const auto nodeY = [&](int64_t j) { return search.Bottom + spacing * Extended(j); };

    std::vector<TNode> nodes(static_cast<size_t>(columns * rows));
    const auto node = [&](int64_t i, int64_t j) -> TNode& { return nodes[static_cast<size_t>(j * columns + i)]; };
    for (int64_t j = 0; j < rows; ++j)
        for (int64_t i = 0; i < columns; ++i)
            node(i, j) = NodeAt(poles, nodeX(i), nodeY(j));

    std::vector<std::pair<Extended, Extended>> seeds;
    for (int64_t j = 0; j + 1 < rows; ++j) {
        for (int64_t i = 0; i + 1 < columns; ++i) {
            const TNode& a = node(i, j);
            const TNode& b = node(i + 1, j);
            const TNode& c = node(i, j + 1);
            const TNode& d = node(i + 1, j + 1);
            const Extended cx = nodeX(i) + spacing / 2;
            const Extended cy = nodeY(j) + spacing / 2;
            if (a.Near || b.Near || c.Near || d.Near) {
                seeds.emplace_back(cx, cy);
                continue;
            }
            const TNode m = NodeAt(poles, cx, cy);
            if (m.Near || (SignChanges(a.Fx, b.Fx, c.Fx, d.Fx, m.Fx) && SignChanges(a.Fy, b.Fy, c.Fy, d.Fy, m.Fy)))
                seeds.emplace_back(cx, cy);
        }
    }
    // Where both components only touch zero, or cross it within a cell without changing sign
    // at its corners, |F| still has a local minimum on the lattice.
    for (int64_t j = 0; j < rows; ++j) {
        for (int64_t i = 0; i < columns; ++i) {
            const TNode& here = node(i, j);
            if (here.Near)
                continue;
            bool lowest = true;
            for (int64_t v = std::max<int64_t>(j - 1, 0); lowest && v <= std::min(j + 1, rows - 1); ++v)
                for (int64_t u = std::max<int64_t>(i - 1, 0); lowest && u <= std::min(i + 1, columns - 1); ++u)
                    if ((u != i || v != j) && !node(u, v).Near && node(u, v).Strength < here.Strength)
                        lowest = false;
            if (lowest)
                seeds.emplace_back(nodeX(i), nodeY(j));
        }
    }

    // Below a pole close to the plane the zero sits in a dip far narrower than a cell, where
    // Newton's steps from a cell's centre lead away; from the pole's foot they converge.
    for (const TPol& pole : poles)
        if (pole.Z != 0)
            seeds.emplace_back(pole.X, pole.Y);

    const Extended merge2 = search.MergeDistance * search.MergeDistance;
    for (const auto& seed : seeds) {
        Extended x = seed.first;
        Extended y = seed.second;
        if (!Refine(poles, search, x, y))
            continue;
        if (x < search.Left || x > search.Right || y < search.Bottom || y > search.Top)
            continue;
        const bool known = std::any_of(zeros.begin(), zeros.end(), [&](const TFieldZero& zero) {
            const Extended dx = zero.X - x;
            const Extended dy = zero.Y - y;
            return dx * dx + dy * dy <= merge2;
        });
        if (!known)
            zeros.push_back({x, y, KindAt(poles, x, y)});
    }
    std::sort(zeros.begin(), zeros.end(),
              [](const TFieldZero& a, const TFieldZero& b) { return a.X < b.X || (a.X == b.X && a.Y < b.Y); });
    return zeros;
}
