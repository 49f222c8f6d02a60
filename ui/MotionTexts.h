#pragma once

#include "field/ChargeMotion.h"

#include <QString>

#include <cstdint>

// The texts of the test charges' motion, German through the translator (context "Motion"),
// their numbers in the format of the measuring tools.

// The animation's clock as people write a factor: "Zeitlupe 1 : 10⁴", "Zeitlupe 1 : 2·10⁴",
// "Zeitlupe 1 : 500"; a motion sped up "Zeitraffer 20 : 1"; "Echtzeit" at 1.
QString ClockText(Extended slowdown);

// Why a motion ended: "Aufprall auf Pol 2" (the pole's place in the list, from 1), "hat das
// Bild verlassen"; empty while it goes on.
QString EndText(TMotionEnd end, int32_t poleHit);

// "E_kin = 1,2·10⁻⁶ J   E_pot = q·φ = −3,4·10⁻⁶ J   E_ges = −2,2·10⁻⁶ J   ΔE_ges = 1,1·10⁻²¹ J":
// the energies of the charge now and the drift of the total since the start.
QString EnergyText(const TChargeMotion& motion, const TMotionState& start, const TMotionState& now);

// The start velocity as a drag sets it: "v₀ = 2,5 m/s".
QString StartSpeedText(Extended speed);

// Where poles lie off the plane z = 0: "Bewegung in der Ebene z = 0".
QString PlaneMotionText();
