#pragma once

#include "scene/SceneData.h"

#include <QString>

#include <vector>

// Recovery files: a changed scene kept for the next start in case the program does not end
// cleanly (a crash, a kill, a logout). Each running program has at most one, a normal scene
// file in RecoveryFolder() named "kelmora-<pid>-<token>.kelmora", with the scene's own file
// name under the key "fileName" (which readers of scenes skip), and beside it a lock file of
// the same name ending in ".lock". The program holds the lock (flock) for as long as it runs,
// so a recovery file whose lock can be taken belongs to a program that no longer runs,
// whatever process has the same id by now.

// QStandardPaths::AppDataLocation + "/recovery".
QString RecoveryFolder();

// The recovery file of this program. Nothing is made on disk before the first Write.
class TRecoveryFile {
public:
    explicit TRecoveryFile(QString folder = RecoveryFolder());
    // A clean end: removes this program's files, unless Keep() was called.
    ~TRecoveryFile();
    TRecoveryFile(const TRecoveryFile&) = delete;
    TRecoveryFile& operator=(const TRecoveryFile&) = delete;

    // Writes data with its file name (empty: none) at once or not at all. A folder that cannot
    // be written disables recovery with one line on stderr; a write that fails is told there
    // too. False when nothing was written.
    bool Write(const TSceneData& data, const QString& fileName);
    // Removes the recovery file and the lock: the scene is saved or discarded.
    void Remove();
    // The program ends without a clean close: the file stays for the next start.
    void Keep();

    QString Path() const { return path_; }
    bool Exists() const;
    bool Disabled() const { return disabled_; }

private:
    bool TakeLock();

    QString folder_;
    QString path_;
    QString lockPath_;
    int lockFd_ = -1;
    bool disabled_ = false;
    bool kept_ = false;
    QString lastFault_;
};

// A recovery file of a program that no longer runs, claimed by this one (it holds its lock)
// until Remove or Release.
class TStaleRecovery {
public:
    TStaleRecovery(QString path, QString lockPath, int lockFd);
    ~TStaleRecovery();
    TStaleRecovery(TStaleRecovery&& other) noexcept;
    TStaleRecovery& operator=(TStaleRecovery&&) = delete;
    TStaleRecovery(const TStaleRecovery&) = delete;

    QString Path() const { return path_; }
    // Reads the scene and its own file name; false, with a German error, when it cannot be read.
    bool Read(TSceneData& data, QString& fileName, QString& error) const;
    // Removes the file and its lock: restored or discarded.
    void Remove();
    // Gives up the claim and leaves the file for a later start.
    void Release();

private:
    QString path_;
    QString lockPath_;
    int lockFd_;
};

// Claims every recovery file in folder whose program no longer runs, oldest first. Locks of
// ended programs without a recovery file are removed on the way.
std::vector<TStaleRecovery> ClaimStaleRecoveries(const QString& folder = RecoveryFolder());

// A recovery file's text: the scene file of data with "fileName" after the version. A name
// that is no UTF-8 (DecodeFileName) is kept with its bytes as %XX, and "%" as %25.
bool WriteRecoveryBytes(const TSceneData& data, const QString& fileName, QByteArray& bytes, QString& reason);
// The file name kept in a recovery file's text; empty when there is none.
QString RecoveredFileName(const QByteArray& bytes);
