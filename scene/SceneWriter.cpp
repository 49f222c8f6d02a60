#include "scene/SceneFile.h"

#include "scene/ExactNumber.h"
#include "scene/SceneLimits.h"
#include "scene/SceneRules.h"

#include <string>

namespace {

const char* Flag(bool value)
{
    return value ? "true" : "false";
}

} // namespace

bool WriteSceneBytes(const TSceneData& data, QByteArray& bytes, QString& reason)
{
    if (const QString fault = SceneDataFault(data); !fault.isEmpty()) {
        reason = fault;
        return false;
    }
    // One pole a line, in list order, and the keys in a fixed order, so that files of the
    // same scene are the same and compare well in a version control system.
    std::string text = "{\n  \"kelmora\": " + std::to_string(SceneLimits::FormatVersion) + ",\n  \"poles\": [";
    for (size_t i = 0; i < data.Poles.size(); ++i) {
        const TScenePole& pole = data.Poles[i];
        text += i == 0 ? "\n" : ",\n";
        text += "    {\"x\": " + ExactNumberText(pole.X) + ", \"y\": " + ExactNumberText(pole.Y)
                + ", \"z\": " + ExactNumberText(pole.Z) + ", \"charge\": " + ExactNumberText(pole.Charge) + "}";
    }
    text += data.Poles.empty() ? "],\n" : "\n  ],\n";
    // The test charges only where there are any, so a scene without them is written as before.
    for (size_t i = 0; i < data.TestCharges.size(); ++i) {
        const TTestCharge& charge = data.TestCharges[i];
        text += i == 0 ? "  \"testCharges\": [\n" : ",\n";
        text += "    {\"x\": " + ExactNumberText(charge.X) + ", \"y\": " + ExactNumberText(charge.Y)
                + ", \"vx\": " + ExactNumberText(charge.Vx) + ", \"vy\": " + ExactNumberText(charge.Vy)
                + ", \"charge\": " + ExactNumberText(charge.Charge) + ", \"mass\": " + ExactNumberText(charge.Mass)
                + ", \"t\": " + ExactNumberText(charge.T) + "}";
        if (i + 1 == data.TestCharges.size())
            text += "\n  ],\n";
    }
    text += "  \"lines\": " + std::to_string(data.Lines) + ",\n";
    text += "  \"arraySize\": " + std::to_string(data.ArraySize) + ",\n";
    text += "  \"scale\": " + std::to_string(data.Scale) + ",\n";
    text += "  \"step\": " + ExactNumberText(data.Step) + ",\n";
    text += std::string("  \"layers\": {\"vectors\": ") + Flag(data.Vectors) + ", \"fieldLines\": "
            + Flag(data.FieldLines) + ", \"equipotentials\": " + Flag(data.Equipotentials);
    // A colour map and the field's zeros only when they are on, so that a scene without them
    // writes as before.
    if (data.PotentialMap)
        text += ", \"potentialMap\": true";
    if (data.FieldStrengthMap)
        text += ", \"fieldStrengthMap\": true";
    text += data.NullPoints ? ", \"nullPoints\": true},\n" : "},\n";
    text += std::string("  \"linesByCharge\": ") + Flag(data.LinesByCharge);
    // The tools only where there are any, so that a scene without them is written as before.
    const auto point = [](const TToolPoint& p) {
        return "{\"x\": " + ExactNumberText(p.X) + ", \"y\": " + ExactNumberText(p.Y) + "}";
    };
    const auto list = [&text](const char* key, size_t count, const auto& item) {
        if (count == 0)
            return;
        text += std::string(",\n  \"") + key + "\": [";
        for (size_t i = 0; i < count; ++i)
            text += (i == 0 ? "\n    " : ",\n    ") + item(i);
        text += "\n  ]";
    };
    const TMeasureTools& tools = data.Tools;
    list("probes", tools.Probes.size(), [&](size_t i) { return point(tools.Probes[i]); });
    list("voltmeters", tools.Voltmeters.size(), [&](size_t i) {
        const TVoltmeter& v = tools.Voltmeters[i];
        return "{\"a\": " + point(v.A) + ", \"b\": " + point(v.B) + ", \"charge\": " + ExactNumberText(v.Charge) + "}";
    });
    list("levels", tools.Levels.size(), [&](size_t i) { return point(tools.Levels[i]); });
    text += "\n}\n";
    bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}
