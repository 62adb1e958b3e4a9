#include "TextFiles.h"

#include "ZError.h"

#include "FileOps.h"

#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringDecoder>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr qsizetype BufferSize = 4096;
const QByteArray Utf8Bom("\xEF\xBB\xBF");
} // namespace

LineReader::LineReader(const QString &fileName) : m_file(fileName)
{
    if (QFileInfo(fileName).isDir())
        throw ZError::cannotOpen(fileName, QStringLiteral("Is a directory"));
    if (!m_file.open(QIODevice::ReadOnly))
        throw ZError::cannotOpen(fileName, m_file.errorString());
    fill();
    if (m_buffer.size() < Utf8Bom.size() && !m_eof)
        fill();
    if (m_buffer.startsWith(Utf8Bom))
        m_pos = Utf8Bom.size();
}

bool LineReader::fill()
{
    if (m_eof)
        return false;
    const QByteArray more = m_file.read(BufferSize);
    if (more.isEmpty()) {
        m_eof = true;
        return false;
    }
    m_buffer.remove(0, m_pos);
    m_pos = 0;
    m_buffer.append(more);
    return true;
}

bool LineReader::endOfStream()
{
    if (m_pos < m_buffer.size())
        return false;
    return !fill();
}

QString LineReader::readLine()
{
    qsizetype scanned = m_pos;
    for (;;) {
        qsizetype end = scanned;
        while (end < m_buffer.size() && m_buffer[end] != '\r' && m_buffer[end] != '\n')
            ++end;
        if (end == m_buffer.size()) {
            const qsizetype offset = end - m_pos;
            if (fill()) {
                scanned = m_pos + offset;
                continue;
            }
            end = m_buffer.size();
        }
        const QByteArray bytes = m_buffer.mid(m_pos, end - m_pos);
        qsizetype next = end;
        if (next < m_buffer.size()) {
            const bool cr = m_buffer[next] == '\r';
            ++next;
            if (cr) {
                if (next == m_buffer.size()) {
                    const qsizetype offset = next - m_pos;
                    if (fill())
                        next = m_pos + offset;
                }
                if (next < m_buffer.size() && m_buffer[next] == '\n')
                    ++next;
            }
        }
        m_pos = next;
        QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless
                                                          | QStringConverter::Flag::ConvertInitialBom);
        QString line = decoder.decode(bytes);
        if (decoder.hasError())
            throw ZError::noMapping();
        return line;
    }
}

namespace {

QString reasonOf(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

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
        name = target + '.' + QByteArray::number(QRandomGenerator::global()->generate(), 36)
               + ".tmp";
        const int fd = fileOps().open(name.constData(),
                                      O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes all bytes, sync included; returns 0, or the errno of the step that failed.
int writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    while (left > 0) {
        const ssize_t n = fileOps().write(fd, data, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return errno;
        if (n == 0) // nothing taken and no reason given: the device is full
            return ENOSPC;
        data += n;
        left -= size_t(n);
    }
    // The data must be on the disk before the new file takes the old one's place.
    if (fileOps().sync(fd) != 0)
        return errno;
    return 0;
}

// writeAll, then closes the descriptor in any case; returns 0, or the errno of the first
// step that failed.
int writeAllAndClose(int fd, const QByteArray &bytes)
{
    int failed = writeAll(fd, bytes);
    if (fileOps().close(fd) != 0 && failed == 0)
        failed = errno;
    return failed;
}

} // namespace

void writeTextFile(const QString &fileName, const QStringList &lines)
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
    struct stat old{};
    const bool existed = ::stat(target.constData(), &old) == 0;

    // A file that already holds exactly these bytes is left as it is: a category switch
    // saves back the selections it has just restored, and each write costs a sync.
    if (existed && S_ISREG(old.st_mode) && old.st_size == bytes.size()) {
        QFile current(QFile::decodeName(target));
        if (current.open(QIODevice::ReadOnly) && current.readAll() == bytes)
            return;
    }

    QByteArray temporary;
    int fd = createTemporary(target, temporary);
    if (fd < 0) {
        const int error = errno;
        // A directory that takes no new files: an existing, writable file is written in
        // place, which cannot keep the old content should the write fail.
        if (!existed || (error != EACCES && error != EPERM))
            throw ZError::cannotCreate(fileName, reasonOf(error));
        fd = fileOps().open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC, 0666);
        if (fd < 0)
            throw ZError::cannotCreate(fileName, reasonOf(errno));
        if (const int failed = writeAllAndClose(fd, bytes); failed != 0)
            throw ZError::cannotWrite(fileName, reasonOf(failed));
        return;
    }

    if (existed)
        ::fchmod(fd, old.st_mode & 07777); // the new file keeps the old one's permissions
    int failed = writeAllAndClose(fd, bytes);
    if (failed == 0 && fileOps().rename(temporary.constData(), target.constData()) != 0)
        failed = errno;
    if (failed != 0) {
        ::unlink(temporary.constData());
        throw ZError::cannotWrite(fileName, reasonOf(failed));
    }
}
