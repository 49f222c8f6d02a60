#pragma once

// A draft trace, for the frames of a pole drag: the picture follows the pointer and is traced
// exactly once the pointer rests. The draft takes longer steps and ends a line once it has
// entered the disc of a pole that it runs into, where the disc hides it anyway. The plot
// surface chooses the values so that every line stays within a pixel of the exact one.

#include "platform/base/Extended.h"

struct TTraceDraft {
    // The draft step in world units, taken with the sign of StepSize; a step no longer than
    // StepSize, or a StepSize of 0, keeps StepSize.
    Extended Step = 0;
    // A line ends at its first point within this distance, in the plane, of a pole whose
    // charge is not positive; that point is kept. 0: no such end.
    Extended StopRadius = 0;
    // The test for a line that stands still or swings in place (at a point where the field
    // vanishes, say) from its first points on, not only from its 501st: the points a line
    // swings through there lie within a step of each other.
    bool StallTestFromStart = false;
    // The steps and the field sums in double precision, the sums over the poles in lanes
    // (DraftField): the points agree with those in extended precision to about the 16th digit.
    bool DoublePrecision = false;
};
