// The window's start-up, event wiring, category switches, saved selections, close, error
// reports and Convert runs, each in a temporary working directory of its own.
#include "FileFaults.h"
#include "TestFiles.h"
#include "catalogue/SelectionNames.h"
#include "catalogue/UnitTable.h"
#include "runtime/ZError.h"
#include "window/Zorvik.h"
#include "wording/PowersOfTen.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cerrno>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace testfiles;

namespace {

// Each Unit gives a name, a plural, an abbreviation and a factor as text. The factors count the
// unit per meter, with the meter at 1: one meter is about 3.28 feet. A unit's position in this
// list is the index that saved selections and selectors use, here 0 to 2.
const QList<Unit> DistanceUnits{{"meter", "meters", "m", "1"},
                                {"foot", "feet", "ft", "3.2808398950131234"},
                                {"inch", "inches", "in", "39.370078740157481"}};
// The minute's factor is 1/60, so one second is 0.0166… minutes.
const QList<Unit> TimeUnits{{"second", "seconds", "s", "1"},
                            {"minute", "minutes", "min", "0.016666666666666666"}};
// The kilogram is the base unit with factor 1, and the gram has 1000. Init writes no
// saved-selection file for Mass, so the first visit to Mass meets a missing file.
const QList<Unit> MassUnits{{"gram", "grams", "g", "1000"},
                            {"kilogram", "kilograms", "x", "1"},
                            {"pound", "pounds", "lb", "2.2046226218487757"},
                            {"ounce", "ounces", "oz", "35.27396194958041"}};

// There is one entry per row for the thirteen rows, and -1 means no unit is selected. Distance
// restores meter, foot and inch in rows 1 to 3 and foot in row 13.
const QList<int> DistanceSaved{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 1};
// Time restores minute in row 1 and second in row 2, and leaves every other row without a
// selection.
const QList<int> TimeSaved{1, 0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

// Reads each row's selector index in row order, so the result has the same shape as the saved
// lists and can be compared with them directly.
QList<int> indexesOf(const TForm2 &w)
{
    QList<int> list;
    for (const auto &row : w.Rows)
        list << row.cbx_unit->currentIndex();
    return list;
}

// Each row adds four texts in the order value, abbreviation, first description, second
// description. Row n's texts therefore sit at positions 4(n-1) to 4n-1. For example, row 5 is 16
// to 19, row 13 is 48 to 51, and all thirteen rows give 52.
QStringList editTexts(const TForm2 &w)
{
    QStringList texts;
    for (const auto &row : w.Rows)
        texts << row.ed_value->text() << row.ed_abbrev->text() << row.ed_descripA->text()
              << row.ed_descripB->text();
    return texts;
}

// Lists a selector's item texts, so tests can check which catalogue is loaded.
QStringList itemsOf(const QComboBox *c)
{
    QStringList items;
    for (int i = 0; i < c->count(); ++i)
        items << c->itemText(i);
    return items;
}

// Gives the working directory's file these bytes; empty bytes remove it.
bool replaceFile(const QString &file, const QByteArray &bytes)
{
    // QFile::remove fails on a file that is not there, so a data row with empty bytes must name a
    // file that init wrote.
    return bytes.isEmpty() ? QFile::remove(file) : writeBytes(file, bytes);
}

// Numbers the 52 edits t1 to t52 in the order editTexts reads them. An edit that was emptied can
// then be found by its position.
void fillEdits(TForm2 &w)
{
    int n = 0;
    for (const auto &row : w.Rows)
        for (QLineEdit *e : {row.ed_value, row.ed_abbrev, row.ed_descripA, row.ed_descripB})
            e->setText(QStringLiteral("t%1").arg(++n));
}

} // namespace

// Each test runs in a fresh working directory from init, and ErrorReport is replaced there.
// Messages are collected instead of shown, and reports() hands them out.
class TestZorvik : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startupLoadsDistanceAndWritesNothing();
    void startupFailureThrows_data();
    void startupFailureThrows();
    void programExitsWithApplicationError_data();
    void programExitsWithApplicationError();
    void restoreLeavesUnsavedRowsWithoutSelection();
    void savedIndexBeyondUnitsIsNoSelection();

    void categorySwitchSavesClearsAndLoads();
    void switchAndBackRestoresSelections();
    void clickOnCheckedCategoryDoesNothing();
    void selectorChangeEmptiesOnlyItsRow();
    void rowHandlersRunExactlyOnIndexChanges();
    void choosingInOneListLeavesTheOthers();
    void clearEmptiesAllEditsOnly();
    void firstVisitReportsMissingSelectionsOnce();

    void switchWhoseSaveFailsChangesNothing_data();
    void switchWhoseSaveFailsChangesNothing();
    void staleCategoryNotificationRunsNothing();
    void switchToOddCatalogueIsRefusedAtOnce_data();
    void switchToOddCatalogueIsRefusedAtOnce();
    void switchToMissingCatalogueKeepsPreviousCategory();
    void noCheckedCategoryFailsTheOpenAndKeepsTheListed();
    void switchToBrokenCatalogueSavesNothing();
    void clickOnFailedCategoryDoesNothing();
    void failedRecordIsNotListed();

    void closeSaves();
    void closeWhoseSaveFailsKeepsWindowOpen();
    void saveFaultsAreReported_data();
    void saveFaultsAreReported();
    void defaultReportIsModalBoxWithOk();
    void defaultReportShortensHugeMessage();
    void defaultReportShowsFileTextAsTyped_data();
    void defaultReportShowsFileTextAsTyped();

    void windowBreakdownIsTheCore_data();
    void windowBreakdownIsTheCore();
    void convertInWindow_data();
    void convertInWindow();
    void convertErrorsInWindow_data();
    void convertErrorsInWindow();
    void resultsAreNotInputs_data();
    void resultsAreNotInputs();
    void resultsShowTheStartOfTheirText();
    void zeroOverAResultConvertsToZero_data();
    void zeroOverAResultConvertsToZero();

    void selectionsFollowTheirUnitsOnSwitch();
    void selectionsFollowTheirUnitsBetweenRuns_data();
    void selectionsFollowTheirUnitsBetweenRuns();

private:
    // Building the window reads the checked category's catalogue and saved selections from the
    // working directory.
    std::unique_ptr<TForm2> makeWindow();
    // A window on a seven-unit Distance catalogue with these saved selections.
    std::unique_ptr<TForm2> convertWindow(const QList<int> &saved);
    // Each call returns only the messages since the previous call.
    QStringList reports();

    // Created anew for each test in init and reset in cleanup. The tests' relative file names and
    // the expected messages built from QDir::currentPath() refer to it.
    std::unique_ptr<TempWorkDir> m_dir;
    // Filled by the ErrorReport replacement that init installs.
    QStringList m_reports;
    // The ErrorReport in place before init. Cleanup puts it back, and the message-box tests
    // restore it early so that the real report runs.
    std::function<void(const QString &)> m_oldReport;
};

// Writes catalogues for Distance, Time and Mass, but saved selections only for Distance and Time.
// There is no Energy or Force catalogue unless a test writes one.
void TestZorvik::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
    QVERIFY(writeBytes(QStringLiteral("DISTANCE.txt"), catalogue(DistanceUnits)));
    QVERIFY(writeBytes(QStringLiteral("view_DISTANCE.txt"), selections(DistanceSaved)));
    QVERIFY(writeBytes(QStringLiteral("TIME.txt"), catalogue(TimeUnits)));
    QVERIFY(writeBytes(QStringLiteral("view_TIME.txt"), selections(TimeSaved)));
    QVERIFY(writeBytes(QStringLiteral("MASS.txt"), catalogue(MassUnits)));
    // Messages left over from an earlier test would otherwise appear in this test's first
    // reports() call.
    m_reports.clear();
    // Kept before the replacement below, because the lambda captures this and must not outlive the
    // test.
    m_oldReport = ErrorReport;
    ErrorReport = [this](const QString &message) { m_reports << message; };
}

void TestZorvik::cleanup()
{
    // Restored before the directory goes, so no later code reports into a dead test object.
    ErrorReport = m_oldReport;
    m_dir.reset();
}

std::unique_ptr<TForm2> TestZorvik::makeWindow()
{
    // A failing constructor throws before Form2 is set, as startupFailureThrows checks.
    auto w = std::make_unique<TForm2>();
    return w;
}

// The reports of the last action, which are posted until the action has unwound.
QStringList TestZorvik::reports()
{
    QCoreApplication::processEvents();
    // std::exchange returns the collected list and leaves m_reports empty, so consecutive calls
    // never see the same message twice.
    return std::exchange(m_reports, {});
}

