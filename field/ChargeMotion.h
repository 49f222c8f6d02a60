#pragma once

// The motion of a test charge among fixed poles, in the plane z = 0.
//
// A test charge q (C) of mass m (kg) at R = (x, y, 0) (m) feels the Coulomb force of the poles
// (charges Q_i in C at P_i, in m) and does not act on them:
//     m R'' = q k E_xy(R),    E_xy(R) = sum_i Q_i (R - P_i)_xy / |R - P_i|^3
// with k = CoulombFactor (1 / (4 pi eps0), V m / C) and E_xy the model's in-plane field
// without its factor k (see TVecCalc). A pole off the plane also pulls along z; that part is
// left out, so the charge stays in the plane. The in-plane force is -grad_xy of q phi(x, y, 0),
// so the energy
//     E = m |R'|^2 / 2 + q phi(R),    phi(R) = k sum_i Q_i / |R - P_i|   (J)
// is kept by the motion whether or not the poles lie in the plane.
//
// The equations are integrated by the Runge-Kutta pair DOP853 (order 8, adaptive steps) in
// extended precision, with the local error held at MotionTolerance of the distance to the
// nearest pole in position and of the local speed in velocity, so the steps shrink near poles.
// Plain values; one object may be read by several threads at once.

#include "field/Pole.h"
#include "platform/base/Extended.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

// The state of a test charge at the simulated time T (s): place X, Y (m), velocity Vx, Vy (m/s).
struct TMotionState {
    Extended T = 0;
    Extended X = 0;
    Extended Y = 0;
    Extended Vx = 0;
    Extended Vy = 0;
};

// Where a motion ends: inside the sphere of PoleRadius around a pole (the disc of a pole in
// the plane), or beyond |x| > FarX or |y| > FarY.
struct TMotionLimits {
    Extended PoleRadius = 0;
    Extended FarX = std::numeric_limits<Extended>::infinity();
    Extended FarY = std::numeric_limits<Extended>::infinity();
};

enum class TMotionEnd : uint8_t {
    None,        // still moving
    HitPole,     // entered the disc of a pole
    LeftPicture, // beyond the far limits
    Stalled,     // the steps could not go on (a field without a finite value)
};

// The local error allowed per step, relative to the distance to the nearest pole and to the
// local speed: a few hundred units in the last place of an extended number.
inline constexpr Extended MotionTolerance = 1e-17L;

class TChargeMotion {
public:
    TChargeMotion(std::vector<TPol> poles, Extended charge, Extended mass, TMotionLimits limits);

    const std::vector<TPol>& Poles() const { return poles_; }
    Extended Charge() const { return charge_; }
    Extended Mass() const { return mass_; }
    const TMotionLimits& Limits() const { return limits_; }

    // The acceleration at (x, y, 0) in m/s^2; false near a pole, where the field has no value.
    bool Acceleration(Extended x, Extended y, Extended& ax, Extended& ay) const;
    // The distance in space from (x, y, 0) to the nearest pole, and its index; infinity and -1
    // without poles.
    Extended NearestPole(Extended x, Extended y, int32_t& index) const;

    Extended KineticEnergy(const TMotionState& s) const;
    // q phi at the state's place (J).
    Extended PotentialEnergy(const TMotionState& s) const;
    Extended TotalEnergy(const TMotionState& s) const { return KineticEnergy(s) + PotentialEnergy(s); }
    // True when a pole lies off the plane: the motion then takes only the in-plane force.
    bool PolesOffThePlane() const;

private:
    std::vector<TPol> poles_;
    Extended charge_;
    Extended mass_;
    Extended chargePerMass_; // q k / m
    TMotionLimits limits_;
};

// The integration of one motion, step by step. An end is found where the step that crosses
// into a pole's disc is cut back to the disc's rim.
class TMotionStepper {
public:
    TMotionStepper(const TChargeMotion& motion, const TMotionState& start);

    const TMotionState& State() const { return state_; }
    TMotionEnd End() const { return end_; }
    // The pole hit (index into the motion's poles), -1 for any other end.
    int32_t PoleHit() const { return poleHit_; }

    // One accepted step, not beyond tEnd (landing on it exactly when it is reached). False
    // when the motion has ended or stands at tEnd.
    bool Advance(Extended tEnd);

private:
    using TVector4 = std::array<Extended, 4>;
    bool Slope(const TVector4& y, TVector4& f) const;
    // The largest step that moves the charge no more than a quarter of the distance to the
    // nearest pole (or to the far limits).
    Extended TravelCap(const TVector4& y, const TVector4& f, Extended reach) const;
    bool TryStep(const TVector4& y0, const TVector4& f0, Extended h, TVector4& y1, Extended& error) const;
    void CutAtDisc(const TVector4& y0, const TVector4& f0, Extended h, int32_t pole);
    void Take(const TVector4& y, Extended t);

    const TChargeMotion& motion_;
    TMotionState state_;
    TMotionEnd end_ = TMotionEnd::None;
    int32_t poleHit_ = -1;
    Extended h_ = 0; // the next step to try; 0 before the first
};

// The state at t between two states of a path (a.T <= t <= b.T): the cubic through both with
// their velocities as its slopes, and its derivative. Within a step it follows the motion far
// more closely than a pixel; for drawing and animating between the steps.
TMotionState InterpolateMotion(const TMotionState& a, const TMotionState& b, Extended t);

// The states of a motion from its start to tEnd: the first the start, the last at tEnd
// exactly unless the motion ended before (End then says how) or maxSteps steps did not reach
// it (End None, the last state before tEnd).
struct TMotionPath {
    std::vector<TMotionState> States;
    TMotionEnd End = TMotionEnd::None;
    int32_t PoleHit = -1;
};
TMotionPath TraceMotion(const TChargeMotion& motion, const TMotionState& start, Extended tEnd,
                        std::size_t maxSteps = std::numeric_limits<std::size_t>::max());
