// The scene file reader on any bytes:
// - no input crashes it, hangs it or trips a sanitizer;
// - a refused input gets a reason and leaves the scene given to the reader as it was;
// - an accepted input is JSON to an independent reader (nlohmann's, with long double numbers),
//   which finds the same poles, test charges, settings, layers and measuring tools in it (the sign of a zero aside: it takes
//   "-0" for the integer 0). That reader refuses a number beyond the range anywhere, the scene
//   reader only where it reads the value: under an unknown key it is skipped;
// - an accepted scene writes, and the written file reads back to the same bits.

#include "FuzzSupport.h"

#include "scene/SceneFile.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool, std::int64_t, std::uint64_t, long double>;

bool SameBits(long double a, long double b)
{
    return std::memcmp(&a, &b, 10) == 0;
}

bool SameValue(long double a, long double b)
{
    return SameBits(a, b) || (a == 0 && b == 0);
}

bool SameScene(const TSceneData& a, const TSceneData& b, bool (*same)(long double, long double))
{
    if (a.Poles.size() != b.Poles.size())
        return false;
    for (size_t i = 0; i < a.Poles.size(); ++i) {
        const TScenePole& p = a.Poles[i];
        const TScenePole& q = b.Poles[i];
        if (!same(p.X, q.X) || !same(p.Y, q.Y) || !same(p.Z, q.Z) || !same(p.Charge, q.Charge))
            return false;
    }
    if (a.TestCharges.size() != b.TestCharges.size())
        return false;
    for (size_t i = 0; i < a.TestCharges.size(); ++i) {
        const TTestCharge& p = a.TestCharges[i];
        const TTestCharge& q = b.TestCharges[i];
        if (!same(p.X, q.X) || !same(p.Y, q.Y) || !same(p.Vx, q.Vx) || !same(p.Vy, q.Vy) || !same(p.Charge, q.Charge)
            || !same(p.Mass, q.Mass) || !same(p.T, q.T))
            return false;
    }
    const auto samePoints = [same](const std::vector<TToolPoint>& p, const std::vector<TToolPoint>& q) {
        if (p.size() != q.size())
            return false;
        for (size_t i = 0; i < p.size(); ++i)
            if (!same(p[i].X, q[i].X) || !same(p[i].Y, q[i].Y))
                return false;
        return true;
    };
    const TMeasureTools& s = a.Tools;
    const TMeasureTools& t = b.Tools;
    if (!samePoints(s.Probes, t.Probes) || !samePoints(s.Levels, t.Levels) || s.Voltmeters.size() != t.Voltmeters.size())
        return false;
    for (size_t i = 0; i < s.Voltmeters.size(); ++i)
        if (!samePoints({s.Voltmeters[i].A, s.Voltmeters[i].B}, {t.Voltmeters[i].A, t.Voltmeters[i].B})
            || !same(s.Voltmeters[i].Charge, t.Voltmeters[i].Charge))
            return false;
    return a.Lines == b.Lines && a.ArraySize == b.ArraySize && a.Scale == b.Scale && same(a.Step, b.Step)
           && a.Vectors == b.Vectors && a.FieldLines == b.FieldLines && a.Equipotentials == b.Equipotentials
           && a.PotentialMap == b.PotentialMap && a.FieldStrengthMap == b.FieldStrengthMap
           && a.LinesByCharge == b.LinesByCharge && a.NullPoints == b.NullPoints;
}

TSceneData Sentinel()
{
    TSceneData data;
    data.Poles = {{7, -7, 0.7L, -77}};
    data.Lines = 7;
    data.Step = -0.007L;
    data.Vectors = false;
    return data;
}

// The scene as the reference reader finds it; only called on what the scene reader took, so
// every value present has its type.
TSceneData ReferenceScene(const Json& json)
{
    TSceneData data;
    const auto number = [](const Json& object, const char* key, long double& target) {
        if (object.contains(key))
            target = object[key].get<long double>();
    };
    const auto integer = [](const Json& object, const char* key, int32_t& target) {
        if (object.contains(key))
            target = static_cast<int32_t>(object[key].get<std::int64_t>());
    };
    const auto flag = [](const Json& object, const char* key, bool& target) {
        if (object.contains(key))
            target = object[key].get<bool>();
    };
    if (json.contains("poles")) {
        for (const Json& p : json["poles"]) {
            TScenePole pole;
            number(p, "x", pole.X);
            number(p, "y", pole.Y);
            number(p, "z", pole.Z);
            number(p, "charge", pole.Charge);
            data.Poles.push_back(pole);
        }
    }
    if (json.contains("testCharges")) {
        for (const Json& c : json["testCharges"]) {
            TTestCharge charge;
            number(c, "x", charge.X);
            number(c, "y", charge.Y);
            number(c, "vx", charge.Vx);
            number(c, "vy", charge.Vy);
            number(c, "charge", charge.Charge);
            number(c, "mass", charge.Mass);
            number(c, "t", charge.T);
            data.TestCharges.push_back(charge);
        }
    }
    integer(json, "lines", data.Lines);
    integer(json, "arraySize", data.ArraySize);
    integer(json, "scale", data.Scale);
    number(json, "step", data.Step);
    if (json.contains("layers")) {
        flag(json["layers"], "vectors", data.Vectors);
        flag(json["layers"], "fieldLines", data.FieldLines);
        flag(json["layers"], "equipotentials", data.Equipotentials);
        flag(json["layers"], "potentialMap", data.PotentialMap);
        flag(json["layers"], "fieldStrengthMap", data.FieldStrengthMap);
        flag(json["layers"], "nullPoints", data.NullPoints);
    }
    flag(json, "linesByCharge", data.LinesByCharge);
    const auto point = [&number](const Json& object, TToolPoint& target) {
        number(object, "x", target.X);
        number(object, "y", target.Y);
    };
    const auto points = [&point](const Json& object, const char* key, std::vector<TToolPoint>& target) {
        if (object.contains(key))
            for (const Json& p : object[key]) {
                TToolPoint tool;
                point(p, tool);
                target.push_back(tool);
            }
    };
    points(json, "probes", data.Tools.Probes);
    points(json, "levels", data.Tools.Levels);
    if (json.contains("voltmeters")) {
        for (const Json& v : json["voltmeters"]) {
            TVoltmeter voltmeter;
            if (v.contains("a"))
                point(v["a"], voltmeter.A);
            if (v.contains("b"))
                point(v["b"], voltmeter.B);
            number(v, "charge", voltmeter.Charge);
            data.Tools.Voltmeters.push_back(voltmeter);
        }
    }
    return data;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QString shown = QString::fromUtf8(bytes);
    TSceneData scene = Sentinel();
    QString reason;
    if (!ReadSceneBytes(bytes, scene, reason)) {
        FUZZ_CHECK(!reason.isEmpty(), shown);
        FUZZ_CHECK(SameScene(scene, Sentinel(), SameBits), shown);
        return 0;
    }

    Json json;
    try {
        json = Json::parse(bytes.begin(), bytes.end());
    } catch (const Json::exception& error) {
        FUZZ_CHECK(std::string(error.what()).find("number overflow") != std::string::npos, shown);
    }
    if (!json.is_null())
        FUZZ_CHECK(SameScene(scene, ReferenceScene(json), SameValue), shown);

    QByteArray written;
    FUZZ_CHECK(WriteSceneBytes(scene, written, reason), shown);
    TSceneData again = Sentinel();
    FUZZ_CHECK(ReadSceneBytes(written, again, reason), QString::fromUtf8(written));
    FUZZ_CHECK(SameScene(again, scene, SameBits), QString::fromUtf8(written));
    return 0;
}
