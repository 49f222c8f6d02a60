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
    text += "  \"lines\": " + std::to_string(data.Lines) + ",\n";
    text += "  \"arraySize\": " + std::to_string(data.ArraySize) + ",\n";
    text += "  \"scale\": " + std::to_string(data.Scale) + ",\n";
    text += "  \"step\": " + ExactNumberText(data.Step) + ",\n";
    text += std::string("  \"layers\": {\"vectors\": ") + Flag(data.Vectors) + ", \"fieldLines\": "
        + Flag(data.FieldLines) + ", \"equipotentials\": " + Flag(data.Equipotentials);
    // A colour map only when it is on, so that a scene without one writes as before.
    if (data.PotentialMap)
        text += ", \"potentialMap\": true";
    if (data.FieldStrengthMap)
        text += ", \"fieldStrengthMap\": true";
    text += "},\n";
    text += std::string("  \"linesByCharge\": ") + Flag(data.LinesByCharge) + "\n}\n";
    bytes = QByteArray(text.data(), static_cast<qsizetype>(text.size()));
    return true;
}
