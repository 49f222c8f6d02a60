/*
 * Keeps a changed scene on disk while the program runs and finds the scenes that ended programs
 * left behind. TRecoveryFile takes its lock before the first write and holds the descriptor until
 * Remove or its destructor; the system drops the lock when the process dies. ClaimStaleRecoveries
 * tries each lock and passes the open descriptor to a TStaleRecovery, which keeps other starts
 * away until it is removed, released or destroyed. The scene's own name travels inside the text:
 * EscapedFileName encodes it, and the JSON reader, PercentDecoded and DecodeFileName turn it back
 * in that order.
 */
#include "scene/RecoveryFile.h"

#include "platform/files/AtomicWrite.h"
#include "platform/files/FileNames.h"
#include "platform/files/RegularFileRead.h"
#include "scene/JsonCursor.h"
#include "scene/SceneFile.h"
#include "scene/SceneLimits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// PidOf's pattern spells this prefix out again, so the two must change together.
const QString Prefix = QStringLiteral("kelmora-");
const QString SceneSuffix = QStringLiteral(".kelmora");
const QString LockSuffix = QStringLiteral(".lock");

QByteArray Bytes(const QString& path)
{
    return EncodeFileName(path);
}

void Tell(const QString& line)
{
    std::fprintf(stderr, "%s\n", qPrintable(line));
}

// The lock file beside a recovery file.
QString LockOf(const QString& recovery)
{
    // Needs a path that ends in SceneSuffix, as it cuts off that many characters unchecked.
    return recovery.left(recovery.size() - SceneSuffix.size()) + LockSuffix;
}

// The process id in a recovery file's name, or 0.
pid_t PidOf(const QString& path)
{
    static const QRegularExpression pattern(QStringLiteral("^kelmora-([0-9]+)-"));
    const QRegularExpressionMatch match = pattern.match(QFileInfo(path).fileName());
    return match.hasMatch() ? static_cast<pid_t>(match.captured(1).toLongLong()) : 0;
}

bool ProcessRuns(pid_t pid)
{
    // Signal 0 sends nothing and just tests for the process; EPERM means it exists under another
    // user. An id of 0 would address the caller's own process group, hence the first test.
    return pid > 0 && (kill(pid, 0) == 0 || errno == EPERM);
}

// True when fd is still the file at path: a program that handled a stale file removes its
// lock, and one who opened that lock before sees it gone.
bool StillAt(int fd, const QString& path)
{
    // Inode numbers are unique only within one device, so both numbers must match.
    struct stat open {};
    struct stat named {};
    return fstat(fd, &open) == 0 && stat(Bytes(path).constData(), &named) == 0 && open.st_ino == named.st_ino
           && open.st_dev == named.st_dev;
}

// Applies two encodings in one pass: %XX for what UTF-8 cannot hold, and JSON escapes so that the
// result can stand between quotes.
QString EscapedFileName(const QString& name)
{
    QString out;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            out += name[i];
            out += name[++i];
        } else if (c >= 0xDC80 && c <= 0xDCFF) {
            // A lone surrogate in this range stands for a raw byte: 0xDCE4 less 0xDC00 is 0xE4,
            // written as "%E4".
            out += QStringLiteral("%%1").arg(c - 0xDC00, 2, 16, QLatin1Char('0')).toUpper();
        } else if (QChar::isSurrogate(c)) {
            out += QChar(QChar::ReplacementCharacter);
        } else if (c == u'%') {
            // Without this, a name such as "50%41" would come back as "50A"; written as "50%2541"
            // it comes back unchanged.
            out += QStringLiteral("%25");
        } else if (c == u'"' || c == u'\\') {
            out += QLatin1Char('\\');
            out += name[i];
        } else if (c < 0x20) {
            out += QStringLiteral("\\u%1").arg(int(c), 4, 16, QLatin1Char('0'));
        } else {
            out += name[i];
        }
    }
    return out;
}

QByteArray PercentDecoded(const std::string& text)
{
    QByteArray bytes;
    for (size_t i = 0; i < text.size(); ++i) {
        bool ok = false;
        // Both digits must lie within the text: "%E4" passes with 2 < 3, while a "%" with fewer
        // than two characters after it is copied as it is.
        if (text[i] == '%' && i + 2 < text.size()) {
            const int value = QByteArray(text.data() + i + 1, 2).toInt(&ok, 16);
            if (ok) {
                bytes += static_cast<char>(value);
                i += 2;
                continue;
            }
        }
        bytes += text[i];
    }
    return bytes;
}

} // namespace

