#pragma once

// The clock of a motion's animation: how many seconds on the screen one simulated second
// takes. Motions near charges of a coulomb take milliseconds; the animation slows them down by
// a factor chosen when the motion starts.

#include "field/ChargeMotion.h"

#include <vector>

// The seconds on the screen in which a motion should cross the visible region.
inline constexpr Extended CrossingSeconds = 4;

// 1, 2 or 5 times a power of ten, the nearest to v on a logarithmic scale; 1 for a v that is
// not a positive finite number.
Extended RoundToOneTwoFive(Extended v);

// The simulated time in which a charge starting with this speed (m/s) and acceleration
// (m/s^2) travels `distance` metres: t with v t + a t^2 / 2 = distance; infinity at rest
// without a force.
Extended TravelTime(Extended speed, Extended acceleration, Extended distance);

// The slowdown (screen seconds per simulated second, 1, 2 or 5 times a power of ten) at which
// the fastest of the motions crosses `distance` metres from its start in about
// CrossingSeconds; 1 when none of them moves.
Extended ChooseSlowdown(const std::vector<const TChargeMotion*>& motions, const std::vector<TMotionState>& starts,
                        Extended distance);
