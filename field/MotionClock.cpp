/*
 * Estimates from each motion's starting speed and acceleration how long it takes to cover a
 * distance, and turns the shortest time into a rounded slowdown.
 */
#include "field/MotionClock.h"

#include <algorithm>
#include <cmath>
#include <limits>

Extended RoundToOneTwoFive(Extended v)
{
    if (!(v > 0) || !std::isfinite(v))
        return 1;
    const Extended decade = std::pow(10.0L, std::floor(std::log10(v)));
    const Extended m = v / decade;
    // The bounds are the geometric means of neighbouring steps: 300 has m = 3, below sqrt(10) =
    // 3.16, and gives 200.
    const Extended nice = m < std::sqrt(2.0L) ? 1 : m < std::sqrt(10.0L) ? 2
                                                : m < std::sqrt(50.0L)   ? 5
                                                                         : 10;
    return nice * decade;
}

Extended TravelTime(Extended speed, Extended acceleration, Extended distance)
{
    // This form of the quadratic's positive root subtracts nothing, and without acceleration it
    // becomes distance / speed instead of 0 / 0.
    return 2 * distance / (speed + std::sqrt(speed * speed + 2 * acceleration * distance));
}

Extended ChooseSlowdown(const std::vector<const TChargeMotion*>& motions, const std::vector<TMotionState>& starts,
                        Extended distance)
{
    Extended fastest = std::numeric_limits<Extended>::infinity();
    for (size_t i = 0; i < motions.size() && i < starts.size(); ++i) {
        const TMotionState& s = starts[i];
        Extended ax = 0;
        Extended ay = 0;
        if (!motions[i]->Acceleration(s.X, s.Y, ax, ay))
            continue;
        const Extended t = TravelTime(std::hypot(s.Vx, s.Vy), std::hypot(ax, ay), distance);
        if (t > 0)
            fastest = std::min(fastest, t);
    }
    if (!std::isfinite(fastest))
        return 1;
    return RoundToOneTwoFive(CrossingSeconds / fastest);
}
