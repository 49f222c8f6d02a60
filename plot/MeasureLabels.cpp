/*
 * Builds the translated lines of the measuring tools' labels from finished readings, with a dash
 * in place of a measured number that is NaN or infinite.
 */
#include "plot/MeasureLabels.h"

#include "platform/gui/SignificantNumber.h"

#include <QCoreApplication>

#include <cmath>

namespace {

// A value as the label shows it: "—" where there is none.
QString Value(Extended value)
{
    return std::isfinite(value) ? FormatSignificant(value) : QStringLiteral("—");
}

} // namespace

QStringList ProbeLabel(const TFieldReading& reading, bool overDisc)
{
    // Both lines lose their numbers here, even finite ones; past this point Value decides for each
    // number by itself.
    if (overDisc || reading.NearPole)
        return {QCoreApplication::translate("MeasureLabels", "E = —"), QCoreApplication::translate("MeasureLabels", "φ = —")};
    return {QCoreApplication::translate("MeasureLabels", "E = %1 V/m").arg(Value(reading.Strength)), QCoreApplication::translate("MeasureLabels", "φ = %1 V").arg(Value(reading.Potential))};
}

QStringList VoltmeterLabel(const TVoltageReading& reading, Extended charge)
{
    // In the second line one arg call takes both values and fills %1 and %2 in a single pass.
    return {QCoreApplication::translate("MeasureLabels", "U = φ(A) − φ(B) = %1 V").arg(Value(reading.Voltage)),
            QCoreApplication::translate("MeasureLabels", "W = q·U = %1 J für q = %2 C").arg(Value(reading.Work), FormatSignificant(charge))};
}

QStringList LevelLabel(Extended volts)
{
    return {QCoreApplication::translate("MeasureLabels", "φ = %1 V").arg(Value(volts))};
}

QStringList FieldZeroLabel(TFieldZeroKind kind)
{
    // The macro only marks the words for translation; the lookup is the translate call below,
    // which needs the same context. A kind that is neither of the two tested reads as Maximum.
    const char* name = kind == TFieldZeroKind::Saddle    ? QT_TRANSLATE_NOOP("MeasureLabels", "Sattelpunkt")
                       : kind == TFieldZeroKind::Minimum ? QT_TRANSLATE_NOOP("MeasureLabels", "Minimum")
                                                         : QT_TRANSLATE_NOOP("MeasureLabels", "Maximum");
    return {QCoreApplication::translate("MeasureLabels", "E = 0"), QCoreApplication::translate("MeasureLabels", name)};
}