void TestZorvik::startupLoadsDistanceAndWritesNothing()
{
    // A hand-written saved-selection file (LF, no mark, a leading blank) stays as it is:
    // start-up saves nothing.
    const QByteArray handWritten("0\n1\n 2\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n1\n");
    // Written over init's file. Its LF line ends differ from the form the program writes, so
    // unchanged bytes later show that no save ran.
    QVERIFY(writeBytes(QStringLiteral("view_DISTANCE.txt"), handWritten));
    auto w = makeWindow();
    // The global Form2 points at the window that was just built.
    QCOMPARE(Form2, w.get());
    QVERIFY(w->rb_Distance->isChecked());
    for (const auto &row : w->Rows)
        QCOMPARE(itemsOf(row.cbx_unit), (QStringList{"meter", "foot", "inch"}));
    // The line " 2" still reads as index 2 despite its leading blank.
    QCOMPARE(indexesOf(*w), DistanceSaved);
    QCOMPARE(sConversionINDEXES_FILEname, QStringLiteral("view_DISTANCE.txt"));
    QCOMPARE(Units.unit_pleural[1], QStringLiteral("feet"));
    // The file's bytes are exactly as written, so neither the constructor nor the restore rewrote
    // them.
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), handWritten);
    // Only Distance was visited, so nothing was created for Mass.
    QVERIFY(!QFileInfo::exists(QStringLiteral("view_MASS.txt")));
    QVERIFY(reports().isEmpty());
    for (const QString &t : editTexts(*w))
        QVERIFY(t.isEmpty());
}

void TestZorvik::startupFailureThrows_data()
{
    // The name of the file to replace, its new bytes (empty removes it), and the exact message the
    // constructor's ZError must carry.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");
    const QString dir = QDir::currentPath(); // replaced per test below
    // %1 stands for the working directory, which differs in each test. startupFailureThrows fills
    // it with QDir::currentPath().
    QTest::newRow("no unit catalogue") << "DISTANCE.txt" << QByteArray()
                                       << "Cannot open file \"%1/DISTANCE.txt\". No such file or "
                                          "directory";
    QTest::newRow("no saved selections")
        << "view_DISTANCE.txt" << QByteArray()
        << "Cannot open file \"%1/view_DISTANCE.txt\". No such file or directory";
    // A catalogue whose only factor is a word, which does not parse as a number.
    QTest::newRow("bad factor") << "DISTANCE.txt" << catalogue({{"meter", "meters", "m", "one"}})
                                << "'one' is not a valid floating point value";
    // The first line holds a valid index, and the second holds a unit name where an integer is
    // needed.
    QTest::newRow("bad saved index") << "view_DISTANCE.txt" << QByteArray("0\r\nfoot\r\n")
                                     << "'foot' is not a valid integer value";
    // The row names this four-byte file UTF-16. It cannot be mapped to the encoding the reader
    // expects.
    QTest::newRow("UTF-16 catalogue")
        << "DISTANCE.txt" << QByteArray("\xFF\xFEx\0", 4)
        << "No mapping for the Unicode character exists in the target multi-byte code page";
}

// A failure during start-up must leave the constructor by throwing ZError and must not pass
// through ErrorReport.
void TestZorvik::startupFailureThrows()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QVERIFY(replaceFile(file, bytes));
    QString caught;
    try {
        // The window lives only inside the try block. QFAIL is reached only if the constructor
        // returns normally.
        TForm2 w;
        QFAIL("the window was built");
    } catch (const ZError &e) {
        caught = e.message();
    }
    // Only messages with a placeholder get the path. Calling arg on a message without %1 would
    // make Qt warn and change nothing.
    QCOMPARE(caught,
             message.contains(QLatin1String("%1")) ? message.arg(QDir::currentPath()) : message);
    // A failed construction leaves the global Form2 null rather than pointing at a half-built
    // window.
    QCOMPARE(Form2, nullptr);
    // The throw is the only report, and no message was posted.
    QVERIFY(reports().isEmpty());
}

// Each row expects a report line that gives the error kind, then the message and a final full
// stop.
void TestZorvik::programExitsWithApplicationError_data()
{
    // Every kind of error that start-up can meet, with its name, in the last-chance report.
    // odd: what takes the file's place instead of the bytes (see makeOddFile).
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QString>("report");
    QTest::newRow("no unit catalogue -> FileOpenError")
        << "DISTANCE.txt" << QByteArray() << QString()
        << "FileOpenError: Cannot open file \"%1/DISTANCE.txt\". No such file or directory.";
    QTest::newRow("bad factor -> ConvertError")
        << "DISTANCE.txt" << catalogue({{"meter", "meters", "m", "one"}}) << QString()
        << "ConvertError: 'one' is not a valid floating point value.";
    QTest::newRow("bad saved index -> ConvertError")
        << "view_DISTANCE.txt" << QByteArray("0\r\nfoot\r\n") << QString()
        << "ConvertError: 'foot' is not a valid integer value.";
    QTest::newRow("UTF-16 catalogue -> EncodingError")
        << "DISTANCE.txt" << QByteArray("\xFF\xFEx\0", 4) << QString()
        << "EncodingError: No mapping for the Unicode character exists in the target "
           "multi-byte code page.";
    // Laid out as markup, 20 nested tables would keep the report busy for minutes.
    const QString sMarkup = QStringLiteral("<table><tr><td>").repeated(20) +
                            QStringLiteral("<h1>big</h1><a href=\"x\">link</a>");
    // The factor is many nested tables. The report must show it as plain text and finish well
    // within the time limit.
    QTest::newRow("markup in a factor -> shown as text, at once")
        << "DISTANCE.txt" << catalogue({{"meter", "meters", "m", sMarkup}}) << QString()
        << "ConvertError: '" + sMarkup + "' is not a valid floating point value.";
    // makeOddFile puts a named pipe in the catalogue's place. A reader that opened it would wait
    // for a writer.
    QTest::newRow("catalogue is a named pipe -> FileOpenError at once")
        << "DISTANCE.txt" << QByteArray() << "fifo"
        << "FileOpenError: Cannot open file \"%1/DISTANCE.txt\". Is a named pipe (FIFO), not a "
           "regular file.";
    // A link to an endless device must be refused by its kind before any read.
    QTest::newRow("catalogue links to /dev/zero -> FileOpenError, nothing read")
        << "DISTANCE.txt" << QByteArray() << "link to /dev/zero"
        << "FileOpenError: Cannot open file \"%1/DISTANCE.txt\". Is a character device, not a "
           "regular file.";
    // A sparse file with no line breaks. The reader stops at the line limit instead of reading all
    // 100 MB.
    QTest::newRow("saved selections of 100 MB zero bytes -> FileReadError after 64 KiB")
        << "view_DISTANCE.txt" << QByteArray() << "sparse 100 MB"
        << "FileReadError: Cannot read file \"%1/view_DISTANCE.txt\". Line 1 is longer than "
           "64 KiB.";
}

// Runs the built program in this test's directory as a separate process, so that an exception
// escaping start-up reaches the last-chance handler.
void TestZorvik::programExitsWithApplicationError()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, odd);
    QFETCH(QString, report);
    QVERIFY(replaceFile(file, bytes));
    // The file was removed above, so makeOddFile can put the odd kind of file in its place.
    if (!odd.isEmpty())
        QVERIFY(makeOddFile(file, odd));
    QProcess program;
    program.setWorkingDirectory(QDir::currentPath());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the program run and show its report without a display.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    program.setProcessEnvironment(env);
    // Offscreen, the program lays its report out, shows it and closes it itself. A program
    // that waits (on a pipe, on laying out markup) is ended when the wait runs out.
    program.start(QStringLiteral(ZORVIK_EXE), {});
    // Twenty seconds bounds a program that waits. A timeout fails the test instead of hanging it.
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    // Exit code 1 after a normal exit marks the last-chance error path, not a crash.
    QCOMPARE(program.exitCode(), 1);
    const QString err = QString::fromUtf8(program.readAllStandardError());
    // The report must appear on standard error as a whole line: "Application Error: ", the kind
    // and message, then a newline.
    const QString line =
        QStringLiteral("Application Error: ") +
        (report.contains(QLatin1String("%1")) ? report.arg(QDir::currentPath()) : report) +
        QLatin1Char('\n');
    QVERIFY2(err.contains(line), qPrintable(err));
}

void TestZorvik::restoreLeavesUnsavedRowsWithoutSelection()
{
    // Qt selects the first item added to an empty list; the load must not, so rows the
    // restore does not reach stay without a selection.
    QVERIFY(writeBytes(QStringLiteral("view_TIME.txt"), "1\r\n0\r\nminute\r\n"));
    auto w = makeWindow();
    w->rb_Time->click();
    // The restore's failure is reported, not thrown, because the window is already built.
    QCOMPARE(reports(), QStringList{QStringLiteral("'minute' is not a valid integer value.")});
    // Worked result: row 1 gets minute (1), row 2 gets second (0), and rows 3 to 13 stay at -1
    // instead of taking Qt's default first item.
    QList<int> expected(13, -1);
    expected[0] = 1;
    expected[1] = 0;
    QCOMPARE(indexesOf(*w), expected);
    // The whole catalogue is listed even though the restore failed.
    for (const auto &row : w->Rows)
        QCOMPARE(row.cbx_unit->count(), 2);
}

void TestZorvik::savedIndexBeyondUnitsIsNoSelection()
{
    QList<int> saved = DistanceSaved;
    // The three out-of-range indexes all restore as -1. That equals DistanceSaved in those rows,
    // so the comparison below covers them.
    saved[3] = 3;   // one past the last unit
    saved[4] = 500; // beyond the table
    saved[5] = -7;
    QVERIFY(writeBytes(QStringLiteral("view_DISTANCE.txt"), selections(saved)));
    auto w = makeWindow();
    QCOMPARE(indexesOf(*w), DistanceSaved);
    // Closing saves what is shown, so the file ends in the program's own form of DistanceSaved.
    w->close();
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(DistanceSaved));
}

