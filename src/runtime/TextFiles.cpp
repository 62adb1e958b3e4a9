#include "TextFiles.h"

#include "ZError.h"

#include "FileOps.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

Q_LOGGING_CATEGORY(lcTextFiles, "zorvik.files", QtWarningMsg)

namespace {
constexpr qsizetype BufferSize = 4096;
const QByteArray Utf8Bom("\xEF\xBB\xBF");

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// Why a file of this mode is no data file; empty for a regular file.
QString notRegularReason(mode_t mode)
{
    if (S_ISREG(mode))
        return QString();
    if (S_ISDIR(mode))
        return reasonOf(EISDIR);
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

// "64 KiB", "16 MiB", or a count of bytes.
QString sizeText(qint64 bytes)
{
    constexpr qint64 KiB = 1024;
    if (bytes > 0 && bytes % (KiB * KiB) == 0)
        return QStringLiteral("%1 MiB").arg(bytes / (KiB * KiB));
    if (bytes > 0 && bytes % KiB == 0)
        return QStringLiteral("%1 KiB").arg(bytes / KiB);
    return QStringLiteral("%1 bytes").arg(bytes);
}

QString fileTooLarge(qint64 limit)
{
    return QStringLiteral("The file is larger than %1").arg(sizeText(limit));
}

// Opens an existing file without waiting (a named pipe without a writer, a device) and
// checks that it is a regular file; then reads from it block as usual. Returns the
// descriptor, or -1 with `reason` set. `flags` is O_RDONLY or O_RDWR.
int openRegular(const QByteArray &path, int flags, struct stat &info, QString &reason,
                const std::function<int(const char *, int, mode_t)> &open)
{
    // Not opened at all when it is plainly no regular file: opening some devices acts.
    if (::stat(path.constData(), &info) == 0) {
        reason = notRegularReason(info.st_mode);
        if (!reason.isEmpty())
            return -1;
    }
    const int fd = open(path.constData(), flags | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0);
    if (fd < 0) {
        reason = reasonOf(errno);
        return -1;
    }
    // What was opened counts, not what the name showed a moment before.
    if (::fstat(fd, &info) != 0) {
        reason = reasonOf(errno);
    } else {
        reason = notRegularReason(info.st_mode);
        const int status = reason.isEmpty() ? ::fcntl(fd, F_GETFL) : 0;
        if (status == -1 || ::fcntl(fd, F_SETFL, status & ~O_NONBLOCK) == -1)
            reason = reasonOf(errno);
    }
    if (!reason.isEmpty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

LineReader::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

LineReader::LineReader(const QString &fileName, const ReadLimits &limits)
    : sFileName(fileName), Limits(limits)
{
    if (fileName.isEmpty())
        throw ZError::cannotOpen(fileName, QStringLiteral("No file name specified"));
    struct stat info = {};
    QString reason;
    File.fd = openRegular(QFile::encodeName(fileName), O_RDONLY, info, reason, ::open);
    if (File.fd < 0)
        throw ZError::cannotOpen(fileName, reason);
    if (limits.bWholeFile && info.st_size > limits.maxFileBytes)
        throw ZError::cannotRead(fileName, fileTooLarge(limits.maxFileBytes));
    fill();
    if (Buffer.size() < Utf8Bom.size() && !bEof)
        fill();
    if (Buffer.startsWith(Utf8Bom))
        iPos = Utf8Bom.size();
}

bool LineReader::fill()
{
    if (bEof)
        return false;
    char block[BufferSize];
    ssize_t n = 0;
    do {
        n = ::read(File.fd, block, sizeof block);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw ZError::cannotRead(sFileName, reasonOf(errno));
    if (n == 0) {
        bEof = true;
        return false;
    }
    iBytesRead += n;
    if (iBytesRead > Limits.maxFileBytes)
        throw ZError::cannotRead(sFileName, fileTooLarge(Limits.maxFileBytes));
    Buffer.remove(0, iPos);
    iPos = 0;
    Buffer.append(block, n);
    return true;
}

bool LineReader::endOfStream()
{
    if (iPos < Buffer.size())
        return false;
    return !fill();
}

QString LineReader::readLine()
{
    qsizetype scanned = iPos;
    for (;;) {
        qsizetype end = scanned;
        while (end < Buffer.size() && Buffer[end] != '\r' && Buffer[end] != '\n')
            ++end;
        if (end - iPos > Limits.maxLineBytes)
            throw ZError::cannotRead(sFileName, QStringLiteral("Line %1 is longer than %2")
                                                    .arg(iLine)
                                                    .arg(sizeText(Limits.maxLineBytes)));
        if (end == Buffer.size()) {
            const qsizetype offset = end - iPos;
            if (fill()) {
                scanned = iPos + offset;
                continue;
            }
            end = Buffer.size();
        }
        const QByteArray bytes = Buffer.mid(iPos, end - iPos);
        qsizetype next = end;
        if (next < Buffer.size()) {
            const bool cr = Buffer[next] == '\r';
            ++next;
            if (cr) {
                if (next == Buffer.size()) {
                    const qsizetype offset = next - iPos;
                    if (fill())
                        next = iPos + offset;
                }
                if (next < Buffer.size() && Buffer[next] == '\n')
                    ++next;
            }
        }
        iPos = next;
        ++iLine;
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        QString line = decoder.decode(bytes);
        if (decoder.hasError())
            throw ZError::noMapping();
        return line;
    }
}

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
    char block[BufferSize];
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
    const int fd = openRegular(path, O_RDONLY, info, reason, ::open);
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
    const int fd = openRegular(target, O_RDWR, info, reason, ActiveFileOps().open);
    if (fd < 0)
        throw ZError::cannotCreate(fileName, reason);
    const ReadLimits limits;
    std::optional<QByteArray> old;
    if (info.st_size > limits.maxFileBytes) {
        reason = fileTooLarge(limits.maxFileBytes);
    } else {
        old = readAll(fd, info.st_size);
        if (!old)
            reason = reasonOf(errno);
    }
    if (!reason.isEmpty()) {
        ActiveFileOps().close(fd);
        throw ZError::cannotCreate(fileName, reason);
    }

    int failed = overwrite(fd, bytes);
    if (failed != 0) {
        reason = reasonOf(failed);
        if (const int restore = overwrite(fd, *old); restore != 0)
            reason += QStringLiteral("; the old content could not be written back either (%1), "
                                     "so the file may be incomplete")
                          .arg(reasonOf(restore));
    }
    if (ActiveFileOps().close(fd) != 0 && failed == 0) {
        failed = errno;
        reason = reasonOf(failed);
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
                .arg(reasonOf(error)));
    };
    const int fd = ActiveFileOps().openDir(folder.constData());
    if (fd < 0) {
        const int error = errno;
        if (error != EACCES && error != EBADF)
            throw unsynced(error);
        qCInfo(lcTextFiles).noquote() << "cannot open the folder" << QFile::decodeName(folder)
                                      << "to sync it:" << reasonOf(error);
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
                                  << "cannot be synced:" << reasonOf(error);
}

} // namespace

void WriteTextFile(const QString &fileName, const QStringList &lines)
{
    const QFileInfo info(fileName);
    if (info.isDir())
        throw ZError::cannotCreate(fileName, QStringLiteral("Is a directory"));
    if (info.exists() && isReadOnly(info))
        throw ZError::cannotCreate(fileName, reasonOf(EACCES));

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
        throw ZError::cannotCreate(fileName, notRegularReason(old.st_mode));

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
            throw ZError::cannotCreate(fileName, reasonOf(error));
        writeInPlace(fileName, target, bytes);
        return;
    }

    // The new file keeps the old one's permissions; should that fail, it could show the
    // content to more users than the old file did.
    if (existed && ActiveFileOps().fchmod(fd, old.st_mode & 07777) != 0) {
        const int error = errno;
        ActiveFileOps().close(fd);
        ::unlink(temporary.constData());
        throw ZError::cannotCreate(fileName, reasonOf(error));
    }
    int failed = writeAllAndClose(fd, bytes);
    if (failed == 0 && ActiveFileOps().rename(temporary.constData(), target.constData()) != 0)
        failed = errno;
    if (failed != 0) {
        ::unlink(temporary.constData());
        throw ZError::cannotWrite(fileName, reasonOf(failed));
    }
    syncFolder(fileName, QFile::encodeName(QFileInfo(QFile::decodeName(target)).absolutePath()));
}
