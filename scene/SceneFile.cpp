#include "scene/SceneFile.h"

#include "scene/SceneLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <utility>

// Outside every namespace, as Q_INIT_RESOURCE needs: a static library's resources are
// registered only when something calls for them.
static void InitReadyScenes()
{
    Q_INIT_RESOURCE(scenes);
}

namespace {

std::function<void()> saveHook;

// A reason as the end of a message: Qt's error strings come without the final stop.
QString AsSentence(QString reason)
{
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return reason;
}

QString OpenFault(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SceneFile", "Die Datei „%1“ kann nicht geöffnet werden: %2")
        .arg(QFileInfo(path).fileName(), AsSentence(reason));
}

QString SaveFault(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SceneFile", "Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(QFileInfo(path).fileName(), AsSentence(reason));
}

QString TooLarge()
{
    return QCoreApplication::translate("SceneFile", "Die Datei ist größer als %1 MB.").arg(SceneLimits::MaxFileBytes / (1024 * 1024));
}

} // namespace

bool ReadSceneFile(const QString& path, TSceneData& out, QString& error)
{
    InitReadyScenes();
    const QFileInfo info(path);
    if (info.isDir()) {
        error = OpenFault(path, QCoreApplication::translate("SceneFile", "Das ist ein Ordner."));
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = OpenFault(path, info.exists() ? file.errorString() : QCoreApplication::translate("SceneFile", "Die Datei existiert nicht."));
        return false;
    }
    // The size first, so that a huge file is never read into memory; the read itself stops
    // past the limit too, for a file that grows or reports no size.
    if (file.size() > SceneLimits::MaxFileBytes) {
        error = OpenFault(path, TooLarge());
        return false;
    }
    const QByteArray bytes = file.read(SceneLimits::MaxFileBytes + 1);
    if (file.error() != QFileDevice::NoError) {
        error = OpenFault(path, file.errorString());
        return false;
    }
    QString reason;
    if (!ReadSceneBytes(bytes, out, reason)) {
        error = OpenFault(path, reason);
        return false;
    }
    return true;
}

bool SaveSceneFile(const QString& path, const TSceneData& data, QString& error)
{
    QByteArray bytes;
    QString reason;
    if (!WriteSceneBytes(data, bytes, reason)) {
        error = SaveFault(path, reason);
        return false;
    }
    // QSaveFile writes into a new file beside the old one and renames it over the old one
    // only in commit(); until then, and whenever a step fails, the old file stays as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        const QDir folder = QFileInfo(path).absoluteDir();
        error = SaveFault(path, folder.exists() ? file.errorString()
                                                : QCoreApplication::translate("SceneFile", "Der Ordner „%1“ existiert nicht.").arg(folder.path()));
        return false;
    }
    const qsizetype half = bytes.size() / 2;
    bool written = file.write(bytes.constData(), half) == half;
    if (written && saveHook)
        saveHook();
    written = written && file.write(bytes.constData() + half, bytes.size() - half) == bytes.size() - half;
    if (!written || !file.commit()) {
        error = SaveFault(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QStringList ReadyScenePaths()
{
    InitReadyScenes();
    const QDir folder(QStringLiteral(":/scenes"));
    QStringList paths;
    for (const QString& name : folder.entryList({ QStringLiteral("*.kelmora") }, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

void SetSceneSaveHook(std::function<void()> hook)
{
    saveHook = std::move(hook);
}
