/*
 * Builds the German display strings for a charge's motion, each passed through the translator
 * under one shared context. Numbers go through a single significant-digit formatter first, so the
 * clock, energy and speed texts look alike.
 */
#include "ui/MotionTexts.h"

#include "platform/gui/SignificantNumber.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// The texts' context for the translations.
struct TTexts {
    Q_DECLARE_TR_FUNCTIONS(Motion)
};

// A factor as people write it: a power of ten without its "1·" ("10⁴"), any other in the
// measuring tools' format.
QString FactorText(Extended factor)
{
    // Only a mantissa of exactly 1 is cut: "1·10⁴" becomes "10⁴", while "2·10⁴" and "1,5·10⁴" do
    // not start with "1·" and stay whole.
    const QString text = FormatSignificant(factor);
    const QString one = QStringLiteral("1\u00B7");
    return text.startsWith(one) ? text.mid(one.size()) : text;
}

QString Joules(Extended energy)
{
    return FormatSignificant(energy) + QStringLiteral(" J");
}

} // namespace

QString ClockText(Extended slowdown)
{
    if (slowdown == 1)
        return TTexts::tr("Echtzeit");
    if (slowdown > 1)
        return TTexts::tr("Zeitlupe 1 : %1").arg(FactorText(slowdown));
    // A slowdown below 1 is inverted so that the factor shown is above 1: 0.05 gives 20 : 1.
    return TTexts::tr("Zeitraffer %1 : 1").arg(FactorText(1 / slowdown));
}

QString EndText(TMotionEnd end, int32_t poleHit)
{
    // poleHit counts from 0 and is read only for HitPole.
    switch (end) {
    case TMotionEnd::HitPole: return TTexts::tr("Aufprall auf Pol %1").arg(poleHit + 1);
    case TMotionEnd::LeftPicture: return TTexts::tr("hat das Bild verlassen");
    case TMotionEnd::Stalled: return TTexts::tr("Bewegung abgebrochen");
    case TMotionEnd::None: break;
    }
    return {};
}

QString EnergyText(const TChargeMotion& motion, const TMotionState& start, const TMotionState& now)
{
    const Extended kinetic = motion.KineticEnergy(now);
    const Extended potential = motion.PotentialEnergy(now);
    const Extended total = kinetic + potential;
    // The drift is the total now less the total at the start, so a positive value means energy
    // gained.
    const Extended drift = total - motion.TotalEnergy(start);
    return TTexts::tr("E_kin = %1   E_pot = q·φ = %2   E_ges = %3   ΔE_ges = %4")
        .arg(Joules(kinetic), Joules(potential), Joules(total), Joules(drift));
}

QString StartSpeedText(Extended speed)
{
    return TTexts::tr("v₀ = %1 m/s").arg(FormatSignificant(speed));
}

QString PlaneMotionText()
{
    return TTexts::tr("Bewegung in der Ebene z = 0");
}
