#pragma once

// What the main window's read-out shows at a point of the plane: the field's components and
// strength and the potential there, each a single sum over the poles (the near test done
// once per sum), so that a move of the pointer costs O(N) for N poles.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <functional>

class TVecCalc;

struct TReadout {
    Extended Ex = 0;
    Extended Ey = 0;
    Extended Strength = 0; // |(Ex, Ey)|
    Extended Potential = 0;
};

// The values are those of the sum of FieldComponent over the poles in list order, and of
// Potential, bit for bit: NaN field and +INF potential near a pole.
TReadout ReadoutAt(TVecCalc& model, const TPos& point);

// A seam for tests: while set, ReadoutAt calls the hook with the point of every read-out it
// computes, so that a test sees how often and where the windows compute it. The program sets
// no hook; an empty function removes it.
void SetReadoutHook(std::function<void(const TPos& point)> hook);
