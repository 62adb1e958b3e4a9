// The launcher's preparation of the user's folder: first run, upgrades that carry saved
// selections over by unit name, edited catalogues kept, missing saved selections, an
// interrupted upgrade, a folder that cannot be written; and the launcher program itself.
#include "../TestFiles.h"
#include "launcher/UserFolder.h"
#include "catalogue/Categories.h"
#include "runtime/ZError.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <memory>
#include <sys/resource.h>
#include <unistd.h>

using namespace testfiles;

namespace {

QList<Unit> unitsNamed(const QStringList &names)
{
    QList<Unit> units;
    for (qsizetype i = 0; i < names.size(); ++i)
        units << Unit{names[i], names[i] + QLatin1Char('s'), QStringLiteral("x"),
                      QString::number(i + 1)};
    return units;
}

QList<int> padded(QList<int> indexes)
{
    while (indexes.size() < RowCount)
        indexes << -1;
    return indexes;
}

// Everyone may look into it; only its owner, and only where WriteOwner is added, may write.
constexpr QFile::Permissions ReadOnlyFolder = QFile::ReadOwner | QFile::ExeOwner
    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

const QStringList DefaultNames{QStringLiteral("base"), QStringLiteral("double")};
const QList<int> DefaultSaved = padded({1, 0});

// The 24 files of an install in `dir`; categories named in `units` get those units.
void ship(const QString &dir, const std::map<QString, QStringList> &units = {},
          const QList<int> &saved = DefaultSaved)
{
    QDir().mkpath(dir);
    for (const Category &category : Categories) {
        const QString sFile = QLatin1String(category.catalogueFile);
        const auto it = units.find(sFile);
        const QStringList names = it == units.end() ? DefaultNames : it->second;
        QVERIFY(writeBytes(QDir(dir).filePath(sFile), catalogue(unitsNamed(names))));
        QVERIFY(writeBytes(QDir(dir).filePath(QLatin1String(category.selectionFile)),
                           selections(saved)));
    }
}

// Every file of a folder, name to content.
std::map<QString, QByteArray> snapshot(const QString &dir)
{
    std::map<QString, QByteArray> files;
    for (const QString &sName : QDir(dir).entryList(QDir::Files | QDir::Hidden))
        files[sName] = readBytes(QDir(dir).filePath(sName));
    return files;
}

} // namespace

class TestLauncher : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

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
    void launcherTellsOfAnOddCatalogueAtOnce_data();
    void launcherTellsOfAnOddCatalogueAtOnce();

private:
    QString shipped() const { return m_root->filePath(QStringLiteral("share/zorvik")); }
    QString user() const { return m_root->filePath(QStringLiteral("home/.local/share/zorvik")); }
    QString userFile(const char *name) const { return QDir(user()).filePath(QLatin1String(name)); }

    std::unique_ptr<QTemporaryDir> m_root;
};

void TestLauncher::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
    ship(shipped());
}