void TestZorvik::categorySwitchSavesClearsAndLoads()
{
    // Time's file in another form than the program writes: the second run rewrites it.
    QVERIFY(writeBytes(QStringLiteral("view_TIME.txt"),
                       "1\n0\n-5\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\nextra\n"));
    auto w = makeWindow();
    // Row 4 gets inch and row 1 loses its selection, so the saved Distance file must differ from
    // DistanceSaved.
    w->cbx_unit04->setCurrentIndex(2);
    w->cbx_unit01->setCurrentIndex(-1);
    fillEdits(*w);
    // Read after the edits were filled, because filling edits does not change indexes.
    QList<int> shown = indexesOf(*w);

    w->rb_Time->click();
    QVERIFY(reports().isEmpty());
    QVERIFY(w->rb_Time->isChecked());
    QVERIFY(!w->rb_Distance->isChecked());
    // The switch saved Distance's shown selections before it loaded Time.
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(shown));
    // -5 was restored as -1, and the extra line was dropped. The rewritten file holds exactly
    // TimeSaved in the program's form.
    QCOMPARE(readBytes(QStringLiteral("view_TIME.txt")), selections(TimeSaved));
    for (const auto &row : w->Rows)
        QCOMPARE(itemsOf(row.cbx_unit), (QStringList{"second", "minute"}));
    QCOMPARE(indexesOf(*w), TimeSaved);
    // Every one of the 52 edits was emptied by the switch.
    QCOMPARE(editTexts(*w), QStringList(52, QString()));
    // The globals for the current file name and unit names now describe Time.
    QCOMPARE(sConversionINDEXES_FILEname, QStringLiteral("view_TIME.txt"));
    QCOMPARE(Units.unit_pleural[1], QStringLiteral("minutes"));
}

void TestZorvik::switchAndBackRestoresSelections()
{
    auto w = makeWindow();
    // Row 7 gets meter, which is not in the saved list, so the return can only match if the switch
    // saved it.
    w->cbx_unit07->setCurrentIndex(0);
    const QList<int> shown = indexesOf(*w);
    w->rb_Time->click();
    // A choice made while Time is shown must be saved when leaving Time and restored when
    // returning.
    w->cbx_unit02->setCurrentIndex(1);
    w->rb_Distance->click();
    QCOMPARE(indexesOf(*w), shown);
    w->rb_Time->click();
    QCOMPARE(w->cbx_unit02->currentIndex(), 1);
    QVERIFY(reports().isEmpty());
}

void TestZorvik::clickOnCheckedCategoryDoesNothing()
{
    // The LF form differs from what a save writes, so unchanged bytes prove that no save ran.
    QVERIFY(writeBytes(QStringLiteral("view_DISTANCE.txt"),
                       "0\n1\n2\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n1\n"));
    auto w = makeWindow();
    fillEdits(*w);
    const QStringList texts = editTexts(*w);
    // Clicking the button that is already checked must not clear edits or save.
    w->rb_Distance->click();
    QVERIFY(w->rb_Distance->isChecked());
    QCOMPARE(editTexts(*w), texts);
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")),
             QByteArray("0\n1\n2\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n-1\n1\n"));
}

void TestZorvik::selectorChangeEmptiesOnlyItsRow()
{
    auto w = makeWindow();
    fillEdits(*w);
    QStringList texts = editTexts(*w);

    // Setting the current index again emits no currentIndexChanged in Qt, so the row's handler
    // does not run.
    w->cbx_unit01->setCurrentIndex(0); // the unit already selected: nothing happens
    QCOMPARE(editTexts(*w), texts);

    // Row 5's four texts, positions 16 to 19, are emptied, and no other row changes.
    w->cbx_unit05->setCurrentIndex(1);
    for (int i = 16; i < 20; ++i)
        texts[i].clear();
    QCOMPARE(editTexts(*w), texts);

    // Clearing the selection also counts as a change, and it empties row 13 at positions 48 to 51.
    w->cbx_unit13->setCurrentIndex(-1);
    for (int i = 48; i < 52; ++i)
        texts[i].clear();
    QCOMPARE(editTexts(*w), texts);
    // Changing a selector saves nothing. Only switches and closes write the file.
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(DistanceSaved));
}

// The index changes of every selector during a switch, row by row: emptying the lists
// takes each selected row to -1, the restore sets each saved index; nothing else changes an
// index, so nothing else runs a row's handler. A load that fails part-way changes only what
// it reached.
void TestZorvik::rowHandlersRunExactlyOnIndexChanges()
{
    // Energy's second record has a word for a factor, so its load fails after the joule.
    QVERIFY(writeBytes(QStringLiteral("ENERGY.txt"),
                       catalogue({{"joule", "joules", "J", "1"},
                                  {"calorie (th)", "calories (th)", "cal", "four"}})));
    auto w = makeWindow();
    // One spy per row, attached before the switch, records every index that row's selector
    // reports.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (const auto &row : w->Rows)
        spies.push_back(
            std::make_unique<QSignalSpy>(row.cbx_unit, &QComboBox::currentIndexChanged));
    // Collects each row's recorded indexes and then clears the spies, so each comparison sees only
    // the changes since the last one.
    const auto changes = [&spies] {
        QList<QList<int>> all;
        for (const auto &spy : spies) {
            QList<int> row;
            for (const QList<QVariant> &call : *spy)
                row << call.at(0).toInt();
            all << row;
            spy->clear();
        }
        return all;
    };

    // Distance {0, 1, 2, -1 .. -1, 1} to Time {1, 0, -1 ..}: two runs.
    w->rb_Time->click();
    QList<QList<int>> expected(13);
    // Row 1 goes meter, then emptied (-1), restored to minute (1), emptied again and restored
    // again. Each run empties the lists and then restores.
    expected[0] = {-1, 1, -1, 1};
    expected[1] = {-1, 0, -1, 0};
    // Row 3 (inch) is emptied in the first run. In the second run it is already -1, so emptying it
    // reports nothing. Rows 4 to 12 never had a unit and report nothing.
    expected[2] = {-1};
    expected[12] = {-1};
    QCOMPARE(changes(), expected);

    // A choice changes its own row only.
    w->cbx_unit02->setCurrentIndex(1);
    expected = QList<QList<int>>(13);
    expected[1] = {1};
    QCOMPARE(changes(), expected);

    // Energy fails at its second factor: the first run empties the lists and stops.
    w->rb_Energy->click();
    QCOMPARE(reports().size(), 1);
    // Only rows 1 and 2 had selections, so only they report -1. The failed load restores nothing,
    // so no further index appears.
    expected = QList<QList<int>>(13);
    expected[0] = {-1};
    expected[1] = {-1};
    QCOMPARE(changes(), expected);
    // Only the record read before the failure is listed.
    for (const auto &row : w->Rows)
        QCOMPARE(itemsOf(row.cbx_unit), QStringList{"joule"});
}

// All selectors list the same units, but each keeps its own choice: picking in one row's
// open list changes that row alone, and another row's list opens on that row's unit.
void TestZorvik::choosingInOneListLeavesTheOthers()
{
    auto w = makeWindow();
    // The popup needs a shown window to open in.
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    fillEdits(*w);
    QStringList texts = editTexts(*w);
    const QList<int> before = indexesOf(*w);

    // Row 3's popup opens on inch (row 2 of the list), its own selection.
    w->cbx_unit03->showPopup();
    QAbstractItemView *list = w->cbx_unit03->view();
    QTRY_VERIFY(list->isVisible());
    QCOMPARE(list->currentIndex().row(), 2);
    list->setCurrentIndex(list->model()->index(0, 0));
    // Return picks meter as a user would, through the popup and not through setCurrentIndex.
    QTest::keyClick(list, Qt::Key_Return);
    QTRY_VERIFY(!list->isVisible());

    QList<int> after = before;
    after[2] = 0;
    QCOMPARE(indexesOf(*w), after);
    // Picking a unit empties row 3's texts at positions 8 to 11 and leaves the others.
    for (int i = 8; i < 12; ++i)
        texts[i].clear();
    QCOMPARE(editTexts(*w), texts);

    w->cbx_unit02->showPopup();
    QAbstractItemView *other = w->cbx_unit02->view();
    QTRY_VERIFY(other->isVisible());
    // Row 2's popup opens on foot, its own choice, and not on the meter just picked in row 3.
    QCOMPARE(other->currentIndex().row(), 1);
    // Escape closes the popup without a choice, so no index changes.
    QTest::keyClick(other, Qt::Key_Escape);
    QTRY_VERIFY(!other->isVisible());
    QCOMPARE(indexesOf(*w), after);
    for (const auto &row : w->Rows)
        QCOMPARE(itemsOf(row.cbx_unit), (QStringList{"meter", "foot", "inch"}));
}

void TestZorvik::clearEmptiesAllEditsOnly()
{
    auto w = makeWindow();
    // Row 6 gets inch, so the check below also proves that Clear left a changed selection alone.
    w->cbx_unit06->setCurrentIndex(2);
    fillEdits(*w);
    const QList<int> shown = indexesOf(*w);
    w->SBn_Clear->click();
    // All 52 edits are emptied, while selectors, category and saved file stay as they were.
    QCOMPARE(editTexts(*w), QStringList(52, QString()));
    QCOMPARE(indexesOf(*w), shown);
    QVERIFY(w->rb_Distance->isChecked());
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(DistanceSaved));
    QVERIFY(reports().isEmpty());
}

