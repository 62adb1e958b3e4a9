// The text writer: a new file beside the old one, synced and renamed into place, or, in a
// folder that takes no new files, the file written in place and kept whole.
#include "TextFiles.h"

#include "FileChecks.h"
#include "FileOps.h"
#include "ZError.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A file is read-only when this user may not write it, or when no write permission bit is
// set at all (which also keeps root, whom access() lets write anything, from replacing it).
bool isReadOnly(const QFileInfo &info)
{
    constexpr QFile::Permissions anyWrite =
        QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther;
    return !info.isWritable() || !(info.permissions() & anyWrite);
}

// Creates a new file beside `target` under a name of its own; returns its descriptor, or
// -1 with errno set.
int createTemporary(const QByteArray &target, QByteArray &name)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        name =
            target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36) + ".tmp";
        const int fd =
            ActiveFileOps().open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all bytes; returns 0, or the errno of the write that failed.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = ActiveFileOps().write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0) // nothing taken and no reason given: the device is full
            return ENOSPC;
        data += n;
        left -= size_t(n);
    }
    return 0;
}

// writeAll and a sync, then closes the descriptor in any case; returns 0, or the errno of
// the first step that failed.
int writeAllAndClose(int fd, const QByteArray &bytes)
{
    int failed = writeAll(fd, bytes);
    // The data must be on the disk before the new file takes the old one's place.
    if (failed == 0 && ActiveFileOps().sync(fd) != 0)
        failed = errno;
    if (ActiveFileOps().close(fd) != 0 && failed == 0)
        failed = errno;
    return failed;
}

// Makes the open file hold exactly `bytes`, written over its content from the start and
// cut to their length, and syncs it. Needs no more room on the disk than the file and the
// new bytes take. Returns 0, or the errno of the step that failed.
int overwrite(int fd, const QByteArray &bytes)
{
    if (::lseek(fd, 0, SEEK_SET) != 0)
        return errno;
    if (const int failed = writeAll(fd, bytes); failed != 0)
        return failed;
    if (::ftruncate(fd, off_t(bytes.size())) != 0 || ActiveFileOps().sync(fd) != 0)
        return errno;
    return 0;
}

// The whole content of an open regular file of `size` bytes; nullopt with errno set when
// it cannot be read.
std::optional<QByteArray> readAll(int fd, qint64 size)
{
    QByteArray bytes;
    bytes.reserve(qsizetype(size));
    char block[ReadBlockSize];
    for (;;) {
        const ssize_t n = ::read(fd, block, sizeof block);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            return bytes;
        bytes.append(block, n);
    }
}

// True when the file is a regular file that holds exactly these bytes.
bool holds(const QByteArray &path, const QByteArray &bytes)
{
    struct stat info = {};
    QString reason;
    const int fd = OpenRegular(path, O_RDONLY, info, reason, ::open);
    if (fd < 0)
        return false;
    const bool same = info.st_size == bytes.size() && readAll(fd, info.st_size) == bytes;
    ::close(fd);
    return same;
}

// Writes the file in place, for a directory that takes no new files. The old content is
// held first, so that a failed write can put it back and leave the file whole either way.
void writeInPlace(const QString &fileName, const QByteArray &target, const QByteArray &bytes)
{
    struct stat info = {};
    QString reason;
    const int fd = OpenRegular(target, O_RDWR, info, reason, ActiveFileOps().open);
    if (fd < 0)
        throw ZError::cannotCreate(fileName, reason);
    const ReadLimits limits;
    std::optional<QByteArray> old;
    if (info.st_size > limits.maxFileBytes) {
        reason = FileTooLargeText(limits.maxFileBytes);
    } else {
        old = readAll(fd, info.st_size);
        if (!old)
            reason = ErrnoText(errno);
    }
    if (!reason.isEmpty()) {
        ActiveFileOps().close(fd);
        throw ZError::cannotCreate(fileName, reason);
    }

    int failed = overwrite(fd, bytes);
    if (failed != 0) {
        reason = ErrnoText(failed);
        if (const int restore = overwrite(fd, *old); restore != 0)
            reason += QStringLiteral("; the old content could not be written back either (%1), "
                                     "so the file may be incomplete")
                          .arg(ErrnoText(restore));
    }
    if (ActiveFileOps().close(fd) != 0 && failed == 0) {
        failed = errno;
        reason = ErrnoText(failed);
    }
    if (failed != 0)
        throw ZError::cannotWrite(fileName, reason);
}

