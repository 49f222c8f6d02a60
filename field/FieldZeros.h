#pragma once

// The points of a region of the plane z = 0 where the in-plane field vanishes (Ex = Ey = 0).
//
// Every cell of a lattice over the region is a seed where the signs of Fx and of Fy both
// change over its corners and centre, and every lattice node where |F| is no larger than at
// its eight neighbours; Newton's method on the exact Jacobian (FieldJacobian.h) refines each
// seed. A point is kept when it lies in the region and |F| there is at most ZeroTolerance
// times the field of the nearest pole at that distance, |q| / r^2; points closer than the
// merge distance to one kept before are the same zero. Its kind comes from the Hessian of phi
// restricted to the plane (-k J): a saddle where its determinant is negative (or zero), else a
// minimum or a maximum by its trace.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <vector>

enum class TFieldZeroKind { Saddle,
                            Minimum,
                            Maximum };

struct TFieldZero {
    Extended X = 0;
    Extended Y = 0;
    TFieldZeroKind Kind = TFieldZeroKind::Saddle;
};

struct TFieldZeroSearch {
    // The region, in world units (m).
    Extended Left = 0, Right = 0, Bottom = 0, Top = 0;
    Extended Spacing = 0;       // of the lattice of seeds; at most 8 pixels in the picture
    Extended MergeDistance = 0; // half a pixel in the picture
};

inline constexpr Extended ZeroTolerance = 1e-12L;

// The zeros found, sorted by x, then y. None for an empty region or a spacing that is not a
// positive number.
std::vector<TFieldZero> FindFieldZeros(const std::vector<TPol>& poles, const TFieldZeroSearch& search);

// Whether |F| at (x, y) is small enough for a zero: at most ZeroTolerance |q| / r^2 of the
// pole nearest in space. False near a pole or without poles.
bool IsFieldZero(const std::vector<TPol>& poles, Extended x, Extended y);