void TestZorvik::firstVisitReportsMissingSelectionsOnce()
{
    auto w = makeWindow();
    // Mass has a catalogue but no saved-selection file.
    w->rb_Mass->click();
    QCOMPARE(reports(),
             QStringList{QStringLiteral("Cannot open file \"%1/view_MASS.txt\". No such file or "
                                        "directory.")
                             .arg(QDir::currentPath())});
    for (const auto &row : w->Rows)
        QCOMPARE(row.cbx_unit->count(), 4);
    // All four mass units are listed, and no row is selected.
    QCOMPARE(indexesOf(*w), QList<int>(13, -1));
    // The current file name moved to Mass even though its file could not be read, so a later save
    // writes there.
    QCOMPARE(sConversionINDEXES_FILEname, QStringLiteral("view_MASS.txt"));
    QVERIFY(!QFileInfo::exists(QStringLiteral("view_MASS.txt"))); // the second run was skipped

    // Row 1 gets ounce (3), the only selection, which the next save must record.
    w->cbx_unit01->setCurrentIndex(3);
    // Leaving Mass creates its file from what is shown.
    w->rb_Distance->click();
    QVERIFY(reports().isEmpty());
    QList<int> mass(13, -1);
    mass[0] = 3;
    QCOMPARE(readBytes(QStringLiteral("view_MASS.txt")), selections(mass));
    // The file now exists, so the return loads it without a report.
    w->rb_Mass->click();
    QVERIFY(reports().isEmpty());
    QCOMPARE(indexesOf(*w), mass);
}

void TestZorvik::switchWhoseSaveFailsChangesNothing_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // The reason text the report must carry after the path.
    QTest::newRow("saved-selection file is a directory -> one report, Distance kept")
        << "directory"
        << "Is a directory";
    QTest::newRow("saved-selection file is read-only -> one report, Distance kept")
        << "read-only" << QString::fromLocal8Bit(std::strerror(EACCES));
}

void TestZorvik::switchWhoseSaveFailsChangesNothing()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    const QString sDistance = QStringLiteral("view_DISTANCE.txt");
    auto w = makeWindow();
    w->show();
    w->cbx_unit04->setCurrentIndex(2);
    fillEdits(*w);
    const QStringList texts = editTexts(*w);
    const QList<int> shown = indexesOf(*w);
    // Row 4 shows inch, so the shown selections differ from those saved.
    QCOMPARE(shown.at(3), 2);
    const QByteArray timeBefore = readBytes(QStringLiteral("view_TIME.txt"));
    if (fault == QLatin1String("directory")) {
        // A directory with the file's name makes creating the file fail.
        QVERIFY(QFile::remove(sDistance));
        QVERIFY(QDir().mkdir(sDistance));
    } else {
        // Without write permission for the owner, the save cannot create the file.
        QVERIFY(QFile::setPermissions(sDistance, QFile::ReadOwner | QFile::ReadUser));
    }
    // Read after the fault is in place, to prove that the failed save leaves it untouched.
    const QByteArray distanceBefore = readBytes(sDistance);

    w->rb_Time->click();
    // One report: checking Distance again ran no switch (which would fail and report again).
    QCOMPARE(reports(), QStringList{QStringLiteral("Cannot create file \"%1/view_DISTANCE.txt\". "
                                                   "%2.")
                                        .arg(QDir::currentPath(), reason)});
    // The category still listed is checked again, and nothing else changed.
    QVERIFY(w->rb_Distance->isChecked());
    QVERIFY(!w->rb_Time->isChecked());
    QCOMPARE(editTexts(*w), texts);
    QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"meter", "foot", "inch"}));
    QCOMPARE(indexesOf(*w), shown);
    QCOMPARE(readBytes(sDistance), distanceBefore);
    QCOMPARE(readBytes(QStringLiteral("view_TIME.txt")), timeBefore);
    QCOMPARE(sConversionINDEXES_FILEname, sDistance);

    // Once the file can be written, the same click switches.
    if (fault == QLatin1String("directory"))
        QVERIFY(QDir().rmdir(sDistance));
    else
        QVERIFY(QFile::setPermissions(sDistance, QFile::ReadOwner | QFile::WriteOwner));
    w->rb_Time->click();
    QVERIFY(reports().isEmpty());
    QVERIFY(w->rb_Time->isChecked());
    QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"second", "minute"}));
    // The successful retry saved the selections shown before the first attempt, with row 4 still
    // inch.
    QCOMPARE(readBytes(sDistance), selections(shown));
}

void TestZorvik::staleCategoryNotificationRunsNothing()
{
    // A button told it gained the check it no longer has (its switch was undone) must not
    // switch: no save, no clearing, no load.
    auto w = makeWindow();
    fillEdits(*w);
    const QStringList texts = editTexts(*w);
    const QByteArray distanceBefore = readBytes(QStringLiteral("view_DISTANCE.txt"));
    // Row 2's index changes with signals blocked, so the shown selections no longer match the file
    // while the edits keep their texts. Any save would then change the file's bytes.
    w->cbx_unit02->blockSignals(true);
    w->cbx_unit02->setCurrentIndex(0);
    w->cbx_unit02->blockSignals(false);

    // The signal is emitted directly while Time is unchecked, as a late notification would arrive.
    emit w->rb_Time->toggled(true);
    QVERIFY(reports().isEmpty());
    QVERIFY(w->rb_Distance->isChecked());
    QCOMPARE(editTexts(*w), texts);
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), distanceBefore);
}

void TestZorvik::switchToOddCatalogueIsRefusedAtOnce_data()
{
    QTest::addColumn<QString>("odd");
    QTest::addColumn<QString>("report");
    // Each report names the catalogue with the working directory filled in later.
    const QString open = QStringLiteral("Cannot open file \"%1/TIME.txt\". ");
    QTest::newRow("named pipe -> refused, no wait for a writer")
        << "fifo" << open + "Is a named pipe (FIFO), not a regular file.";
    QTest::newRow("directory -> refused") << "directory" << open + "Is a directory.";
    QTest::newRow("link to /dev/zero -> refused, nothing read")
        << "link to /dev/zero" << open + "Is a character device, not a regular file.";
    // A sparse file with no line break. It is read only up to the 64 KiB line limit.
    QTest::newRow("100 MB of zero bytes -> refused after 64 KiB")
        << "sparse 100 MB"
        << QStringLiteral("Cannot read file \"%1/TIME.txt\". Line 1 is longer than 64 KiB.");
}

void TestZorvik::switchToOddCatalogueIsRefusedAtOnce()
{
    QFETCH(QString, odd);
    QFETCH(QString, report);
    // init's catalogue is removed so that makeOddFile can put the odd file in its place.
    QVERIFY(QFile::remove(QStringLiteral("TIME.txt")));
    QVERIFY(makeOddFile(QStringLiteral("TIME.txt"), odd));
    // A reader that waited on the pipe would be let go after a while, and then read nothing.
    const FifoRelease release(QStringLiteral("TIME.txt"), 5);
    auto w = makeWindow();
    w->rb_Time->click();
    // The report carries the working directory, and Distance's units stay listed.
    QCOMPARE(reports(), QStringList{report.arg(QDir::currentPath())});
    QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"meter", "foot", "inch"}));
}

void TestZorvik::switchToMissingCatalogueKeepsPreviousCategory()
{
    auto w = makeWindow();
    w->cbx_unit09->setCurrentIndex(2);
    QList<int> shown = indexesOf(*w);
    fillEdits(*w);
    // Force has no catalogue in the working directory.
    w->rb_Force->click();
    QCOMPARE(reports(), QStringList{QStringLiteral("Cannot open file \"%1/FORCE.txt\". No such "
                                                   "file or directory.")
                                        .arg(QDir::currentPath())});
    // Force stays checked, although Distance's units and selections remain.
    QVERIFY(w->rb_Force->isChecked());
    // The edits are emptied even though the load failed.
    QCOMPARE(editTexts(*w), QStringList(52, QString()));
    QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"meter", "foot", "inch"}));
    QCOMPARE(indexesOf(*w), shown);
    // The current file name stays Distance's, so the next save cannot write Distance's selections
    // under Force's name.
    QCOMPARE(sConversionINDEXES_FILEname, QStringLiteral("view_DISTANCE.txt"));

    // The next save stores Distance's shown selections under Distance's name again.
    w->cbx_unit09->setCurrentIndex(1);
    shown = indexesOf(*w);
    QVERIFY(w->close());
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(shown));
}

