/*
 * Integrates the flight of one charge among fixed poles in adaptive steps of order 8.
 * TChargeMotion holds the constants and answers field, distance and energy questions;
 * TMotionStepper holds the moving state and the step size learnt so far. Each Advance caps the
 * step by the distance to the nearest pole, retries it with smaller steps until its error is at
 * most 1, then takes it or cuts it back to a pole's rim. The stepper refers to the motion without
 * owning it, so the motion must outlive it. TraceMotion drives the stepper and collects the
 * states, and InterpolateMotion fills in between two of them.
 */
#include "field/ChargeMotion.h"

#include "field/DormandPrince853.h"
#include "field/FieldSum.h"
#include "field/MotionClock.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The poles as the field sums take them.
class TPoleList {
public:
    // Keeps a reference, so the vector must outlive the list; here the list is a temporary within
    // one sum call.
    explicit TPoleList(const std::vector<TPol>& poles) : poles_(poles) {}
    int32_t Count() const { return static_cast<int32_t>(poles_.size()); }
    const TPol& operator[](int32_t i) const { return poles_[static_cast<size_t>(i)]; }

private:
    const std::vector<TPol>& poles_;
};

constexpr Extended Infinity = std::numeric_limits<Extended>::infinity();
// The step control of DOP853: the new step is 0.9 err^(-1/8) of the last, within these bounds.
constexpr Extended SafetyFactor = 0.9L;
constexpr Extended MinStepFactor = 1.0L / 3;
constexpr Extended MaxStepFactor = 6;
// Tries of one step before the motion counts as stalled.
constexpr int MaxTries = 200;
// Halvings that find the rim of a disc: far below the step's own error.
constexpr int RimHalvings = 80;

Extended StepFactor(Extended error)
{
    if (error == 0)
        return MaxStepFactor;
    // An error of 1 gives 0.9; an error of 1e-8 gives 0.9 * 10 = 9, held to 6.
    return std::clamp(SafetyFactor * std::pow(error, -1.0L / 8), MinStepFactor, MaxStepFactor);
}

} // namespace

TChargeMotion::TChargeMotion(std::vector<TPol> poles, Extended charge, Extended mass, TMotionLimits limits)
    : poles_(std::move(poles)), charge_(charge), mass_(mass), chargePerMass_(charge * CoulombFactor / mass), limits_(limits)
{
}

bool TChargeMotion::Acceleration(Extended x, Extended y, Extended& ax, Extended& ay) const
{
    Extended ex = 0;
    Extended ey = 0;
    SumField(TPoleList(poles_), x, y, Extended(0), ex, ey);
    ax = chargePerMass_ * ex;
    ay = chargePerMass_ * ey;
    return std::isfinite(ax) && std::isfinite(ay);
}

Extended TChargeMotion::NearestPole(Extended x, Extended y, int32_t& index) const
{
    Extended nearest = Infinity;
    index = -1;
    for (size_t i = 0; i < poles_.size(); ++i) {
        const TPol& pole = poles_[i];
        // The charge is at z = 0, so the z difference is -pole.Z; a pole off the plane keeps at
        // least that distance.
        const Extended d = SpaceDistance(x - pole.X, y - pole.Y, -pole.Z);
        // At equal distances the pole with the lower index stays.
        if (d < nearest) {
            nearest = d;
            index = static_cast<int32_t>(i);
        }
    }
    return nearest;
}

Extended TChargeMotion::KineticEnergy(const TMotionState& s) const
{
    return mass_ * (s.Vx * s.Vx + s.Vy * s.Vy) / 2;
}

Extended TChargeMotion::PotentialEnergy(const TMotionState& s) const
{
    return charge_ * SumPotential(TPoleList(poles_), s.X, s.Y, Extended(0));
}

bool TChargeMotion::PolesOffThePlane() const
{
    return std::any_of(poles_.begin(), poles_.end(), [](const TPol& pole) { return pole.Z != 0; });
}

TMotionStepper::TMotionStepper(const TChargeMotion& motion, const TMotionState& start)
    : motion_(motion), state_(start)
{
    // A start inside a disc ends the motion before any step, so CutAtDisc can count on a step that
    // begins outside.
    int32_t pole = -1;
    if (motion_.NearestPole(start.X, start.Y, pole) <= motion_.Limits().PoleRadius) {
        end_ = TMotionEnd::HitPole;
        poleHit_ = pole;
    }
}

