#include "UserFolder.h"

#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "runtime/FolderLock.h"
#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

Q_LOGGING_CATEGORY(lcLauncher, "zorvik.launcher", QtWarningMsg)

namespace {

// What the manifest records for one catalogue.
struct ManifestEntry
{
    // Checksum of the installed catalogue last placed in the folder; empty when the file
    // was there before the launcher (then only an identical file counts as unchanged).
    QString sSeeded;
    // Checksum of the installed catalogue the user was last told about.
    QString sTold;
    // While an upgrade is under way: the checksum it installs, and the saved selections
    // before and after it (nullopt: no saved-selection file).
    QString sUpgradeTo;
    std::optional<Selections> from;
    std::optional<Selections> to;
};

// By catalogue file name.
using Manifest = std::map<QString, ManifestEntry>;

const QString sManifestHeader = QStringLiteral(
    "Zorvik: checksums of the installed catalogues placed in this folder "
    "(written by zorvik-launcher; do not edit)");

// Hands each line of the file to `take`, reading it whole within the reader's limits.
// Throws ZError when it cannot be read.
void forEachLine(const QString &sFile, const std::function<void(const QString &)> &take)
{
    ReadLimits limits;
    limits.bWholeFile = true;
    LineReader reader(sFile, limits);
    while (!reader.endOfStream())
        take(reader.readLine());
}

std::optional<QStringList> readLines(const QString &sFile)
{
    try {
        QStringList lines;
        forEachLine(sFile, [&lines](const QString &sLine) { lines << sLine; });
        return lines;
    } catch (const ZError &) {
        return std::nullopt;
    }
}

void addLine(QCryptographicHash &hash, const QString &sLine)
{
    hash.addData(sLine.toUtf8());
    hash.addData(QByteArrayView("\n"));
}

QString checksumOf(const QStringList &lines)
{
    QCryptographicHash hash(QCryptographicHash::Sha256);
    for (const QString &sLine : lines)
        addLine(hash, sLine);
    return QString::fromLatin1(hash.result().toHex());
}

// The singular names of a catalogue the program can load; nullopt when it cannot.
std::optional<QStringList> unitNames(const QString &sFile)
{
    QStringList names;
    UnitTable table;
    try {
        LoadCatalogue(sFile, table, [&names] { names.clear(); },
                      [&names](const QString &sName) { names << sName; });
    } catch (const ZError &) {
        return std::nullopt;
    }
    return names;
}

// The selections as the program restores them: a row from an unreadable line on has
// none. nullopt when there is no file; throws ZError when it exists but cannot be opened.
std::optional<Selections> readSelections(const QString &sFile)
{
    if (!QFileInfo::exists(sFile))
        return std::nullopt;
    Selections selections;
    selections.fill(-1);
    try {
        RestoreSelections(sFile, [&selections](int iRow, int iIndex) {
            selections[iRow] = iIndex < 0 ? -1 : iIndex;
        });
    } catch (const ZError &error) {
        if (error.kind() == ErrorKind::FileOpen)
            throw;
    }
    return selections;
}

QString selectionsText(const std::optional<Selections> &selections)
{
    if (!selections)
        return QStringLiteral("none");
    QStringList parts;
    for (const int iIndex : *selections)
        parts << IntToStr(iIndex);
    return parts.join(QLatin1Char(','));
}

std::optional<Selections> selectionsFromText(const QString &sText)
{
    const QStringList parts = sText.split(QLatin1Char(','));
    if (parts.size() != RowCount)
        return std::nullopt;
    Selections selections;
    for (int iRow = 0; iRow < RowCount; ++iRow) {
        bool bOk = false;
        selections[iRow] = parts[iRow].toInt(&bOk);
        if (!bOk)
            return std::nullopt;
    }
    return selections;
}

// A manifest that is missing or cannot be read counts as empty: every catalogue in the
// folder is then treated as the user's own unless it equals the installed one.
Manifest readManifest(const QString &sFile)
{
    Manifest manifest;
    const auto lines = readLines(sFile);
    if (!lines)
        return manifest;
    for (qsizetype i = 1; i < lines->size(); ++i) {
        const QStringList tokens = lines->at(i).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (tokens.isEmpty())
            continue;
        ManifestEntry entry;
        for (qsizetype t = 1; t < tokens.size(); ++t) {
            const QString sKey = tokens[t].section(QLatin1Char('='), 0, 0);
            const QString sValue = tokens[t].section(QLatin1Char('='), 1);
            if (sKey == QLatin1String("seeded"))
                entry.sSeeded = sValue;
            else if (sKey == QLatin1String("told"))
                entry.sTold = sValue;
            else if (sKey == QLatin1String("upgrade"))
                entry.sUpgradeTo = sValue;
            else if (sKey == QLatin1String("from"))
                entry.from = selectionsFromText(sValue);
            else if (sKey == QLatin1String("to"))
                entry.to = selectionsFromText(sValue);
        }
        manifest[tokens[0]] = entry;
    }
    return manifest;
}

QStringList manifestLines(const Manifest &manifest)
{
    QStringList lines{sManifestHeader};
    for (const auto &[sName, entry] : manifest) {
        QString sLine = sName;
        if (!entry.sSeeded.isEmpty())
            sLine += QStringLiteral(" seeded=") + entry.sSeeded;
        if (!entry.sTold.isEmpty())
            sLine += QStringLiteral(" told=") + entry.sTold;
        if (!entry.sUpgradeTo.isEmpty())
            sLine += QStringLiteral(" upgrade=%1 from=%2 to=%3")
                         .arg(entry.sUpgradeTo, selectionsText(entry.from),
                              selectionsText(entry.to));
        lines << sLine;
    }
    return lines;
}

ZError folderError(const QString &sText, const QString &sDir, int iErrno)
{
    return ZError(ErrorKind::FileCreate,
                  sText.arg(sDir, QString::fromLocal8Bit(std::strerror(iErrno))));
}

// Creates sDir and each missing parent with mode 0700, whatever the umask. Refuses a folder
// that belongs to another user. A folder of the user's own that group or others may write
// to is made private (0700), after checking that nobody else has put a file under one of
// the folder's own names in it; returns true then.
bool makeFolder(const QString &sDir)
{
    const QByteArray path = QFile::encodeName(sDir);
    struct stat info = {};
    for (qsizetype iEnd = 1; iEnd <= path.size(); ++iEnd) {
        if (iEnd < path.size() && path[iEnd] != '/')
            continue;
        const QByteArray part = path.left(iEnd);
        if (::stat(part.constData(), &info) == 0)
            continue;
        if (errno == ENOENT && ::mkdir(part.constData(), 0700) == 0) {
            if (::chmod(part.constData(), 0700) == 0)
                continue;
        } else if (errno == EEXIST) { // made meanwhile
            continue;
        }
        throw folderError(QStringLiteral("Cannot create the folder \"%1\". %2"), sDir, errno);
    }
    if (::stat(path.constData(), &info) != 0)
        throw folderError(QStringLiteral("Cannot create the folder \"%1\". %2"), sDir, errno);
    if (!S_ISDIR(info.st_mode))
        throw folderError(QStringLiteral("Cannot create the folder \"%1\". %2"), sDir, ENOTDIR);
    if (info.st_uid != ::geteuid())
        throw ZError(ErrorKind::FileCreate,
                     QStringLiteral("The folder \"%1\" belongs to another user; Zorvik keeps "
                                    "your files only in a folder of your own")
                         .arg(sDir));
    if (!(info.st_mode & (S_IWGRP | S_IWOTH)))
        return false;

    // Others could have replaced a file by a link to one of the user's files, which the next
    // save would overwrite.
    QStringList names{QLatin1String(ManifestFileName), QLatin1String(FolderLockFileName)};
    for (const Category &category : Categories)
        names << QLatin1String(category.catalogueFile) << QLatin1String(category.selectionFile);
    for (const QString &sName : names) {
        struct stat entry = {};
        const QByteArray file = QFile::encodeName(QDir(sDir).filePath(sName));
        if (::lstat(file.constData(), &entry) == 0 && entry.st_uid != ::geteuid())
            throw ZError(ErrorKind::FileCreate,
                         QStringLiteral("The folder \"%1\" could be written by other users, "
                                        "and its \"%2\" belongs to another user; remove that "
                                        "file, then start Zorvik again")
                             .arg(sDir, sName));
    }
    if (::chmod(path.constData(), 0700) != 0)
        throw folderError(QStringLiteral("Cannot make the folder \"%1\" private. %2"), sDir, errno);
    return true;
}

// The program writes its saved selections on every category switch and refuses to close
// when it cannot, so a folder it cannot write in is refused before it starts.
void checkWritable(const QString &sDir)
{
    QTemporaryFile probe(QDir(sDir).filePath(QStringLiteral(".zorvik-write-check-XXXXXX")));
    if (!probe.open())
        throw ZError(ErrorKind::FileCreate,
                     QStringLiteral("Cannot write to the folder \"%1\". %2")
                         .arg(sDir, probe.errorString()));
}

// Completes an upgrade that an earlier start left half-way: when the catalogue was
// already replaced, the carried-over selections are written (again); when it was not,
// the selections from before are put back, and the upgrade is considered afresh.
void finishInterruptedUpgrade(ManifestEntry &entry, const QString &sCatalogue,
                              const QString &sView)
{
    if (entry.sUpgradeTo.isEmpty())
        return;
    const QString sNow = ContentChecksum(sCatalogue);
    if (sNow == entry.sUpgradeTo) {
        if (entry.to)
            SaveSelections(sView, *entry.to);
        entry.sSeeded = entry.sUpgradeTo;
    } else if (sNow == entry.sSeeded && entry.from) {
        SaveSelections(sView, *entry.from);
    }
    qCInfo(lcLauncher) << "finished an interrupted upgrade of" << sCatalogue;
    entry.sUpgradeTo.clear();
    entry.from.reset();
    entry.to.reset();
}

// Removes what saves killed half-way left behind: the writer's temporary files
// "<file>.<base36>.tmp" beside the folder's own files. Nothing else is touched.
void removeLeftoverTemporaries(const QDir &user)
{
    QStringList names{QRegularExpression::escape(QLatin1String(ManifestFileName))};
    for (const Category &category : Categories)
        names << QRegularExpression::escape(QLatin1String(category.catalogueFile))
              << QRegularExpression::escape(QLatin1String(category.selectionFile));
    const QRegularExpression temporary(
        QStringLiteral("^(%1)\\.[0-9a-z]{1,7}\\.tmp$").arg(names.join(QLatin1Char('|'))));
    const QStringList found =
        user.entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString &sName : found) {
        if (!temporary.match(sName).hasMatch())
            continue;
        if (QFile::remove(user.filePath(sName)))
            qCInfo(lcLauncher) << "removed the leftover temporary file" << sName;
        else
            qCWarning(lcLauncher) << "cannot remove the leftover temporary file" << sName;
    }
}