void TestZorvik::noCheckedCategoryFailsTheOpenAndKeepsTheListed()
{
    auto w = makeWindow();
    w->cbx_unit04->setCurrentIndex(2);
    const QList<int> shown = indexesOf(*w);
    // Unchecking the only checked button runs its handler with no category checked: the
    // load opens the empty name, which fails, and nothing reads a category.
    w->rb_Distance->setAutoExclusive(false);
    w->rb_Distance->setChecked(false);
    const QStringList reported = reports();
    QCOMPARE(reported.size(), 1);
    // Only the start of the message is fixed, because the name of the file the load tried to open
    // is not.
    QVERIFY2(reported.first().startsWith(QStringLiteral("Cannot open file \"")),
             qPrintable(reported.first()));
    QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"meter", "foot", "inch"}));
    QCOMPARE(indexesOf(*w), shown);
    // The failed open changed neither the listed units, the selections nor the file name.
    QCOMPARE(sConversionINDEXES_FILEname, QStringLiteral("view_DISTANCE.txt"));
    // The file holds the shown selections, with row 4 as inch, so the save ran before the open
    // failed.
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(shown));
}

void TestZorvik::switchToBrokenCatalogueSavesNothing()
{
    // Energy fails at its second record, so only the joule gets listed.
    QVERIFY(writeBytes(QStringLiteral("ENERGY.txt"),
                       catalogue({{"joule", "joules", "J", "1"},
                                  {"calorie (th)", "calories (th)", "cal", "four"},
                                  {"erg", "ergs", "erg", "1e7"}})));
    auto w = makeWindow();
    // The saved bytes of the selections as loaded. The first switch saves these same values.
    const QByteArray distanceBefore = selections(indexesOf(*w));
    w->rb_Energy->click();
    QCOMPARE(reports(), QStringList{QStringLiteral("'four' is not a valid floating point value.")});
    QCOMPARE(itemsOf(w->cbx_unit01), QStringList{"joule"});
    // The failed load restored nothing, so every row is empty.
    QCOMPARE(indexesOf(*w), QList<int>(13, -1));

    // Energy's half-loaded units must not land in Distance's file, nor in Energy's.
    w->cbx_unit01->setCurrentIndex(0);
    // Closing succeeds but writes no file, because Energy never loaded completely.
    QVERIFY(w->close());
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), distanceBefore);
    QVERIFY(!QFileInfo::exists(QStringLiteral("view_ENERGY.txt")));

    // A later switch loads in full and saves again.
    w->rb_Time->click();
    QVERIFY(reports().isEmpty());
    QCOMPARE(indexesOf(*w), TimeSaved);
    // Leaving the half-loaded Energy saved nothing, so Distance's file is still as before.
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), distanceBefore);
    w->cbx_unit03->setCurrentIndex(1);
    QVERIFY(w->close());
    // Time restored its saved list, and row 3 was then set to minute before the close.
    QList<int> time = TimeSaved;
    time[2] = 1;
    QCOMPARE(readBytes(QStringLiteral("view_TIME.txt")), selections(time));
}

void TestZorvik::clickOnFailedCategoryDoesNothing()
{
    auto w = makeWindow();
    w->rb_Force->click();
    // Force has no catalogue, so the switch reports one error.
    QCOMPARE(reports().size(), 1);
    QVERIFY(writeBytes(QStringLiteral("FORCE.txt"), catalogue({{"newton", "newtons", "N", "1"}})));
    // Force is still checked, so this click runs no switch even though the catalogue now exists.
    w->rb_Force->click();
    QVERIFY(reports().isEmpty());
    // Distance's units are still listed.
    QCOMPARE(w->cbx_unit01->itemText(0), QStringLiteral("meter"));
    // Only checking another category and then Force loads it again.
    w->rb_Distance->click();
    w->rb_Force->click();
    QCOMPARE(w->cbx_unit01->itemText(0), QStringLiteral("newton"));
}

void TestZorvik::failedRecordIsNotListed()
{
    // Energy's third record of four has a bad factor. Distance, loaded before, left its
    // inch at position 2: a listed third unit would convert with the inch's factor.
    QVERIFY(writeBytes(QStringLiteral("ENERGY.txt"),
                       catalogue({{"joule", "joules", "J", "1"},
                                  {"calorie (th)", "calories (th)", "cal", "0.2390057361376673"},
                                  {"erg", "ergs", "erg", "1,5"},
                                  {"watt hour", "watt hours", "Wh", "2.777777777777778E-4"}})));
    auto w = makeWindow();
    // Distance had inch at position 2. A listed erg at the same position would show a stale unit.
    w->rb_Energy->click();
    QCOMPARE(reports(), QStringList{QStringLiteral("'1,5' is not a valid floating point value.")});
    for (const auto &row : w->Rows)
        QCOMPARE(itemsOf(row.cbx_unit), (QStringList{"joule", "calorie (th)"}));
    // The list holds two items, so index 2 is out of range and leaves no selection.
    w->cbx_unit03->setCurrentIndex(2);
    QCOMPARE(w->cbx_unit03->currentIndex(), -1);

    w->cbx_unit01->setCurrentIndex(0);
    w->cbx_unit02->setCurrentIndex(1);
    // 1000 joules, typed into row 1 as a user would type them.
    QTest::keyClicks(w->ed_value01, "1000");
    w->SBn_Convert->click();
    QVERIFY(reports().isEmpty());
    QStringList expected(52, QString());
    // Worked example: 1000 J is shown as 1.000 with prefix k, so row 1 reads kilojoule, a thousand
    // joules.
    expected[0] = "1.000";
    expected[1] = "kJ";
    expected[2] = "kilojoule  (10^3 J)";
    expected[3] = "thousand joules";
    // Worked example: 1000 × 0.2390057… gives 239.006 calories. At 10^0 no prefix applies, and the
    // second description starts with a space and the plural.
    expected[4] = "239.006";
    expected[5] = "cal";
    expected[6] = "calorie (th)  (10^0 cal)";
    expected[7] = " calories (th)";
    QCOMPARE(editTexts(*w), expected);
}

void TestZorvik::closeSaves()
{
    auto w = makeWindow();
    w->show();
    w->cbx_unit11->setCurrentIndex(2);
    const QList<int> shown = indexesOf(*w);
    // Close returns true when the save succeeds, and the window hides.
    QVERIFY(w->close());
    QVERIFY(!w->isVisible());
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(shown));
}

void TestZorvik::closeWhoseSaveFailsKeepsWindowOpen()
{
    auto w = makeWindow();
    w->show();
    QVERIFY(QFile::remove(QStringLiteral("view_DISTANCE.txt")));
    // A directory in the file's place makes the save on close fail.
    QVERIFY(QDir().mkdir(QStringLiteral("view_DISTANCE.txt")));
    // The failed save makes close return false, and the window stays shown.
    QVERIFY(!w->close());
    QVERIFY(w->isVisible());
    QCOMPARE(reports(), QStringList{QStringLiteral("Cannot create file \"%1/view_DISTANCE.txt\". "
                                                   "Is a directory.")
                                        .arg(QDir::currentPath())});
    // Each later close tries again.
    QVERIFY(QDir().rmdir(QStringLiteral("view_DISTANCE.txt")));
    QVERIFY(w->close());
    // Nothing changed, so the retry writes the program's form of DistanceSaved.
    QCOMPARE(readBytes(QStringLiteral("view_DISTANCE.txt")), selections(DistanceSaved));
}

void TestZorvik::saveFaultsAreReported_data()
{
    // op: the writer's step made to fail ("" for none); readOnly: the saved-selection file
    // is made read-only instead.
    QTest::addColumn<bool>("close");
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("report");
    const QString write = QStringLiteral("Cannot write file \"%1/view_DISTANCE.txt\". %2.");
    const QString create = QStringLiteral("Cannot create file \"%1/view_DISTANCE.txt\". %2.");
    const auto reason = [](int e) { return QString::fromLocal8Bit(std::strerror(e)); };
    // Every fault is tried twice, once on close and once on a switch to Time.
    for (const bool close : {true, false}) {
        const char *action = close ? "close" : "switch";
        // arg with two values fills %1 with "%1" again and %2 with the reason, so the working
        // directory can be filled in at run time.
        QTest::addRow("%s: sync fails (EIO)", action)
            << close << "sync" << EIO << false << write.arg(QStringLiteral("%1"), reason(EIO));
        QTest::addRow("%s: disk full at the write (ENOSPC)", action)
            << close << "write" << ENOSPC << false
            << write.arg(QStringLiteral("%1"), reason(ENOSPC));
        QTest::addRow("%s: rename fails (EIO)", action)
            << close << "rename" << EIO << false << write.arg(QStringLiteral("%1"), reason(EIO));
        QTest::addRow("%s: temporary file cannot be created (EIO)", action)
            << close << "open" << EIO << false << create.arg(QStringLiteral("%1"), reason(EIO));
        // No injected fault and no error number. Here the read-only permission alone makes the
        // create fail with EACCES.
        QTest::addRow("%s: read-only file", action)
            << close << "" << 0 << true << create.arg(QStringLiteral("%1"), reason(EACCES));
    }
}