QString RecoveryFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/recovery");
}

bool WriteRecoveryBytes(const TSceneData& data, const QString& fileName, QByteArray& bytes, QString& reason)
{
    if (!WriteSceneBytes(data, bytes, reason))
        return false;
    if (fileName.isEmpty())
        return true;
    // After the version's line, the first that ends in a comma.
    const qsizetype versionEnd = bytes.indexOf(",\n");
    const QByteArray line = "  \"fileName\": \"" + EscapedFileName(fileName).toUtf8() + "\",\n";
    // Skips the comma and the line feed: found at offset 15, the new line goes in at 17. Without a
    // match it goes in after the first byte.
    bytes.insert(versionEnd < 0 ? 1 : versionEnd + 2, line);
    return true;
}

QString RecoveredFileName(const QByteArray& bytes)
{
    try {
        TJsonCursor cursor(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), SceneLimits::MaxDepth);
        TJsonCursor::TContainer top = cursor.BeginObject();
        std::string key;
        TTextPos at;
        while (cursor.NextKey(top, key, at)) {
            // Stops at the first string under this key, so a name ahead of damaged text is still
            // found; a value of another kind is skipped.
            if (key == "fileName" && cursor.NextKind() == TJsonKind::String)
                return DecodeFileName(PercentDecoded(cursor.ReadString()));
            cursor.SkipValue();
        }
    } catch (const TReadFault&) {
        // No name is kept in a text that is no scene; its reading says what is wrong.
    }
    return {};
}

// ---- this program's file ----

TRecoveryFile::TRecoveryFile(QString folder)
    : folder_(std::move(folder))
{
    // The random part keeps a later process with the same id from meeting a leftover file's name.
    // It is padded to eight digits, so beef becomes 0000beef.
    const QString token = QString::number(QRandomGenerator::system()->generate(), 16).rightJustified(8, QLatin1Char('0'));
    const QString base = folder_ + QLatin1Char('/') + Prefix + QString::number(getpid()) + QLatin1Char('-') + token;
    path_ = base + SceneSuffix;
    lockPath_ = base + LockSuffix;
}

TRecoveryFile::~TRecoveryFile()
{
    // After Keep() just the descriptor is closed: that frees the lock but leaves both files for
    // the next start to claim.
    if (!kept_)
        Remove();
    else if (lockFd_ >= 0)
        close(lockFd_);
}

bool TRecoveryFile::TakeLock()
{
    if (!QDir().mkpath(folder_)) {
        Tell(QCoreApplication::translate("Recovery", "Kelmora Simulator: Der Ordner „%1“ lässt sich nicht anlegen; "
                                                     "geänderte Szenen werden nicht für einen Absturz aufbewahrt.")
                 .arg(folder_));
        return false;
    }
    // O_CLOEXEC keeps the descriptor out of programs started from here; an inherited copy would
    // hold the lock after this process has ended.
    lockFd_ = open(Bytes(lockPath_).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lockFd_ < 0 || flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        if (lockFd_ >= 0)
            close(lockFd_);
        lockFd_ = -1;
        Tell(QCoreApplication::translate("Recovery", "Kelmora Simulator: Im Ordner „%1“ lässt sich nicht schreiben; "
                                                     "geänderte Szenen werden nicht für einen Absturz aufbewahrt.")
                 .arg(folder_));
        return false;
    }
    return true;
}

bool TRecoveryFile::Write(const TSceneData& data, const QString& fileName)
{
    if (disabled_)
        return false;
    // The lock comes before the file, or another start could claim a recovery file still in use. A
    // failure is final for this object, so its message appears once.
    if (lockFd_ < 0 && !TakeLock()) {
        disabled_ = true;
        return false;
    }
    QByteArray bytes;
    QString reason;
    if (!WriteRecoveryBytes(data, fileName, bytes, reason) || !WriteFileAtomically(path_, bytes, reason)) {
        // Repeated writes that fail for the same reason give one line; a success clears
        // lastFault_, so the fault is told again if it returns.
        if (reason != lastFault_)
            Tell(QCoreApplication::translate("Recovery", "Kelmora Simulator: Die Wiederherstellungsdatei „%1“ "
                                                         "konnte nicht geschrieben werden: %2")
                     .arg(path_, reason));
        lastFault_ = reason;
        return false;
    }
    lastFault_.clear();
    return true;
}

