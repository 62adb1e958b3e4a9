// The launcher's preparation of the user's folder: first run, upgrades that carry saved
// selections over by unit name, edited catalogues kept, missing saved selections, an
// interrupted upgrade, a folder that cannot be written, unreadable saved selections and
// leftover temporary files; and the launcher program itself: its lock against other
// launchers and open windows, the private folder, its reports in a box.
#include "../TestFiles.h"
#include "catalogue/Categories.h"
#include "launcher/UserFolder.h"
#include "runtime/ZError.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace testfiles;

namespace {

// Builds one Unit per name, numbered from 1 in list order: for {"a", "b"} the units are {"a",
// "as", "x", "1"} and {"b", "bs", "x", "2"}. The second field is the name plus 's' and the third
// is always "x". A catalogue written from this list therefore differs between two calls only where
// the names or their order differ.
QList<Unit> unitsNamed(const QStringList &names)
{
    QList<Unit> units;
    // The fourth field is i + 1 and not i, so the first unit gets "1".
    for (qsizetype i = 0; i < names.size(); ++i)
        units << Unit{names[i], names[i] + QLatin1Char('s'), QStringLiteral("x"),
                      QString::number(i + 1)};
    return units;
}

// Fills a selection list with -1, meaning no unit, until it holds RowCount entries. For example,
// {1, 0} becomes {1, 0, -1, -1, ...}. A list that already has RowCount or more entries comes back
// unchanged, so padded({}) is the list in which no row has a selection.
QList<int> padded(QList<int> indexes)
{
    while (indexes.size() < RowCount)
        indexes << -1;
    return indexes;
}

// Everyone may look into it; only its owner, and only where WriteOwner is added, may write.
constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner |
                                              QFile::ReadGroup | QFile::ExeGroup |
                                              QFile::ReadOther | QFile::ExeOther;

// The longest wait for a launcher or program run to end: a loaded machine under a sanitizer
// is slow, and a run that hangs fails the test all the same.
constexpr int ProcessMs = 60000;

// The units every category gets unless ship is told otherwise, with the first-run selections
// written beside each catalogue. In DefaultSaved, row 0 picks index 1 ("double"), row 1 picks
// index 0 ("base") and every other row picks none. Upgrade tests trace their expected indexes from
// these two lists.
const QStringList DefaultNames{QStringLiteral("base"), QStringLiteral("double")};
const QList<int> DefaultSaved = padded({1, 0});

// The 24 files of an install in `dir`; categories named in `units` get those units.
void ship(const QString &dir, const std::map<QString, QStringList> &units = {},
          const QList<int> &saved = DefaultSaved)
{
    // The folder is created on the first call, and ship is also called again over an existing
    // install to put a newer version in place. Each call writes both files of every category
    // again.
    QDir().mkpath(dir);
    for (const Category &category : Categories) {
        const QString sFile = QLatin1String(category.catalogueFile);
        const auto it = units.find(sFile);
        // A category left out of `units` gets DefaultNames again, so its catalogue is byte for
        // byte what an earlier default ship wrote. That is why a re-ship that names one category
        // changes only that category's catalogue, and the launcher upgrades only that one.
        const QStringList names = it == units.end() ? DefaultNames : it->second;
        QVERIFY(writeBytes(QDir(dir).filePath(sFile), catalogue(unitsNamed(names))));
        // Every category's selection file of the install gets the same `saved`, which the folder's
        // first run copies and later runs seed into missing selection files.
        QVERIFY(writeBytes(QDir(dir).filePath(QLatin1String(category.selectionFile)),
                           selections(saved)));
    }
}

// The units of every category: the same names, each list with `added` new units in front.
std::map<QString, QStringList> unitsWithAdded(int added, int kept)
{
    // The added units count down, so unitsWithAdded(2, 3) gives {"new 2", "new 1", "unit 0", "unit
    // 1", "unit 2"}. Each list is the previous round's list with one more name in front ("new 3"
    // before "new 2", ...). Every kept unit's index therefore grows by exactly one per round.
    QStringList names;
    for (int i = added; i > 0; --i)
        names << QStringLiteral("new %1").arg(i);
    for (int i = 0; i < kept; ++i)
        names << QStringLiteral("unit %1").arg(i);
    std::map<QString, QStringList> units;
    // All categories get the same list, so one expected selection list serves every category's
    // file.
    for (const Category &category : Categories)
        units[QLatin1String(category.catalogueFile)] = names;
    return units;
}

// The permission bits of a file or folder (not through a link).
int modeOf(const QString &sPath)
{
    // lstat reports a symlink's own bits, not its target's. The 07777 mask keeps the permission
    // bits plus setuid, setgid and sticky, and drops the file-type bits. A path that does not
    // exist gives -1, which never equals an expected mode such as 0700.
    struct stat info = {};
    return ::lstat(QFile::encodeName(sPath).constData(), &info) == 0 ? int(info.st_mode & 07777)
                                                                     : -1;
}

// Hands the files and folders to the ordinary user the tests act as when they run as root.
void giveToOrdinaryUser(const QStringList &paths)
{
    // Only root can change an owner, so when not run as root this does nothing. Tests that need
    // another owner check geteuid themselves and skip. The user and group 65534 serve as the
    // ordinary user everywhere in this file.
    if (geteuid() != 0)
        return;
    // lchown changes a symlink itself rather than its target. folderOthersCouldUse relies on this
    // to make a link in the folder belong to the other user while its target is left alone.
    for (const QString &sPath : paths)
        QVERIFY2(::lchown(QFile::encodeName(sPath).constData(), 65534, 65534) == 0,
                 qPrintable(sPath));
}

// An executable shell script.
bool writeScript(const QString &sFile, const QByteArray &body)
{
    // Prepends the /bin/sh line and makes the file readable, writable and runnable by its owner
    // only, so the launcher can start it as its program. The result is false if either the write
    // or the permission change fails.
    return writeBytes(sFile, "#!/bin/sh\n" + body) &&
           QFile::setPermissions(sFile, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// Every file of a folder, name to content.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    // Takes regular and hidden files only, without subfolders, and maps each name to its bytes.
    // Comparing two snapshots catches any file added, removed or rewritten with other content.
    // Tests use this to prove that a run left the folder as it was.
    std::map<QString, QByteArray> files;
    for (const QString &sName : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files[sName] = readBytes(QDir(dir).filePath(sName));
    return files;
}

} // namespace

// Each test runs on a fresh temporary tree from init(), with an install in shipped() and the
// user's folder at user() below a home-like path. The first group of tests calls
// PrepareUserFolder, CarrySelections and UserFolderPath in this process. The second group, from
// launcherStartsTheProgramInTheFolder on, runs the built launcher and program as child processes
// and checks their exit codes, output and the files left behind.
class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    // Slots with a _data twin run once per row that the twin adds, with init and cleanup around
    // each row.
    void firstRunSeedsTheFolder();
    void sameContentOtherLineEndsCountsAsUnchanged();
    void carrySelections_data();
    void carrySelections();
    void upgradeCarriesSelectionsByName();
    void editedCatalogueIsKeptAndToldOnce();
    void folderFromBeforeTheManifestIsKept();
    void missingSelectionsAreSeeded_data();
    void missingSelectionsAreSeeded();
    void interruptedUpgradeIsCompleted_data();
    void interruptedUpgradeIsCompleted();
    void folderThatCannotBeWrittenFails();
    void missingInstalledDataIsToldAndChangesNothing();
    void userFolderPath_data();
    void userFolderPath();

    void launcherStartsTheProgramInTheFolder();
    void launcherRefusesAFolderItCannotWrite();
    void racingLaunchersKeepEverySelectionOnItsUnit();
    void openWindowPostponesTheUpgrade();
    void programHoldsTheLockWhileItsWindowIsOpen();
    void programStartsWhereTheLockCannotBeMade();
    void launcherMakesThePrivateFolder();
    void folderOthersCouldUse_data();
    void folderOthersCouldUse();
    void unreadableSelectionsAreSetAside_data();
    void unreadableSelectionsAreSetAside();
    void leftoverTemporariesAreRemoved();
    void reportsReachABoxWithoutATerminal_data();
    void reportsReachABoxWithoutATerminal();
    void launcherTellsOfAnOddCatalogueAtOnce_data();
    void launcherTellsOfAnOddCatalogueAtOnce();

private:
    // Starts the real launcher on user() and shipped(), which starts sProgram.
    void startLauncher(QProcess &launcher, const QString &sProgram,
                       const QProcessEnvironment &extra = {}) const;
    // Starts the real program by hand in user(), offscreen, with its start-up trace and the
    // logging rules given, and waits up to 20 s for its window to be shown. Collects in err
    // what it writes to standard error meanwhile; true once the window is shown.
    bool startProgram(QProcess &program, const QString &sLoggingRules, QByteArray &err) const;
    // The peak resident memory, in KiB, of one launcher run on user() and shipped() that
    // starts /bin/true; -1 when it could not be measured.
    long launcherPeakKiB() const;

    // user() is not created by init. PrepareUserFolder or the launcher makes it, and tests that
    // need it to exist before either runs create it themselves.
    QString shipped() const { return m_root->filePath(QStringLiteral("share/zorvik")); }
    QString user() const { return m_root->filePath(QStringLiteral("home/.local/share/zorvik")); }
    // Takes a const char * so Category's file-name fields and plain literals can be passed
    // directly.
    QString userFile(const char *name) const { return QDir(user()).filePath(QLatin1String(name)); }

    // Owns the whole tree of a test. init() makes a new one, and cleanup() resets it, which
    // deletes every file and folder in it.
    std::unique_ptr<QTemporaryDir> m_root;
};

// Starts from this process's environment, so the ZORVIK_LAUNCHER_BOX_LOG set in init reaches the
// launcher. Entries in `extra` are inserted after ZORVIK_HOME, so a test may point the launcher at
// another folder by passing its own ZORVIK_HOME. The launcher is started and not waited for: every
// caller waits with ProcessMs.
void TestLauncher::startLauncher(QProcess &launcher, const QString &sProgram,
                                 const QProcessEnvironment &extra) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORVIK_HOME"), user());
    for (const QString &sName : extra.keys())
        env.insert(sName, extra.value(sName));
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(ZORVIK_LAUNCHER_EXE),
                   {"--data", shipped(), "--program", sProgram});
}