void TestZorvik::saveFaultsAreReported()
{
    // The error is reported, the old file stays whole, the window stays open (a close) or
    // nothing else of the switch happens; the next try succeeds once the fault is gone.
    QFETCH(bool, close);
    QFETCH(QString, op);
    QFETCH(int, error);
    QFETCH(bool, readOnly);
    QFETCH(QString, report);
    const QString file = QStringLiteral("view_DISTANCE.txt");
    auto w = makeWindow();
    w->show();
    // Row 5 gets foot, so the shown selections differ from the file and a successful save would
    // change it.
    w->cbx_unit05->setCurrentIndex(1);
    fillEdits(*w);
    const QStringList texts = editTexts(*w);
    const QList<int> shown = indexesOf(*w);
    const QByteArray before = readBytes(file);
    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadUser));
    {
        // Limited to this block, so the retry below runs without the injected fault.
        FileFault fault(op, 1, error);
        if (close)
            QVERIFY(!w->close());
        else
            w->rb_Time->click();
    }
    // Exactly one report, so the failed switch did not report a second time.
    QCOMPARE(reports(), QStringList{report.arg(QDir::currentPath())});
    QCOMPARE(readBytes(file), before);
    // The view_ files are still the two that init wrote. The failure left no extra one, and the
    // switch created none.
    QCOMPARE(QDir().entryList({QStringLiteral("view_*")}, QDir::Files),
             (QStringList{file, QStringLiteral("view_TIME.txt")}));
    QVERIFY(w->isVisible());
    QCOMPARE(editTexts(*w), texts);
    QCOMPARE(indexesOf(*w), shown);
    QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"meter", "foot", "inch"}));

    if (readOnly)
        QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner));
    // A close retries the save, while the switch is tried again from a still-checked Distance.
    if (close) {
        QVERIFY(w->close());
    } else {
        QVERIFY(w->rb_Distance->isChecked());
        w->rb_Time->click();
        QVERIFY(reports().isEmpty());
        QCOMPARE(itemsOf(w->cbx_unit01), (QStringList{"second", "minute"}));
    }
    // The retry writes the selections shown before the failure, with row 5 as foot.
    QCOMPARE(readBytes(file), selections(shown));
}

namespace {

// Polls for the next modal message box, hands it to `inspect` and answers it with OK.
void answerNextBox(QTimer &poll, const std::function<void(QMessageBox *)> &inspect)
{
    // The timer is captured by reference, so it must outlive the box. inspect is copied because
    // the caller's lambda may be a temporary.
    QObject::connect(&poll, &QTimer::timeout, [&poll, inspect] {
        // Until the report's box is shown, no modal widget is active, so the timer fires again 10
        // ms later.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Stopping first makes the lambda inspect and answer only one box.
        poll.stop();
        inspect(box);
        // OK closes the modal box, so its event loop returns and the test goes on.
        box->button(QMessageBox::Ok)->click();
    });
    poll.start(10);
}

} // namespace

void TestZorvik::defaultReportIsModalBoxWithOk()
{
    // The real report is put back, so the error appears as a message box.
    ErrorReport = m_oldReport;
    auto w = makeWindow();
    w->show();
    QString text, title;
    int buttons = -1;
    bool modal = false;
    // The box appears once the click has unwound.
    QTimer poll;
    // The poll is armed before the click, because the box's event loop would block anything
    // started after it.
    answerNextBox(poll, [&](QMessageBox *box) {
        text = box->text();
        title = box->windowTitle();
        buttons = int(box->buttons().size());
        modal = box->isModal();
    });
    // Force has no catalogue, so this switch reports an error.
    w->rb_Force->click();
    // QTRY_VERIFY spins the event loop until the poll has answered the box.
    QTRY_VERIFY(!text.isEmpty());
    QCOMPARE(text, QStringLiteral("Cannot open file \"%1/FORCE.txt\". No such file or directory.")
                       .arg(QDir::currentPath()));
    QCOMPARE(buttons, 1);
    QVERIFY(modal);
    QCOMPARE(title, QStringLiteral("Zorvik"));
    QVERIFY(w->isVisible()); // the program goes on
}

void TestZorvik::defaultReportShortensHugeMessage()
{
    // A saved-selection file whose first line is 60000 digits, just within the line limit.
    constexpr int iDigits = 60000;
    // Sixty thousand sevens followed by CRLF. Just under the 64 KiB line limit, so the line is
    // read and fails as an integer.
    QVERIFY(writeBytes(QStringLiteral("view_TIME.txt"), QByteArray(iDigits, '7') + "\r\n"));
    ErrorReport = m_oldReport;
    auto w = makeWindow();
    w->show();
    QString text;
    QTimer poll;
    answerNextBox(poll, [&](QMessageBox *box) { text = box->text(); });
    w->rb_Time->click();
    QTRY_VERIFY(!text.isEmpty());
    const QString message = QStringLiteral("'%1' is not a valid integer value.")
                                .arg(QString(iDigits, QLatin1Char('7')));
    // Worked example: the message is 60032 characters. The box keeps the first 4000 and the last
    // 4000, joined by a spaced ellipsis, 8003 characters in all.
    QCOMPARE(text, message.left(4000) + QStringLiteral(" \u2026 ") + message.right(4000));
}

void TestZorvik::defaultReportShowsFileTextAsTyped_data()
{
    QTest::addColumn<QString>("factor");
    // A heading and a link must appear as typed and not be rendered.
    QTest::newRow("heading and link -> shown as typed, no link")
        << QStringLiteral("<h1>big</h1><a href=\"x\">link</a>");
    // Laid out as markup, 14 nested tables take seconds.
    QTest::newRow("14 nested tables -> shown as typed, at once")
        << QStringLiteral("<table><tr><td>").repeated(14) + QStringLiteral("1");
}

void TestZorvik::defaultReportShowsFileTextAsTyped()
{
    QFETCH(QString, factor);
    QVERIFY(
        writeBytes(QStringLiteral("TIME.txt"), catalogue({{"second", "seconds", "s", factor}})));
    ErrorReport = m_oldReport;
    auto w = makeWindow();
    w->show();
    QString text;
    // Starting at AutoText makes the checks fail if the inspect lambda never ran or found no
    // label.
    Qt::TextFormat boxFormat = Qt::AutoText;
    Qt::TextFormat labelFormat = Qt::AutoText;
    QString labelText;
    QTimer poll;
    answerNextBox(poll, [&](QMessageBox *box) {
        text = box->text();
        boxFormat = box->textFormat();
        // QMessageBox shows its text in a child label of this object name. Its own format is
        // checked as well.
        if (const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))) {
            labelFormat = label->textFormat();
            labelText = label->text();
        }
    });
    w->rb_Time->click();
    QTRY_VERIFY(!text.isEmpty());
    const QString message = "'" + factor + "' is not a valid floating point value.";
    QCOMPARE(text, message);
    // Both the box and its label use plain text, so tags in the file are shown as characters.
    QCOMPARE(boxFormat, Qt::PlainText);
    QCOMPARE(labelFormat, Qt::PlainText);
    QCOMPARE(labelText, message);
}

void TestZorvik::windowBreakdownIsTheCore_data()
{
    // The rows cover a large value, a small negative one, an extreme exponent, zero and infinity.
    QTest::addColumn<double>("rNum");
    QTest::newRow("1500") << 1500.0;
    QTest::newRow("-0.004") << -0.004;
    QTest::newRow("5e70") << 5e70;
    QTest::newRow("0") << 0.0;
    QTest::newRow("INF") << std::numeric_limits<double>::infinity();
}

void TestZorvik::windowBreakdownIsTheCore()
{
    QFETCH(double, rNum);
    PowersOfTenResult r;
    // UsePlural is set opposite to the core's answer and every string to "stale", so the
    // comparison fails unless the window's method writes every output.
    r.UsePlural = !PowersOfTen(rNum).UsePlural;
    r.sDecimal = r.sPrefix = r.sAbbrev = r.sCommonNam = r.sMathNota = r.sENota = "stale";
    // The window's method fills its output references. Its results must equal those of the free
    // PowersOfTen for the same number.
    TForm2::PowersOfTen(rNum, r.sDecimal, r.sPrefix, r.sAbbrev, r.sCommonNam, r.sMathNota, r.sENota,
                        r.UsePlural);
    // The comparison uses the result type's operator== over all its fields.
    QVERIFY(r == PowersOfTen(rNum));
}

std::unique_ptr<TForm2> TestZorvik::convertWindow(const QList<int> &saved)
{
    // Seven units with factors per meter. The furlong's abbreviation is x, and the expected
    // results show no abbreviation for it.
    const QList<Unit> units{
        {"meter", "meters", "m", "1"},
        {"foot", "feet", "ft", "3.2808398950131234"},
        {"inch", "inches", "in", "39.370078740157481"},
        {"furlong", "furlongs", "x", "0.0049709695378986715"},
        {"mile", "miles", "mi", "0.00062137119223733397"},
        {"light-year", "light-years", "ly", "1.0570008340246154E-16"},
        {"angstrom", "angstroms", "A", "1e10"},
    };
    // A failed write returns null, and each caller checks that before using the window.
    if (!writeBytes("DISTANCE.txt", catalogue(units)) ||
        !writeBytes("view_DISTANCE.txt", selections(saved)))
        return nullptr;
    return makeWindow();
}

