#pragma once

// The texts of the measuring tools' labels, one string per line, in the tools' number format
// (SignificantNumber.h) with the locale's decimal separator.

#include "field/FieldReadings.h"
#include "field/FieldZeros.h"

#include <QStringList>

// "E = … V/m" and "φ = … V"; over a pole's disc "E = —" and "φ = —".
QStringList ProbeLabel(const TFieldReading& reading, bool overDisc);
// "U = φ(A) − φ(B) = … V" and "W = q·U = … J für q = … C"; "—" for the values when an end
// lies on a pole.
QStringList VoltmeterLabel(const TVoltageReading& reading, Extended charge);
// "φ = … V", the value of a labelled level in volts.
QStringList LevelLabel(Extended volts);
// "E = 0" and the kind: "Sattelpunkt", "Minimum" or "Maximum".
QStringList FieldZeroLabel(TFieldZeroKind kind);