// Why the program could not restore the saved selections in sFile; empty when it can (or
// when there is no such file).
QString unreadableBecause(const QString &sFile)
{
    const QFileInfo info(sFile);
    if (!info.exists())
        return QString();
    if (!info.isFile())
        return info.isDir() ? QStringLiteral("it is a folder")
                            : QStringLiteral("it is not a regular file");
    try {
        RestoreSelections(sFile, [](int, int) {});
    } catch (const ZError &error) {
        // The message may quote a line of the file.
        constexpr qsizetype MaxReason = 200;
        const QString sMessage = error.message();
        return sMessage.size() > MaxReason ? sMessage.left(MaxReason) + QStringLiteral("...")
                                           : sMessage;
    }
    return QString();
}

// Moves each saved-selection file the program cannot restore aside, under a dated name
// beside it, so that the first-run selections take its place. One notice each.
void setAsideUnreadableSelections(const QDir &user, QStringList &notices)
{
    for (const Category &category : Categories) {
        const QString sName = QLatin1String(category.selectionFile);
        const QString sFile = user.filePath(sName);
        const QString sReason = unreadableBecause(sFile);
        if (sReason.isEmpty())
            continue;
        const QString sStem =
            QStringLiteral("%1-unreadable-%2")
                .arg(QFileInfo(sName).completeBaseName(),
                     QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
        QString sKept = sStem + QStringLiteral(".txt");
        for (int i = 2; QFileInfo(user.filePath(sKept)).exists() ||
                        QFileInfo(user.filePath(sKept)).isSymLink();
             ++i)
            sKept = sStem + QLatin1Char('-') + IntToStr(i) + QStringLiteral(".txt");
        if (::rename(QFile::encodeName(sFile).constData(),
                     QFile::encodeName(user.filePath(sKept)).constData()) != 0)
            throw ZError::cannotWrite(sFile, QString::fromLocal8Bit(std::strerror(errno)));
        notices << QStringLiteral("%1 in %2 could not be read (%3); it is kept as %4, and a new "
                                  "one holds the units of a first start")
                       .arg(sName, user.path(), sReason, sKept);
    }
}

struct Upgrade
{
    const Category *category;
    QStringList shippedLines;
    QString sChecksum;
};

} // namespace

