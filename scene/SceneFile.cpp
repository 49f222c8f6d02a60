/*
 * Moves scenes between a file or program resource and the bytes that ReadSceneBytes and
 * WriteSceneBytes handle, and turns a failure into one German message with the file's name. A
 * leading colon in the path chooses the resource route, otherwise the file is read from disk; both
 * lead to the same parser. Saving builds all bytes before it touches the file, so a scene that
 * cannot be written leaves the old file alone.
 */
#include "scene/SceneFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/FileErrorText.h"
#include "platform/files/RegularFileRead.h"
#include "scene/SceneLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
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
    // Reasons from the reader end with a stop already, and must not get a second one.
    if (!reason.endsWith(QLatin1Char('.')))
        reason += QLatin1Char('.');
    return reason;
}

// The file's name, or the path as given when it names no file ("dir/", "/").
QString Shown(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    return name.isEmpty() ? path : name;
}

QString OpenFault(const QString& path, const QString& reason)
{
    // Both texts go in with one call of arg, so a file name that contains "%2" is not taken for a
    // place to fill.
    return QCoreApplication::translate("SceneFile", "Die Datei „%1“ kann nicht geöffnet werden: %2")
        .arg(Shown(path), AsSentence(reason));
}

QString SaveFault(const QString& path, const QString& reason)
{
    return QCoreApplication::translate("SceneFile", "Die Datei „%1“ konnte nicht gespeichert werden: %2")
        .arg(Shown(path), AsSentence(reason));
}

QString TooLarge()
{
    return QCoreApplication::translate("SceneFile", "Die Datei ist größer als %1 MB.").arg(SceneLimits::MaxFileBytes / (1024 * 1024));
}

} // namespace

namespace {

// A resource of the program, as ":/scenes/example.kelmora": read through Qt's resource system.
bool ReadResource(const QString& path, QByteArray& bytes, QString& reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A missing resource gets the system's text for a missing file, so both routes word this
        // case alike.
        reason = QFileInfo(file).exists() ? file.errorString() : FileErrorText(ENOENT);
        return false;
    }
    // One byte more than allowed is read on purpose: ReadSceneBytes then sees a size above the
    // limit and refuses it, instead of parsing a text cut off at the limit.
    bytes = file.read(SceneLimits::MaxFileBytes + 1);
    return true;
}

} // namespace

bool ReadSceneFile(const QString& path, TSceneData& out, QString& error)
{
    InitReadyScenes();
    QByteArray bytes;
    QString reason;
    if (path.startsWith(QLatin1Char(':'))) {
        if (!ReadResource(path, bytes, reason)) {
            error = OpenFault(path, reason);
            return false;
        }
    } else {
        TFileRead read = ReadRegularFile(path, SceneLimits::MaxFileBytes);
        // Asked before Ok(), because this case has a message of its own in place of read.fault.
        if (read.tooLarge) {
            error = OpenFault(path, TooLarge());
            return false;
        }
        if (!read.Ok()) {
            error = OpenFault(path, read.fault);
            return false;
        }
        bytes = std::move(read.bytes);
    }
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
    // The order matters: if the bytes cannot be made, the right side is not evaluated and the file
    // stays untouched. Whichever side fails has set reason.
    if (!WriteSceneBytes(data, bytes, reason) || !WriteFileAtomically(path, bytes, reason, saveHook)) {
        error = SaveFault(path, reason);
        return false;
    }
    return true;
}

QStringList ReadyScenePaths()
{
    // Without the registration the folder could appear empty when no scene has been read before.
    InitReadyScenes();
    const QDir folder(QStringLiteral(":/scenes"));
    QStringList paths;
    for (const QString& name : folder.entryList({QStringLiteral("*.kelmora")}, QDir::Files, QDir::Name))
        paths << folder.filePath(name);
    return paths;
}

void SetSceneSaveHook(std::function<void()> hook)
{
    saveHook = std::move(hook);
}