void TestLauncher::cleanup()
{
    QFile::setPermissions(user(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    m_root.reset();
}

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

void TestLauncher::sameContentOtherLineEndsCountsAsUnchanged()
{
    QVERIFY(writeBytes(QDir(shipped()).filePath("TIME.txt"),
                       catalogue(unitsNamed({"second", "minute"}), "$", "\n", false)));
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // Written the program's way: byte-order mark and CR LF.
    QCOMPARE(readBytes(userFile("TIME.txt")), catalogue(unitsNamed({"second", "minute"})));
    QCOMPARE(ContentChecksum(userFile("TIME.txt")),
             ContentChecksum(QDir(shipped()).filePath("TIME.txt")));
    QVERIFY(!ContentChecksum(userFile("TIME.txt")).isEmpty());

    QVERIFY(writeBytes(userFile("view_TIME.txt"), selections(padded({1}))));
    ship(shipped(), {{"TIME.txt", {"hour", "minute", "second"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("view_TIME.txt")), selections(padded({1})));
}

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
    QTest::newRow("repeated name -> the n-th stays the n-th")
        << QStringList{"a", "b", "a"} << padded({2, 0}) << QStringList{"a", "a"}
        << padded({1, 0});
    QTest::newRow("repeated name, fewer now -> the extra one has none")
        << QStringList{"a", "a"} << padded({1, 0}) << QStringList{"x", "a"} << padded({-1, 1});
    QTest::newRow("index beyond the old units or negative -> none")
        << abc << padded({3, 100, -5, -1}) << abc << padded({});
    QTest::newRow("names compare exactly (case, blanks)")
        << abc << padded({0, 1}) << QStringList{"A", " b"} << padded({});
}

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

void TestLauncher::upgradeCarriesSelectionsByName()
{
    ship(shipped(), {{"MASS.txt", {"gram", "kilogram", "pound", "ounce"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    // The user's choices: pound, ounce, gram, and kilogram in row 13.
    const QList<int> saved = padded({2, 3, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1});
    QVERIFY(writeBytes(userFile("view_MASS.txt"), selections(saved)));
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

void TestLauncher::editedCatalogueIsKeptAndToldOnce()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    const QByteArray edited = catalogue(unitsNamed({"base", "double", "my own"}));
    QVERIFY(writeBytes(userFile("TIME.txt"), edited));
    QVERIFY(writeBytes(userFile("view_TIME.txt"), selections(padded({2, 1}))));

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

void TestLauncher::folderFromBeforeTheManifestIsKept()
{
    // A folder filled by hand or by an older start script: no manifest.
    QVERIFY(QDir().mkpath(user()));
    const QByteArray own = catalogue(unitsNamed({"mine"}));
    QVERIFY(writeBytes(userFile("DISTANCE.txt"), own));
    QVERIFY(writeBytes(userFile("view_DISTANCE.txt"), selections(padded({0}))));
    QVERIFY(writeBytes(userFile("TIME.txt"), readBytes(QDir(shipped()).filePath("TIME.txt"))));

    const QStringList notices = PrepareUserFolder(shipped(), user());
    QCOMPARE(notices.size(), 1);
    QVERIFY2(notices[0].startsWith("DISTANCE.txt in " + user() + " differs"), qPrintable(notices[0]));
    QCOMPARE(readBytes(userFile("DISTANCE.txt")), own);
    QCOMPARE(readBytes(userFile("view_DISTANCE.txt")), selections(padded({0})));

    // A file equal to the installed one counts as unchanged and follows upgrades.
    ship(shipped(), {{"TIME.txt", {"double", "base"}}});
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("view_TIME.txt")), selections(padded({0, 1})));
}

void TestLauncher::missingSelectionsAreSeeded_data()
{
    QTest::addColumn<bool>("edited");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("catalogue as installed -> the installed first-run selections")
        << false << selections(DefaultSaved);
    QTest::newRow("catalogue edited -> no selection in any row") << true << selections(padded({}));
}

void TestLauncher::missingSelectionsAreSeeded()
{
    QFETCH(bool, edited);
    QFETCH(QByteArray, expected);

    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    if (edited)
        QVERIFY(writeBytes(userFile("DISTANCE.txt"), catalogue(unitsNamed({"x", "y", "z"}))));
    QVERIFY(QFile::remove(userFile("view_DISTANCE.txt")));
    PrepareUserFolder(shipped(), user());
    QCOMPARE(readBytes(userFile("view_DISTANCE.txt")), expected);
}

void TestLauncher::interruptedUpgradeIsCompleted_data()
{
    QTest::addColumn<bool>("catalogueReplaced");
    QTest::newRow("stopped after the selections were carried over") << false;
    QTest::newRow("stopped after the catalogue was replaced") << true;
}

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

    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(readBytes(userFile("AREA.txt")), readBytes(QDir(shipped()).filePath("AREA.txt")));
    QCOMPARE(readBytes(userFile("view_AREA.txt")), selections(after));
    const auto done = snapshot(user());
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QCOMPARE(snapshot(user()), done);
    QVERIFY(!readBytes(userFile(ManifestFileName)).contains("upgrade="));
}

void TestLauncher::folderThatCannotBeWrittenFails()
{
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    const auto before = snapshot(user());
    QVERIFY(QFile::setPermissions(user(), ReadOnlyFolder));
    ship(shipped(), {{"MASS.txt", {"grain"}}});
    QVERIFY(QFile::setPermissions(m_root->path(), ReadOnlyFolder | QFile::WriteOwner));

    // Permissions do not bind root: the check runs as an ordinary user then.
    const uid_t iOldEuid = geteuid();
    if (iOldEuid == 0 && seteuid(65534) != 0)
        QSKIP("cannot act as an ordinary user");
    const QString sMessage = errorOf([this] { PrepareUserFolder(shipped(), user()); });
    const QString sNested = errorOf([this] { PrepareUserFolder(shipped(), user() + "/deeper"); });
    if (iOldEuid == 0)
        QCOMPARE(seteuid(0), 0);

    QVERIFY2(sMessage.startsWith(QStringLiteral("Cannot write to the folder \"%1\". ").arg(user())),
             qPrintable(sMessage));
    QVERIFY2(sNested.startsWith(QStringLiteral("Cannot create the folder \"%1/deeper\". Permission denied")
                                    .arg(user())),
             qPrintable(sNested));
    QCOMPARE(snapshot(user()), before);
}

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

void TestLauncher::userFolderPath_data()
{
    QTest::addColumn<QByteArray>("zorvikHome");
    QTest::addColumn<QByteArray>("xdgDataHome");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ZORVIK_HOME wins") << QByteArray("/z/home/") << QByteArray("/xdg")
                                      << QStringLiteral("/z/home");
    QTest::newRow("XDG_DATA_HOME/zorvik") << QByteArray() << QByteArray("/xdg")
                                          << QStringLiteral("/xdg/zorvik");
    QTest::newRow("relative XDG_DATA_HOME is ignored") << QByteArray() << QByteArray("xdg")
                                                       << QStringLiteral("/h/.local/share/zorvik");
    QTest::newRow("neither -> ~/.local/share/zorvik") << QByteArray() << QByteArray()
                                                       << QStringLiteral("/h/.local/share/zorvik");
}

void TestLauncher::userFolderPath()
{
    QFETCH(QByteArray, zorvikHome);
    QFETCH(QByteArray, xdgDataHome);
    QFETCH(QString, expected);

    const QByteArray oldHome = qgetenv("HOME");
    qputenv("HOME", "/h");
    zorvikHome.isEmpty() ? qunsetenv("ZORVIK_HOME") : qputenv("ZORVIK_HOME", zorvikHome);
    xdgDataHome.isEmpty() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", xdgDataHome);
    const QString sPath = UserFolderPath();
    qputenv("HOME", oldHome);
    qunsetenv("ZORVIK_HOME");
    qunsetenv("XDG_DATA_HOME");
    QCOMPARE(sPath, expected);
}

void TestLauncher::launcherStartsTheProgramInTheFolder()
{
    // The "program" prints its working folder.
    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORVIK_HOME"), user());
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(ZORVIK_LAUNCHER_EXE),
                   {"--data", shipped(), "--program", "/bin/pwd"});
    QVERIFY(launcher.waitForFinished());
    QCOMPARE(launcher.exitStatus(), QProcess::NormalExit);
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcher.readAllStandardOutput(), (user() + "\n").toUtf8());
    QCOMPARE(launcher.readAllStandardError(), QByteArray());
    QVERIFY(QFileInfo::exists(userFile("view_DISTANCE.txt")));

    QVERIFY(writeBytes(userFile("POWER.txt"), catalogue(unitsNamed({"mine"}))));
    ship(shipped(), {{"POWER.txt", {"horsepower", "watt"}}});
    launcher.start(QStringLiteral(ZORVIK_LAUNCHER_EXE),
                   {"--data", shipped(), "--program", "/bin/pwd"});
    QVERIFY(launcher.waitForFinished());
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcher.readAllStandardError(),
             QStringLiteral("zorvik: your edited POWER.txt in %1 is kept as it is; a newer "
                            "installed version is %2/POWER.txt\n")
                 .arg(user(), shipped())
                 .toUtf8());
}

void TestLauncher::launcherRefusesAFolderItCannotWrite()
{
    QVERIFY(QDir().mkpath(user()));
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
        QVERIFY(QFile::setPermissions(sCopy, ReadOnlyFolder));
        sLauncher = sCopy;
        QVERIFY(QFile::setPermissions(m_root->path(), ReadOnlyFolder | QFile::WriteOwner));
        launcher.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(99);
        });
    }
    launcher.start(sLauncher, {"--data", shipped(), "--program", "/bin/pwd"});
    QVERIFY(launcher.waitForFinished());
    QCOMPARE(launcher.exitCode(), 1);
    QCOMPARE(launcher.readAllStandardOutput(), QByteArray());
    const QString sError = QString::fromUtf8(launcher.readAllStandardError());
    QVERIFY2(sError.startsWith(
                 QStringLiteral("zorvik-launcher: Cannot write to the folder \"%1\". ").arg(user())),
             qPrintable(sError));
    QVERIFY(QDir(user()).isEmpty());
}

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