// readAllStandardError empties the process's buffer, so each chunk is appended to err and the
// whole text so far is searched for "window shown". Callers can then look in err for other
// start-up lines. The result is false if 20000 ms pass without that line.
bool TestLauncher::startProgram(QProcess &program, const QString &sLoggingRules,
                                QByteArray &err) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    // Logging rules are separated by newlines. The startup debug category is always on because the
    // "window shown" line that the wait looks for belongs to it.
    env.insert("QT_LOGGING_RULES", "zorvik.startup.debug=true\n" + sLoggingRules);
    program.setProcessEnvironment(env);
    program.setWorkingDirectory(user());
    program.start(QStringLiteral(ZORVIK_EXE), {});
    // qWaitFor keeps the event loop running between checks, which lets QProcess collect the
    // child's output while the test waits.
    return QTest::qWaitFor(
        [&] { return (err += program.readAllStandardError()).contains("window shown"); }, 20000);
}

// Runs before every test function and every data row, so no test sees files left by another.
void TestLauncher::init()
{
    // A QTemporaryDir that could not be made fails the test here, before any path built from it is
    // used.
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    ship(shipped());
    // No launcher of a test ever waits for a box to be answered.
    qputenv("ZORVIK_LAUNCHER_BOX_LOG", QFile::encodeName(m_root->filePath("boxes.log")));
}

// Some tests make user() read-only. Giving its owner full rights back lets the QTemporaryDir reset
// remove the files inside it. When user() was never made, the permission change simply fails, and
// that result is not checked.
void TestLauncher::cleanup()
{
    QFile::setPermissions(user(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_root.reset();
}

// The first call must copy the whole install and add exactly one file, the manifest. Nothing else,
// not even a lock, may appear when PrepareUserFolder is called in this process.
void TestLauncher::firstRunSeedsTheFolder()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());

    auto files = snapshot(user());
    QVERIFY(files.count(QLatin1String(ManifestFileName)));
    files.erase(QLatin1String(ManifestFileName));
    QCOMPARE(files, snapshot(shipped()));

    // A second start with the same install changes nothing and says nothing.
    const auto before = snapshot(user());
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(snapshot(user()), before);
}

