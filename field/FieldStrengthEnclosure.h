#pragma once

// Bounds of the exact field strength in the plane z = 0 from a sum in double lanes, the
// counterpart of TPotentialEnclosure (PotentialEnclosure.h): the sum comes with a bound on how
// far it may lie from k |E| as the extended sums give it (CoulombFactor times FieldMagnitude of
// SumField over a PoleSnapshot). A caller whose answer does not change within the bound needs
// no extended sum there; elsewhere it forms one.
//
// The bound holds for any order of the extended sum's terms: it covers the rounding of every
// term in both precisions, of the lanes' partial sums and of the point and the poles to
// double, which moves each distance by at most a unit in the last place of the coordinates.

#include "field/Pole.h"

#include <vector>

class PoleSnapshot;

class TFieldStrengthEnclosure {
public:
    static constexpr int Width = 4;

    // Not usable (every call false) where the draft's lanes of the snapshot are not: a pole
    // beyond their range, or none.
    explicit TFieldStrengthEnclosure(const PoleSnapshot& poles);

    bool Usable() const { return !blocks_.empty(); }

    // The field strength k |E| at the point whose coordinates rounded to double are (x, y), in
    // the plane z = 0, and the bound: the extended value lies in [strength - bound,
    // strength + bound], the rounding of the ends in double included. False where a pole may
    // be near (squared distance below MaybeNearSquared) or the point lies beyond the lanes'
    // range.
    bool Enclose(double x, double y, double& strength, double& bound) const;

private:
    typedef double TPack __attribute__((vector_size(sizeof(double) * Width), aligned(alignof(double))));
    struct alignas(sizeof(double) * Width) TBlock {
        TPack x;
        TPack y;
        TPack zSquared;
        TPack charge;
    };
    // The field's sums at one point, with the sum of the terms' magnitudes |q| / r^2 and the
    // nearest distance, squared and not.
    struct TSums {
        double Ex = 0;
        double Ey = 0;
        double Magnitudes = 0;
        double Nearest = 0; // squared
        double NearestRoot = 0;
    };
    TSums Lanes(double x, double y) const;

    std::vector<TBlock> blocks_;
    double poleExtent_ = 0; // the largest |X| plus the largest |Y| of the poles
    double terms_ = 0;      // the poles counted, for the rounding of the sums
};
