#pragma once

// The equipotential line of the plane z = 0 through a given point, traced by a
// predictor-corrector: a step of length h along the level (perpendicular to grad phi), then
// Newton back onto it, p += (V - phi(p)) / |grad phi|^2 * grad phi, until p lies within
// Tolerance of the level (|V - phi| / |grad phi|). A step is taken again at half the length
// when the corrector does not converge, lands farther than h/2 from where the step aimed, or
// the level turns by more than MaxTurn over it, so the trace follows the level around the
// sharp bends next to a saddle point instead of crossing over to the other branch. The line
// closes where it comes back to its start; otherwise it runs in both directions to the edge
// of the region (the last vertex the first one outside it) or to a point where it cannot go
// on (a pole, a saddle on the level itself). Through a critical point itself (a saddle, a
// minimum or a maximum, where grad phi vanishes) the line traced is that of a point ten
// tolerances off it, downhill: round both lobes of a saddle, a small ring round an extremum.
//
// The values are phi / k (the factor k does not move the level); the line's value in volts is
// k times Value.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <cstddef>
#include <vector>

struct TLevelRegion {
    Extended Left = 0, Right = 0, Bottom = 0, Top = 0; // in world units (m)
    Extended Step = 0;                                 // the longest step, in world units (a few pixels of the picture)
    Extended Tolerance = 0;                            // of a vertex from its level, in world units
};

struct TLevelLine {
    std::vector<Extended> X;
    std::vector<Extended> Y;
    bool Closed = false;  // the last vertex is the first one again
    Extended Value = 0;   // phi / k along the line
    bool Defined = false; // false at a pole, where there is no level
};

// The most vertices of one line; a level longer than this (in steps) ends there. With many
// poles fewer: every vertex costs a few sums over all of them, and a line may take at most
// LevelPoleTerms terms in all.
inline constexpr size_t MaxLevelVertices = 200000;
inline constexpr size_t LevelPoleTerms = 40000000;

TLevelLine TraceLevelThrough(const std::vector<TPol>& poles, Extended x, Extended y, const TLevelRegion& region);
