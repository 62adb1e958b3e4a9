// Keeping the user's folder safe to write in (FolderSafety.h).
#include "FolderSafety.h"

#include "Manifest.h"
#include "UserFolder.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/SelectionNames.h"
#include "runtime/FolderLock.h"
#include "runtime/NumberText.h"
#include "runtime/ZError.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The error for sDir, with the system's message for iErrno: sText has %1 for the folder, %2
// for the message.
ZError folderError(const QString &sText, const QString &sDir, int iErrno)
{
    return ZError(ErrorKind::FileCreate,
                  sText.arg(sDir, QString::fromLocal8Bit(std::strerror(iErrno))));
}

// Why the program could not restore the saved selections in sFile; empty when it can (or
// when there is no such file).
QString unreadableBecause(const QString &sFile)
{
    // A missing file has nothing to restore, so it yields no reason.
    const QFileInfo info(sFile);
    if (!info.exists())
        return QString();
    // Something other than a regular file is named as the reason without being read.
    if (!info.isFile())
        return info.isDir() ? QStringLiteral("it is a folder")
                            : QStringLiteral("it is not a regular file");
    // The reason is whatever error ReadSelections reports for the file.
    const SelectionsRead read = ReadSelections(sFile);
    if (!read.error)
        return QString();
    // The message may quote a line of the file.
    constexpr qsizetype MaxReason = 200;
    // The message is cut to 200 characters plus "...", so a 250-character message becomes 203
    // characters.
    const QString &sMessage = read.error->message();
    return sMessage.size() > MaxReason ? sMessage.left(MaxReason) + QStringLiteral("...")
                                       : sMessage;
}

} // namespace

// Each category's catalogue and then its selection file are listed, followed by the three fixed
// names; duplicates are kept.
QStringList FolderFileNames()
{
    QStringList names;
    for (const Category &category : Categories)
        names << QLatin1String(category.catalogueFile) << QLatin1String(category.selectionFile);
    names << QLatin1String(ManifestFileName) << QLatin1String(FolderLockFileName)
          << QLatin1String(SelectionNamesFileName);
    return names;
}

bool MakePrivateFolder(const QString &sDir)
{
    const QByteArray path = QFile::encodeName(sDir);
    struct stat info = {};
    // The loop stops at each '/' and at the end of the path. For "/a/b" it tries "/a", then
    // "/a/b"; the lone leading "/" is never tried, since iEnd starts at 1.
    for (qsizetype iEnd = 1; iEnd <= path.size(); ++iEnd) {
        if (iEnd < path.size() && path[iEnd] != '/')
            continue;
        const QByteArray part = path.left(iEnd);
        // An existing prefix of any type is passed over; whether the final path is a folder is
        // checked after the loop.
        if (::stat(part.constData(), &info) == 0)
            continue;
        // mkdir's mode is reduced by the umask, so chmod sets 0700 afterwards.
        if (errno == ENOENT && ::mkdir(part.constData(), 0700) == 0) {
            if (::chmod(part.constData(), 0700) == 0)
                continue;
        } else if (errno == EEXIST) { // made meanwhile
            continue;
        }
        // This is reached when stat fails other than with ENOENT, when mkdir fails other than with
        // EEXIST, or when chmod fails; errno comes from that failing call.
        throw folderError(QStringLiteral("Cannot create the folder \"%1\". %2"), sDir, errno);
    }
    // stat follows a symbolic link, so the checks below concern the folder it leads to.
    if (::stat(path.constData(), &info) != 0)
        throw folderError(QStringLiteral("Cannot create the folder \"%1\". %2"), sDir, errno);
    if (!S_ISDIR(info.st_mode))
        throw folderError(QStringLiteral("Cannot create the folder \"%1\". %2"), sDir, ENOTDIR);
    // The owner is compared with the effective user id.
    if (info.st_uid != ::geteuid())
        throw ZError(ErrorKind::FileCreate,
                     QStringLiteral("The folder \"%1\" belongs to another user; Zorvik keeps "
                                    "your files only in a folder of your own")
                         .arg(sDir));
    // A folder that neither group nor others can write is left unchanged, and the function returns
    // false.
    if (!(info.st_mode & (S_IWGRP | S_IWOTH)))
        return false;

    // Private first, so that nobody else can add a file once the check below has passed;
    // the folder stays private when the check refuses it.
    if (::chmod(path.constData(), 0700) != 0)
        throw folderError(QStringLiteral("Cannot make the folder \"%1\" private. %2"), sDir, errno);
    // Others could have replaced a file by a link to one of the user's files, which the next
    // save would overwrite.
    for (const QString &sName : FolderFileNames()) {
        // lstat examines a link itself rather than its target, so a link owned by another user is
        // refused. Names that do not exist are skipped.
        struct stat entry = {};
        const QByteArray file = QFile::encodeName(QDir(sDir).filePath(sName));
        if (::lstat(file.constData(), &entry) == 0 && entry.st_uid != ::geteuid())
            throw ZError(ErrorKind::FileCreate,
                         QStringLiteral("The folder \"%1\" could be written by other users, "
                                        "and its \"%2\" belongs to another user; remove that "
                                        "file, then start Zorvik again")
                             .arg(sDir, sName));
    }
    return true;
}