bool TMotionStepper::Slope(const TVector4& y, TVector4& f) const
{
    f[0] = y[2];
    f[1] = y[3];
    return motion_.Acceleration(y[0], y[1], f[2], f[3]);
}

Extended TMotionStepper::TravelCap(const TVector4& y, const TVector4& f, Extended reach) const
{
    // The step h that travels reach / 4 at most: v h + a h^2 / 2 = reach / 4.
    const Extended travel = reach / 4;
    // Without poles and with an infinite far limit there is no length to measure against; only
    // tEnd then bounds the step.
    if (!(travel < Infinity))
        return Infinity;
    return TravelTime(std::hypot(y[2], y[3]), std::hypot(f[2], f[3]), travel);
}

bool TMotionStepper::TryStep(const TVector4& y0, const TVector4& f0, Extended h, TVector4& y1, Extended& error) const
{
    TVector4 e5;
    TVector4 e3;
    const auto slope = [this](const TVector4& y, TVector4& f) { return Slope(y, f); };
    if (!Dop853Step<4>(slope, y0, f0, h, y1, e5, e3))
        return false;
    for (Extended v : y1)
        if (!std::isfinite(v))
            return false;
    // The error allowed: MotionTolerance of the distance to the nearest pole in position, and of
    // the speed here (at least that of a fall over this distance) in velocity.
    int32_t pole = -1;
    Extended length = motion_.NearestPole(y0[0], y0[1], pole);
    // Without poles the distance is infinite and would let every position error pass; a length of
    // 1 m takes its place.
    if (!std::isfinite(length))
        length = 1;
    const Extended smallest = std::numeric_limits<Extended>::min();
    // The third term serves a charge at rest: an acceleration of 4 at distance 1 gives a speed of
    // sqrt(4 * 1) = 2. The smallest number keeps the scale from 0 where there is neither speed nor
    // force.
    const Extended speed = std::max({std::hypot(y0[2], y0[3]), std::hypot(y1[2], y1[3]),
                                     std::sqrt(std::hypot(f0[2], f0[3]) * length), smallest});
    const Extended positionScale = MotionTolerance * std::max(length, smallest);
    const Extended velocityScale = MotionTolerance * speed;
    error = Dop853Error<4>(e5, e3, {positionScale, positionScale, velocityScale, velocityScale});
    return std::isfinite(error);
}

void TMotionStepper::Take(const TVector4& y, Extended t)
{
    state_ = {t, y[0], y[1], y[2], y[3]};
}

void TMotionStepper::CutAtDisc(const TVector4& y0, const TVector4& f0, Extended h, int32_t pole)
{
    // The step of h ends inside the disc, the start lies outside: halve towards the rim.
    const TPol& p = motion_.Poles()[static_cast<size_t>(pole)];
    Extended outside = 0;
    Extended inside = h;
    TVector4 atRim;
    Extended ignored = 0;
    if (!TryStep(y0, f0, inside, atRim, ignored))
        atRim = y0;
    for (int i = 0; i < RimHalvings; ++i) {
        const Extended mid = outside + (inside - outside) / 2;
        if (mid == outside || mid == inside)
            break;
        TVector4 y;
        const bool stepped = TryStep(y0, f0, mid, y, ignored);
        if (stepped && SpaceDistance(y[0] - p.X, y[1] - p.Y, -p.Z) > motion_.Limits().PoleRadius) {
            outside = mid;
        } else {
            inside = mid;
            if (stepped)
                atRim = y;
        }
    }
    // The time in state_ is still that of the step's start, so the cut length is added to it.
    Take(atRim, state_.T + inside);
    end_ = TMotionEnd::HitPole;
    poleHit_ = pole;
}

