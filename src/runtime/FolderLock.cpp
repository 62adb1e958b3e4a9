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
    if (m_fd >= 0)
        ::close(m_fd);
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
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
    m_kind = Kind::None;
    return true;
}

FolderLock::Kind FolderLock::lockExclusiveOrShared()
{
    if (lockFile(m_fd, LOCK_EX | LOCK_NB) == 0)
        return m_kind = Kind::Exclusive;
    if (errno != EWOULDBLOCK)
        return m_kind = Kind::None;
    // Held by an open window or by another launcher: the shared lock waits out a launcher
    // (whose upgrade may leave nothing to do) but not a window.
    if (!lockShared())
        return Kind::None;
    // Whoever held it may have finished meanwhile. A refused conversion drops the shared
    // lock, so it is taken again.
    if (lockFile(m_fd, LOCK_EX | LOCK_NB) == 0)
        return m_kind = Kind::Exclusive;
    return lockShared() ? Kind::Shared : Kind::None;
}

bool FolderLock::lockShared()
{
    const bool bLocked = m_fd >= 0 && lockFile(m_fd, LOCK_SH) == 0;
    m_kind = bLocked ? Kind::Shared : Kind::None;
    return bLocked;
}

void FolderLock::keepAcrossExec()
{
    if (m_fd >= 0)
        ::fcntl(m_fd, F_SETFD, ::fcntl(m_fd, F_GETFD) & ~FD_CLOEXEC);
}