void CheckWritable(const QString &sDir)
{
    // QTemporaryFile replaces XXXXXX with unique characters and, by default, removes the file when
    // the probe goes out of scope.
    QTemporaryFile probe(QDir(sDir).filePath(QStringLiteral(".zorvik-write-check-XXXXXX")));
    if (!probe.open())
        throw ZError(
            ErrorKind::FileCreate,
            QStringLiteral("Cannot write to the folder \"%1\". %2").arg(sDir, probe.errorString()));
}

void RemoveLeftoverTemporaries(const QDir &user)
{
    // The names are escaped, so a '.' in a file name matches only a dot.
    QStringList names;
    for (const QString &sName : FolderFileNames())
        names << QRegularExpression::escape(sName);
    // The pattern matches one of the folder's names, a dot, one to seven digits or lower-case
    // letters, and then ".tmp".
    const QRegularExpression temporary(
        QStringLiteral("^(%1)\\.[0-9a-z]{1,7}\\.tmp$").arg(names.join(QLatin1Char('|'))));
    // Hidden and System add dot-files and special entries to the listing; Files keeps folders out.
    const QStringList found =
        user.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &sName : found) {
        if (!temporary.match(sName).hasMatch())
            continue;
        // A file that cannot be removed is only logged, and the start carries on.
        if (QFile::remove(user.filePath(sName)))
            qCInfo(lcLauncher) << "removed the leftover temporary file" << sName;
        else
            qCWarning(lcLauncher) << "cannot remove the leftover temporary file" << sName;
    }
}

void SetAsideUnreadableSelections(const QDir &user, QStringList &notices)
{
    // Files already moved stay moved when a later category throws.
    for (const Category &category : Categories) {
        const QString sName = QLatin1String(category.selectionFile);
        const QString sFile = user.filePath(sName);
        const QString sReason = unreadableBecause(sFile);
        if (sReason.isEmpty())
            continue;
        // The stem combines the name without its last suffix and the local time to the second.
        const QString sStem =
            QStringLiteral("%1-unreadable-%2")
                .arg(QFileInfo(sName).completeBaseName(),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        QString sKept = sStem + QStringLiteral(".txt");
        // The suffixes -2, -3 and so on are tried while the name exists or is a symbolic link;
        // isSymLink also catches a dangling link, which exists() reports as absent.
        for (int iCopy = 2; QFileInfo(user.filePath(sKept)).exists() ||
                            QFileInfo(user.filePath(sKept)).isSymLink();
             ++iCopy)
            sKept = sStem + QLatin1Char('-') + IntToStr(iCopy) + QStringLiteral(".txt");
        // errno is read straight after rename fails, before another call can change it.
        if (::rename(QFile::encodeName(sFile).constData(),
                     QFile::encodeName(user.filePath(sKept)).constData()) != 0)
            throw ZError::cannotWrite(sFile, QString::fromLocal8Bit(std::strerror(errno)));
        notices << QStringLiteral("%1 in %2 could not be read (%3); it is kept as %4, and a new "
                                  "one holds the units of a first start")
                       .arg(sName, user.path(), sReason, sKept);
    }
}
