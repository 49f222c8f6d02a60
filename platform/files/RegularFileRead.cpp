/*
 * Reads a regular file into memory up to a limit. The kind is checked by name before the open and
 * again on the open descriptor, then a loop collects the bytes until the end, an error or the
 * limit.
 */
#include "platform/files/RegularFileRead.h"

#include "platform/files/FileErrorText.h"
#include "platform/files/FileNames.h"

#include <QCoreApplication>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString KindFault(mode_t mode)
{
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileErrors", "Das ist ein Ordner.");
    return QCoreApplication::translate("FileErrors", "Das ist keine gewöhnliche Datei.");
}

TFileRead Fault(const QString& why)
{
    TFileRead read;
    read.fault = why;
    return read;
}

} // namespace

TFileRead ReadRegularFile(const QString& path, qint64 maxBytes)
{
    const QByteArray name = EncodeFileName(path);
    struct stat info {};
    // errno is taken before any other call can overwrite it.
    if (stat(name.constData(), &info) != 0)
        return Fault(FileErrorText(errno));
    if (!S_ISREG(info.st_mode))
        return Fault(KindFault(info.st_mode));
    // Without waiting: the name may have become a FIFO since, whose open would block.
    const int fd = open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return Fault(FileErrorText(errno));
    TFileRead read;
    // Asks the descriptor, not the name, so the answer holds for the very file that is read.
    if (fstat(fd, &info) != 0) {
        read.fault = FileErrorText(errno);
    } else if (!S_ISREG(info.st_mode)) {
        read.fault = KindFault(info.st_mode);
    } else if (info.st_size > maxBytes) {
        read.tooLarge = true;
    } else {
        // The read stops past the limit too, for a file that grows meanwhile.
        char buffer[64 * 1024];
        while (true) {
            const ssize_t got = ::read(fd, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0) {
                read.fault = FileErrorText(errno);
                break;
            }
            if (got == 0)
                break;
            read.bytes.append(buffer, got);
            // Checked after the append, so bytes may pass the limit by up to one buffer; exactly
            // maxBytes is still accepted.
            if (read.bytes.size() > maxBytes) {
                read.tooLarge = true;
                break;
            }
        }
    }
    ::close(fd);
    // A failed read hands out no partial content.
    if (!read.Ok())
        read.bytes.clear();
    return read;
}
