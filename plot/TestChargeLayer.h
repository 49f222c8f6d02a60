#pragma once

// The test charges in the picture: each one's path from its start to the time shown, in
// orange over the field lines, its disc where it is then and the arrow of its velocity there.
// A pure function of the poles, the test charges and the mapping, so that it draws the same
// on the screen, in the animation and in every export.

#include "field/ChargeMotion.h"
#include "field/TestCharge.h"
#include "plot/PictureGeometry.h"
#include "plot/PixelMapping.h"

#include <cstddef>
#include <vector>

class TVecCalc;

inline constexpr TColor TestChargeColor = 0xE07000;
// The disc of a test charge, in pixels whatever the scale: it marks a point, not a size.
inline constexpr int32_t TestChargeDiscRadius = 4;
// The path is drawn this wide by the targets that draw widths.
inline constexpr double TestChargePathWidth = 2;
// A path traced for a picture stops after this many steps (a few hundred orbits, a few tenths
// of a second), so that no redraw waits long, whatever time a file keeps.
inline constexpr std::size_t MaxPictureSteps = 100000;

// What the picture shows of one test charge.
struct TTestChargeTrack {
    // The states from the start that lie before the time shown, and the state then: the path
    // runs through Passed to Now, where the disc and the arrow are.
    std::vector<TMotionState> Passed;
    TMotionState Now;
    // Metres per second that the velocity arrow draws one world unit long.
    Extended ArrowScale = 1;
};

// The poles of the model in list order.
std::vector<TPol> PolesOf(TVecCalc& model);

// The motion of a test charge among the poles, with its ends for a picture of this mapping:
// the poles' discs of poleRadius units, and ten times the visible region around the origin.
TChargeMotion MotionOf(const std::vector<TPol>& poles, const TTestCharge& charge, Extended poleRadius,
                       const TPixelMapping& mapping);

// Where a test charge starts.
TMotionState StartOf(const TTestCharge& charge);

// The arrow's scale for a test charge: 1, 2 or 5 times a power of ten (m/s per unit) near the
// speed sqrt(k |q| Q / (m * 1 m)) of a circle of one unit around the largest pole Q (1 C
// without poles), so that the arrows of the usual speeds there are about a unit long.
Extended ArrowScaleOf(const std::vector<TPol>& poles, const TTestCharge& charge);

// The motion of a test charge from its start up to its time T. A motion that ends within a
// billionth of T after it counts as ended there: the time kept at the end of a motion is the
// end's, which a trace with other steps may reach a hair's breadth before the disc's rim.
TMotionPath TraceShown(const TChargeMotion& motion, const TTestCharge& charge);

// The track of a test charge from its start up to its time T (or where its motion ended
// before).
TTestChargeTrack TrackOf(const std::vector<TPol>& poles, const TTestCharge& charge, Extended poleRadius,
                         const TPixelMapping& mapping);

// The track's path (joined, the steps smoothed by the velocities at their ends), its disc in
// orange outlined in black, and the arrow of its velocity.
void EmitTestCharge(const TTestChargeTrack& track, const TPixelMapping& mapping, TPictureSink& sink);
