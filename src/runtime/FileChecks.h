// What the line reader and the text writer share: the checks that a data file is a regular
// file, opened without waiting, and the texts of their failures.
#pragma once

#include <QByteArray>
#include <QLoggingCategory>
#include <QString>

#include <functional>
#include <sys/stat.h>
#include <sys/types.h>

Q_DECLARE_LOGGING_CATEGORY(lcTextFiles)

// The byte-order mark the data files may begin with, and are written with.
inline const QByteArray Utf8Bom("\xEF\xBB\xBF");

// The bytes a file is read in at a time.
inline constexpr qsizetype ReadBlockSize = 4096;

// The system's text for an errno value.
QString ErrnoText(int error);

// Why a file of this mode is no data file; empty for a regular file.
QString NotRegularReason(mode_t mode);

// "64 KiB", "16 MiB", or a count of bytes.
QString SizeText(qint64 bytes);

// "The file is larger than 16 MiB" for a limit in bytes.
QString FileTooLargeText(qint64 limit);

// Opens an existing file without waiting (a named pipe without a writer, a device) and
// checks that it is a regular file; then reads from it block as usual. Returns the
// descriptor, or -1 with `reason` set. `flags` is O_RDONLY or O_RDWR; `open` is as open(2).
int OpenRegular(const QByteArray &path, int flags, struct stat &info, QString &reason,
                const std::function<int(const char *, int, mode_t)> &open);