void TestZorvik::convertInWindow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    // Worked example: 1500 m gives 1.500 with prefix k, so kilometer, a thousand meters.
    const QString km = "1.500|km|kilometer  (10^3 m)|thousand meters";
    // Worked example: 1500 × 3.2808 is 4921.26 ft, shown as 4.921 kilofeet.
    QTest::newRow("01 foot, above the entry") << 1 << "4.921|kft|kilofoot  (10^3 ft)|thousand feet";
    QTest::newRow("02 meter, the entry row shows its breakdown") << 2 << km;
    // 1500 × 0.00497 is 7.456 furlongs. Without an abbreviation, the abbreviation is empty and the
    // description names only the power and the plural.
    QTest::newRow("03 furlong, no abbreviation") << 3 << "7.456||10^0 furlongs| furlongs";
    QTest::newRow("04 no unit -> emptied") << 4 << "|||";
    QTest::newRow("05 inch") << 5 << "59.055|kin|kiloinch  (10^3 in)|thousand inches";
    // 1500 × 0.000621 is 0.932 mi, shown as 93.206 centimiles with the singular "of a mile".
    QTest::newRow("06 mile, centi and singular")
        << 6 << "93.206|cmi|centimile  (10^-2 mi)|hundredth of a mile";
    // 1500 × 1.057e-16 is 1.5855e-13 ly, which is 158.550 at 10^-15.
    QTest::newRow("07 light-year, femto")
        << 7 << "158.550|fly|femtolight-year  (10^-15 ly)|quadrillionth of a light-year";
    // 1500 × 1e10 is 1.5e13, which is 15.000 at 10^12.
    QTest::newRow("08 angstrom, tera")
        << 8 << "15.000|TA|teraangstrom  (10^12 A)|trillion angstroms";
    QTest::newRow("09 meter, its typed 999 overwritten") << 9 << km;
    QTest::newRow("10 no unit -> emptied") << 10 << "|||";
    QTest::newRow("11 foot") << 11 << "4.921|kft|kilofoot  (10^3 ft)|thousand feet";
    QTest::newRow("12 furlong") << 12 << "7.456||10^0 furlongs| furlongs";
    QTest::newRow("13 angstrom") << 13 << "15.000|TA|teraangstrom  (10^12 A)|trillion angstroms";
}

void TestZorvik::convertInWindow()
{
    QFETCH(int, row);
    QFETCH(QString, expected);
    // Rows: foot, meter, furlong, none, inch, mile, light-year, angstrom, meter, none, foot,
    // furlong and angstrom.
    const auto window = convertWindow({1, 0, 3, -1, 2, 4, 5, 6, 0, -1, 1, 3, 6});
    QVERIFY(window);
    const TForm2::UnitRow &r = window->Rows[row - 1];
    // keyClicks types as a user does. setText, used on the other rows, emits no textEdited.
    QTest::keyClicks(window->ed_value02, "1500");
    window->ed_value09->setText("999");
    // Stale texts in the rows without a unit (4 and 10) must be emptied by Convert.
    window->ed_abbrev04->setText("stale");
    window->ed_descripB10->setText("stale");
    window->SBn_Convert->click();
    QCOMPARE(reports(), QStringList());
    QCOMPARE(QStringList({r.ed_value->text(), r.ed_abbrev->text(), r.ed_descripA->text(),
                          r.ed_descripB->text()})
                 .join('|'),
             expected);
}

void TestZorvik::convertErrorsInWindow_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // A comma is not read as a decimal point.
    QTest::newRow("1,5 -> not a valid floating point value.")
        << 1 << "1,5"
        << "'1,5' is not a valid floating point value.";
    // Blanks alone are not a number.
    QTest::newRow("blanks -> not a valid floating point value.")
        << 1 << "  "
        << "'  ' is not a valid floating point value.";
    // A value typed into row 4, which has no unit, cannot be converted.
    QTest::newRow("5 in a row without unit -> choose a unit for row 4.")
        << 4 << "5"
        << "Choose a unit for row 4 before converting.";
}

void TestZorvik::convertErrorsInWindow()
{
    QFETCH(int, row);
    QFETCH(QString, text);
    QFETCH(QString, message);
    const auto window = convertWindow({1, 0, 3, -1, 2, 4, 5, 6, 0, -1, 1, 3, 6});
    QVERIFY(window);
    QTest::keyClicks(window->Rows[row - 1].ed_value, text);
    window->ed_value09->setText("999");
    // A result left by an earlier run must survive a failed Convert as well.
    window->ed_descripA05->setText("earlier result");
    QStringList before;
    for (const TForm2::UnitRow &r : window->Rows)
        before << r.ed_value->text() << r.ed_abbrev->text() << r.ed_descripA->text()
               << r.ed_descripB->text();

    window->SBn_Convert->click();
    QCOMPARE(m_reports, QStringList()); // the report is posted, not shown inside the click
    QCOMPARE(reports(), QStringList{message});

    QStringList after;
    for (const TForm2::UnitRow &r : window->Rows)
        after << r.ed_value->text() << r.ed_abbrev->text() << r.ed_descripA->text()
              << r.ed_descripB->text();
    // A failed Convert changes no edit at all, including row 9's 999 and the earlier result.
    QCOMPARE(after, before);
}

void TestZorvik::resultsAreNotInputs_data()
{
    // After 1500 typed into row 02 (meter) and one Convert, an action, then Convert again.
    // "type N text" replaces row N's value as a user does; "unit N k" picks unit k in row N.
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("expected");
    const QString km = "1.500|km|kilometer  (10^3 m)|thousand meters";
    // A second Convert with no new typing must give the same results and not read a result as
    // input.
    QTest::newRow("second click: row 02 unchanged") << QStringList() << 2 << km;
    QTest::newRow("second click: row 01 unchanged")
        << QStringList() << 1 << "4.921|kft|kilofoot  (10^3 ft)|thousand feet";
    QTest::newRow("third click: row 09 unchanged") << QStringList{"convert"} << 9 << km;
    // Worked example: 12 in is 12 / 39.37 m, or 0.3048 m, shown in row 2 as 30.480 cm.
    QTest::newRow("12 typed into the inch row below results -> the entry")
        << QStringList{"type 5 12"} << 2 << "30.480|cm|centimeter  (10^-2 m)|hundredth of a meter";
    // Worked example: 10 ft is 10 / 3.2808 m, or 3.048 m, at 10^0.
    QTest::newRow("edited result in row 01 -> the entry")
        << QStringList{"type 1 10"} << 2 << "3.048|m|meter  (10^0 m)| meters";
    // The retyped result counts as 4.921 ft, not as the 4921 ft it stood for. 4.921 / 3.2808 is
    // 1.49993 m, shown as 1.500 m.
    QTest::newRow("result retyped as it stands -> an input, read as 4.921 ft")
        << QStringList{"type 1 4.921"} << 9 << "1.500|m|meter  (10^0 m)| meters";
    // The new unit is filled from the entry of 1500 m: 1500 × 0.00497 is 7.456 furlongs.
    QTest::newRow("unit picked in row 04 -> row 04 filled from the last entry")
        << QStringList{"unit 4 3"} << 4 << "7.456||10^0 furlongs| furlongs";
    QTest::newRow("unit picked in row 04 -> row 02 keeps its entry")
        << QStringList{"unit 4 3"} << 2 << km;
    // The entry row changed its unit, yet the next Convert converts the same 1500 m and shows it
    // in feet as 4.921 kft.
    QTest::newRow("entry row's unit changed to foot -> the same 1500 m in feet")
        << QStringList{"unit 2 1"} << 2 << "4.921|kft|kilofoot  (10^3 ft)|thousand feet";
    // Worked example: after Clear, 1.5 ft typed into row 1 is 0.4572 m, shown in row 9 as 45.720
    // cm.
    QTest::newRow("after Clear, 1.500 typed into row 01 is 1.5 ft")
        << QStringList{"clear", "type 1 1.500"} << 9
        << "45.720|cm|centimeter  (10^-2 m)|hundredth of a meter";
    QTest::newRow("after a switch and back, 1.500 typed into row 01 is 1.5 ft")
        << QStringList{"switch", "type 1 1.500"} << 9
        << "45.720|cm|centimeter  (10^-2 m)|hundredth of a meter";
}

void TestZorvik::resultsAreNotInputs()
{
    QFETCH(QStringList, actions);
    QFETCH(int, row);
    QFETCH(QString, expected);
    const auto window = convertWindow({1, 0, 3, -1, 2, 4, 5, 6, 0, -1, 1, 3, 6});
    QVERIFY(window);
    QVERIFY(writeBytes("TIME.txt", catalogue(TimeUnits)));
    // The first entry is 1500 m in row 2, converted once before the actions run.
    QTest::keyClicks(window->ed_value02, "1500");
    window->SBn_Convert->click();
    for (const QString &action : actions) {
        // Each action is one word followed by its arguments, separated by spaces.
        const QStringList words = action.split(' ');
        if (words[0] == "type") {
            QLineEdit *edit = window->Rows[words[1].toInt() - 1].ed_value;
            // Selecting all makes the typed text replace the row's value, as a user's retyping
            // would.
            edit->selectAll();
            QTest::keyClicks(edit, words[2]);
        } else if (words[0] == "unit") {
            window->Rows[words[1].toInt() - 1].cbx_unit->setCurrentIndex(words[2].toInt());
        } else if (words[0] == "clear") {
            window->SBn_Clear->click();
        } else if (words[0] == "switch") {
            // Switching to Time and back reloads Distance with its saved selections.
            window->rb_Time->click();
            window->rb_Distance->click();
        } else {
            // Any other word, as in "convert", is an extra Convert click.
            window->SBn_Convert->click();
        }
    }
    window->SBn_Convert->click();
    QCOMPARE(reports(), QStringList());
    const TForm2::UnitRow &r = window->Rows[row - 1];
    QCOMPARE(QStringList({r.ed_value->text(), r.ed_abbrev->text(), r.ed_descripA->text(),
                          r.ed_descripB->text()})
                 .join('|'),
             expected);
}

