#pragma once

// Writes that fail as on a full disk: a small file system of its own (a 1 MB tmpfs, where the
// test may mount one) filled up, and the fault seam under the file layer that makes one call
// of one step of a write fail.

#include "platform/files/AtomicWrite.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <functional>
#include <sys/mount.h>
#include <unistd.h>
#include <vector>

// A fresh folder on a 1 MB tmpfs, unmounted again at the end. Mounted() is false where the
// test may not mount (no root, a sandbox that refuses it); such tests skip.
class TSmallDisk {
public:
    TSmallDisk()
    {
        if (folder_.isValid())
            mounted_ = mount("tmpfs", folder_.path().toLocal8Bit().constData(), "tmpfs", MS_NOSUID | MS_NODEV,
                             "size=1m,mode=0755")
                       == 0;
    }
    ~TSmallDisk()
    {
        if (mounted_)
            umount2(folder_.path().toLocal8Bit().constData(), MNT_DETACH);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    TSmallDisk& operator=(const TSmallDisk&) = delete;

    bool Mounted() const { return mounted_; }
    QString Path(const QString& name) const { return folder_.filePath(name); }
    QStringList Files() const { return QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // Fills the disk with a filler file until no byte is free, then gives back `leave` bytes.
    void Fill(off_t leave = 0)
    {
        const QByteArray filler = Path(QStringLiteral(".filler")).toLocal8Bit();
        const int fd = open(filler.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd < 0)
            return;
        const std::vector<char> block(4096, 'f');
        off_t size = 0;
        while (true) {
            const ssize_t written = write(fd, block.data(), block.size());
            if (written <= 0)
                break;
            size += written;
        }
        if (leave > 0 && ftruncate(fd, size > leave ? size - leave : 0) != 0)
            size = 0;
        close(fd);
    }

private:
    QTemporaryDir folder_;
    bool mounted_ = false;
};

// The steps of a write that can fail before the new file takes the old one's place.
struct TFailingStep {
    TFileStep step;
    const char* name;
};
inline const std::vector<TFailingStep>& FailingSteps()
{
    static const std::vector<TFailingStep> steps = {
        {TFileStep::Create, "create"},
        {TFileStep::Write, "write"},
        {TFileStep::Sync, "fsync"},
        {TFileStep::Close, "close"},
        {TFileStep::Rename, "rename"},
    };
    return steps;
}

// Runs write once to count the calls of every step, then once for each call of each step with
// that call failing with error; check sees each failed run. reset runs before every write, to
// put the old file back. Every fault is cleared after.
inline void ForEachFailingCall(const std::function<void()>& reset, const std::function<bool()>& write, int error,
                               const std::function<void(const char* step, int call, bool written)>& check)
{
    reset();
    ClearFileFaults();
    write();
    std::vector<int> calls;
    for (const TFailingStep& s : FailingSteps())
        calls.push_back(FileStepCalls(s.step));
    for (size_t i = 0; i < FailingSteps().size(); ++i)
        for (int call = 1; call <= calls[i]; ++call) {
            reset();
            ClearFileFaults();
            SetFileFault(FailingSteps()[i].step, call, error);
            const bool written = write();
            ClearFileFaults();
            check(FailingSteps()[i].name, call, written);
        }
}