bool TMotionStepper::Advance(Extended tEnd)
{
    // Written as a negation so that a tEnd that is not a number also stops here.
    if (end_ != TMotionEnd::None || !(state_.T < tEnd))
        return false;
    const TVector4 y0{state_.X, state_.Y, state_.Vx, state_.Vy};
    TVector4 f0;
    if (!Slope(y0, f0)) {
        end_ = TMotionEnd::Stalled;
        return false;
    }
    const TMotionLimits& limits = motion_.Limits();
    int32_t pole = -1;
    const Extended reach = std::min(motion_.NearestPole(y0[0], y0[1], pole), std::max(limits.FarX, limits.FarY));
    const Extended cap = TravelCap(y0, f0, reach);
    if (h_ == 0)
        h_ = std::min(cap, tEnd - state_.T);
    for (int tries = 0; tries < MaxTries; ++tries) {
        const Extended rest = tEnd - state_.T;
        const Extended h = std::min({h_, cap, rest});
        // The comparison can be exact, because min returns one of its arguments unchanged.
        const bool lands = h == rest;
        if (!(h > 0) || state_.T + h == state_.T) // the step vanishes against the time
            break;
        TVector4 y1;
        Extended error = 0;
        if (!TryStep(y0, f0, h, y1, error)) {
            // A failed step gives no error to scale by. The quarter is taken of h, the length
            // really tried, since h_ may be far above the cap.
            h_ = h / 4;
            continue;
        }
        if (error > 1) {
            // The error exceeds 1, so the factor is below 0.9 and needs no upper bound: 256 gives
            // 0.45, while 1e8 would give 0.09 and is raised to 1/3.
            h_ = h * std::max(MinStepFactor, SafetyFactor * std::pow(error, -1.0L / 8));
            continue;
        }
        // A step cut short by the cap or by tEnd says nothing against a longer one.
        h_ = h < h_ ? std::max(h_, h * StepFactor(error)) : h * StepFactor(error);
        int32_t hit = -1;
        if (motion_.NearestPole(y1[0], y1[1], hit) <= limits.PoleRadius) {
            CutAtDisc(y0, f0, h, hit);
            return true;
        }
        // T + (tEnd - T) can round to a neighbour of tEnd; storing tEnd itself lets the next
        // Advance see that it has arrived.
        Take(y1, lands ? tEnd : state_.T + h);
        // Unlike at a disc, the step is not cut back: the last state lies beyond the limit.
        if (std::fabs(y1[0]) > limits.FarX || std::fabs(y1[1]) > limits.FarY)
            end_ = TMotionEnd::LeftPicture;
        return true;
    }
    // Reached when the step vanishes or the tries run out; the state stays at the last accepted
    // step.
    end_ = TMotionEnd::Stalled;
    return false;
}

TMotionState InterpolateMotion(const TMotionState& a, const TMotionState& b, Extended t)
{
    const Extended h = b.T - a.T;
    // Two states at the same time would divide by zero below.
    if (!(h > 0))
        return b;
    const Extended s = (t - a.T) / h;
    const Extended s2 = s * s;
    const Extended s3 = s2 * s;
    // The Hermite basis and its derivatives with respect to s.
    const Extended h00 = 2 * s3 - 3 * s2 + 1;
    const Extended h10 = s3 - 2 * s2 + s;
    const Extended h01 = -2 * s3 + 3 * s2;
    const Extended h11 = s3 - s2;
    const Extended d00 = 6 * s2 - 6 * s;
    const Extended d10 = 3 * s2 - 4 * s + 1;
    const Extended d01 = -6 * s2 + 6 * s;
    const Extended d11 = 3 * s2 - 2 * s;
    TMotionState m;
    m.T = t;
    // Halfway, s = 1/2, the places weigh 1/2 each and the velocities h/8 and -h/8.
    m.X = h00 * a.X + h10 * h * a.Vx + h01 * b.X + h11 * h * b.Vx;
    m.Y = h00 * a.Y + h10 * h * a.Vy + h01 * b.Y + h11 * h * b.Vy;
    // The derivative by t is that by s divided by h, which cancels the h in the velocity terms.
    m.Vx = (d00 * a.X + d01 * b.X) / h + d10 * a.Vx + d11 * b.Vx;
    m.Vy = (d00 * a.Y + d01 * b.Y) / h + d10 * a.Vy + d11 * b.Vy;
    return m;
}

// Returns at most maxSteps + 1 states. End is None both on arrival and when the steps run out; the
// last state's T tells which.
TMotionPath TraceMotion(const TChargeMotion& motion, const TMotionState& start, Extended tEnd, std::size_t maxSteps)
{
    TMotionPath path;
    path.States.push_back(start);
    TMotionStepper stepper(motion, start);
    for (std::size_t i = 0; i < maxSteps && stepper.Advance(tEnd); ++i)
        path.States.push_back(stepper.State());
    path.End = stepper.End();
    path.PoleHit = stepper.PoleHit();
    return path;
}
