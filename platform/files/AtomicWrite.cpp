#include "platform/files/AtomicWrite.h"

#include "platform/files/FileErrorText.h"
#include "platform/files/FileNames.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t StepCount = 6;
// Large files go out in pieces, so that a disk that fills part way is met by a write.
constexpr size_t ChunkBytes = 64 * 1024;
// A temporary file this old is no save in progress.
constexpr int StaleSeconds = 60;

struct TFaults {
    std::mutex lock;
    std::array<int, StepCount> calls{};
    std::array<int, StepCount> failAt{};
    std::array<int, StepCount> error{};
};

TFaults& Faults()
{
    static TFaults faults;
    return faults;
}

// Counts the call of step; true, with errno set, when a test has it fail.
bool Injected(TFileStep step)
{
    TFaults& faults = Faults();
    const std::lock_guard guard(faults.lock);
    const auto i = static_cast<size_t>(step);
    ++faults.calls[i];
    if (faults.failAt[i] == 0 || faults.calls[i] != faults.failAt[i])
        return false;
    errno = faults.error[i];
    return true;
}

int Create(char* name)
{
    if (Injected(TFileStep::Create))
        return -1;
    return mkostemp(name, O_CLOEXEC);
}

ssize_t Write(int fd, const char* data, size_t size)
{
    if (Injected(TFileStep::Write))
        return -1;
    ssize_t written;
    do
        written = ::write(fd, data, size);
    while (written < 0 && errno == EINTR);
    return written;
}

int Sync(int fd, TFileStep step)
{
    if (Injected(step))
        return -1;
    return fsync(fd);
}

int Close(int fd)
{
    if (Injected(TFileStep::Close)) {
        const int error = errno;
        ::close(fd);
        errno = error;
        return -1;
    }
    // Linux frees the descriptor even when close reports an error: no second try.
    return ::close(fd);
}

int Rename(const char* from, const char* to)
{
    if (Injected(TFileStep::Rename))
        return -1;
    return ::rename(from, to);
}

// The mode a new file gets here: 0666 less the process's umask, read without changing it.
mode_t NewFileMode()
{
    mode_t mask = 022;
    if (FILE* status = std::fopen("/proc/self/status", "re")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr) {
            unsigned value = 0;
            if (std::sscanf(line, "Umask: %o", &value) == 1) {
                mask = static_cast<mode_t>(value);
                break;
            }
        }
        std::fclose(status);
    }
    return 0666 & ~mask;
}

// Where the bytes go: the target of a symbolic link, else the name itself.
QByteArray Destination(const QByteArray& path)
{
    struct stat info {};
    if (lstat(path.constData(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = realpath(path.constData(), nullptr)) {
            QByteArray target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

QByteArray FolderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

QString CreateFault(const QByteArray& folder, int error)
{
    if (error == ENOENT)
        return QCoreApplication::translate("FileErrors", "Der Ordner „%1“ existiert nicht.")
            .arg(DecodeFileName(folder));
    return FileErrorText(error);
}

bool IsTemporaryLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Temporaries of killed saves of target: its name, a dot and six letters or digits, older
// than a minute. Six lower-case letters are passed over, as a name like "szene.kelmora.backup"
// is more likely the user's own file.
void RemoveStaleTemporaries(const QByteArray& target)
{
    const QByteArray folder = FolderOf(target);
    const QByteArray prefix = target.mid(target.lastIndexOf('/') + 1) + '.';
    DIR* entries = opendir(folder.constData());
    if (entries == nullptr)
        return;
    const time_t before = time(nullptr) - StaleSeconds;
    while (const dirent* entry = readdir(entries)) {
        const QByteArray name(entry->d_name);
        if (name.size() != prefix.size() + 6 || !name.startsWith(prefix))
            continue;
        const QByteArray tail = name.mid(prefix.size());
        if (!std::all_of(tail.begin(), tail.end(), IsTemporaryLetter)
            || std::all_of(tail.begin(), tail.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            continue;
        struct stat info {};
        if (fstatat(dirfd(entries), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode)
            && info.st_uid == geteuid() && info.st_mtime < before)
            unlinkat(dirfd(entries), entry->d_name, 0);
    }
    closedir(entries);
}

} // namespace

bool WriteFileAtomically(const QString& path, QByteArrayView bytes, QString& reason,
                         const std::function<void()>& midway)
{
    const QByteArray target = Destination(EncodeFileName(path));
    const QByteArray folder = FolderOf(target);
    std::string temporary = target.toStdString() + ".XXXXXX";
    const int fd = Create(temporary.data());
    if (fd < 0) {
        reason = CreateFault(folder, errno);
        return false;
    }
    // Fails, removing the new file, with the error of the step that failed.
    const auto fail = [&](int error, bool open) {
        if (open)
            ::close(fd);
        unlink(temporary.c_str());
        reason = FileErrorText(error);
        return false;
    };
    struct stat old {};
    fchmod(fd, stat(target.constData(), &old) == 0 ? (old.st_mode & 07777) : NewFileMode());

    // Writes bytes [from, to); false, with errno set, when a write fails.
    const auto writeRange = [&](size_t from, size_t to) {
        while (from < to) {
            const ssize_t written = Write(fd, bytes.data() + from, std::min(ChunkBytes, to - from));
            if (written == 0)
                errno = ENOSPC; // nothing taken of a regular file: no room
            if (written <= 0)
                return false;
            from += static_cast<size_t>(written);
        }
        return true;
    };
    const size_t size = static_cast<size_t>(bytes.size());
    if (!writeRange(0, size / 2))
        return fail(errno, true);
    if (midway)
        midway();
    if (!writeRange(size / 2, size))
        return fail(errno, true);
    if (Sync(fd, TFileStep::Sync) != 0)
        return fail(errno, true);
    if (Close(fd) != 0)
        return fail(errno, false);
    if (Rename(temporary.c_str(), target.constData()) != 0)
        return fail(errno, false);

    // The rename is the commit: the new file is whole in its place. Syncing the folder makes
    // the rename survive a power cut; when that fails the save is still done.
    const int folderFd = open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd < 0 || Sync(folderFd, TFileStep::SyncFolder) != 0)
        std::fprintf(stderr, "%s: %s\n", target.constData(), qPrintable(FileErrorText(errno)));
    if (folderFd >= 0)
        ::close(folderFd);
    RemoveStaleTemporaries(target);
    return true;
}

void SetFileFault(TFileStep step, int call, int error)
{
    TFaults& faults = Faults();
    const std::lock_guard guard(faults.lock);
    const auto i = static_cast<size_t>(step);
    faults.failAt[i] = call;
    faults.error[i] = error;
}

void ClearFileFaults()
{
    TFaults& faults = Faults();
    const std::lock_guard guard(faults.lock);
    faults.calls = {};
    faults.failAt = {};
    faults.error = {};
}

int FileStepCalls(TFileStep step)
{
    TFaults& faults = Faults();
    const std::lock_guard guard(faults.lock);
    return faults.calls[static_cast<size_t>(step)];
}
