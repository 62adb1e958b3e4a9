// Small helpers the tests share: a temporary working directory, building catalogue and
// saved-selection files, reading files back byte for byte, catching the error an action
// throws, and comparing doubles bit for bit.
#pragma once

#include "runtime/ZError.h"

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <atomic>
#include <functional>
#include <thread>

namespace testfiles {

// Makes a named pipe; false when it cannot.
bool makeFifo(const QString &name);

// Puts at `name` what no data file should be, by `kind`: "directory", "fifo", "socket",
// "link to <path>", or "sparse <n> MB" (a file of n million zero bytes that takes no room
// on the disk). False when it cannot.
bool makeOddFile(const QString &name, const QString &kind);

// While it lives, a reader that waits on the named pipe `name` is let go after `seconds`
// (the pipe is opened for writing and closed, so the reader sees its end), so a test of
// a reader that wrongly waits fails instead of hanging.
class FifoRelease
{
public:
    FifoRelease(const QString &name, int seconds);
    ~FifoRelease();
    FifoRelease(const FifoRelease &) = delete;
    FifoRelease &operator=(const FifoRelease &) = delete;

private:
    std::atomic<bool> bStop{false};
    std::thread watcher;
};

// A new temporary directory that is the working directory while this lives; the previous
// working directory comes back and the directory is removed when it goes.
class TempWorkDir
{
public:
    TempWorkDir();
    ~TempWorkDir();
    TempWorkDir(const TempWorkDir &) = delete;
    TempWorkDir &operator=(const TempWorkDir &) = delete;

    // False when the directory could not be made or entered.
    bool isValid() const { return bEntered; }
    QString path() const { return dir.path(); }

private:
    QString sPrevious;
    QTemporaryDir dir;
    bool bEntered = false;
};

// Copies the catalogue and saved-selection files (*.txt) of sDataDir into the working
// directory, readable and writable by the owner. False at the first that fails.
bool copyDataFiles(const QString &sDataDir);

// True when a and b are the same double bit for bit (0 and -0 differ, as do NaNs of
// different payloads).
bool sameBits(double a, double b);

struct Unit
{
    QString name, plural, abbrev, factor;
};

inline QString label(const char *word)
{
    return QString::fromLatin1(word).leftJustified(29, QLatin1Char('.'));
}

// Catalogue text: six header lines and one six-line record per unit; the last record's
// separator is `end` ("$" for an end marker).
inline QByteArray catalogue(const QList<Unit> &units, const QString &end = QStringLiteral("$"),
                            const QByteArray &lineEnd = "\r\n", bool bom = true)
{
    QStringList lines{
        QStringLiteral("Test units"), QString(), QString(), QString(), QString(), QString()};
    for (qsizetype i = 0; i < units.size(); ++i) {
        lines << label("Name") + units[i].name << label("Plural") + units[i].plural
              << label("Abbreviation") + units[i].abbrev
              << label("Units per base") + units[i].factor << QStringLiteral("definition")
              << (i + 1 == units.size() ? end : QStringLiteral("---"));
    }
    QByteArray bytes = bom ? QByteArray("\xEF\xBB\xBF") : QByteArray();
    for (const QString &l : lines)
        bytes += l.toUtf8() + lineEnd;
    return bytes;
}

// A saved-selection file as the program writes it.
inline QByteArray selections(const QList<int> &indexes)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (int i : indexes)
        bytes += QByteArray::number(i) + "\r\n";
    return bytes;
}

inline bool writeBytes(const QString &name, const QByteArray &bytes)
{
    QFile f(name);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString &name)
{
    QFile f(name);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray("<missing>");
    return f.readAll();
}

// The message of the ZError an action throws; "<no error>" when it throws none.
inline QString errorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const ZError &e) {
        return e.message();
    }
    return QStringLiteral("<no error>");
}

} // namespace testfiles
