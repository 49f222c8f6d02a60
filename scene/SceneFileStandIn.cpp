// TEMPORARY STAND-IN for the scene file reader and writer, to be replaced by the real one:
// just enough of the JSON layout for the program to open and save scenes end to end. Its
// numbers go through double, and it checks only what the model needs to draw.

#include "scene/SceneFileApi.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <cmath>

namespace {

QString Shown(const QString& path)
{
    return QFileInfo(path).fileName();
}

QString ReadError(const QString& path, const QString& what)
{
    // Both texts go into one arg call, which fills the places in a single pass; a file name that
    // itself contains %2 stays as it is.
    return QStringLiteral("Die Datei „%1“ konnte nicht gelesen werden: %2").arg(Shown(path), what);
}

// A missing key yields an undefined value, which is no double, so absent and wrongly typed entries
// fail alike. On failure value keeps what it had.
bool Number(const QJsonObject& object, const char* key, double& value)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isDouble() || !std::isfinite(v.toDouble()))
        return false;
    value = v.toDouble();
    return true;
}

// JSON has one number type, so wholeness is tested by value: 30 and 30.0 pass, 30.5 fails. The
// upper bound is the largest int32_t, which keeps the cast below defined. Tighter maxima are not
// checked here: 20000 lines pass and TScene::ApplySettings cuts them to 10000.
bool Integer(const QJsonObject& object, const char* key, int32_t minimum, int32_t& value)
{
    double number = 0;
    if (!Number(object, key, number) || number != std::floor(number) || number < minimum
        || number > 2147483647.0)
        return false;
    value = static_cast<int32_t>(number);
    return true;
}

bool Flag(const QJsonObject& object, const char* key, bool& value)
{
    const QJsonValue v = object.value(QLatin1String(key));
    if (!v.isBool())
        return false;
    value = v.toBool();
    return true;
}

} // namespace

bool ReadSceneFile(const QString& path, TSceneData& out, QString& error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = ReadError(path, file.errorString());
        return false;
    }
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parse);
    if (parse.error != QJsonParseError::NoError) {
        error = ReadError(path, QStringLiteral("kein gültiges JSON an Zeichen %1").arg(parse.offset));
        return false;
    }
    const QJsonObject root = document.object();
    // A top value that is not an object gives an empty root, and a missing or non-numeric entry
    // gives 0, so both end here as well.
    if (root.value(QStringLiteral("kelmora")).toInt() != 1) {
        error = ReadError(path, QStringLiteral("keine Kelmora-Szene der Version 1"));
        return false;
    }
    // Everything is gathered in a local scene and copied to out at the very end, so a failure
    // halfway leaves the caller's scene as it was.
    TSceneData data;
    const QJsonObject layers = root.value(QStringLiteral("layers")).toObject();
    double step = 0;
    // Each setting is required. Without a "layers" object the lookup gives an empty one, and the
    // first Flag call on it fails.
    if (!Integer(root, "lines", 0, data.Lines) || !Integer(root, "arraySize", 1, data.ArraySize)
        || !Integer(root, "scale", 1, data.Scale) || !Number(root, "step", step)
        || !Flag(layers, "vectors", data.Vectors) || !Flag(layers, "fieldLines", data.FieldLines)
        || !Flag(layers, "equipotentials", data.Equipotentials)
        || !Flag(root, "linesByCharge", data.LinesByCharge)) {
        error = ReadError(path, QStringLiteral("eine Einstellung fehlt oder ist ungültig"));
        return false;
    }
    data.Step = step;
    // A missing "poles" entry gives an empty array and thus a scene without poles, not an error.
    const QJsonArray poles = root.value(QStringLiteral("poles")).toArray();
    for (qsizetype i = 0; i < poles.size(); ++i) {
        const QJsonObject pole = poles.at(i).toObject();
        double x = 0, y = 0, z = 0, charge = 0;
        if (!Number(pole, "x", x) || !Number(pole, "y", y) || !Number(pole, "z", z)
            || !Number(pole, "charge", charge)) {
            // Counted from 1 for the reader of the message: a fault in poles.at(0) is reported as
            // "Pol 1". An element that is no object arrives here too, as its "x" is missing.
            error = ReadError(path, QStringLiteral("Pol %1 ist ungültig").arg(i + 1));
            return false;
        }
        data.Poles.push_back({x, y, z, charge});
    }
    out = data;
    return true;
}

bool SaveSceneFile(const QString& path, const TSceneData& data, QString& error)
{
    QJsonArray poles;
    for (const TScenePole& pole : data.Poles)
        poles.append(QJsonObject{{"x", double(pole.X)}, {"y", double(pole.Y)},
                                 {"z", double(pole.Z)}, {"charge", double(pole.Charge)}});
    // Keys and nesting must match what ReadSceneFile looks up, since it refuses a file that lacks
    // a setting or layer.
    const QJsonObject root{
        {"kelmora", 1},
        {"poles", poles},
        {"lines", data.Lines},
        {"arraySize", data.ArraySize},
        {"scale", data.Scale},
        {"step", double(data.Step)},
        {"layers", QJsonObject{{"vectors", data.Vectors}, {"fieldLines", data.FieldLines},
                               {"equipotentials", data.Equipotentials}}},
        {"linesByCharge", data.LinesByCharge},
    };
    QSaveFile file(path);
    // The || chain stops at the first failure, so commit() is reached only after a successful
    // write. Without a commit, QSaveFile discards the new content and the previous file remains.
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0
        || !file.commit()) {
        error = QStringLiteral("Die Datei „%1“ konnte nicht gespeichert werden: %2")
                    .arg(Shown(path), file.errorString());
        return false;
    }
    return true;
}
