#include "FolderLock.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// flock(2), again after a signal.
int lockFile(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

} // namespace

FolderLock::~FolderLock()
{
    if (iFd >= 0)
        ::close(iFd);
}

bool FolderLock::open(const QString &sDir, QString &sReason)
{
    const QByteArray path =
        QFile::encodeName(QDir(sDir).filePath(QLatin1String(FolderLockFileName)));
    // Without blocking, so a FIFO of that name cannot hold the start; not through a link.
    const int fd =
        ::open(path.constData(), O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
    if (fd < 0) {
        sReason = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    struct stat info = {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        sReason = QStringLiteral("Not a regular file");
        ::close(fd);
        return false;
    }
    if (iFd >= 0)
        ::close(iFd);
    iFd = fd;
    HeldKind = Kind::None;
    return true;
}

FolderLock::Kind FolderLock::lockExclusiveOrShared()
{
    if (lockFile(iFd, LOCK_EX | LOCK_NB) == 0)
        return HeldKind = Kind::Exclusive;
    if (errno != EWOULDBLOCK)
        return HeldKind = Kind::None;
    // Held by an open window or by another launcher: the shared lock waits out a launcher
    // (whose upgrade may leave nothing to do) but not a window.
    if (!lockShared())
        return Kind::None;
    // Whoever held it may have finished meanwhile. A refused conversion drops the shared
    // lock, so it is taken again.
    if (lockFile(iFd, LOCK_EX | LOCK_NB) == 0)
        return HeldKind = Kind::Exclusive;
    return lockShared() ? Kind::Shared : Kind::None;
}

bool FolderLock::lockShared()
{
    const bool bLocked = iFd >= 0 && lockFile(iFd, LOCK_SH) == 0;
    HeldKind = bLocked ? Kind::Shared : Kind::None;
    return bLocked;
}

void FolderLock::keepAcrossExec()
{
    if (iFd >= 0)
        ::fcntl(iFd, F_SETFD, ::fcntl(iFd, F_GETFD) & ~FD_CLOEXEC);
}
