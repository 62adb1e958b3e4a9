// Line-based text files as the data files use them: UTF-8, an optional byte-order mark
// at the start, lines ended by CR LF, LF or a lone CR; written with a byte-order mark and
// CR LF after every line.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>

// Reads a UTF-8 file line by line. Bytes that are not UTF-8 fail the line that holds them.
class LineReader
{
public:
    // Opens the file for reading; throws ZError (FileOpen) when it cannot be opened.
    explicit LineReader(const QString &fileName);

    // The next line without its terminator; the empty text once the file is exhausted.
    // Throws ZError (Encoding) for a line that is not valid UTF-8.
    QString readLine();
    // True when no character is left.
    bool endOfStream();

private:
    bool fill();

    QFile m_file;
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_eof = false;
};

// Replaces the file's content with a UTF-8 byte-order mark and the lines, each followed
// by CR LF. The new content is written beside the file, synced to the disk and renamed into
// place, so a failure at any step leaves an existing file as it was (except in a directory
// that takes no new files, where a writable file is written in place). Goes through
// fileOps(). Throws ZError: FileCreate when the file cannot be created or is read-only,
// FileWrite when writing, syncing, closing or renaming fails. A file that already holds
// exactly the new content is not written again (the read-only check still applies).
void writeTextFile(const QString &fileName, const QStringList &lines);
