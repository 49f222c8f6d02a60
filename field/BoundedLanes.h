#pragma once

// The sums of the plane z = 0 in double lanes, each with a bound on how far it may lie from
// the sum in extended precision at the same point (SumPotential, CoulombFactor times
// FieldMagnitude of SumField over a PoleSnapshot). A caller whose answer does not change
// within the bound needs no extended sum there; elsewhere it forms one.
//
// The bound holds for any order of the extended sum's terms: it covers the rounding of every
// term in both precisions, of the lanes' partial sums and of the point and the poles to
// double, which moves each distance by at most a unit in the last place of the coordinates.

#include "field/Pole.h"

#include <vector>

class PoleSnapshot;

// A value within Bound of the exact one.
struct TBoundedValue {
    double Value = 0;
    double Bound = 0;
};

class TBoundedLanes {
public:
    static constexpr int Width = 4;

    TBoundedLanes() = default;
    // Not usable (every call false) where the draft's lanes of the snapshot are not: a pole
    // beyond their range, or none.
    explicit TBoundedLanes(const PoleSnapshot& poles);

    bool Usable() const { return !blocks_.empty(); }

    // The potential (with Coulomb's constant) at the point whose coordinates rounded to
    // double are (x, y), in the plane z = 0; false where a pole may be near (squared distance
    // below MaybeNearSquared) or the point lies beyond the lanes' range.
    bool Potential(double x, double y, TBoundedValue& potential) const;
    // The field strength k |E| there; false as Potential.
    bool FieldStrength(double x, double y, TBoundedValue& strength) const;

private:
    typedef double TPack __attribute__((vector_size(sizeof(double) * Width), aligned(alignof(double))));
    struct alignas(sizeof(double) * Width) TBlock {
        TPack x;
        TPack y;
        TPack zSquared;
        TPack charge;
    };
    // The sums of one point: the potential's or the field's, with the sum of the terms'
    // magnitudes (|q| / r for the potential, |q| / r^2 for the field) and the nearest
    // distance, squared and not.
    struct TSums {
        double First = 0;
        double Second = 0;
        double Magnitudes = 0;
        double Nearest = 0; // squared
        double NearestRoot = 0;
    };
    template <bool Field>
    TSums Lanes(double x, double y) const;
    // The bound's factor for a point: the relative rounding of a term in both precisions, and
    // the coordinates' rounding over the nearest distance, times `perDistance`.
    double Factor(double x, double y, double nearestRoot, double perDistance) const;

    std::vector<TBlock> blocks_;
    double poleExtent_ = 0; // the largest |X| plus the largest |Y| of the poles
    double terms_ = 0;      // the poles counted, for the rounding of the sums
};