// The installed TIME.txt is written in another form, with the extra arguments to catalogue, while
// its units stay the same. The user's copy then takes the form the program writes, yet both must
// have the same ContentChecksum. So the checksum compares content, not bytes.
void TestLauncher::sameContentOtherLineEndsCountsAsUnchanged()
{
    QVERIFY(writeBytes(QDir(shipped()).filePath("TIME.txt"),
                       catalogue(unitsNamed({"second", "minute"}), "$", "\n", false)));
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // Written the program's way: byte-order mark and CR LF.
    QCOMPARE(readBytes(userFile("TIME.txt")), catalogue(unitsNamed({"second", "minute"})));
    QCOMPARE(ContentChecksum(userFile("TIME.txt")),
             ContentChecksum(QDir(shipped()).filePath("TIME.txt")));
    // Without this check, two empty checksums (for example, two failed reads) would also pass the
    // comparison above.
    QVERIFY(!ContentChecksum(userFile("TIME.txt")).isEmpty());

    // Row 0 picks "minute", index 1. The new install still has "minute" at index 1, so the carried
    // file stays the same. The empty notice list shows that the rewritten copy was not taken for a
    // user's edit.
    QVERIFY(writeBytes(userFile("view_TIME.txt"), selections(padded({1}))));
    ship(shipped(), {{"TIME.txt", {"hour", "minute", "second"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("view_TIME.txt")), selections(padded({1})));
}

// Each row gives the old unit names, saved indexes into them, the new names and the indexes
// expected after carrying. For "unit gone", {0, 1, 2, 1} means a, b, c, b. In {a, c}, a is 0, b is
// gone and c is 1, which gives {0, -1, 1, -1}.
void TestLauncher::carrySelections_data()
{
    QTest::addColumn<QStringList>("oldNames");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QStringList>("newNames");
    QTest::addColumn<QList<int>>("carried");

    const QStringList abc{"a", "b", "c"};
    QTest::newRow("unit added in front -> every position moves up one")
        << abc << padded({0, 1, 2}) << QStringList{"0", "a", "b", "c"} << padded({1, 2, 3});
    QTest::newRow("unit gone -> its rows have no selection")
        << abc << padded({0, 1, 2, 1}) << QStringList{"a", "c"} << padded({0, -1, 1, -1});
    QTest::newRow("list reordered -> each row keeps its unit")
        << abc << padded({0, 1, 2}) << QStringList{"c", "a", "b"} << padded({1, 2, 0});
    // Equal names are matched by how often they have appeared so far. Saved {2, 0} is the second
    // "a" and then the first "a". In {a, a} these are 1 and 0.
    QTest::newRow("repeated name -> the n-th stays the n-th")
        << QStringList{"a", "b", "a"} << padded({2, 0}) << QStringList{"a", "a"} << padded({1, 0});
    // Saved {1, 0} is the second "a" and then the first "a". {x, a} has only one "a", at index 1.
    // The first "a" goes there, and the second "a", in row 0, gets -1.
    QTest::newRow("repeated name, fewer now -> the extra one has none")
        << QStringList{"a", "a"} << padded({1, 0}) << QStringList{"x", "a"} << padded({-1, 1});
    // Index 3 is just past three names, and 100, -5 and -1 are all outside them, so every row ends
    // with no selection.
    QTest::newRow("index beyond the old units or negative -> none")
        << abc << padded({3, 100, -5, -1}) << abc << padded({});
    // "A" is not "a" and " b" is not "b", so neither row finds its unit.
    QTest::newRow("names compare exactly (case, blanks)")
        << abc << padded({0, 1}) << QStringList{"A", " b"} << padded({});
}

// `saved` is padded to RowCount entries, and std::copy writes them into old from its first row.
// The result is turned into a QList so that QCOMPARE can print both lists when they differ.
void TestLauncher::carrySelections()
{
    QFETCH(QStringList, oldNames);
    QFETCH(QList<int>, saved);
    QFETCH(QStringList, newNames);
    QFETCH(QList<int>, carried);

    Selections old;
    std::copy(saved.begin(), saved.end(), old.begin());
    const Selections result = CarrySelections(old, oldNames, newNames);
    QCOMPARE(QList<int>(result.begin(), result.end()), carried);
}

// Trace: in the old {gram, kilogram, pound, ounce}, the saved rows are pound 2, ounce 3, gram 0,
// and kilogram 1 in row 13. In the new {carat, gram, kilogram, pound, tonne}, pound is 3, ounce is
// gone (-1), gram is 1 and kilogram is 2. That gives the expected {3, -1, 1, ..., 2}.
void TestLauncher::upgradeCarriesSelectionsByName()
{
    ship(shipped(), {{"MASS.txt", {"gram", "kilogram", "pound", "ounce"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // The user's choices: pound, ounce, gram, and kilogram in row 13.
    const QList<int> saved = padded({2, 3, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1});
    QVERIFY(writeBytes(userFile("view_MASS.txt"), selections(saved)));
    // Taken before the upgrade to show later that a category with an unchanged catalogue keeps its
    // selection file untouched.
    const QByteArray distanceView = readBytes(userFile("view_DISTANCE.txt"));

    // The new install lists a unit before all others and no longer lists the ounce.
    ship(shipped(), {{"MASS.txt", {"carat", "gram", "kilogram", "pound", "tonne"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());

    QCOMPARE(readBytes(userFile("MASS.txt")), readBytes(QDir(shipped()).filePath("MASS.txt")));
    QCOMPARE(readBytes(userFile("view_MASS.txt")),
             selections({3, -1, 1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2}));
    // Categories whose catalogue did not change keep their files as they are.
    QCOMPARE(readBytes(userFile("view_DISTANCE.txt")), distanceView);

    // The next start finds nothing to do.
    const auto after = snapshot(user());
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(snapshot(user()), after);
}

// The user's TIME.txt has a third unit, and row 0 picks it (index 2). If the catalogue were
// replaced and the selections carried by name, that row would lose its unit. So an edited
// catalogue and its selections must both stay as they are, with one notice for each newer
// installed version.
void TestLauncher::editedCatalogueIsKeptAndToldOnce()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    const QByteArray edited = catalogue(unitsNamed({"base", "double", "my own"}));
    QVERIFY(writeBytes(userFile("TIME.txt"), edited));
    QVERIFY(writeBytes(userFile("view_TIME.txt"), selections(padded({2, 1}))));
    // Nothing newer is installed: nothing to say.
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());

    ship(shipped(), {{"TIME.txt", {"aeon", "base", "double"}}});
    const QString sNotice = QStringLiteral("your edited TIME.txt in %1 is kept as it is; a newer "
                                           "installed version is %2/TIME.txt")
                                .arg(user(), shipped());
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList{sNotice});
    QCOMPARE(readBytes(userFile("TIME.txt")), edited);
    QCOMPARE(readBytes(userFile("view_TIME.txt")), selections(padded({2, 1})));

    // Told once per installed version.
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    ship(shipped(), {{"TIME.txt", {"aeon", "base", "double", "eon"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList{sNotice});
    QCOMPARE(readBytes(userFile("TIME.txt")), edited);

    // Once the user's file is the installed one again, later versions replace it.
    QVERIFY(writeBytes(userFile("TIME.txt"), readBytes(QDir(shipped()).filePath("TIME.txt"))));
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    ship(shipped(), {{"TIME.txt", {"base", "double", "eon"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("TIME.txt")), readBytes(QDir(shipped()).filePath("TIME.txt")));
    QCOMPARE(readBytes(userFile("view_TIME.txt")), selections(padded({1, 0})));
}

// Without a manifest, the launcher cannot tell which installed version a user's file came from.
// The test requires that a file matching the current install be treated as unchanged, a differing
// one be kept with a notice, and missing files be filled in silently.
void TestLauncher::folderFromBeforeTheManifestIsKept()
{
    // A folder filled by hand or by an older start script: no manifest.
    QVERIFY(QDir().mkpath(user()));
    const QByteArray own = catalogue(unitsNamed({"mine"}));
    QVERIFY(writeBytes(userFile("DISTANCE.txt"), own));
    QVERIFY(writeBytes(userFile("view_DISTANCE.txt"), selections(padded({0}))));
    QVERIFY(writeBytes(userFile("TIME.txt"), readBytes(QDir(shipped()).filePath("TIME.txt"))));

    // Only DISTANCE.txt is reported. TIME.txt matches the install, and the other categories' files
    // were simply missing.
    const QStringList notices = PrepareUserFolder(shipped(), user());
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].startsWith("DISTANCE.txt in " + user() + " differs"),
             qPrintable(notices[0]));
    QCOMPARE(readBytes(userFile("DISTANCE.txt")), own);
    QCOMPARE(readBytes(userFile("view_DISTANCE.txt")), selections(padded({0})));

    // A file equal to the installed one counts as unchanged and follows upgrades.
    ship(shipped(), {{"TIME.txt", {"double", "base"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("view_TIME.txt")), selections(padded({0, 1})));
}

// Each row sets the installed and the user's DISTANCE.txt to one of the kinds named in the comment
// and gives the selection file expected once the missing one is seeded. The first-run selections
// are given only when both catalogues can be read and are the same.
void TestLauncher::missingSelectionsAreSeeded_data()
{
    // Each catalogue "as installed", "edited", "not UTF-8" or "a folder".
    QTest::addColumn<QString>("installedCatalogue");
    QTest::addColumn<QString>("userCatalogue");
    QTest::addColumn<QByteArray>("expected");
    const QByteArray none = selections(padded({}));
    const QString sAsInstalled = QStringLiteral("as installed");
    const QString sNotUtf8 = QStringLiteral("not UTF-8");
    QTest::newRow("catalogue as installed -> the installed first-run selections")
        << sAsInstalled << sAsInstalled << selections(DefaultSaved);
    QTest::newRow("catalogue edited -> no selection in any row")
        << sAsInstalled << QStringLiteral("edited") << none;
    // Two catalogues that cannot be read are not the same catalogue.
    QTest::newRow("installed and user's catalogue both not UTF-8 -> no selection")
        << sNotUtf8 << sNotUtf8 << none;
    QTest::newRow("installed catalogue a folder, user's not UTF-8 -> no selection")
        << QStringLiteral("a folder") << sNotUtf8 << none;
    QTest::newRow("installed catalogue unreadable, user's as before -> no selection")
        << sNotUtf8 << sAsInstalled << none;
}

// The folder is seeded first, then the two catalogues are changed and view_DISTANCE.txt is
// deleted. The second call has to seed that file while comparing the user's catalogue against the
// installed one.
void TestLauncher::missingSelectionsAreSeeded()
{
    QFETCH(QString, installedCatalogue);
    QFETCH(QString, userCatalogue);
    QFETCH(QByteArray, expected);

    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // "as installed" matches no branch, so the file stays as the first call left it. "a folder"
    // replaces the file with a directory through makeOddFile.
    const auto makeCatalogue = [](const QString &sFile, const QString &sKind) {
        if (sKind == QLatin1String("edited"))
            QVERIFY(writeBytes(sFile, catalogue(unitsNamed({"x", "y", "z"}))));
        else if (sKind == QLatin1String("not UTF-8"))
            QVERIFY(writeBytes(sFile, "unit\r\n\xFF\xFE\r\n"));
        else if (sKind == QLatin1String("a folder"))
            QVERIFY(QFile::remove(sFile) && makeOddFile(sFile, "directory"));
    };
    makeCatalogue(QDir(shipped()).filePath("DISTANCE.txt"), installedCatalogue);
    makeCatalogue(userFile("DISTANCE.txt"), userCatalogue);
    QVERIFY(QFile::remove(userFile("view_DISTANCE.txt")));
    // QtTest fails a test whose ignored message never arrives, so this also requires the warning
    // whenever the installed catalogue cannot be read.
    if (installedCatalogue != QLatin1String("as installed"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^no readable installed catalogue "));
    // The notices differ from row to row and are not what this test checks, so only the seeded
    // file is compared.
    PrepareUserFolder(shipped(), user());
    QCOMPARE(readBytes(userFile("view_DISTANCE.txt")), expected);
}

void TestLauncher::interruptedUpgradeIsCompleted_data()
{
    QTest::addColumn<bool>("catalogueReplaced");
    QTest::newRow("stopped after the selections were carried over") << false;
    QTest::newRow("stopped after the catalogue was replaced") << true;
}

// Sets up, by hand, the files an AREA.txt upgrade leaves when it stops part way, either before or
// after the catalogue copy. Then it checks that one call completes the upgrade and a second finds
// nothing to do.
void TestLauncher::interruptedUpgradeIsCompleted()
{
    QFETCH(bool, catalogueReplaced);

    ship(shipped(), {{"AREA.txt", {"acre", "are", "hectare"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    const QString sOld = ContentChecksum(userFile("AREA.txt"));
    ship(shipped(), {{"AREA.txt", {"acre", "barn", "hectare"}}});
    const QString sNew = ContentChecksum(QDir(shipped()).filePath("AREA.txt"));

    // The state an upgrade of AREA.txt leaves when it stops half-way: the manifest names
    // both states, the selections are already carried over (hectare 2 -> 2, are 1 -> -1).
    const QList<int> after = padded({2, -1});
    QVERIFY(writeBytes(userFile("view_AREA.txt"), selections(after)));
    if (catalogueReplaced)
        QVERIFY(writeBytes(userFile("AREA.txt"), readBytes(QDir(shipped()).filePath("AREA.txt"))));
    // The manifest is a first line and then one line per category with the checksum it was seeded
    // from. AREA.txt's line also names the checksum it is being upgraded to, plus the selections
    // before and after. Each of those lists has two values followed by eleven -1, which makes 13
    // entries in all.
    QStringList manifest{QStringLiteral("header")};
    for (const Category &category : Categories) {
        const QString sName = QLatin1String(category.catalogueFile);
        if (sName == QLatin1String("AREA.txt"))
            manifest << QStringLiteral("AREA.txt seeded=%1 upgrade=%2 from=2,1,%3 to=2,-1,%3")
                            .arg(sOld, sNew, QStringLiteral("-1,").repeated(10) + "-1");
        else
            manifest << sName + " seeded=" + ContentChecksum(userFile(category.catalogueFile));
    }
    QVERIFY(writeBytes(userFile(ManifestFileName), manifest.join("\n").toUtf8()));

    // The catalogue must end as the installed one in both rows, and the selections must stay as
    // already carried.
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("AREA.txt")), readBytes(QDir(shipped()).filePath("AREA.txt")));
    QCOMPARE(readBytes(userFile("view_AREA.txt")), selections(after));
    const auto done = snapshot(user());
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(snapshot(user()), done);
    // The manifest no longer holds an upgrade entry, so the unfinished step is recorded as done.
    QVERIFY(!readBytes(userFile(ManifestFileName)).contains("upgrade="));
}

// An upgrade is pending, because MASS.txt changes, while user() may not be written.
// PrepareUserFolder must throw a message naming the folder and must leave every file as it was. A
// nested folder that cannot be created must be reported too.
void TestLauncher::folderThatCannotBeWrittenFails()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // The folder, and the private parents made for it, are the ordinary user's own.
    giveToOrdinaryUser({m_root->filePath("home"), m_root->filePath("home/.local"),
                        m_root->filePath("home/.local/share"), user()});
    const auto before = snapshot(user());
    QVERIFY(QFile::setPermissions(user(), ReadOnlyFolder));
    ship(shipped(), {{"MASS.txt", {"grain"}}});
    // Opens the temporary root for reading and traversal by everyone, which the ordinary user
    // needs to reach user(), while only its owner may write.
    QVERIFY(QFile::setPermissions(m_root->path(), ReadOnlyFolder | QFile::WriteOwner));

    // Permissions do not bind root: the check runs as an ordinary user then.
    const uid_t iOldEuid = geteuid();
    // Only the effective user changes, so root can switch back. The test is skipped when the
    // switch is refused.
    if (iOldEuid == 0 && seteuid(65534) != 0)
        QSKIP("cannot act as an ordinary user");
    // errorOf runs the call and returns the message of the error it raises.
    const QString sMessage = errorOf([this] { PrepareUserFolder(shipped(), user()); });
    const QString sNested = errorOf([this] { PrepareUserFolder(shipped(), user() + "/deeper"); });
    // Switching back comes before any check, because a failing QVERIFY returns at once and would
    // leave the rest of the tests running as the ordinary user.
    if (iOldEuid == 0)
        QCOMPARE(seteuid(0), 0);

    QVERIFY2(sMessage.startsWith(QStringLiteral("Cannot write to the folder \"%1\". ").arg(user())),
             qPrintable(sMessage));
    QVERIFY2(sNested.startsWith(
                 QStringLiteral("Cannot create the folder \"%1/deeper\". Permission denied")
                     .arg(user())),
             qPrintable(sNested));
    QCOMPARE(snapshot(user()), before);
}

// The hand-written view_MASS.txt differs from what a fresh seed would write. An unchanged snapshot
// therefore shows that nothing was copied or rewritten when the install folder was missing.
void TestLauncher::missingInstalledDataIsToldAndChangesNothing()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QVERIFY(writeBytes(userFile("view_MASS.txt"), selections(padded({1}))));
    const auto before = snapshot(user());
    const QString sGone = m_root->filePath(QStringLiteral("nowhere"));
    QCOMPARE(PrepareUserFolder(sGone, user()),
             QStringList{QStringLiteral("the installed data folder %1 is missing; nothing was "
                                        "copied or updated")
                             .arg(sGone)});
    QCOMPARE(snapshot(user()), before);
}

// The rows show that ZORVIK_HOME comes first and loses its trailing slash. Otherwise an absolute
// XDG_DATA_HOME gets "/zorvik" appended. A relative XDG_DATA_HOME, or none at all, falls back to
// HOME/.local/share/zorvik.
void TestLauncher::userFolderPath_data()
{
    QTest::addColumn<QByteArray>("zorvikHome");
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ZORVIK_HOME wins")
        << QByteArray("/z/home/") << QByteArray("/xdg") << QStringLiteral("/z/home");
    QTest::newRow("XDG_DATA_HOME/zorvik")
        << QByteArray() << QByteArray("/xdg") << QStringLiteral("/xdg/zorvik");
    QTest::newRow("relative XDG_DATA_HOME is ignored")
        << QByteArray() << QByteArray("xdg") << QStringLiteral("/h/.local/share/zorvik");
    QTest::newRow("neither -> ~/.local/share/zorvik")
        << QByteArray() << QByteArray() << QStringLiteral("/h/.local/share/zorvik");
}

void TestLauncher::userFolderPath()
{
    QFETCH(QByteArray, zorvikHome);
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);

    // HOME is set to "/h" so the fallback path can be checked without depending on the machine's
    // real home.
    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", "/h");
    // An empty value in the row means the variable is removed, not set to an empty string.
    zorvikHome.isEmpty() ? qunsetenv("ZORVIK_HOME") : qputenv("ZORVIK_HOME", zorvikHome);
    xdgDataHome.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdgDataHome);
    const QString sPath = UserFolderPath();
    // The variables are restored before the comparison, so a failing QCOMPARE does not leave them
    // changed for later tests.
    qputenv("HOME", oldHome);
    qunsetenv("ZORVIK_HOME");
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(sPath, expected);
}

// /bin/pwd prints its working folder. Standard output equal to user() shows that the launcher
// started its program in that folder. An empty standard error shows that a first start reports
// nothing.
void TestLauncher::launcherStartsTheProgramInTheFolder()
{
    // The "program" prints its working folder.
    QProcess launcher;
    startLauncher(launcher, "/bin/pwd");
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcher.readAllStandardOutput(), (user() + "\n").toUtf8());
    QCOMPARE(launcher.readAllStandardError(), QByteArray());
    QVERIFY(QFileInfo::exists(userFile("view_DISTANCE.txt")));

    // The user's POWER.txt now differs from the install, and a newer POWER.txt is installed. The
    // second start must print that notice with the "zorvik: " prefix and still exit with 0.
    QVERIFY(writeBytes(userFile("POWER.txt"), catalogue(unitsNamed({"mine"}))));
    ship(shipped(), {{"POWER.txt", {"horsepower", "watt"}}});
    // Runs again with the same QProcess, which keeps the environment set by startLauncher above.
    launcher.start(QStringLiteral(ZORVIK_LAUNCHER_EXE),
                   {"--data", shipped(), "--program", "/bin/pwd"});
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcher.readAllStandardError(),
             QStringLiteral("zorvik: your edited POWER.txt in %1 is kept as it is; a newer "
                            "installed version is %2/POWER.txt\n")
                 .arg(user(), shipped())
                 .toUtf8());
}

// user() exists, is empty and may not be written. The launcher must exit with 1, print its error
// with the "zorvik-launcher: " prefix, never start /bin/pwd (so nothing appears on standard
// output) and create nothing in the folder.
void TestLauncher::launcherRefusesAFolderItCannotWrite()
{
    QVERIFY(QDir().mkpath(user()));
    giveToOrdinaryUser({user()});
    QVERIFY(QFile::setPermissions(user(), ReadOnlyFolder));
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORVIK_HOME"), user());
    launcher.setProcessEnvironment(env);
    QString sLauncher = QStringLiteral(ZORVIK_LAUNCHER_EXE);
    if (geteuid() == 0) {
        // Permissions do not bind root: run the launcher as an ordinary user. The build
        // folder may be out of that user's reach (a clone under /root), so it runs a copy.
        const QString sCopy = m_root->filePath(QStringLiteral("zorvik-launcher"));
        QVERIFY(QFile::copy(sLauncher, sCopy));
        // ReadOnlyFolder also carries every execute bit, so the ordinary user can run the copy.
        QVERIFY(QFile::setPermissions(sCopy, ReadOnlyFolder));
        sLauncher = sCopy;
        QVERIFY(QFile::setPermissions(m_root->path(), ReadOnlyFolder | QFile::WriteOwner));
        // Runs in the child after the fork and before exec. The group has to be dropped first,
        // because once the user is no longer root setgid is refused. A failed drop ends the child
        // with 99, which then fails the exit-code check.
        launcher.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        });
    }
    launcher.start(sLauncher, {"--data", shipped(), "--program", "/bin/pwd"});
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitCode(), 1);
    QCOMPARE(launcher.readAllStandardOutput(), QByteArray());
    const QString sError = QString::fromUtf8(launcher.readAllStandardError());
    QVERIFY2(
        sError.startsWith(
            QStringLiteral("zorvik-launcher: Cannot write to the folder \"%1\". ").arg(user())),
        qPrintable(sError));
    QVERIFY(QDir(user()).isEmpty());
}

// Two launchers start on the same install at varying offsets. The selections must move up by
// exactly one unit per round in every category, and every catalogue must become the installed one.
// If any round's shift were applied twice or not at all, the expected list would no longer hold.
void TestLauncher::racingLaunchersKeepEverySelectionOnItsUnit()
{
    // Each round installs a version with one more unit in front of every catalogue, and
    // two launchers start on it, the second a little later each time.
    constexpr int Kept = 60;
    constexpr int Rounds = 30;
    ship(shipped(), unitsWithAdded(0, Kept));
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // Thirteen values, including -1 (no unit) and the indexes 0 and 59 at both ends of the 60 kept
    // units.
    const QList<int> chosen = {59, 0, 30, 17, 1, -1, 42, 58, 2, 3, -1, 44, 9};
    for (const Category &category : Categories)
        QVERIFY(writeBytes(userFile(category.selectionFile), selections(chosen)));

    qint64 iRunMs = 0;
    for (int iRound = 1; iRound <= Rounds; ++iRound) {
        ship(shipped(), unitsWithAdded(iRound, Kept));
        QProcess first;
        QProcess second;
        QElapsedTimer timer;
        timer.start();
        startLauncher(first, "/bin/true");
        // From both at once to about one and a half runs of a launcher apart.
        QTest::qSleep(int(iRunMs * 3 / 2 * ((iRound * 7) % 10) / 9));
        startLauncher(second, "/bin/true");
        QVERIFY(first.waitForFinished(ProcessMs));
        // Measured only in round 1, from the first launcher's start until it finished while the
        // second ran beside it.
        if (iRound == 1)
            iRunMs = timer.elapsed();
        QVERIFY(second.waitForFinished(ProcessMs));
        QCOMPARE(first.exitCode(), 0);
        QCOMPARE(second.exitCode(), 0);
        // Neither launcher prints anything, even when the two overlap.
        QCOMPARE(first.readAllStandardError() + second.readAllStandardError(), QByteArray());

        QList<int> expected;
        // In round 5, for example, 59 becomes 64 and 0 becomes 5, while -1 stays -1.
        for (const int iIndex : chosen)
            expected << (iIndex < 0 ? -1 : iIndex + iRound);
        for (const Category &category : Categories) {
            QVERIFY2(
                readBytes(userFile(category.selectionFile)) == selections(expected),
                qPrintable(QStringLiteral("round %1, %2").arg(iRound).arg(category.selectionFile)));
            QCOMPARE(readBytes(userFile(category.catalogueFile)),
                     readBytes(QDir(shipped()).filePath(category.catalogueFile)));
        }
    }
}

// The script records view_MASS.txt when it starts and writes those bytes back when it ends, after
// the test creates the close file. The launcher started meanwhile must not upgrade MASS.txt: the
// window's write-back of old indexes would then sit beside the new catalogue. It must still seed a
// missing file and leave a temporary file alone.
void TestLauncher::openWindowPostponesTheUpgrade()
{
    // The stand-in for a window holds the lock it got from its launcher, as the program
    // does, and at its close saves back the positions it loaded, as the program does.
    const QString sReady = m_root->filePath("ready");
    const QString sClose = m_root->filePath("close");
    const QString sWindow = m_root->filePath("window.sh");
    // %1 is the temporary root, %2 the ready file and %3 the close file. The script runs in
    // user(), the launcher's working folder for its program, so the bare view_MASS.txt refers to
    // the file there.
    QVERIFY(writeScript(sWindow, QStringLiteral("cp view_MASS.txt %1/loaded\n"
                                                "touch %2\n"
                                                "while [ ! -e %3 ]; do sleep 0.02; done\n"
                                                "cp %1/loaded view_MASS.txt\n")
                                     .arg(m_root->path(), sReady, sClose)
                                     .toUtf8()));
    ship(shipped(), {{"MASS.txt", {"gram", "kilogram", "pound", "ounce"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QVERIFY(writeBytes(userFile("view_MASS.txt"), selections(padded({2, 3, 0, 1}))));

    QProcess window;
    startLauncher(window, sWindow);
    // The script has read the selections once the ready file exists. Only after that is the
    // install changed.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(sReady), 20000);

    // A newer install, and a save of the window under way.
    ship(shipped(), {{"MASS.txt", {"carat", "gram", "kilogram", "pound", "tonne"}}});
    // A temporary name of the same form as the leftovers removed in leftoverTemporariesAreRemoved.
    // While a window is open, it must survive the second launcher.
    const QString sSaving = userFile("view_MASS.txt") + ".k3x9.tmp";
    QVERIFY(writeBytes(sSaving, "1"));
    QVERIFY(QFile::remove(userFile("view_TIME.txt")));
    const auto before = snapshot(user());
    QProcess second;
    startLauncher(second, "/bin/true");
    QVERIFY(second.waitForFinished(ProcessMs));
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(second.readAllStandardError(),
             QStringLiteral("zorvik: a Zorvik window is open on %1, so the newer installed "
                            "MASS.txt will be placed there at a later start, once no window is "
                            "open\n")
                 .arg(user())
                 .toUtf8());
    // Only the missing file was added.
    auto after = snapshot(user());
    // The deleted view_TIME.txt comes back with the first-run selections. Every other file must be
    // exactly as in `before`.
    QCOMPARE(after[QStringLiteral("view_TIME.txt")], selections(DefaultSaved));
    after.erase(QStringLiteral("view_TIME.txt"));
    QCOMPARE(after, before);

    QVERIFY(writeBytes(sClose, ""));
    QVERIFY(window.waitForFinished(ProcessMs));
    QCOMPARE(window.exitCode(), 0);
    // The window wrote back the indexes it loaded, against the old catalogue that is still in
    // place.
    QCOMPARE(readBytes(userFile("view_MASS.txt")), selections(padded({2, 3, 0, 1})));

    // The next start, with no window open, upgrades.
    QProcess third;
    startLauncher(third, "/bin/true");
    QVERIFY(third.waitForFinished(ProcessMs));
    QCOMPARE(third.exitCode(), 0);
    QCOMPARE(third.readAllStandardError(), QByteArray());
    QCOMPARE(readBytes(userFile("MASS.txt")), readBytes(QDir(shipped()).filePath("MASS.txt")));
    // Old {gram, kilogram, pound, ounce} and saved {2, 3, 0, 1} are pound, ounce, gram and
    // kilogram. In {carat, gram, kilogram, pound, tonne}, these are 3, -1, 1 and 2.
    QCOMPARE(readBytes(userFile("view_MASS.txt")), selections(padded({3, -1, 1, 2})));
    // With no window open, the temporary file counts as a leftover and is removed.
    QVERIFY(!QFileInfo::exists(sSaving));
}

void TestLauncher::programHoldsTheLockWhileItsWindowIsOpen()
{
    // The real program, started by hand in the folder.
    ship(shipped(), {{"MASS.txt", {"gram", "kilogram"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QProcess program;
    QByteArray err;
    QVERIFY(startProgram(program, {}, err));

    // flock does not need write access, so opening read-only is enough to test the lock.
    const int fd = ::open(QFile::encodeName(userFile(FolderLockFileName)).constData(), O_RDONLY);
    QVERIFY(fd >= 0);
    // An exclusive lock is refused while the program runs, but a shared one is granted. So the
    // program holds the lock shared, and a second window can open beside it.
    QCOMPARE(::flock(fd, LOCK_EX | LOCK_NB), -1);
    QCOMPARE(::flock(fd, LOCK_SH | LOCK_NB), 0); // another window may open
    ::close(fd);

    ship(shipped(), {{"MASS.txt", {"carat", "gram", "kilogram"}}});
    QProcess launcher;
    startLauncher(launcher, "/bin/true");
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitCode(), 0);
    QVERIFY(launcher.readAllStandardError().contains("a Zorvik window is open"));
    QVERIFY(readBytes(userFile("MASS.txt")) != readBytes(QDir(shipped()).filePath("MASS.txt")));

    // After a kill, the program's lock is released with its last open descriptor, so the next
    // launcher finds the folder free and upgrades.
    program.kill();
    QVERIFY(program.waitForFinished(ProcessMs));
    startLauncher(launcher, "/bin/true");
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.readAllStandardError(), QByteArray());
    QCOMPARE(readBytes(userFile("MASS.txt")), readBytes(QDir(shipped()).filePath("MASS.txt")));
}

// A folder takes the lock file's name, so the lock cannot be taken. The program must still show
// its window and log, under zorvik.lock at info level, that it runs without the lock.
void TestLauncher::programStartsWhereTheLockCannotBeMade()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QVERIFY(QDir(user()).mkdir(QLatin1String(FolderLockFileName)));
    QProcess program;
    QByteArray err;
    QVERIFY(startProgram(program, "zorvik.lock.info=true", err));
    QVERIFY2(err.contains("running without the folder lock"), err.constData());
    program.kill();
    QVERIFY(program.waitForFinished(ProcessMs));
}

// The launcher runs with umask 000. The folders it makes must still be 0700, and its files 0600.
// The script's "umask" output shows that the program is started with umask 0077. A folder that
// already exists keeps its 0755.
void TestLauncher::launcherMakesThePrivateFolder()
{
    // A folder two levels below an existing one, under umask 000; the program reports its
    // umask.
    const QString sExisting = m_root->filePath("existing");
    QVERIFY(QDir().mkpath(sExisting));
    // chmod sets the mode exactly, independent of this process's umask, so the later 0755
    // comparison tests only whether the launcher changed it.
    QVERIFY(::chmod(QFile::encodeName(sExisting).constData(), 0755) == 0);
    const QString sFolder = sExisting + "/made/zorvik";
    const QString sProgram = m_root->filePath("umask.sh");
    QVERIFY(writeScript(sProgram, "umask\n"));
    QProcess launcher;
    QProcessEnvironment env;
    env.insert("ZORVIK_HOME", sFolder);
    // The umask is set in the child before exec, so the launcher itself starts with 000 and must
    // set its own.
    launcher.setChildProcessModifier([] { ::umask(0); });
    startLauncher(launcher, sProgram, env);
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcher.readAllStandardOutput(), QByteArray("0077\n"));

    QCOMPARE(modeOf(sExisting), 0755);
    QCOMPARE(modeOf(sExisting + "/made"), 0700);
    QCOMPARE(modeOf(sFolder), 0700);
    const QStringList files = QDir(sFolder).entryList(QDir::Files | QDir::Hidden);
    // One catalogue and one selection file per category, plus the manifest and the lock that the
    // launcher makes.
    QCOMPARE(files.size(), 2 * CategoryCount + 2); // and the manifest and the lock
    for (const QString &sFile : files)
        QVERIFY2(modeOf(QDir(sFolder).filePath(sFile)) == 0600, qPrintable(sFile));
}

// Rows: the folder's mode, whether the folder belongs to the other user, which file in it does,
// and the error expected (empty when the launcher should carry on). %1 in each error is user().
void TestLauncher::folderOthersCouldUse_data()
{
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("folderOfAnother");
    QTest::addColumn<QString>("fileOfAnother");
    QTest::addColumn<QString>("error");

    QTest::newRow("own folder writable by all -> made 0700, told")
        << 0777 << false << QString() << QString();
    QTest::newRow("own folder writable by the group -> made 0700, told")
        << 0770 << false << QString() << QString();
    QTest::newRow("folder of another user -> refused")
        << 0700 << true << QString()
        << QStringLiteral("The folder \"%1\" belongs to another user; Zorvik keeps your files "
                          "only in a folder of your own.");
    QTest::newRow("open folder of another user -> refused, left as it is")
        << 0777 << true << QString()
        << QStringLiteral("The folder \"%1\" belongs to another user; Zorvik keeps your files "
                          "only in a folder of your own.");
    QTest::newRow("own open folder holding a file of another user -> made 0700, refused")
        << 0777 << false << QStringLiteral("view_TIME.txt")
        << QStringLiteral("The folder \"%1\" could be written by other users, and its "
                          "\"view_TIME.txt\" belongs to another user; remove that file, then "
                          "start Zorvik again.");
    QTest::newRow("own open folder holding a names file of another user -> made 0700, refused")
        << 0777 << false << QStringLiteral("view_names.txt")
        << QStringLiteral("The folder \"%1\" could be written by other users, and its "
                          "\"view_names.txt\" belongs to another user; remove that file, then "
                          "start Zorvik again.");
}

// The launcher must make an own folder that others can write private and say so. It must refuse a
// folder owned by another user and leave that folder's mode alone. If an open own folder holds a
// file owned by another user, it must first make the folder private and then refuse without
// touching any file.
void TestLauncher::folderOthersCouldUse()
{
    QFETCH(int, folderMode);
    QFETCH(bool, folderOfAnother);
    QFETCH(QString, fileOfAnother);
    QFETCH(QString, error);

    if ((folderOfAnother || !fileOfAnother.isEmpty()) && geteuid() != 0)
        QSKIP("making a file of another user needs root");
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // view_TIME.txt already exists after seeding, so the first symlink fails there, and the file
    // is removed before the second try. view_names.txt does not exist yet, so the first try
    // succeeds.
    if (!fileOfAnother.isEmpty())
        QVERIFY(
            ::symlink("/etc/passwd",
                      QFile::encodeName(QDir(user()).filePath(fileOfAnother)).constData()) == 0 ||
            (QFile::remove(QDir(user()).filePath(fileOfAnother)) &&
             ::symlink("/etc/passwd",
                       QFile::encodeName(QDir(user()).filePath(fileOfAnother)).constData()) == 0));
    if (folderOfAnother)
        giveToOrdinaryUser({user()});
    if (!fileOfAnother.isEmpty())
        giveToOrdinaryUser({QDir(user()).filePath(fileOfAnother)});
    // chmod comes after the ownership change. Running as root, the test may still change the mode
    // of a folder it no longer owns.
    QVERIFY(::chmod(QFile::encodeName(user()).constData(), mode_t(folderMode)) == 0);
    const auto before = snapshot(user());

    QProcess launcher;
    startLauncher(launcher, "/bin/true");
    QVERIFY(launcher.waitForFinished(ProcessMs));
    const QString sErr = QString::fromUtf8(launcher.readAllStandardError());
    if (error.isEmpty()) {
        QCOMPARE(launcher.exitCode(), 0);
        QCOMPARE(sErr, QStringLiteral("zorvik: other users could write to your folder %1; it "
                                      "is now private (mode 0700)\n")
                           .arg(user()));
        QCOMPARE(modeOf(user()), 0700);
    } else {
        QCOMPARE(launcher.exitCode(), 1);
        QCOMPARE(sErr, "zorvik-launcher: " + error.arg(user()) + "\n");
        // Made private before its files are looked at, and left so: nobody else can put a
        // file in it between the check and the change.
        QCOMPARE(modeOf(user()), folderOfAnother ? folderMode : 0700);
        QCOMPARE(snapshot(user()), before);
    }
}

void TestLauncher::unreadableSelectionsAreSetAside_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QByteArray>("expected");

    const QByteArray firstRun = selections(DefaultSaved);
    QTest::newRow("cut short (4th line empty) -> first-run selections")
        << QByteArray("\xEF\xBB\xBF"
                      "1\r\n0\r\n-1\r\n")
        << false << QStringLiteral("'' is not a valid integer value") << firstRun;
    QTest::newRow("empty file -> first-run selections")
        << QByteArray() << false << QStringLiteral("'' is not a valid integer value") << firstRun;
    QTest::newRow("markup instead of a number, edited catalogue -> no selection")
        << QByteArray("<h1>big</h1>\n") << true
        << QStringLiteral("'<h1>big</h1>' is not a valid integer value") << selections(padded({}));
    QTest::newRow("not UTF-8 -> first-run selections")
        << QByteArray("1\r\n\xFF\xFE\r\n") << false
        << QStringLiteral("No mapping for the Unicode character exists in the target "
                          "multi-byte code page")
        << firstRun;
    QTest::newRow("a folder in its place -> first-run selections")
        << QByteArray("<folder>") << false << QStringLiteral("it is a folder") << firstRun;
    // Values outside the units and a fourteenth line still make a readable file. Such a file is
    // kept as it is, and no notice is given.
    const QByteArray odd = selections({-5, 999, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 7});
    QTest::newRow("readable: negative, beyond the units, 14 lines -> kept, nothing said")
        << odd << false << QString() << odd;
}

// A selection file that cannot be parsed is renamed to view_DISTANCE-unreadable-<8 digits>-<6
// digits>.txt and replaced. The replacement gets the first-run selections if the catalogue matches
// the install and none if it was edited. A notice quotes the parse error. A readable file, even an
// odd one, is left alone.
void TestLauncher::unreadableSelectionsAreSetAside()
{
    QFETCH(QByteArray, content);
    QFETCH(bool, edited);
    QFETCH(QString, reason);
    QFETCH(QByteArray, expected);

    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    if (edited)
        QVERIFY(writeBytes(userFile("DISTANCE.txt"), catalogue(unitsNamed({"x", "y", "z"}))));
    QVERIFY(QFile::remove(userFile("view_DISTANCE.txt")));
    // "<folder>" is a marker, not content. The selection file becomes a folder with an entry in
    // it, so the set-aside name must move the whole folder.
    if (content == "<folder>")
        QVERIFY(QDir(user()).mkpath("view_DISTANCE.txt/inside"));
    else
        QVERIFY(writeBytes(userFile("view_DISTANCE.txt"), content));

    const QStringList notices = PrepareUserFolder(shipped(), user());
    QCOMPARE(readBytes(userFile("view_DISTANCE.txt")), expected);
    const QStringList kept = QDir(user()).entryList({"view_DISTANCE-unreadable-*.txt"},
                                                    QDir::AllEntries | QDir::NoDotAndDotDot);
    if (reason.isEmpty()) {
        QCOMPARE(notices, QStringList());
        QCOMPARE(kept, QStringList());
        return;
    }
    // Exactly one set-aside name, which the pattern checks for form only, since its digits depend
    // on the moment of the run.
    QCOMPARE(kept.size(), 1);
    QVERIFY2(QRegularExpression("^view_DISTANCE-unreadable-\\d{8}-\\d{6}\\.txt$")
                 .match(kept[0])
                 .hasMatch(),
             qPrintable(kept[0]));
    if (content == "<folder>")
        QVERIFY(QFileInfo::exists(QDir(user()).filePath(kept[0] + "/inside")));
    else
        QCOMPARE(readBytes(QDir(user()).filePath(kept[0])), content);
    QCOMPARE(notices, QStringList{QStringLiteral("view_DISTANCE.txt in %1 could not be read (%2); "
                                                 "it is kept as %3, and a new one holds the "
                                                 "units of a first start")
                                      .arg(user(), reason, kept[0])});
    // Repaired once: the next start says nothing.
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
}

// The test requires removal of temporary names made from a folder file's name, a dot, 1, 4, 6 or 7
// lowercase letters or digits, and ".tmp". Names with an unknown base, an upper-case or 8-digit
// part, no part, a trailing "~" or an extra leading letter must stay.
void TestLauncher::leftoverTemporariesAreRemoved()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    const QStringList leftovers{"view_TIME.txt.1x2y3z.tmp", "DISTANCE.txt.zzzzzzz.tmp",
                                "zorvik-manifest.txt.0.tmp", "view_names.txt.k3x9.tmp"};
    const QStringList others{"notes.txt.abc.tmp",          "view_TIME.txt.ABC.tmp",
                             "view_TIME.txt.1x2y3z.tmp~",  "view_TIME.txt.tmp",
                             "view_TIME.txt.12345678.tmp", "my.tmp",
                             "view_names.txt.tmp",         "xview_names.txt.k3x9.tmp"};
    for (const QString &sName : leftovers + others)
        QVERIFY(writeBytes(QDir(user()).filePath(sName), "x"));

    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    for (const QString &sName : leftovers)
        QVERIFY2(!QFileInfo::exists(QDir(user()).filePath(sName)), qPrintable(sName));
    for (const QString &sName : others)
        QVERIFY2(QFileInfo::exists(QDir(user()).filePath(sName)), qPrintable(sName));
}

void TestLauncher::reportsReachABoxWithoutATerminal_data()
{
    QTest::addColumn<bool>("terminal");
    QTest::addColumn<bool>("error");
    QTest::newRow("notice, standard error a pipe -> printed and boxed") << false << false;
    QTest::newRow("error, standard error a pipe -> printed and boxed") << false << true;
    QTest::newRow("notice, standard error a terminal -> printed only") << true << false;
}

// Where standard error is a pipe, a report must be printed and also written to the box log that
// init points the launcher at. Where it is a terminal, it must be printed only. A notice gets the
// information icon and a launcher error the critical one, and markup is passed as plain text.
void TestLauncher::reportsReachABoxWithoutATerminal()
{
    QFETCH(bool, terminal);
    QFETCH(bool, error);

    // A notice that quotes markup from a file, or a folder that cannot be made.
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QVERIFY(writeBytes(userFile("view_MASS.txt"), "<b>x</b>"));
    QString sHome = user();
    // A regular file takes the place of a parent folder, so the launcher cannot create sHome and
    // must exit with 1.
    if (error) {
        QVERIFY(writeBytes(m_root->filePath("file"), ""));
        sHome = m_root->filePath("file/zorvik");
    }
    const QString sBoxes = m_root->filePath("boxes.log");
    // The log is removed first, so its absence in the terminal row shows that no box was written
    // there.
    QFile::remove(sBoxes);

    int master = -1;
    QProcess launcher;
    if (terminal) {
        // A pseudo-terminal pair. The child opens the other end and puts it on standard error, so
        // the launcher sees a terminal there while the test reads what it printed from `master`.
        master = ::posix_openpt(O_RDWR | O_NOCTTY);
        QVERIFY(master >= 0 && ::grantpt(master) == 0 && ::unlockpt(master) == 0);
        const QByteArray slave = ::ptsname(master);
        // Runs in the child before exec. If the terminal cannot be opened or placed, the child
        // exits with 99, which fails the exit-code check.
        launcher.setChildProcessModifier([slave] {
            const int fd = ::open(slave.constData(), O_RDWR | O_NOCTTY);
            if (fd < 0 || ::dup2(fd, STDERR_FILENO) < 0)
                _exit(99);
        });
    }
    QProcessEnvironment env;
    env.insert("ZORVIK_HOME", sHome);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    startLauncher(launcher, "/bin/true", env);
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitCode(), error ? 1 : 0);

    // The set-aside name is only known after the run, so it is looked up in user(). value(0) gives
    // an empty string if no such file exists, and the comparison then fails.
    const QString sText =
        error ? QStringLiteral("Cannot create the folder \"%1\". Not a directory.").arg(sHome)
              : QStringLiteral("view_MASS.txt in %1 could not be read ('<b>x</b>' is not a "
                               "valid integer value); it is kept as %2, and a new one holds "
                               "the units of a first start")
                    .arg(user(), QDir(user()).entryList({"view_MASS-unreadable-*"}).value(0));
    const QString sPrinted = (error ? "zorvik-launcher: " : "zorvik: ") + sText + "\n";
    if (terminal) {
        QByteArray printed(4096, '\0');
        const ssize_t n = ::read(master, printed.data(), printed.size());
        ::close(master);
        QVERIFY(n > 0);
        printed.truncate(n);
        // The terminal turns each "\n" into "\r\n" on output, so the expected text is changed the
        // same way.
        QCOMPARE(printed, sPrinted.toUtf8().replace("\n", "\r\n"));
        QVERIFY(!QFileInfo::exists(sBoxes));
        return;
    }
    QCOMPARE(QString::fromUtf8(launcher.readAllStandardError()), sPrinted);
    QCOMPARE(QString::fromUtf8(readBytes(sBoxes)),
             QStringLiteral("title=Zorvik icon=%1 format=plain\n%2\n")
                 .arg(error ? "critical" : "information", sText));
}

// Each row names an odd kind of file to put in place of the user's TIME.txt and gives the reason
// the launcher must print. %1 in the reason is user().
void TestLauncher::launcherTellsOfAnOddCatalogueAtOnce_data()
{
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QString>("reason");
    const QString open = QStringLiteral("Cannot open file \"%1/TIME.txt\". ");
    QTest::newRow("named pipe -> told, no wait for a writer")
        << "fifo" << open + "Is a named pipe (FIFO), not a regular file.";
    QTest::newRow("directory -> told") << "directory" << open + "Is a directory.";
    QTest::newRow("link to /dev/zero -> told, nothing read")
        << "link to /dev/zero" << open + "Is a character device, not a regular file.";
    QTest::newRow("100 MB file -> told, nothing read")
        << "sparse 100 MB"
        << QStringLiteral("Cannot read file \"%1/TIME.txt\". The file is larger than 16 MiB.");
}

// The launcher must report an odd TIME.txt at once, keep it and its selections as they are, and
// still start the program. It must also do so without reading the file: its peak memory may be at
// most 64 MiB above that of a start with TIME.txt gone.
void TestLauncher::launcherTellsOfAnOddCatalogueAtOnce()
{
    QFETCH(QString, odd);
    QFETCH(QString, reason);
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QVERIFY(QFile::remove(userFile("TIME.txt")));
    QVERIFY(makeOddFile(userFile("TIME.txt"), odd));
    const QByteArray timeView = readBytes(userFile("view_TIME.txt"));

    QProcess launcher;
    startLauncher(launcher, "/bin/pwd");
    // A launcher that waits on the pipe is ended when the wait runs out.
    QVERIFY(launcher.waitForFinished(ProcessMs));
    QCOMPARE(launcher.exitCode(), 0);
    // /bin/pwd ran, so the odd catalogue did not stop the start.
    QCOMPARE(launcher.readAllStandardOutput(), (user() + "\n").toUtf8());
    QCOMPARE(
        QString::fromUtf8(launcher.readAllStandardError()),
        QStringLiteral("zorvik: TIME.txt in %1 cannot be read and is kept as it is: ").arg(user()) +
            reason.arg(user()) + QLatin1Char('\n'));
    QCOMPARE(readBytes(userFile("view_TIME.txt")), timeView);
    // No more memory than the same start on an ordinary folder takes: the file is not read
    // (reading it whole took gigabytes).
    const long iOddKiB = launcherPeakKiB();
    const QString sOdd = userFile("TIME.txt");
    // A directory has to be removed recursively. Any other kind of file is removed with
    // QFile::remove.
    QVERIFY(QFileInfo(sOdd).isDir() ? QDir(sOdd).removeRecursively() : QFile::remove(sOdd));
    const long iPlainKiB = launcherPeakKiB();
    QVERIFY(iOddKiB > 0 && iPlainKiB > 0);
    // 64 * 1024 KiB is 64 MiB. Both peaks above 0 means both measurements succeeded.
    QVERIFY2(iOddKiB < iPlainKiB + 64 * 1024,
             qPrintable(QStringLiteral("%1 KiB against %2 KiB").arg(iOddKiB).arg(iPlainKiB)));
}

// Measures the peak memory of one launcher run in its own process tree and returns it in KiB, or
// -1 when fork, the pipe or the wait fails, or when the launcher does not end with an exit code.
// That exit code is not checked.
long TestLauncher::launcherPeakKiB() const
{
    // The launcher runs as the only child of a process forked for it, whose RUSAGE_CHILDREN
    // is then that one run's peak; this process's own covers every child of every test.
    const QByteArray program(ZORVIK_LAUNCHER_EXE);
    const QByteArray data = QFile::encodeName(shipped());
    const QByteArray home = "ZORVIK_HOME=" + QFile::encodeName(user());
    // argv[0] is the built launcher's path, which execve runs directly without a PATH search.
    const char *argv[] = {program.constData(), "--data",    data.constData(),
                          "--program",         "/bin/true", nullptr};
    // The environment holds only these two entries. Any box goes to /dev/null.
    const char *envp[] = {home.constData(), "ZORVIK_LAUNCHER_BOX_LOG=/dev/null", nullptr};
    int fds[2];
    // The peak travels back from the forked process through this pipe, because that process cannot
    // return it any other way.
    if (pipe(fds) != 0)
        return -1;
    const pid_t middle = fork();
    // The forked copies end with _exit, not exit, so no exit handlers or buffered output of this
    // test process run a second time in them.
    if (middle == 0) {
        ::close(fds[0]);
        const pid_t child = fork();
        if (child == 0) {
            // The launcher's output is discarded, so it cannot fill a pipe and block.
            const int null = ::open("/dev/null", O_RDWR);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            execve(argv[0], const_cast<char *const *>(argv), const_cast<char *const *>(envp));
            _exit(127);
        }
        int status = 0;
        long iPeak = -1;
        rusage usage{};
        // Only a launcher that ended with an exit code is measured. A crash or signal leaves -1.
        if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
            getrusage(RUSAGE_CHILDREN, &usage) == 0)
            iPeak = usage.ru_maxrss;
        _exit(write(fds[1], &iPeak, sizeof iPeak) == sizeof iPeak ? 0 : 1);
    }
    ::close(fds[1]);
    long iPeak = -1;
    if (middle < 0 || read(fds[0], &iPeak, sizeof iPeak) != sizeof iPeak)
        iPeak = -1;
    ::close(fds[0]);
    // The middle process is reaped so that it does not stay behind as a zombie until the test
    // ends.
    if (middle > 0)
        waitpid(middle, nullptr, 0);
    return iPeak;
}

// QtTest's main without a GUI application. The program under test draws offscreen in its own
// process.
QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
