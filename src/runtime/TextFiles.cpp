// The line reader: a data file read line by line, within its limits.
#include "TextFiles.h"

#include "FileChecks.h"
#include "FileOps.h"
#include "ZError.h"

#include <QFile>
#include <QStringDecoder>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

LineReader::Descriptor::~Descriptor()
{
    if (fd >= 0)
        ::close(fd);
}

// The file is opened with ::open directly, not through ActiveFileOps(). A whole-file reader is
// checked against st_size before any byte is read.
LineReader::LineReader(const QString &fileName, const ReadLimits &limits)
    : sFileName(fileName), Limits(limits)
{
    if (fileName.isEmpty())
        throw ZError::cannotOpen(fileName, QStringLiteral("No file name specified"));
    struct stat info = {};
    QString reason;
    File.fd = OpenRegular(QFile::encodeName(fileName), O_RDONLY, info, reason, ::open);
    if (File.fd < 0)
        throw ZError::cannotOpen(fileName, reason);
    if (limits.bWholeFile && info.st_size > limits.maxFileBytes)
        throw ZError::cannotRead(fileName, FileTooLargeText(limits.maxFileBytes));
    fill();
    // A first read may return fewer than three bytes; a second one is made so that a byte-order
    // mark split across reads is still seen.
    if (Buffer.size() < Utf8Bom.size() && !bEof)
        fill();
    if (Buffer.startsWith(Utf8Bom))
        iPos = Utf8Bom.size();
}

bool LineReader::fill()
{
    if (bEof)
        return false;
    char block[ReadBlockSize];
    ssize_t n = 0;
    do {
        n = ::read(File.fd, block, sizeof block);
    } while (n < 0 && errno == EINTR);
    if (n < 0)
        throw ZError::cannotRead(sFileName, ErrnoText(errno));
    if (n == 0) {
        bEof = true;
        return false;
    }
    iBytesRead += n;
    // iBytesRead counts every byte read, the mark included, and the limit applies to readers that
    // are not whole-file readers too.
    if (iBytesRead > Limits.maxFileBytes)
        throw ZError::cannotRead(sFileName, FileTooLargeText(Limits.maxFileBytes));
    // Bytes before iPos are dropped, so every position a caller holds moves. readLine therefore
    // saves offsets from iPos and rebuilds its positions after each fill.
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
    // Scanning resumes at scanned, so bytes already checked are not scanned again after a refill.
    // The length is measured from iPos.
    for (;;) {
        qsizetype end = scanned;
        while (end < Buffer.size() && Buffer[end] != '\r' && Buffer[end] != '\n')
            ++end;
        if (end - iPos > Limits.maxLineBytes)
            throw ZError::cannotRead(sFileName, QStringLiteral("Line %1 is longer than %2")
                                                    .arg(iLine)
                                                    .arg(SizeText(Limits.maxLineBytes)));
        if (end == Buffer.size()) {
            const qsizetype offset = end - iPos;
            if (fill()) {
                scanned = iPos + offset;
                continue;
            }
            // At the end of the file the remaining bytes form a last line without a terminator.
            // When none remain, the result is empty, and iLine still advances.
            end = Buffer.size();
        }
        const QByteArray bytes = Buffer.mid(iPos, end - iPos);
        qsizetype next = end;
        if (next < Buffer.size()) {
            const bool cr = Buffer[next] == '\r';
            ++next;
            if (cr) {
                // A CR at the very end of the buffer triggers one more fill, so a CR LF split
                // across two reads ends a single line.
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
        // Each line is decoded on its own. A mark at the start of a later line is kept as U+FEFF
        // rather than dropped.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless |
                                   QStringConverter::Flag::ConvertInitialBom);
        QString line = decoder.decode(bytes);
        if (decoder.hasError())
            throw ZError::noMapping();
        return line;
    }
}
