#include "field/ChargeMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

// The reference motions of a test charge: orbits and scattering with closed solutions, and a
// charge let go in the example dipole. Charges in C, masses in kg, lengths in m.

namespace {

constexpr Extended Pi = std::numbers::pi_v<Extended>;
constexpr Extended TestCharge = 1e-9L;
constexpr Extended TestMass = 1e-3L;
// k |q Q| / m for the test charge and a pole of one coulomb (m^3 / s^2).
const Extended Mu = CoulombFactor * TestCharge / TestMass;

Extended RelativeDifference(Extended actual, Extended expected)
{
    return std::fabs(actual - expected) / std::fabs(expected);
}

Extended AngularMomentum(const TChargeMotion& motion, const TMotionState& s)
{
    return motion.Mass() * (s.X * s.Vy - s.Y * s.Vx);
}

// The direction of the perihelion: the eccentricity vector (v^2 / mu - 1 / r) R - (R.v / mu) v
// of an orbit around a pole at the origin.
Extended PerihelionAngle(const TMotionState& s)
{
    const Extended r = std::hypot(s.X, s.Y);
    const Extended v2 = s.Vx * s.Vx + s.Vy * s.Vy;
    const Extended rv = s.X * s.Vx + s.Y * s.Vy;
    const Extended ex = (v2 / Mu - 1 / r) * s.X - rv / Mu * s.Vx;
    const Extended ey = (v2 / Mu - 1 / r) * s.Y - rv / Mu * s.Vy;
    return std::atan2(ey, ex);
}

// Runs the stepper until tEnd and returns the state there.
TMotionState RunTo(TMotionStepper& stepper, Extended tEnd)
{
    while (stepper.Advance(tEnd)) {
    }
    return stepper.State();
}

TEST(ChargeMotion, KeplerOrbitKeepsEnergyAngularMomentumPeriodAndPerihelion)
{
    // A bound orbit of semi-major axis a and eccentricity e around a pole of -1 C at the
    // origin, started at perihelion (a (1 - e), 0) with the speed sqrt(mu / a (1 + e) / (1 - e)).
    struct TOrbit {
        const char* name;
        Extended a;
        Extended e;
    };
    for (const TOrbit& orbit : {TOrbit{"circle", 1, 0}, TOrbit{"ellipse", 1, 0.5L}, TOrbit{"eccentric", 2, 0.8L}}) {
        SCOPED_TRACE(orbit.name);
        const TChargeMotion motion({TPol(0, 0, 0, -1)}, TestCharge, TestMass, {0.2L});
        const TMotionState start{0, orbit.a * (1 - orbit.e), 0, 0, std::sqrt(Mu / orbit.a * (1 + orbit.e) / (1 - orbit.e))};
        const Extended period = 2 * Pi * std::sqrt(orbit.a * orbit.a * orbit.a * TestMass / (CoulombFactor * TestCharge * 1));
        const Extended energy = motion.TotalEnergy(start);
        const Extended momentum = AngularMomentum(motion, start);
        // The energy of a bound orbit: -k |q Q| / (2 a).
        EXPECT_LT(RelativeDifference(energy, -CoulombFactor * TestCharge / (2 * orbit.a)), 1e-15L);

        constexpr int Orbits = 100;
        TMotionStepper stepper(motion, start);
        Extended worstEnergy = 0;
        Extended worstMomentum = 0;
        TMotionState s;
        for (int n = 1; n <= Orbits; ++n) {
            s = RunTo(stepper, n * period);
            ASSERT_EQ(stepper.End(), TMotionEnd::None);
            ASSERT_EQ(s.T, n * period);
            worstEnergy = std::max(worstEnergy, RelativeDifference(motion.TotalEnergy(s), energy));
            worstMomentum = std::max(worstMomentum, RelativeDifference(AngularMomentum(motion, s), momentum));
        }
        EXPECT_LE(worstEnergy, 1e-10L);
        EXPECT_LE(worstMomentum, 1e-10L);
        // After the orbits the charge is back on the x axis, at perihelion: the time at which it
        // crosses y = 0 is Orbits periods of the orbit as it was integrated.
        const Extended crossing = s.T - s.Y / s.Vy;
        EXPECT_LE(RelativeDifference(crossing / Orbits, period), 1e-9L);
        if (orbit.e > 0) {
            EXPECT_LT(std::fabs(PerihelionAngle(s) - PerihelionAngle(start)) / Orbits, 1e-8L);
        }
        std::printf("[kepler %s] energy %.3Le, angular momentum %.3Le, period %.3Le, perihelion %.3Le rad/orbit\n",
                    orbit.name, worstEnergy, worstMomentum, RelativeDifference(crossing / Orbits, period),
                    orbit.e > 0 ? std::fabs(PerihelionAngle(s) - PerihelionAngle(start)) / Orbits : 0.0L);
    }
}

TEST(ChargeMotion, RutherfordScatteringFromFarAwayMatchesTheDeflectionFormula)
{
    // A charge from (-D, b) moving along +x past a pole of 1 C at the origin, followed until it
    // is as far away again. Its speed and impact parameter at infinity come from its energy and
    // angular momentum; tan(theta / 2) = k q Q / (m v^2 b) with them.
    struct TShot {
        const char* name;
        Extended charge;
        Extended b;
        Extended speed;
    };
    const Extended v = std::sqrt(Mu); // k q Q / (m v^2) = 1 m
    for (const TShot& shot : {TShot{"right angle", TestCharge, 1, v}, TShot{"glancing", TestCharge, 10, v},
                              TShot{"back", TestCharge, 0.25L, v}, TShot{"fast", TestCharge, 1, 4 * v},
                              TShot{"attracted", -TestCharge, 1, v}}) {
        SCOPED_TRACE(shot.name);
        constexpr Extended D = 1e6L;
        const TChargeMotion motion({TPol(0, 0, 0, 1)}, shot.charge, TestMass, {0.2L, 2 * D, 2 * D});
        const TMotionState start{0, -D, shot.b, shot.speed, 0};
        const TMotionPath path = TraceMotion(motion, start, 1e9L);
        ASSERT_EQ(path.End, TMotionEnd::LeftPicture);
        const TMotionState& end = path.States.back();

        const Extended perMass = motion.TotalEnergy(start) / TestMass;
        const Extended vInfinity2 = 2 * perMass;
        const Extended bInfinity = std::fabs(AngularMomentum(motion, start)) / TestMass / std::sqrt(vInfinity2);
        const Extended expected = CoulombFactor * std::fabs(shot.charge) * 1 / (TestMass * vInfinity2 * bInfinity);
        const Extended theta = std::fabs(std::atan2(end.Vy, end.Vx));
        EXPECT_LE(RelativeDifference(std::tan(theta / 2), expected), 1e-9L);
        std::printf("[rutherford %s] tan(theta/2) off by %.3Le relative\n", shot.name,
                    RelativeDifference(std::tan(theta / 2), expected));
    }
}

// The field line through (x, y): small steps along the field's direction, until it is
// near a pole or `length` long.
std::vector<std::array<Extended, 2>> FieldLine(const TChargeMotion& motion, Extended x, Extended y, Extended length)
{
    std::vector<std::array<Extended, 2>> points{{x, y}};
    constexpr Extended ds = 1e-3L;
    const auto direction = [&](Extended px, Extended py, Extended& dx, Extended& dy) {
        Extended ax;
        Extended ay;
        if (!motion.Acceleration(px, py, ax, ay))
            return false;
        const Extended n = std::hypot(ax, ay);
        dx = ax / n;
        dy = ay / n;
        return true;
    };
    for (Extended s = 0; s < length; s += ds) {
        Extended k1x, k1y, k2x, k2y;
        if (!direction(x, y, k1x, k1y) || !direction(x + ds / 2 * k1x, y + ds / 2 * k1y, k2x, k2y))
            break;
        x += ds * k2x;
        y += ds * k2y;
        int32_t pole;
        if (motion.NearestPole(x, y, pole) < 0.2L)
            break;
        points.push_back({x, y});
    }
    return points;
}

TEST(ChargeMotion, ChargeReleasedBesideTheDipoleKeepsItsEnergyAndLeavesTheFieldLine)
{
    // The example dipole: +1 C at (1, 1), -1 C at (-2, 1). A positive test charge let go at rest
    // below it falls towards the negative pole, overshooting the curved field line.
    const TChargeMotion motion({TPol(1, 1, 0, 1), TPol(-2, 1, 0, -1)}, TestCharge, TestMass, {0.2L});
    for (const TMotionState& start : {TMotionState{0, -1, 0, 0, 0}, TMotionState{0, -1, 2.5L, 0, 0}, TMotionState{0, -2, -1, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << "from (" << double(start.X) << ", " << double(start.Y) << ")");
        const TMotionPath path = TraceMotion(motion, start, 1e3L, 1000000);
        ASSERT_EQ(path.End, TMotionEnd::HitPole);
        EXPECT_EQ(path.PoleHit, 1);
        const Extended energy = motion.TotalEnergy(start);
        Extended worst = 0;
        for (const TMotionState& s : path.States)
            worst = std::max(worst, RelativeDifference(motion.TotalEnergy(s), energy));
        EXPECT_LE(worst, 1e-10L);
        int32_t pole;
        EXPECT_NEAR(double(motion.NearestPole(path.States.back().X, path.States.back().Y, pole)), 0.2, 1e-12);

        // The farthest the path comes off the field line through its start.
        const auto line = FieldLine(motion, start.X, start.Y, 20);
        Extended farthest = 0;
        for (const TMotionState& s : path.States) {
            Extended nearest = 1e9L;
            for (const auto& p : line)
                nearest = std::min(nearest, std::hypot(s.X - p[0], s.Y - p[1]));
            farthest = std::max(farthest, nearest);
        }
        EXPECT_GT(farthest, 0.1L);
        std::printf("[dipole] energy %.3Le, %zu steps, %.3Lf m off the field line\n", worst, path.States.size(), farthest);
    }
}

TEST(ChargeMotion, PoleOffThePlaneActsOnlyWithItsInPlaneForce)
{
    // A pole of -1 C one metre above the origin: in the plane its pull is the central force
    // k |q Q| r / (r^2 + h^2)^(3/2), which holds a circle of radius r at speed
    // sqrt(mu r^2 / (r^2 + h^2)^(3/2)). Taking the pull along z as well would have no place in
    // the plane; taking the pull of a pole in the plane would spiral inwards.
    constexpr Extended h = 1;
    const TChargeMotion motion({TPol(0, 0, h, -1)}, TestCharge, TestMass, {0.2L});
    EXPECT_TRUE(motion.PolesOffThePlane());
    for (const Extended r : {0.5L, 1.0L, 3.0L}) {
        SCOPED_TRACE(testing::Message() << "radius " << double(r));
        const Extended speed = std::sqrt(Mu * r * r / std::pow(r * r + h * h, 1.5L));
        const TMotionState start{0, r, 0, 0, speed};
        const Extended period = 2 * Pi * r / speed;
        const TMotionPath path = TraceMotion(motion, start, 10 * period);
        ASSERT_EQ(path.End, TMotionEnd::None);
        for (const TMotionState& s : path.States)
            ASSERT_LE(RelativeDifference(std::hypot(s.X, s.Y), r), 1e-12L) << "at t = " << double(s.T);
        const TMotionState& end = path.States.back();
        EXPECT_LE(std::hypot(end.X - r, end.Y), 1e-9L * r);
        EXPECT_LE(RelativeDifference(motion.TotalEnergy(end), motion.TotalEnergy(start)), 1e-12L);
    }
    EXPECT_FALSE(TChargeMotion({TPol(0, 0, 0, -1)}, TestCharge, TestMass, {}).PolesOffThePlane());
}

TEST(ChargeMotion, EndsAtTheRimOfAPoleDiscAndBeyondTheFarLimits)
{
    // A charge shot straight at a repelling pole... and one shot straight into an attracting one.
    const TChargeMotion attracted({TPol(0, 0, 0, -1), TPol(5, 5, 0, 1)}, TestCharge, TestMass, {0.2L, 50, 50});
    const TMotionPath hit = TraceMotion(attracted, {0, 2, 0, 0, 0}, 1e3L);
    EXPECT_EQ(hit.End, TMotionEnd::HitPole);
    EXPECT_EQ(hit.PoleHit, 0);
    EXPECT_NEAR(double(std::hypot(hit.States.back().X, hit.States.back().Y)), 0.2, 1e-12);
    EXPECT_GT(hit.States.back().T, 0);

    const TMotionPath gone = TraceMotion(attracted, {0, -1, -1, 0, -1000}, 1e3L);
    EXPECT_EQ(gone.End, TMotionEnd::LeftPicture);
    EXPECT_GT(std::fabs(gone.States.back().Y), 50);

    // Without poles the charge moves on a straight line at constant speed, exactly.
    const TChargeMotion free({}, TestCharge, TestMass, {0.2L, 100, 100});
    const TMotionPath line = TraceMotion(free, {0, 1, 2, 3, -4}, 5);
    EXPECT_EQ(line.End, TMotionEnd::None);
    EXPECT_EQ(line.States.back().T, 5);
    EXPECT_NEAR(double(line.States.back().X), 16, 1e-15);
    EXPECT_NEAR(double(line.States.back().Y), -18, 1e-15);

    // A start inside a disc ends at once; a charge at rest where the field vanishes stays.
    EXPECT_EQ(TraceMotion(attracted, {0, 0.1L, 0, 0, 0}, 1).End, TMotionEnd::HitPole);
    const TChargeMotion pair({TPol(-1, 0, 0, 1), TPol(1, 0, 0, 1)}, TestCharge, TestMass, {0.2L, 50, 50});
    const TMotionPath still = TraceMotion(pair, {0, 0, 0, 0, 0}, 1);
    EXPECT_EQ(still.End, TMotionEnd::None);
    EXPECT_EQ(still.States.back().X, 0);
    EXPECT_EQ(still.States.back().T, 1);
}

TEST(ChargeMotion, InterpolationBetweenStepsFollowsTheOrbit)
{
    // Between the steps of a circular orbit the cubic stays on the circle to far below a
    // pixel, and its velocity has the orbit's speed.
    const TChargeMotion motion({TPol(0, 0, 0, -1)}, TestCharge, TestMass, {0.2L});
    const Extended v = std::sqrt(Mu);
    const TMotionPath path = TraceMotion(motion, {0, 1, 0, 0, v}, 0.05L);
    ASSERT_GT(path.States.size(), 10u);
    for (size_t i = 1; i < path.States.size(); ++i) {
        const TMotionState& a = path.States[i - 1];
        const TMotionState& b = path.States[i];
        for (const Extended s : {0.0L, 0.25L, 0.5L, 1.0L}) {
            const TMotionState m = InterpolateMotion(a, b, a.T + s * (b.T - a.T));
            EXPECT_NEAR(double(std::hypot(m.X, m.Y)), 1, 1e-4);
            EXPECT_NEAR(double(std::hypot(m.Vx, m.Vy) / v), 1, 1e-3);
        }
    }
    EXPECT_EQ(InterpolateMotion(path.States[0], path.States[1], path.States[1].T).X, path.States[1].X);
}

} // namespace