void TestLauncher::launcherTellsOfAnOddCatalogueAtOnce()
{
    QFETCH(QString, odd);
    QFETCH(QString, reason);
    QCOMPARE(PrepareUserFolder(shipped(), user()), QStringList());
    QVERIFY(QFile::remove(userFile("TIME.txt")));
    QVERIFY(makeOddFile(userFile("TIME.txt"), odd));
    const QByteArray timeView = readBytes(userFile("view_TIME.txt"));

    QProcess launcher;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZORVIK_HOME"), user());
    launcher.setProcessEnvironment(env);
    launcher.start(QStringLiteral(ZORVIK_LAUNCHER_EXE),
                   {"--data", shipped(), "--program", "/bin/pwd"});
    // A launcher that waits on the pipe is ended when the wait runs out.
    QVERIFY(launcher.waitForFinished(20000));
    QCOMPARE(launcher.exitCode(), 0);
    QCOMPARE(launcher.readAllStandardOutput(), (user() + "\n").toUtf8());
    QCOMPARE(
        QString::fromUtf8(launcher.readAllStandardError()),
        QStringLiteral("zorvik: TIME.txt in %1 cannot be read and is kept as it is: ").arg(user()) +
            reason.arg(user()) + QLatin1Char('\n'));
    QCOMPARE(readBytes(userFile("view_TIME.txt")), timeView);
    // Never more memory than a small folder takes: the file is not read.
    rusage usage{};
    QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
    QVERIFY2(usage.ru_maxrss < 200 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
}

QTEST_GUILESS_MAIN(TestLauncher)
#include "tst_launcher.moc"
