/*
 * Computes how a test charge moves among the poles and draws the result as two lines and a disc.
 * TrackOf picks the arrow's scale, sets the limits of the motion, traces it and splits the states
 * into those passed and the present one. EmitTestCharge then needs only that track and the
 * mapping, so a track can be drawn without tracing again.
 */
#include "plot/TestChargeLayer.h"

#include "field/MotionClock.h"
#include "field/Vektor.h"

#include <algorithm>
#include <cmath>

namespace {

TPicturePoint WorldPoint(Extended x, Extended y, const TPixelMapping& mapping)
{
    TPicturePoint point;
    mapping.XToBoth(x, point.px, point.x);
    mapping.YToBoth(y, point.py, point.y);
    return point;
}

// A step of the path drawn as pieces of about this many pixels at most.
constexpr Extended PiecePixels = 3;
// Caps the points that one long step can add to the line.
constexpr int MaxPieces = 64;

void EmitPath(const TTestChargeTrack& track, const TPixelMapping& mapping, TPictureSink& sink)
{
    const std::vector<TMotionState>& passed = track.Passed;
    if (passed.empty())
        return;
    TPictureLine line;
    line.Color = TestChargeColor;
    line.Width = TestChargePathWidth;
    line.Points.push_back(WorldPoint(passed.front().X, passed.front().Y, mapping));
    // Runs one index past the end, where b becomes Now: with a single passed state the only step
    // leads from it to Now.
    for (size_t i = 1; i <= passed.size(); ++i) {
        const TMotionState& a = passed[i - 1];
        const TMotionState& b = i < passed.size() ? passed[i] : track.Now;
        const Extended pixels = std::hypot(b.X - a.X, b.Y - a.Y) * mapping.Scale;
        // A step of 10 pixels gives int(3.33) = 3 pieces, so two points between and then b; one of
        // 300 pixels is held to 64. A length that is not finite has no int value and is drawn as
        // one straight piece.
        const int pieces = std::isfinite(pixels) ? std::clamp(int(pixels / PiecePixels), 1, MaxPieces) : 1;
        for (int k = 1; k < pieces; ++k) {
            // The pieces share the step's time evenly, not its length, so they are longer where
            // the charge is faster.
            const TMotionState between = InterpolateMotion(a, b, a.T + (b.T - a.T) * k / pieces);
            line.Points.push_back(WorldPoint(between.X, between.Y, mapping));
        }
        line.Points.push_back(WorldPoint(b.X, b.Y, mapping));
    }
    // The raster leaves out a joined line's last pixel: the disc covers it.
    sink.Line(line);
}

// The velocity as an arrow from the charge, one unit per ArrowScale m/s, with a head of fixed
// size in pixels.
void EmitVelocity(const TMotionState& s, Extended scale, const TPixelMapping& mapping, TPictureSink& sink)
{
    const Extended dx = s.Vx / scale;
    const Extended dy = s.Vy / scale;
    const Extended length = std::hypot(dx, dy) * mapping.Scale; // in pixels
    // Written as a negation so that a NaN is turned away too. An arrow under one pixel is left
    // out, and the divisions by length below never meet a zero.
    if (!(length >= 1) || !std::isfinite(length))
        return;
    const Extended tipX = s.X + dx;
    const Extended tipY = s.Y + dy;
    // The head: 8 pixels deep, 6 wide, no deeper than half the arrow.
    const Extended depth = std::min<Extended>(8, length / 2) / length;
    // Both are fractions of the arrow, so that multiplied by dx and dy they give world units. At
    // 40 pixels depth is 8 / 40 = 0.2 and half is 3 / 40 = 0.075; at 10 pixels they are 0.5 and
    // 0.25, and the head shrinks with the arrow.
    const Extended half = std::min<Extended>(3, length / 4) / length;
    const Extended backX = tipX - depth * dx;
    const Extended backY = tipY - depth * dy;
    TPictureLine arrow;
    arrow.Color = TestChargeColor;
    arrow.Width = 1.5;
    // One joined line draws it all: the shaft to the tip, back to one corner of the head, across
    // to the other and to the tip again. (dy, -dx) is at right angles to the arrow, which puts the
    // corners on either side of it.
    arrow.Points = {WorldPoint(s.X, s.Y, mapping), WorldPoint(tipX, tipY, mapping),
                    WorldPoint(backX + half * dy, backY - half * dx, mapping), WorldPoint(backX - half * dy, backY + half * dx, mapping),
                    WorldPoint(tipX, tipY, mapping)};
    sink.Line(arrow);
}

void EmitChargeDisc(const TMotionState& s, const TPixelMapping& mapping, TPictureSink& sink)
{
    TPicturePoint centre = WorldPoint(s.X, s.Y, mapping);
    constexpr int32_t r = TestChargeDiscRadius;
    // With radius 4 and the centre at 100 the box runs from 96 to 105: the + 1 counts the far edge
    // as outside, so the pixels 96 to 104 lie evenly around the centre.
    sink.Disc({centre.px - r, centre.py - r, centre.px + r + 1, centre.py + r + 1, centre.x, centre.y, double(r),
               TestChargeColor, clBlack, 1});
}

} // namespace

