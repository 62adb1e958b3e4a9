// Line-based text files as the data files use them: UTF-8, an optional byte-order mark
// at the start, lines ended by CR LF, LF or a lone CR; written with a byte-order mark and
// CR LF after every line.
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

// The most a reader takes from one file. A line or a file beyond them is refused, so a
// file of one endless line, or one that never ends, cannot exhaust the memory.
struct ReadLimits
{
    // Bytes of one line, its terminator not counted.
    qsizetype maxLineBytes = qsizetype(64) * 1024;
    // Bytes read from the file, the byte-order mark included.
    qint64 maxFileBytes = qint64(16) * 1024 * 1024;
    // For a reader that reads the file to its end: a file larger than maxFileBytes is
    // refused at once, before anything is read.
    bool bWholeFile = false;
};

// Reads a UTF-8 file line by line. Bytes that are not UTF-8 fail the line that holds them.
class LineReader
{
public:
    // Opens the file for reading. Throws ZError: FileOpen when it cannot be opened or is not
    // a regular file (a directory, a named pipe, a device, a socket), the reason saying
    // which; FileRead for a whole-file reader of a file beyond the limits. Opening never
    // waits: a named pipe without a writer is refused at once.
    explicit LineReader(const QString &fileName, const ReadLimits &limits = {});

    // The next line without its terminator; the empty text once the file is exhausted.
    // Throws ZError: Encoding for a line that is not valid UTF-8; FileRead for a line longer
    // than the limit, for more bytes than the file limit, or when reading fails.
    QString readLine();
    // True when no character is left. Throws ZError (FileRead) as readLine does.
    bool endOfStream();

private:
    bool fill();

    // Closes the file when the reader goes, also when its constructor throws.
    struct Descriptor
    {
        int fd = -1;
        Descriptor() = default;
        Descriptor(const Descriptor &) = delete;
        Descriptor &operator=(const Descriptor &) = delete;
        ~Descriptor();
    };

    QString sFileName;
    ReadLimits Limits;
    Descriptor File;
    QByteArray Buffer;
    qsizetype iPos = 0;
    qint64 iBytesRead = 0;
    // The number of the line readLine reads next, from 1.
    qint64 iLine = 1;
    bool bEof = false;
};

// Replaces the file's content with a UTF-8 byte-order mark and the lines, each followed
// by CR LF. The new content is written beside the file, synced to the disk and renamed into
// place, and the folder is synced after the rename, so a failure at any step leaves an
// existing file as it was. In a directory that takes no new files, an existing writable file
// is written in place; when that fails its old content is written back. Goes through
// ActiveFileOps(). Throws ZError: FileCreate when the file cannot be created, is read-only or is
// not a regular file, or the new file's permissions cannot be set; FileWrite when writing,
// syncing, closing or renaming fails. When only the folder's sync fails, the new content is
// already in place and the message says so; a folder that cannot be opened for the sync
// (no read permission) or a file system that cannot sync folders is no failure, only logged
// (lcTextFiles). A file that already holds exactly the new content is not written again (the
// read-only check still applies).
void WriteTextFile(const QString &fileName, const QStringList &lines);

// The writer's diagnostics (QT_LOGGING_RULES="zorvik.files.info=true").
Q_DECLARE_LOGGING_CATEGORY(lcTextFiles)
