/*
 * Checks a scene's values against the file's limits and reports the first one that breaks a rule
 * as German text, an empty string meaning no fault. The small functions return only the reason, so
 * they work for one value at a time; SceneDataFault runs them over a whole scene and puts the key
 * path in front. It goes through poles, test charges, settings, layers and measuring tools in that
 * order and stops at the first fault, with a list's length tested before its entries. Nothing here
 * changes the scene or keeps state.
 */
#include "scene/SceneRules.h"

#include <QCoreApplication>

#include "scene/SceneLimits.h"

#include <cmath>

using namespace SceneLimits;

QString RangeFault(int64_t value, const QString& shown, int32_t minimum, int32_t maximum)
{
    // Both bounds are allowed values. The 64-bit parameter lets a number such as 3000000000 be
    // compared as it is, without wrapping into the 32-bit range first.
    if (value >= minimum && value <= maximum)
        return {};
    return QCoreApplication::translate("SceneFile", "Der Wert %1 liegt nicht zwischen %2 und %3.").arg(shown).arg(minimum).arg(maximum);
}

QString StepFault(Extended step)
{
    // NaN fails this comparison and so gets the fault text, but positive infinity passes; a caller
    // that needs a finite step has to test that separately.
    return step > 0 ? QString() : QCoreApplication::translate("SceneFile", "Die Schrittweite muss größer als 0 sein.");
}

QString MapsFault(bool potentialMap, bool fieldStrengthMap)
{
    // Only the pair is a fault: both maps off, or just one on, passes.
    return potentialMap && fieldStrengthMap
               ? QCoreApplication::translate("SceneFile", "„potentialMap“ und „fieldStrengthMap“ sind beide an; höchstens "
                                                          "eine der beiden Karten kann gezeigt werden.")
               : QString();
}

QString TooManyPolesFault()
{
    return QCoreApplication::translate("SceneFile", "Mehr als %1 Pole.").arg(MaxPoles);
}

QString TooManyToolsFault()
{
    return QCoreApplication::translate("SceneFile", "Mehr als %1 Einträge.").arg(MaxTools);
}

QString TooManyTestChargesFault()
{
    return QCoreApplication::translate("SceneFile", "Mehr als %1 Probeladungen.").arg(MaxTestCharges);
}

QString MassFault(Extended mass)
{
    return mass > 0 ? QString() : QCoreApplication::translate("SceneFile", "Die Masse muss größer als 0 sein.");
}

QString TimeFault(Extended time)
{
    // Zero passes, as it is the start of a motion; NaN fails the comparison and is reported.
    return time >= 0 ? QString() : QCoreApplication::translate("SceneFile", "Die Zeit darf nicht negativ sein.");
}

namespace {

QString SettingFault(const char* key, int32_t value, int32_t minimum, int32_t maximum)
{
    const QString fault = RangeFault(value, QString::number(value), minimum, maximum);
    // With key "lines", value 12 and the range 0 to 10 this gives "lines: Der Wert 12 liegt nicht
    // zwischen 0 und 10."
    return fault.isEmpty() ? fault : QLatin1String(key) + QStringLiteral(": ") + fault;
}

QString NumberFault(const QString& path, Extended value)
{
    return std::isfinite(value) ? QString() : path + QCoreApplication::translate("SceneFile", ": Keine endliche Zahl.");
}

QString PointFault(const QString& path, const TToolPoint& point)
{
    if (QString fault = NumberFault(path + QStringLiteral(".x"), point.X); !fault.isEmpty())
        return fault;
    return NumberFault(path + QStringLiteral(".y"), point.Y);
}

QString ToolsFault(const TMeasureTools& tools)
{
    // The limit holds for each list by itself, not for their sum, and a list of exactly MaxTools
    // entries passes.
    const auto count = [](const char* key, size_t size) {
        return static_cast<int64_t>(size) > MaxTools ? QLatin1String(key) + QStringLiteral(": ") + TooManyToolsFault()
                                                     : QString();
    };
    for (const QString& fault : {count("probes", tools.Probes.size()), count("voltmeters", tools.Voltmeters.size()),
                                 count("levels", tools.Levels.size())})
        if (!fault.isEmpty())
            return fault;
    for (size_t i = 0; i < tools.Probes.size(); ++i)
        if (QString fault = PointFault(QStringLiteral("probes[%1]").arg(i), tools.Probes[i]); !fault.isEmpty())
            return fault;
    for (size_t i = 0; i < tools.Voltmeters.size(); ++i) {
        const TVoltmeter& v = tools.Voltmeters[i];
        const QString path = QStringLiteral("voltmeters[%1]").arg(i);
        // The order in the braces decides which fault is reported when several values are bad:
        // point a, then b, then the charge.
        for (const QString& fault : {PointFault(path + QStringLiteral(".a"), v.A), PointFault(path + QStringLiteral(".b"), v.B),
                                     NumberFault(path + QStringLiteral(".charge"), v.Charge)})
            if (!fault.isEmpty())
                return fault;
    }
    for (size_t i = 0; i < tools.Levels.size(); ++i)
        if (QString fault = PointFault(QStringLiteral("levels[%1]").arg(i), tools.Levels[i]); !fault.isEmpty())
            return fault;
    return {};
}

} // namespace