// Syncs the folder after a rename into it: the rename is durable only then, and a later
// step (the launcher's next file) must not reach the disk before it. A folder this user may
// not open for reading (write and search permission only), or a file system that cannot
// sync folders, only loses that durability: the save stands, and the log says so. Throws
// ZError (FileWrite) for any other failure, saying that the new content is in place.
void syncFolder(const QString &fileName, const QByteArray &folder)
{
    const auto unsynced = [&fileName](int error) {
        return ZError::cannotWrite(
            fileName,
            QStringLiteral("The new content is in place, but the folder could not be synced: %1")
                .arg(ErrnoText(error)));
    };
    const int fd = ActiveFileOps().openDir(folder.constData());
    if (fd < 0) {
        const int error = errno;
        if (error != EACCES && error != EBADF)
            throw unsynced(error);
        qCInfo(lcTextFiles).noquote() << "cannot open the folder" << QFile::decodeName(folder)
                                      << "to sync it:" << ErrnoText(error);
        return;
    }
    const int result = ActiveFileOps().syncDir(fd);
    const int error = errno;
    ::close(fd);
    if (result == 0)
        return;
    if (error != EINVAL && error != ENOTSUP && error != EROFS)
        throw unsynced(error);
    qCInfo(lcTextFiles).noquote() << "the folder" << QFile::decodeName(folder)
                                  << "cannot be synced:" << ErrnoText(error);
}

} // namespace

void WriteTextFile(const QString &fileName, const QStringList &lines)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw ZError::cannotCreate(fileName, QStringLiteral("Is a directory"));
    if (info.exists() && isReadOnly(info))
        throw ZError::cannotCreate(fileName, ErrnoText(EACCES));

    QByteArray bytes = Utf8Bom;
    for (const QString &line : lines) {
        bytes.append(line.toUtf8());
        bytes.append("\r\n");
    }

    // A symbolic link stays a link: its target is replaced.
    const QByteArray target =
        QFile::encodeName(info.isSymLink() && info.exists() ? info.canonicalFilePath() : fileName);
    struct stat old
    {
    };
    const bool existed = ::stat(target.constData(), &old) == 0;
    // Only a regular file is replaced: never a device or a named pipe a link points to.
    if (existed && !S_ISREG(old.st_mode))
        throw ZError::cannotCreate(fileName, NotRegularReason(old.st_mode));

    // A file that already holds exactly these bytes is left as it is: a category switch
    // saves back the selections it has just restored, and each write costs a sync.
    if (existed && old.st_size == bytes.size() && holds(target, bytes))
        return;

    QByteArray temporary;
    const int fd = createTemporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        // A directory that takes no new files: an existing, writable file is written in
        // place.
        if (!existed || (error != EACCES && error != EPERM))
            throw ZError::cannotCreate(fileName, ErrnoText(error));
        writeInPlace(fileName, target, bytes);
        return;
    }

    // The new file keeps the old one's permissions; should that fail, it could show the
    // content to more users than the old file did.
    if (existed && ActiveFileOps().fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        ActiveFileOps().close(fd);
        ::unlink(temporary.constData());
        throw ZError::cannotCreate(fileName, ErrnoText(error));
    }
    int failed = writeAllAndClose(fd, bytes);
    if (failed == 0 && ActiveFileOps().rename(temporary.constData(), target.constData()) != 0)
        failed = errno;
    if (failed != 0) {
        ::unlink(temporary.constData());
        throw ZError::cannotWrite(fileName, ErrnoText(failed));
    }
    syncFolder(fileName, QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath()));
}
