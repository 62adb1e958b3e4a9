// The checks that the reader and the writer make before they trust a file: a regular file,
// opened without waiting, and the texts that say why not.
#include "FileChecks.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTextFiles, "zorvik.files", QtWarningMsg)

QString ErrnoText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString NotRegularReason(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return ErrnoText(EISDIR);
    if (S_ISFIFO(mode))
        return QStringLiteral("Is a named pipe (FIFO), not a regular file");
    if (S_ISCHR(mode))
        return QStringLiteral("Is a character device, not a regular file");
    if (S_ISBLK(mode))
        return QStringLiteral("Is a block device, not a regular file");
    if (S_ISSOCK(mode))
        return QStringLiteral("Is a socket, not a regular file");
    return QStringLiteral("Is not a regular file");
}

QString SizeText(qint64 bytes)
{
    constexpr qint64 KiB = 1024;
    if (bytes > 0 && bytes % (KiB * KiB) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (KiB * KiB));
    if (bytes > 0 && bytes % KiB == 0)
        return QStringLiteral("%1 KiB").arg(bytes / KiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString FileTooLargeText(qint64 limit)
{
    return QStringLiteral("The file is larger than %1").arg(SizeText(limit));
}

int OpenRegular(const QByteArray &path, int flags, struct stat &info, QString &reason,
                const std::function<int(const char *, int, mode_t)> &open)
{
    // Not opened at all when it is plainly no regular file: opening some devices acts.
    if (::stat(path.constData(), &info) == 0) {
        reason = NotRegularReason(info.st_mode);
        if (!reason.isEmpty())
            return -1;
    }
    const int fd = open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        reason = ErrnoText(errno);
        return -1;
    }
    // What was opened counts, not what the name showed a moment before.
    if (::fstat(fd, &info) != 0) {
        reason = ErrnoText(errno);
    } else {
        reason = NotRegularReason(info.st_mode);
        const int status = reason.isEmpty() ? ::fcntl(fd, F_GETFL) : 0;
        if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1)
            reason = ErrnoText(errno);
    }
    if (!reason.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}
