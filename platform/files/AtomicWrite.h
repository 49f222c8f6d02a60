#pragma once

#include <QByteArrayView>
#include <QString>

#include <functional>

// Writes a whole file at once or not at all, as every save and export of the program does:
// the bytes go into a new file beside the old one, named as the old one plus a dot and six
// characters ("szene.kelmora.a8Xk2Q"); it is written, flushed to the disk and only then
// renamed over the old one, and the folder is synced. When any step fails the new file is
// removed and the old one stays as it was, byte for byte. A name that is a symbolic link is
// written where the link points. The new file keeps the old one's permissions.
//
// True on success. Otherwise reason says why, in German, from the system's error
// ("Kein freier Speicherplatz auf dem Gerät."), without the file's name. midway, when given,
// runs when half of the bytes are written (for tests of a save killed part way).
//
// After a save, temporary files that earlier, killed saves of the same file left behind
// (the same name pattern, older than a minute) are removed.
bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString& reason,
                         const std::function<void()>& midway = {});

// The steps of a write, each a call of the system.
enum class TFileStep { Create,
                       Write,
                       Sync,
                       Close,
                       Rename,
                       SyncFolder };

// For tests, a fault under the file layer: from now on the call-th call (from 1) of step
// fails with the errno error, as on a full disk; call 0 removes that step's fault.
void SetFileFault(TFileStep step, int call, int error);
// Removes every fault and sets every count of calls back to 0.
void ClearFileFaults();
// How often step has been called since the last ClearFileFaults.
int FileStepCalls(TFileStep step);