void TestZorvik::resultsShowTheStartOfTheirText()
{
    // Every row has a unit, so all 52 edits get text.
    const auto window = convertWindow({0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 4, 5});
    QVERIFY(window);
    // Shown so that the edits have real sizes and long text can exceed what they display.
    window->show();
    QTest::keyClicks(window->ed_value01, "1500");
    window->SBn_Convert->click();
    QCOMPARE(reports(), QStringList());
    // Each edit's cursor is at position 0, so the start of its text is in view.
    for (const TForm2::UnitRow &r : window->Rows)
        for (const QLineEdit *edit : {r.ed_value, r.ed_abbrev, r.ed_descripA, r.ed_descripB})
            QVERIFY2(edit->cursorPosition() == 0,
                     qPrintable(edit->objectName() + ": " + edit->text()));
}

void TestZorvik::zeroOverAResultConvertsToZero_data()
{
    QTest::addColumn<QString>("zero");
    // Five spellings of zero, including negative zero and an exponent form.
    for (const char *sZero : {"0", "-0", "0.0", "0e5", "-0.000"})
        QTest::newRow(qPrintable(QStringLiteral("%1 over row 01 -> every row 0.000").arg(sZero)))
            << QString::fromLatin1(sZero);
}

void TestZorvik::zeroOverAResultConvertsToZero()
{
    // Rows: foot, meter, furlong (no symbol), none, inch, mile, light-year, angstrom,
    // meter, none, foot, furlong, angstrom.
    QFETCH(QString, zero);
    const auto window = convertWindow({1, 0, 3, -1, 2, 4, 5, 6, 0, -1, 1, 3, 6});
    QVERIFY(window);
    QTest::keyClicks(window->ed_value02, "1500");
    window->SBn_Convert->click();
    // Row 1 holds the result 4.921. Selecting it and typing replaces the result with zero, which
    // becomes the entry.
    window->ed_value01->selectAll();
    QTest::keyClicks(window->ed_value01, zero);
    window->SBn_Convert->click();
    // A further click repeats the zero run.
    window->SBn_Convert->click();
    QCOMPARE(reports(), QStringList());

    // Zero uses the plural at 10^0. With an abbreviation, the description is the name plus "(10^0
    // abbreviation)". Without one, it is "10^0" and the plural.
    const auto zeroIn = [](const QString &sName, const QString &sPlural, const QString &sAbbrev) {
        return sAbbrev.isEmpty() ? QStringList{"0.000", "", "10^0 " + sPlural, " " + sPlural}
                                 : QStringList{"0.000", sAbbrev, sName + "  (10^0 " + sAbbrev + ")",
                                               " " + sPlural};
    };
    // Rows without a unit stay empty.
    const QStringList none{"", "", "", ""};
    const QList<QStringList> rows{
        zeroIn("foot", "feet", "ft"),
        zeroIn("meter", "meters", "m"),
        zeroIn("furlong", "furlongs", ""),
        none,
        zeroIn("inch", "inches", "in"),
        zeroIn("mile", "miles", "mi"),
        zeroIn("light-year", "light-years", "ly"),
        zeroIn("angstrom", "angstroms", "A"),
        zeroIn("meter", "meters", "m"),
        none,
        zeroIn("foot", "feet", "ft"),
        zeroIn("furlong", "furlongs", ""),
        zeroIn("angstrom", "angstroms", "A"),
    };
    QStringList expected;
    for (const QStringList &row : rows)
        expected += row;
    // The expected list is built row by row in editTexts order, four texts each.
    QCOMPARE(editTexts(*window), expected);
}

void TestZorvik::selectionsFollowTheirUnitsOnSwitch()
{
    // Time's saved rows: second, minute, hour. Its names are recorded when it is saved.
    const QList<Unit> smh{{"second", "seconds", "s", "1"},
                          {"minute", "minutes", "min", "0.016666666666666666"},
                          {"hour", "hours", "h", "2.7777777777777778E-4"}};
    QVERIFY(writeBytes("TIME.txt", catalogue(smh)));
    QVERIFY(
        writeBytes("view_TIME.txt", selections({0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2})));
    // The file where the names of the selected units are recorded next to the saved indexes.
    const QString sNames = QLatin1String(SelectionNamesFileName);
    auto w = makeWindow();
    QVERIFY(!QFileInfo::exists(sNames)); // nothing is written at start-up
    // Leaving Time saves it, which writes the names file.
    w->rb_Time->click();
    w->rb_Distance->click();
    QVERIFY(QFileInfo::exists(sNames));

    // Convert and Clear write neither file.
    const QByteArray namesBefore = readBytes(sNames);
    // Removed, so that any write by Convert or Clear would show up as the file coming back.
    QVERIFY(QFile::remove(sNames));
    QTest::keyClicks(w->ed_value01, "12");
    w->SBn_Convert->click();
    w->SBn_Clear->click();
    QVERIFY(!QFileInfo::exists(sNames));
    // Put back with its old bytes before the next switch reads it.
    QVERIFY(writeBytes(sNames, namesBefore));

    // A unit added at the top of Time's list while the program runs.
    QList<Unit> added = smh;
    // The new unit at the top shifts second, minute and hour to positions 1, 2 and 3.
    added.prepend({"Planck time", "Planck times", "x", "1.855e43"});
    QVERIFY(writeBytes("TIME.txt", catalogue(added)));
    w->rb_Time->click();
    QVERIFY(reports().isEmpty());
    QStringList shown;
    for (const auto &row : w->Rows)
        shown << row.cbx_unit->currentText();
    // The rows still show the same units by name, not the old positions, which now point at the
    // wrong units.
    QCOMPARE(shown,
             (QStringList{"second", "minute", "hour", "", "", "", "", "", "", "", "", "", "hour"}));
    w->rb_Distance->click();
    // The next save records the new positions, with row 13's hour at 3.
    QCOMPARE(readBytes("view_TIME.txt"),
             selections({1, 2, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, 3}));
}

void TestZorvik::selectionsFollowTheirUnitsBetweenRuns_data()
{
    // Distance saved at the close of one run as meter, foot, inch and foot in row 13; before
    // the next run a unit is added at the top and foot is renamed.
    QTest::addColumn<QString>("names");
    QTest::addColumn<QList<int>>("restored");
    // After the edits the list is angstrom, meter, foot (international) and inch. Meter moves to
    // 1, inch to 3, and the renamed foot cannot be matched, so rows 2 and 13 are empty.
    const QList<int> followed{1, -1, 3, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("names kept -> meter and inch followed, the renamed foot gone")
        << "kept" << followed;
    // Without names, the saved indexes are applied as positions in the edited list.
    QTest::newRow("no names file (an older folder) -> positions") << "absent" << DistanceSaved;
    // A view that no longer matches the recorded names is taken by position, including its row 13
    // value of 2.
    QTest::newRow("saved selections edited by hand since -> positions")
        << "hand-edited view" << QList<int>{0, 1, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 2};
    // An unreadable names file falls back to positions without a report.
    QTest::newRow("names file of garbage -> positions") << "garbage" << DistanceSaved;
    // A directory in the names file's place also falls back to positions, and the later save must
    // still succeed without a report.
    QTest::newRow("a directory in its place -> positions, saves without error")
        << "directory" << DistanceSaved;
}

void TestZorvik::selectionsFollowTheirUnitsBetweenRuns()
{
    QFETCH(QString, names);
    QFETCH(QList<int>, restored);
    const QString sNames = QLatin1String(SelectionNamesFileName);
    {
        auto first = makeWindow();
        QVERIFY(first->close());
    }
    QVERIFY(QFileInfo::exists(sNames));
    QList<Unit> edited = DistanceUnits;
    // The foot gets a new name, so a match by name no longer finds it.
    edited[1].name = "foot (international)";
    // angstrom at the top moves every earlier unit down one position.
    edited.prepend({"angstrom", "angstroms", "x", "1e10"});
    QVERIFY(writeBytes("DISTANCE.txt", catalogue(edited)));
    if (names == "absent") {
        QVERIFY(QFile::remove(sNames));
    } else if (names == "hand-edited view") {
        QList<int> view = DistanceSaved;
        view[12] = 2;
        QVERIFY(writeBytes("view_DISTANCE.txt", selections(view)));
    } else if (names == "garbage") {
        QVERIFY(writeBytes(sNames, QByteArray("\xFF\xFEgarbage\r\nview_DISTANCE.txt\r\n") +
                                       selections(DistanceSaved)));
    } else if (names == "directory") {
        QVERIFY(QFile::remove(sNames));
        QVERIFY(QDir().mkdir(sNames));
    }

    auto second = makeWindow();
    QCOMPARE(indexesOf(*second), restored);
    // The close saves the restored selections, and the saved file must equal them.
    QVERIFY(second->close());
    QVERIFY(reports().isEmpty());
    QCOMPARE(readBytes("view_DISTANCE.txt"), selections(restored));
}

QTEST_MAIN(TestZorvik)
#include "tst_zorvik.moc"