void TRecoveryFile::Remove()
{
    // Without the lock this object has no files to remove, so a second call does nothing. A later
    // Write takes the lock anew under the same names.
    if (lockFd_ < 0)
        return;
    // The scene goes first and the lock is still held meanwhile, so no other start can claim a
    // file that is being removed.
    unlink(Bytes(path_).constData());
    unlink(Bytes(lockPath_).constData());
    close(lockFd_);
    lockFd_ = -1;
}

void TRecoveryFile::Keep()
{
    // Takes effect in the destructor; an explicit Remove() still deletes the files.
    kept_ = true;
}

bool TRecoveryFile::Exists() const
{
    return access(Bytes(path_).constData(), F_OK) == 0;
}

// ---- files of programs that no longer run ----

TStaleRecovery::TStaleRecovery(QString path, QString lockPath, int lockFd)
    : path_(std::move(path)), lockPath_(std::move(lockPath)), lockFd_(lockFd)
{
}

TStaleRecovery::TStaleRecovery(TStaleRecovery&& other) noexcept
    : path_(std::move(other.path_)), lockPath_(std::move(other.lockPath_)), lockFd_(other.lockFd_)
{
    // Otherwise the destructor of the moved-from object, run when the vector grows, would close
    // the descriptor and so drop the new owner's lock.
    other.lockFd_ = -1;
    other.path_.clear();
}

TStaleRecovery::~TStaleRecovery()
{
    Release();
}

bool TStaleRecovery::Read(TSceneData& data, QString& fileName, QString& error) const
{
    if (!ReadSceneFile(path_, data, error))
        return false;
    // Reading the scene yields no name, so the text is read again for it; fileName stays untouched
    // when the scene cannot be read.
    fileName = RecoveredFileName(ReadRegularFile(path_, SceneLimits::MaxFileBytes).bytes);
    return true;
}

void TStaleRecovery::Remove()
{
    // An empty path marks a claim that was released or moved away, whose file may belong to
    // another start by now.
    if (path_.isEmpty())
        return;
    unlink(Bytes(path_).constData());
    unlink(Bytes(lockPath_).constData());
    Release();
}

void TStaleRecovery::Release()
{
    // Closing frees the lock. The descriptor is -1 for a claim decided by process id, and after a
    // first call, so the destructor can follow Remove().
    if (lockFd_ >= 0)
        close(lockFd_);
    lockFd_ = -1;
    path_.clear();
}

std::vector<TStaleRecovery> ClaimStaleRecoveries(const QString& folder)
{
    std::vector<TStaleRecovery> claimed;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList({Prefix + QStringLiteral("*") + SceneSuffix}, QDir::Files, QDir::Time | QDir::Reversed)) {
        const QString path = entry.absoluteFilePath();
        const QString lock = LockOf(path);
        // Creates a missing lock file, so a recovery file that lost its lock can still be claimed.
        const int fd = open(Bytes(lock).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            // Another start may have handled this file between the listing and the lock, so both
            // files are checked once the lock is held.
            if (StillAt(fd, lock) && QFileInfo::exists(path))
                claimed.emplace_back(path, lock, fd);
            else
                close(fd);
            continue;
        }
        // Reads errno before close() can change it. EWOULDBLOCK means that a running program holds
        // the lock; other failures leave the question to the process id.
        const bool held = fd >= 0 && errno == EWOULDBLOCK;
        if (fd >= 0)
            close(fd);
        // Where locks do not work, the process id decides.
        if (!held && !ProcessRuns(PidOf(path)))
            claimed.emplace_back(path, lock, -1);
    }
    // Locks of ended programs that had nothing to keep.
    for (const QFileInfo& entry : dir.entryInfoList({Prefix + QStringLiteral("*") + LockSuffix}, QDir::Files)) {
        const QString lock = entry.absoluteFilePath();
        const QString recovery = lock.left(lock.size() - LockSuffix.size()) + SceneSuffix;
        if (QFileInfo::exists(recovery))
            continue;
        // Opens without O_CREAT, so a lock that has vanished since the listing is not made again.
        const int fd = open(Bytes(lock).constData(), O_RDWR | O_CLOEXEC);
        // Looks for the recovery file again under the lock, since its program may have written it
        // after the check above.
        if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0 && !QFileInfo::exists(recovery))
            unlink(Bytes(lock).constData());
        if (fd >= 0)
            close(fd);
    }
    return claimed;
}
