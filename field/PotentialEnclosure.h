#pragma once

// Bounds of the exact potential in the plane z = 0 from a sum in double precision: where a
// picture only compares the potential with levels, the bounds often decide the comparison,
// and the extended sum (SumPotential of PoleSnapshot.h) is needed only where they do not.
//
// The double sum runs over the poles in lanes (as TPoleLanes) and keeps, besides the sum of
// q / d, the sums of |q| / d and |q| / d^2. From them follows a bound on its distance from the
// extended sum: both lie within a few units in their last place per term of the exact real
// sum, and the double sum's coordinates, rounded to double, move each distance d by at most
// 2^-53 M, M the largest coordinate of the point plus that of the poles. With u = 2^-53, N
// poles and d >= 0.01 (the clear-of-poles sums):
//     |extended - double| <= u ((N + 8) sum |q| / d + 2.1 M sum |q| / d^2)
// The bound used is twice that. Where its conditions do not hold (a pole within 0.0141, large
// coordinates or charges, no poles) no bounds are given.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <vector>

class TPotentialEnclosure {
public:
    explicit TPotentialEnclosure(const std::vector<TPol>& poles);

    // False where no point has bounds (its conditions exclude a pole, or there are none).
    bool Usable() const { return !blocks_.empty(); }

    // The double sum of q / d at (x, y, 0) and a bound on its distance from the extended sum
    // of SumPotential before its Coulomb factor: that value lies in [sum - bound, sum + bound]
    // with room to spare for the rounding of the ends in extended. False, with sum and bound
    // untouched, where no bound is given.
    bool Enclose(Extended x, Extended y, double& sum, double& bound) const;

    static constexpr int Width = 4;

private:
    typedef double TPack __attribute__((vector_size(sizeof(double) * Width), aligned(alignof(double))));
    struct alignas(sizeof(double) * Width) TBlock {
        TPack x;
        TPack y;
        TPack zSquared;
        TPack charge;
        TPack magnitude; // |charge|
    };
    bool Sums(double x, double y, double& sum, double& absolute, double& perDistance) const;

    std::vector<TBlock> blocks_;
    double poleExtent_ = 0; // the largest |X| or |Y|
    double poleCount_ = 0;
};
