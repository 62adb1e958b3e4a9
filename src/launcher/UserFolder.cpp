// Preparing the user's folder (UserFolder.h): the folder made safe and locked, each
// catalogue classified against the manifest, the upgrades applied, missing saved selections
// seeded, the manifest written.
#include "UserFolder.h"

#include "FolderSafety.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/SelectionNames.h"
#include "catalogue/UnitTable.h"
#include "runtime/FolderLock.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <cerrno>
#include <cstring>
#include <optional>
#include <vector>

Q_LOGGING_CATEGORY(lcLauncher, "zorvik.launcher", QtWarningMsg)

namespace {

// A catalogue the user never changed, to be replaced by the newer installed one.
struct Upgrade
{
    const Category *category;
    QStringList shippedLines;
    QString sChecksum;
};

// One start's work on the folder: what each step finds and leaves for the next.
struct Preparation
{
    // The folders as given, for the notices, and to find files in.
    QString sShippedDir;
    QString sUserDir;
    QDir shipped;
    QDir user;
    // A window is open on the folder: only missing files are added.
    bool bSeedOnly = false;
    bool bShippedMissing = false;
    Manifest manifest;
    QStringList notices;
    std::vector<Upgrade> upgrades;
    // Catalogues whose upgrade waits for a start with no window open.
    QStringList postponed;
    // By catalogue file name; none for an installed catalogue that cannot be read.
    QHash<QString, QString> shippedChecksums;
};

// The singular names of a catalogue the program can load; nullopt when it cannot.
std::optional<QStringList> unitNames(const QString &sFile)
{
    QStringList names;
    UnitTable table;
    try {
        LoadCatalogue(
            sFile, table, [&names] { names.clear(); },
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
    SelectionsRead read = ReadSelections(sFile);
    if (read.error && read.error->kind() == ErrorKind::FileOpen)
        throw *read.error;
    for (int &iIndex : read.selections)
        iIndex = qMax(iIndex, -1);
    return read.selections;
}

// Makes the folder (private) and checks that it can be written, then, with a lock, takes
// the folder's lock. Returns whether only missing files may be added: a window holds the
// lock shared. Throws ZError as PrepareUserFolder.
bool lockAndCheckFolder(const QString &sUserDir, FolderLock *lock, QStringList &notices)
{
    if (MakePrivateFolder(sUserDir))
        notices << QStringLiteral("other users could write to your folder %1; it is now "
                                  "private (mode 0700)")
                       .arg(sUserDir);
    CheckWritable(sUserDir);
    if (!lock)
        return false;
    QString sReason;
    if (!lock->open(sUserDir, sReason))
        throw ZError(ErrorKind::FileCreate,
                     QStringLiteral("Cannot lock the folder \"%1\". %2").arg(sUserDir, sReason));
    if (lock->lockExclusiveOrShared() == FolderLock::Kind::None)
        throw ZError(ErrorKind::FileCreate,
                     QStringLiteral("Cannot lock the folder \"%1\". %2")
                         .arg(sUserDir, QString::fromLocal8Bit(std::strerror(errno))));
    return lock->kind() == FolderLock::Kind::Shared;
}

// Completes an upgrade that an earlier start left half-way: when the catalogue was
// already replaced, the carried-over selections are written (again); when it was not,
// the selections from before are put back, and the upgrade is considered afresh.
void finishInterruptedUpgrade(ManifestEntry &entry, const QDir &user, const Category &category)
{
    if (entry.sUpgradeTo.isEmpty())
        return;
    const QString sCatalogue = user.filePath(QLatin1String(category.catalogueFile));
    const QString sView = user.filePath(QLatin1String(category.selectionFile));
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

// Decides what becomes of one catalogue: copied when missing from the folder, kept when it
// is the installed one, marked for an upgrade when the user never changed it, kept with a
// notice (once per installed version) when the user edited it or it cannot be read.
void classifyCatalogue(Preparation &prep, const Category &category)
{
    const QString sName = QLatin1String(category.catalogueFile);
    const QString sCatalogue = prep.user.filePath(sName);
    ManifestEntry &entry = prep.manifest[sName];
    if (prep.bSeedOnly && !entry.sUpgradeTo.isEmpty()) {
        prep.postponed << sName;
        return;
    }
    finishInterruptedUpgrade(entry, prep.user, category);

    const QString sShippedFile = prep.shipped.filePath(sName);
    const auto shippedLines = ReadWholeLines(sShippedFile);
    if (!shippedLines) {
        if (!prep.bShippedMissing)
            qCWarning(lcLauncher) << "no readable installed catalogue" << sShippedFile;
        return;
    }
    const QString sShipped = LinesChecksum(*shippedLines);
    prep.shippedChecksums.insert(sName, sShipped);
    if (!QFileInfo::exists(sCatalogue)) {
        WriteTextFile(sCatalogue, *shippedLines);
        entry.sSeeded = sShipped;
        entry.sTold.clear();
        return;
    }
    QString sReadError;
    const QString sUser = ContentChecksum(sCatalogue, &sReadError);
    if (sUser.isEmpty() && !sReadError.isEmpty()) {
        // The program will refuse it as well; nothing replaces a file of the user's.
        prep.notices << QStringLiteral("%1 in %2 cannot be read and is kept as it is: %3")
                            .arg(sName, prep.sUserDir, WithFullStop(sReadError));
        return;
    }
    if (sUser == sShipped) {
        entry.sSeeded = sShipped;
        entry.sTold.clear();
    } else if (!sUser.isEmpty() && sUser == entry.sSeeded) {
        if (prep.bSeedOnly)
            prep.postponed << sName;
        else
            prep.upgrades.push_back({&category, *shippedLines, sShipped});
    } else if (!prep.bSeedOnly && entry.sTold != sShipped && entry.sSeeded != sShipped) {
        // Edited by the user; said only when the installed catalogue itself changed.
        prep.notices << (entry.sSeeded.isEmpty()
                             ? QStringLiteral("%1 in %2 differs from the installed catalogue "
                                              "and is kept as it is; the installed one is %3")
                             : QStringLiteral("your edited %1 in %2 is kept as it is; a newer "
                                              "installed version is %3"))
                            .arg(sName, prep.sUserDir, sShippedFile);
        entry.sTold = sShipped;
    }
}

void classifyCatalogues(Preparation &prep)
{
    prep.bShippedMissing = !QFileInfo(prep.sShippedDir).isDir();
    if (prep.bShippedMissing)
        prep.notices << QStringLiteral("the installed data folder %1 is missing; nothing was "
                                       "copied or updated")
                            .arg(prep.sShippedDir);
    for (const Category &category : Categories)
        classifyCatalogue(prep, category);
}

// Records in the manifest what each upgrade is about to write: the new checksum and the
// saved selections before and after, carried over by unit name. An upgrade whose installed
// catalogue the program cannot load is dropped, with a notice once per installed version.
void recordUpgrades(Preparation &prep)
{
    for (auto it = prep.upgrades.begin(); it != prep.upgrades.end();) {
        const QString sName = QLatin1String(it->category->catalogueFile);
        const auto newNames = unitNames(prep.shipped.filePath(sName));
        ManifestEntry &entry = prep.manifest[sName];
        if (!newNames) {
            if (entry.sTold != it->sChecksum)
                prep.notices << QStringLiteral("the installed %1 cannot be loaded; your %1 in "
                                               "%2 is kept")
                                    .arg(sName, prep.sUserDir);
            entry.sTold = it->sChecksum;
            it = prep.upgrades.erase(it);
            continue;
        }
        const QStringList oldNames = unitNames(prep.user.filePath(sName)).value_or(QStringList());
        entry.from = readSelections(prep.user.filePath(QLatin1String(it->category->selectionFile)));
        if (entry.from)
            entry.to = CarrySelections(*entry.from, oldNames, *newNames);
        entry.sUpgradeTo = it->sChecksum;
        ++it;
    }
}

// Replacing a catalogue and carrying its selections over are two files: the manifest
// records both states first (recordUpgrades), so an interrupted start can be completed or
// undone (finishInterruptedUpgrade).
void applyUpgrades(Preparation &prep, const QString &sManifestFile)
{
    recordUpgrades(prep);
    if (prep.upgrades.empty())
        return;
    WriteManifest(sManifestFile, prep.manifest);
    for (const Upgrade &upgrade : prep.upgrades) {
        const QString sName = QLatin1String(upgrade.category->catalogueFile);
        ManifestEntry &entry = prep.manifest[sName];
        if (entry.to)
            SaveSelections(prep.user.filePath(QLatin1String(upgrade.category->selectionFile)),
                           *entry.to);
        WriteTextFile(prep.user.filePath(sName), upgrade.shippedLines);
        entry.sSeeded = upgrade.sChecksum;
        entry.sTold.clear();
        entry.sUpgradeTo.clear();
        entry.from.reset();
        entry.to.reset();
        qCInfo(lcLauncher) << "replaced" << sName << "by the installed version";
    }
}

// Gives each catalogue in the folder that has no saved selections the installed first-run
// ones when it is the installed catalogue, and no selection in every row otherwise: the
// program needs the start-up category's saved selections, and a category without them
// shows an error on its first visit.
void seedMissingSelections(const Preparation &prep)
{
    for (const Category &category : Categories) {
        const QString sCatalogue = prep.user.filePath(QLatin1String(category.catalogueFile));
        const QString sView = prep.user.filePath(QLatin1String(category.selectionFile));
        if (QFileInfo::exists(sView) || !QFileInfo::exists(sCatalogue))
            continue;
        const QString sShipped = prep.shippedChecksums.value(QLatin1String(category.catalogueFile));
        const auto shippedView =
            ReadWholeLines(prep.shipped.filePath(QLatin1String(category.selectionFile)));
        // An installed catalogue that cannot be read has no checksum, and is not the
        // user's catalogue even when that cannot be read either.
        if (shippedView && !sShipped.isEmpty() && ContentChecksum(sCatalogue) == sShipped) {
            WriteTextFile(sView, *shippedView);
        } else {
            Selections none;
            none.fill(-1);
            SaveSelections(sView, none);
        }
    }
}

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

QStringList PrepareUserFolder(const QString &sShippedDir, const QString &sUserDir, FolderLock *lock)
{
    Preparation prep;
    prep.bSeedOnly = lockAndCheckFolder(sUserDir, lock, prep.notices);
    prep.sShippedDir = sShippedDir;
    prep.sUserDir = sUserDir;
    prep.shipped = QDir(sShippedDir);
    prep.user = QDir(sUserDir);
    // Repairs, like upgrades, wait for a start with no window open.
    if (!prep.bSeedOnly) {
        RemoveLeftoverTemporaries(prep.user);
        SetAsideUnreadableSelections(prep.user, prep.notices);
    }
    const QString sManifestFile = prep.user.filePath(QLatin1String(ManifestFileName));
    prep.manifest = ReadManifest(sManifestFile);
    const QStringList manifestBefore = FormatManifest(prep.manifest);

    classifyCatalogues(prep);
    applyUpgrades(prep, sManifestFile);
    seedMissingSelections(prep);

    if (!prep.postponed.isEmpty())
        prep.notices << QStringLiteral("a Zorvik window is open on %1, so the newer installed "
                                       "%2 will be placed there at a later start, once no "
                                       "window is open")
                            .arg(sUserDir, prep.postponed.join(QStringLiteral(", ")));
    if (FormatManifest(prep.manifest) != manifestBefore || !QFileInfo::exists(sManifestFile))
        WriteManifest(sManifestFile, prep.manifest);
    return prep.notices;
}