QString SceneDataFault(const TSceneData& data)
{
    if (static_cast<int64_t>(data.Poles.size()) > MaxPoles)
        return QStringLiteral("poles: ") + TooManyPolesFault();
    for (size_t i = 0; i < data.Poles.size(); ++i) {
        const TScenePole& pole = data.Poles[i];
        const QString path = QStringLiteral("poles[%1].").arg(i);
        // The braced list compiles only while its pairs share one type, so a value of another type
        // than Extended needs its own check.
        for (const auto& [key, value] : {std::pair{"x", pole.X}, std::pair{"y", pole.Y},
                                         std::pair{"z", pole.Z}, std::pair{"charge", pole.Charge}}) {
            if (QString fault = NumberFault(path + QLatin1String(key), value); !fault.isEmpty())
                return fault;
        }
    }
    if (static_cast<int64_t>(data.TestCharges.size()) > MaxTestCharges)
        return QStringLiteral("testCharges: ") + TooManyTestChargesFault();
    for (size_t i = 0; i < data.TestCharges.size(); ++i) {
        const TTestCharge& charge = data.TestCharges[i];
        const QString path = QStringLiteral("testCharges[%1].").arg(i);
        for (const auto& [key, value] : {std::pair{"x", charge.X}, std::pair{"y", charge.Y},
                                         std::pair{"vx", charge.Vx}, std::pair{"vy", charge.Vy}, std::pair{"charge", charge.Charge},
                                         std::pair{"mass", charge.Mass}, std::pair{"t", charge.T}}) {
            if (QString fault = NumberFault(path + QLatin1String(key), value); !fault.isEmpty())
                return fault;
        }
        // Mass and time come after the finiteness loop, so an infinite mass, which MassFault would
        // accept, has already been rejected. A mass of 0 in the third charge gives
        // "testCharges[2].mass: " and the reason.
        if (QString fault = MassFault(charge.Mass); !fault.isEmpty())
            return path + QStringLiteral("mass: ") + fault;
        if (QString fault = TimeFault(charge.T); !fault.isEmpty())
            return path + QStringLiteral("t: ") + fault;
    }
    for (const QString& fault : {SettingFault("lines", data.Lines, MinLines, MaxLines),
                                 SettingFault("arraySize", data.ArraySize, MinArraySize, MaxArraySize),
                                 SettingFault("scale", data.Scale, MinScale, MaxScale),
                                 NumberFault(QStringLiteral("step"), data.Step)}) {
        if (!fault.isEmpty())
            return fault;
    }
    // The step is known to be finite by now, so this only has to reject zero and negative values.
    if (QString fault = StepFault(data.Step); !fault.isEmpty())
        return QStringLiteral("step: ") + fault;
    if (QString fault = MapsFault(data.PotentialMap, data.FieldStrengthMap); !fault.isEmpty())
        return QStringLiteral("layers: ") + fault;
    return ToolsFault(data.Tools);
}