QString UserFolderPath()
{
    const QString sZorvikHome = qEnvironmentVariable("ZORVIK_HOME");
    if (!sZorvikHome.isEmpty())
        return QDir::cleanPath(QDir::current().absoluteFilePath(sZorvikHome));
    const QString sXdgDataHome = qEnvironmentVariable("XDG_DATA_HOME");
    if (QDir::isAbsolutePath(sXdgDataHome))
        return QDir::cleanPath(sXdgDataHome + QStringLiteral("/zorvik"));
    return QDir::cleanPath(QDir::homePath() + QStringLiteral("/.local/share/zorvik"));
}

QString ContentChecksum(const QString &sFile, QString *sError)
{
    // Line by line: a file is never held whole.
    QCryptographicHash hash(QCryptographicHash::Sha256);
    try {
        forEachLine(sFile, [&hash](const QString &sLine) { addLine(hash, sLine); });
    } catch (const ZError &error) {
        if (sError)
            *sError = error.message();
        return QString();
    }
    return QString::fromLatin1(hash.result().toHex());
}

QStringList PrepareUserFolder(const QString &sShippedDir, const QString &sUserDir, FolderLock *lock)
{
    QStringList notices;
    if (makeFolder(sUserDir))
        notices << QStringLiteral("other users could write to your folder %1; it is now "
                                  "private (mode 0700)")
                       .arg(sUserDir);
    checkWritable(sUserDir);
    if (lock) {
        QString sReason;
        if (!lock->open(sUserDir, sReason))
            throw ZError(
                ErrorKind::FileCreate,
                QStringLiteral("Cannot lock the folder \"%1\". %2").arg(sUserDir, sReason));
        if (lock->lockExclusiveOrShared() == FolderLock::Kind::None)
            throw ZError(ErrorKind::FileCreate,
                         QStringLiteral("Cannot lock the folder \"%1\". %2")
                             .arg(sUserDir, QString::fromLocal8Bit(std::strerror(errno))));
    }
    // With a window open only missing files are added: everything else waits for a start
    // without one.
    const bool bSeedOnly = lock && lock->kind() == FolderLock::Kind::Shared;
    const QDir shipped(sShippedDir);
    const QDir user(sUserDir);
    if (!bSeedOnly) {
        removeLeftoverTemporaries(user);
        setAsideUnreadableSelections(user, notices);
    }
    const QString sManifestFile = user.filePath(QLatin1String(ManifestFileName));
    Manifest manifest = readManifest(sManifestFile);
    const QStringList manifestBefore = manifestLines(manifest);

    QStringList postponed;
    const bool bShippedMissing = !QFileInfo(sShippedDir).isDir();
    if (bShippedMissing)
        notices << QStringLiteral("the installed data folder %1 is missing; nothing was copied "
                                  "or updated")
                       .arg(sShippedDir);
    std::vector<Upgrade> upgrades;
    // By catalogue file name; none for an installed catalogue that cannot be read.
    QHash<QString, QString> shippedChecksums;
    for (const Category &category : Categories) {
        const QString sName = QLatin1String(category.catalogueFile);
        const QString sCatalogue = user.filePath(sName);
        ManifestEntry &entry = manifest[sName];
        if (bSeedOnly && !entry.sUpgradeTo.isEmpty()) {
            postponed << sName;
            continue;
        }
        finishInterruptedUpgrade(entry, sCatalogue,
                                 user.filePath(QLatin1String(category.selectionFile)));

        const QString sShippedFile = shipped.filePath(sName);
        const auto shippedLines = readLines(sShippedFile);
        if (!shippedLines) {
            if (!bShippedMissing)
                qCWarning(lcLauncher) << "no readable installed catalogue" << sShippedFile;
            continue;
        }
        const QString sShipped = checksumOf(*shippedLines);
        shippedChecksums.insert(sName, sShipped);
        if (!QFileInfo::exists(sCatalogue)) {
            writeTextFile(sCatalogue, *shippedLines);
            entry.sSeeded = sShipped;
            entry.sTold.clear();
            continue;
        }
        QString sReadError;
        const QString sUser = ContentChecksum(sCatalogue, &sReadError);
        if (sUser.isEmpty() && !sReadError.isEmpty()) {
            // The program will refuse it as well; nothing replaces a file of the user's.
            notices << QStringLiteral("%1 in %2 cannot be read and is kept as it is: %3")
                           .arg(sName, sUserDir, withFullStop(sReadError));
            continue;
        }
        if (sUser == sShipped) {
            entry.sSeeded = sShipped;
            entry.sTold.clear();
        } else if (!sUser.isEmpty() && sUser == entry.sSeeded) {
            if (bSeedOnly)
                postponed << sName;
            else
                upgrades.push_back({&category, *shippedLines, sShipped});
        } else if (!bSeedOnly && entry.sTold != sShipped && entry.sSeeded != sShipped) {
            // Edited by the user; said only when the installed catalogue itself changed.
            notices << (entry.sSeeded.isEmpty()
                            ? QStringLiteral("%1 in %2 differs from the installed catalogue "
                                             "and is kept as it is; the installed one is %3")
                            : QStringLiteral("your edited %1 in %2 is kept as it is; a newer "
                                             "installed version is %3"))
                           .arg(sName, sUserDir, sShippedFile);
            entry.sTold = sShipped;
        }
    }

    // Replacing a catalogue and carrying its selections over are two files: the manifest
    // records both states first, so an interrupted start can be completed or undone.
    for (auto it = upgrades.begin(); it != upgrades.end();) {
        const QString sName = QLatin1String(it->category->catalogueFile);
        const auto newNames = unitNames(shipped.filePath(sName));
        ManifestEntry &entry = manifest[sName];
        if (!newNames) {
            if (entry.sTold != it->sChecksum)
                notices << QStringLiteral("the installed %1 cannot be loaded; your %1 in %2 "
                                          "is kept")
                               .arg(sName, sUserDir);
            entry.sTold = it->sChecksum;
            it = upgrades.erase(it);
            continue;
        }
        const QStringList oldNames = unitNames(user.filePath(sName)).value_or(QStringList());
        entry.from = readSelections(user.filePath(QLatin1String(it->category->selectionFile)));
        if (entry.from)
            entry.to = CarrySelections(*entry.from, oldNames, *newNames);
        entry.sUpgradeTo = it->sChecksum;
        ++it;
    }
    if (!upgrades.empty())
        writeTextFile(sManifestFile, manifestLines(manifest));
    for (const Upgrade &upgrade : upgrades) {
        const QString sName = QLatin1String(upgrade.category->catalogueFile);
        ManifestEntry &entry = manifest[sName];
        if (entry.to)
            SaveSelections(user.filePath(QLatin1String(upgrade.category->selectionFile)),
                           *entry.to);
        writeTextFile(user.filePath(sName), upgrade.shippedLines);
        entry.sSeeded = upgrade.sChecksum;
        entry.sTold.clear();
        entry.sUpgradeTo.clear();
        entry.from.reset();
        entry.to.reset();
        qCInfo(lcLauncher) << "replaced" << sName << "by the installed version";
    }

    // The program needs the start-up category's saved selections, and a category without
    // them shows an error on its first visit.
    for (const Category &category : Categories) {
        const QString sCatalogue = user.filePath(QLatin1String(category.catalogueFile));
        const QString sView = user.filePath(QLatin1String(category.selectionFile));
        if (QFileInfo::exists(sView) || !QFileInfo::exists(sCatalogue))
            continue;
        const QString sShipped =
            shippedChecksums.value(QLatin1String(category.catalogueFile));
        const auto shippedView = readLines(shipped.filePath(QLatin1String(category.selectionFile)));
        // An installed catalogue that cannot be read has no checksum, and is not the
        // user's catalogue even when that cannot be read either.
        if (shippedView && !sShipped.isEmpty() && ContentChecksum(sCatalogue) == sShipped) {
            writeTextFile(sView, *shippedView);
        } else {
            Selections none;
            none.fill(-1);
            SaveSelections(sView, none);
        }
    }

    if (!postponed.isEmpty())
        notices << QStringLiteral("a Zorvik window is open on %1, so the newer installed %2 "
                                  "will be placed there at a later start, once no window is "
                                  "open")
                       .arg(sUserDir, postponed.join(QStringLiteral(", ")));

    const QStringList manifestAfter = manifestLines(manifest);
    if (manifestAfter != manifestBefore || !QFileInfo::exists(sManifestFile))
        writeTextFile(sManifestFile, manifestAfter);
    return notices;
}