std::vector<TPol> PolesOf(TVecCalc& model)
{
    const PoleSetView view(model);
    std::vector<TPol> poles;
    poles.reserve(static_cast<size_t>(view.Count()));
    for (int32_t i = 0; i < view.Count(); ++i)
        poles.push_back(view[i]);
    return poles;
}

TChargeMotion MotionOf(const std::vector<TPol>& poles, const TTestCharge& charge, Extended poleRadius,
                       const TPixelMapping& mapping)
{
    // At least 1, so the divisions below never meet a zero scale.
    const Extended scale = std::max(mapping.Scale, 1);
    TMotionLimits limits;
    limits.PoleRadius = poleRadius;
    // For a width of 800 at scale 40 the visible half is 10 units, and the motion ends 100 units
    // out.
    limits.FarX = 10 * (Extended(mapping.Width) / 2) / scale;
    limits.FarY = 10 * (Extended(mapping.Height) / 2) / scale;
    return TChargeMotion(poles, charge.Charge, charge.Mass, limits);
}

TMotionState StartOf(const TTestCharge& charge)
{
    return {0, charge.X, charge.Y, charge.Vx, charge.Vy};
}

Extended ArrowScaleOf(const std::vector<TPol>& poles, const TTestCharge& charge)
{
    Extended largest = 0;
    for (const TPol& pole : poles)
        largest = std::max(largest, std::fabs(pole.Charge));
    // Without poles, or with uncharged ones only, the speed below would be 0 and give no usable
    // scale.
    if (!(largest > 0))
        largest = 1;
    return RoundToOneTwoFive(std::sqrt(CoulombFactor * std::fabs(charge.Charge) * largest / charge.Mass));
}

TMotionPath TraceShown(const TChargeMotion& motion, const TTestCharge& charge)
{
    TMotionPath path = TraceMotion(motion, StartOf(charge), charge.T, MaxPictureSteps);
    // An end already, or a path cut short by the step limit: nothing to look beyond.
    if (path.End != TMotionEnd::None || path.States.back().T != charge.T)
        return path;
    // Goes on from the last state for a billionth of T more, for T = 2 up to 2.000000002. Only a
    // pole hit or leaving the picture in that span is taken over; otherwise the path still ends at
    // T.
    TMotionStepper beyond(motion, path.States.back());
    const Extended slack = charge.T + charge.T * 1e-9L;
    while (beyond.Advance(slack)) {
    }
    if (beyond.End() == TMotionEnd::HitPole || beyond.End() == TMotionEnd::LeftPicture) {
        path.States.push_back(beyond.State());
        path.End = beyond.End();
        path.PoleHit = beyond.PoleHit();
    }
    return path;
}

TTestChargeTrack TrackOf(const std::vector<TPol>& poles, const TTestCharge& charge, Extended poleRadius,
                         const TPixelMapping& mapping)
{
    TTestChargeTrack track;
    track.ArrowScale = ArrowScaleOf(poles, charge);
    const TChargeMotion motion = MotionOf(poles, charge, poleRadius, mapping);
    track.Passed = TraceShown(motion, charge).States;
    // The last state moves out of Passed, so it is not there twice. A path of one state leaves
    // Passed empty, and EmitPath then draws nothing.
    track.Now = track.Passed.back();
    track.Passed.pop_back();
    return track;
}

void EmitTestCharge(const TTestChargeTrack& track, const TPixelMapping& mapping, TPictureSink& sink)
{
    // The disc comes last, to cover the path's end and the arrow's start.
    EmitPath(track, mapping, sink);
    EmitVelocity(track.Now, track.ArrowScale, mapping, sink);
    EmitChargeDisc(track.Now, mapping, sink);
}
