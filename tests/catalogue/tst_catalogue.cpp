// Loading unit catalogues and saving and restoring saved selections, on the core alone.
#include "FileFaults.h"
#include "TestFiles.h"
#include "catalogue/Catalogue.h"
#include "catalogue/SelectionNames.h"
#include "catalogue/UnitTable.h"
#include "runtime/ZError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

#include <cerrno>
#include <cmath>

using namespace testfiles;

namespace {

// The baseline catalogue for many tests, and the earlier load that tests of a failing second load
// start from. The factors are strings so that the loader parses them. The third unit's
// abbreviation is the lone lower-case "x", which loadRecords shows is stored as no abbreviation.
const QList<Unit> ThreeUnits{
    {QStringLiteral("metre"), QStringLiteral("metres"), QStringLiteral("m"), QStringLiteral("1")},
    {QStringLiteral("foot"), QStringLiteral("feet"), QStringLiteral("ft"),
     QStringLiteral("3.280839895013123")},
    {QStringLiteral("cubit"), QStringLiteral("cubits"), QStringLiteral("x"),
     QStringLiteral("2.1872265966754156")},
};

// The selectors as the load sees them (one list stands for all thirteen) and the unit
// table it fills.
struct Items
{
    // Holds what the selectors hold. The load's clear callback empties it and its add callback
    // appends one name per unit. Tests preset it to {"old"} to see whether a failing load got as
    // far as clearing.
    QStringList names;
    // Counts clear callbacks. 0 means the load failed before it emptied the selectors (open
    // failure, or bad bytes in a header line). 1 means it cleared once and then listed units.
    int clears = 0;
    // Kept across loads of the same Items, so a second load shows what it left of the first load's
    // units.
    UnitTable table;
    // Returns LoadCatalogue's result, which the tests compare with the number of units listed.
    int load(const QString &file)
    {
        // The comma operator lets the clear lambda both empty the list and count the call in one
        // expression.
        return LoadCatalogue(
            file, table, [this] { names.clear(), ++clears; },
            [this](const QString &n) { names << n; });
    }
};

// A saved-selection file body, with the UTF-8 byte-order mark in front unless bom is false.
QByteArray selectionFile(const QByteArray &body, bool bom = true)
{
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + body;
}

// A file to read, written as head + fill repeated up to fillBytes + tail, so that large
// files are made on the spot; a directory takes its place when `directory` is set, and
// nothing when `missing` is.
struct Input
{
    QByteArray head;
    QByteArray fill;
    // Bytes of fill to write; the last copy of fill is cut short when fillBytes is not a multiple
    // of its size.
    qint64 fillBytes = 0;
    QByteArray tail;
    bool directory = false;
    // Checked before directory and the bytes, so a missing input writes nothing at all.
    bool missing = false;
};

// True when the input is in place. Each test runs in a fresh temporary directory made by init, so
// nothing from another test is in the way.
bool make(const QString &name, const Input &in)
{
    // Nothing is written; this only succeeds when no file of that name exists yet.
    if (in.missing)
        return !QFileInfo::exists(name);
    // Relative to the working directory, which is the test's temporary directory.
    if (in.directory)
        return QDir().mkdir(name);
    QFile f(name);
    // A failed open or a short write of the head makes the whole input fail, so the test stops at
    // its QVERIFY.
    if (!f.open(QIODevice::WriteOnly) || f.write(in.head) != in.head.size())
        return false;
    // An empty fill skips the loop, which also keeps the division below from dividing by zero.
    if (!in.fill.isEmpty()) {
        // Writes about 64 KiB at a time so that 50 MB inputs are quick. For the 12-byte fill
        // "never read\r\n", 65536 / 12 = 5461 copies make a 65532-byte block. A fill longer than
        // 65536 bytes still gets one copy through qMax.
        const QByteArray block = in.fill.repeated(qMax<qsizetype>(1, 65536 / in.fill.size()));
        for (qint64 done = 0; done < in.fillBytes;) {
            // The last write is cut to what remains. With fillBytes 100000 and a 65532-byte block,
            // the writes are 65532 and then 34468 bytes.
            const qint64 n = qMin<qint64>(block.size(), in.fillBytes - done);
            if (f.write(block.constData(), n) != n)
                return false;
            done += n;
        }
    }
    // The tail goes after all the fill.
    return f.write(in.tail) == in.tail.size();
}

// The whole content goes in head, with no fill or tail.
Input plain(const QByteArray &content)
{
    return Input{content, {}, 0, {}, false, false};
}

// Head, then fill up to fillBytes bytes, then tail.
Input repeated(const QByteArray &head, const QByteArray &fill, qint64 fillBytes,
               const QByteArray &tail = {})
{
    return Input{head, fill, fillBytes, tail, false, false};
}

// A directory stands where the file is to be read.
Input directory()
{
    return Input{{}, {}, 0, {}, true, false};
}

// No file at all.
Input missing()
{
    return Input{{}, {}, 0, {}, false, true};
}

// Bytes this process has read from files so far.
qint64 bytesRead()
{
    // Reads Linux's per-process I/O counters. Where the file cannot be opened, both readings are
    // -1 and the difference is 0, so the maxRead bounds pass without being checked.
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = io.readAll();
    // The byte count follows the 7-character label "rchar: ".
    const qsizetype at = text.indexOf("rchar: ");
    // Takes the text from after the label up to the line's end. For "rchar: 12345\n" at 0, that is
    // mid(7, 12 - 0 - 7), which gives "12345".
    return text.mid(at + 7, text.indexOf('\n', at) - at - 7).toLongLong();
}

QByteArray randomBytes(qsizetype size)
{
    // A fixed seed gives the same bytes on every run, so a failure on random input can be
    // repeated.
    QRandomGenerator generator(20261212);
    // Uninitialized is enough because the loop below sets every byte.
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

// Re-encodes UTF-8 text as UTF-16 in the chosen byte order. WriteBom puts the UTF-16 mark in
// front, otherwise none is written.
QByteArray utf16(const QByteArray &utf8, bool bigEndian, bool bom)
{
    // The flag is the only difference between the marked and unmarked rows below.
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           bom ? QStringConverter::Flag::WriteBom
                               : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromUtf8(utf8));
}

// Fills every row with -1, then copies the given indexes over the first rows. {0, 1, 2} becomes 0,
// 1, 2 followed by -1 in the other rows. The list must not be longer than Selections, since
// std::copy does not check.
Selections padded(const QList<int> &indexes)
{
    Selections all;
    all.fill(-1);
    std::copy(indexes.begin(), indexes.end(), all.begin());
    return all;
}

// Turns Selections into a QList so that QCOMPARE can match it with the restore results.
QList<int> listOf(const Selections &selections)
{
    return QList<int>(selections.begin(), selections.end());
}

// The UTF-8 byte-order mark, which the names files are written with.
const QByteArray Bom("\xEF\xBB\xBF");

// A names file's text after its header line: the records given, each a saved-selection
// file name and its row lines, 13 rows filled up with "-1".
QByteArray namesRecords(const QList<QPair<QByteArray, QList<QByteArray>>> &records)
{
    // Each record is its file-name line followed by exactly RowCount row lines.
    QByteArray bytes;
    for (const auto &[name, rows] : records) {
        // The record's first line names the saved-selection file it belongs to.
        bytes += name + "\r\n";
        // Rows not given come out as "-1". {"view_TIME.txt", {"1 0 meter"}} yields the name line,
        // "1 0 meter", and then RowCount - 1 lines of "-1".
        for (int row = 0; row < RowCount; ++row)
            bytes += rows.value(row, "-1") + "\r\n";
    }
    return bytes;
}

// A names file: the mark, one header line, then the records.
QByteArray namesFile(const QList<QPair<QByteArray, QList<QByteArray>>> &records)
{
    // The header text matters little to the reader: savedNamesFileFormat writes "header" in its
    // place and is still read.
    return Bom + "Zorvik names\r\n" + namesRecords(records);
}

// The restore of view_TIME.txt with the names file names.txt, over a catalogue listing
// names.
QList<int> restoreByName(const QStringList &names)
{
    // Collects the restored indexes in the order the callback gets them; the row argument is
    // ignored.
    QList<int> got;
    // The file names are fixed, so each test uses view_TIME.txt and names.txt in its temporary
    // directory.
    RestoreSelectionsByName(QStringLiteral("view_TIME.txt"), QStringLiteral("names.txt"), names,
                            [&got](int, int index) { got << index; });
    return got;
}

// The message a load or restore throws for bytes that are not valid UTF-8 or for a UTF-16
// byte-order mark; the cases below expect exactly this text.
const QString NoMapping = QStringLiteral(
    "No mapping for the Unicode character exists in the target multi-byte code page");

} // namespace

// Lets Unit and Input be columns of data-driven tests, through QTest::addColumn and QFETCH.
Q_DECLARE_METATYPE(Unit)
Q_DECLARE_METATYPE(Input)

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Runs before each test function and each data row.
    void init();
    // Runs after each test function and each data row.
    void cleanup();

    void loadRecords();
    void loadEnds_data();
    void loadEnds();
    void loadValues_data();
    void loadValues();
    void loadBadFactorListsOnlyTheRecordsBefore();
    void loadOpenFailureChangesNothing();
    void loadInvalidUtf8();
    void loadShorterCategoryAfterLonger();
    void loadBadInput_data();
    void loadBadInput();

    void restore_data();
    void restore();
    void restoreMissingFile();
    void restoreBadInput_data();
    void restoreBadInput();
    void saveWritesThirteenLines();

    void savedNamesFileFormat();
    void restoreFollowsSavedNames_data();
    void restoreFollowsSavedNames();
    void badNamesFileRestoresByPosition_data();
    void badNamesFileRestoresByPosition();
    void namesFileThatCannotBeWrittenIsDropped();

private:
    // Owns the temporary working directory of the running test; resetting it restores the previous
    // directory and removes the temporary one.
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestCatalogue::init()
{
    // A fresh directory for each test, so the relative names C.txt, view.txt and names.txt never
    // meet another test's files.
    m_dir = std::make_unique<TempWorkDir>();
    // Stops the test when the directory could not be made or entered, before any file is written
    // elsewhere.
    QVERIFY(m_dir->isValid());
}

void TestCatalogue::cleanup()
{
    // Goes back to the previous working directory and removes the temporary one with everything
    // the test wrote.
    m_dir.reset();
}

void TestCatalogue::loadRecords()
{
    // C.txt is relative, so it is written in the temporary working directory.
    QVERIFY(writeBytes(QStringLiteral("C.txt"), catalogue(ThreeUnits)));
    Items items;
    // The load returns the number of units it listed.
    QCOMPARE(items.load(QStringLiteral("C.txt")), 3);
    QCOMPARE(items.names, (QStringList{"metre", "foot", "cubit"}));
    // One clear per load, before the first name is added.
    QCOMPARE(items.clears, 1);
    QCOMPARE(items.table.unit_pleural[1], QStringLiteral("feet"));
    QCOMPARE(items.table.unit_abbrev[0], QStringLiteral("m"));
    // Only the exact lower-case "x" is dropped; loadValues shows that "X", " x" and "x " are kept.
    QCOMPARE(items.table.unit_abbrev[2], QString()); // "x" stores no abbreviation
    // The factors are compared with the same decimal literals that were written in the file.
    QCOMPARE(items.table.unit_per_BASE[1], 3.280839895013123);
    QCOMPARE(items.table.unit_per_BASE[2], 2.1872265966754156);
    // Set only by a load that finished without an error; loadEnds and loadBadInput tie it to the
    // error being empty.
    QVERIFY(items.table.bCatalogueComplete);
}

// Each row gives file bytes, the number of units listed, and the expected error text (empty for
// none).
void TestCatalogue::loadEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("error");

    const Unit a{"a", "as", "x", "1"};
    // replace changes every "---", so with three records the separator after the first is "$" and
    // loading stops at one unit.
    QTest::newRow("$ after the first record loads one unit")
        << catalogue({a, a, a}).replace("---", "$") << 1 << QString();
    // A separator line that begins with "$" ends the catalogue even when text follows it.
    QTest::newRow("$ followed by text ends likewise")
        << catalogue({a, a}).replace("---", "$ end of list") << 1 << QString();
    // The "$" lines here sit in a header line and in each record's fifth line, where they do not
    // end anything; both records load.
    QByteArray dollars = catalogue({a, a}, QStringLiteral("$"));
    dollars.replace("Test units", "$ header");
    dollars.replace("definition", "$ not a separator");
    QTest::newRow("$ in a header or record line 5 has no effect") << dollars << 2 << QString();
    // The last separator is "---" and the file ends right after it; both units load without an
    // error.
    QTest::newRow("no marker, file ends after line 6 with terminator")
        << catalogue({a, a}, QStringLiteral("---")) << 2 << QString();
    // chop removes the 5 bytes of "---\r\n", so the file ends right after the last record's fifth
    // line.
    QByteArray afterLine5 = catalogue({a, a}, QStringLiteral("---"));
    afterLine5.chop(QByteArray("---\r\n").size());
    QTest::newRow("no marker, file ends after line 5") << afterLine5 << 2 << QString();
    // An empty sixth line neither ends the catalogue nor fails. The extra empty line starts
    // another record, whose factor line lies past the end of the file and is read as empty, so the
    // load fails after listing one unit.
    QTest::newRow("empty sixth line never ends the catalogue")
        << catalogue({a}, QString()) + "\r\n"
        << 1 << QStringLiteral("'' is not a valid floating point value");
    // The same failure after a "---" separator: the failing record is never listed.
    QTest::newRow("one extra empty line begins a record that fails, unlisted")
        << catalogue({a}, QStringLiteral("---")) + "\r\n"
        << 1 << QStringLiteral("'' is not a valid floating point value");
    // 105 records end with "---" and then a "garbage" line. The load stops at 101 units without an
    // error and never reaches the rest.
    QList<Unit> many(105, a);
    QTest::newRow("105 records load the first 101")
        << catalogue(many, QStringLiteral("---")) + "garbage\r\n"
        << 101 << QString();
    // An empty file reads as empty lines, so the first record's factor is empty and nothing is
    // listed.
    QTest::newRow("empty file: the empty factor fails, nothing listed")
        << QByteArray() << 0 << QStringLiteral("'' is not a valid floating point value");
    // Bare LF line ends and a missing mark still load all three units.
    QTest::newRow("LF line ends and no byte-order mark")
        << catalogue({a, a, a}, QStringLiteral("$"), "\n", false) << 3 << QString();
    // Lone CR line ends each end a line as well.
    QTest::newRow("lone CR line ends")
        << catalogue({a, a}, QStringLiteral("$"), "\r") << 2 << QString();
}

// Writes the row's bytes and checks the error, the names listed, the returned count and the
// complete flag.
void TestCatalogue::loadEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QString, error);
    QVERIFY(writeBytes(QStringLiteral("C.txt"), bytes));
    Items items;
    // Stays -1 when the load throws, which is why the count check below only runs when there is no
    // error.
    int loaded = -1;
    // errorOf returns "<no error>" when nothing is thrown, so rows with an empty error expect that
    // text.
    QCOMPARE(errorOf([&] { loaded = items.load(QStringLiteral("C.txt")); }),
             error.isEmpty() ? QStringLiteral("<no error>") : error);
    QCOMPARE(items.names.size(), count);
    if (error.isEmpty())
        QCOMPARE(loaded, count);
    QCOMPARE(items.table.bCatalogueComplete, error.isEmpty());
}

// Each row is one unit and the name, abbreviation and factor the table should hold after loading
// it.
void TestCatalogue::loadValues_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("abbrev");
    QTest::addColumn<double>("factor");
    // Abbreviations are matched exactly and by case: "X" is not the dropped "x".
    QTest::newRow("upper-case X is kept") << Unit{"n", "p", "X", "2"} << "n"
                                          << "X" << 2.0;
    QTest::newRow("x with a blank before is kept") << Unit{"n", "p", " x", "2"} << "n"
                                                   << " x" << 2.0;
    QTest::newRow("x with a blank after is kept") << Unit{"n", "p", "x ", "2"} << "n"
                                                  << "x " << 2.0;
    // Blanks around names are kept as they are.
    QTest::newRow("blank around the name kept") << Unit{" n ", "p", "a", "2"} << " n "
                                                << "a" << 2.0;
    // Blanks around the factor do not stop it from being parsed.
    QTest::newRow("blanks around the factor ignored") << Unit{"n", "p", "a", "  0.5  "} << "n"
                                                      << "a" << 0.5;
    QTest::newRow("exponent factor") << Unit{"n", "p", "a", "1.5E-3"} << "n"
                                     << "a" << 1.5e-3;
    // A zero factor is stored like any other.
    QTest::newRow("factor 0 stored") << Unit{"n", "p", "a", "0"} << "n"
                                     << "a" << 0.0;
    // A non-ASCII abbreviation comes through the UTF-8 round trip unchanged.
    QTest::newRow("UTF-8 symbol") << Unit{"n", "p", QStringLiteral("\u03BCm"), "1"} << "n"
                                  << QStringLiteral("\u03BCm") << 1.0;
}

// Loads a one-unit catalogue and checks slot 0 of the table.
void TestCatalogue::loadValues()
{
    QFETCH(Unit, unit);
    QFETCH(QString, name);
    QFETCH(QString, abbrev);
    QFETCH(double, factor);
    QVERIFY(writeBytes(QStringLiteral("C.txt"), catalogue({unit})));
    Items items;
    // The return value is not checked here; loadRecords and loadEnds cover it.
    items.load(QStringLiteral("C.txt"));
    QCOMPARE(items.names, QStringList{name});
    QCOMPARE(items.table.unit_abbrev[0], abbrev);
    QCOMPARE(items.table.unit_per_BASE[0], factor);
}

// A second load that fails part-way replaces only the records before the failing one.
void TestCatalogue::loadBadFactorListsOnlyTheRecordsBefore()
{
    QVERIFY(writeBytes(QStringLiteral("A.txt"), catalogue(ThreeUnits)));
    Items items;
    items.load(QStringLiteral("A.txt"));

    // The second factor "1,5" uses a comma and fails to parse.
    QList<Unit> units{
        {"u0", "u0s", "a0", "10"}, {"u1", "u1s", "a1", "1,5"}, {"u2", "u2s", "a2", "3"}};
    QVERIFY(writeBytes(QStringLiteral("B.txt"), catalogue(units)));
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("B.txt")); }),
             QStringLiteral("'1,5' is not a valid floating point value"));
    // The selectors were cleared and then got only u0.
    QCOMPARE(items.names, QStringList{"u0"});
    // Slot 0 was overwritten by u0.
    QCOMPARE(items.table.unit_per_BASE[0], 10.0);
    QCOMPARE(items.table.unit_pleural[0], QStringLiteral("u0s"));
    // Nothing of the failing record is stored: its position keeps the earlier unit whole.
    QCOMPARE(items.table.unit_pleural[1], QStringLiteral("feet"));
    QCOMPARE(items.table.unit_abbrev[1], QStringLiteral("ft"));
    QCOMPARE(items.table.unit_per_BASE[1], 3.280839895013123);
    // Slot 2 still holds the first load's third unit, because the load stopped before it.
    QCOMPARE(items.table.unit_pleural[2], QStringLiteral("cubits"));
    // The failed load clears the complete flag that the first load set.
    QVERIFY(!items.table.bCatalogueComplete);
}

// When the open fails, the load throws before it touches the selectors or the table.
void TestCatalogue::loadOpenFailureChangesNothing()
{
    QVERIFY(writeBytes(QStringLiteral("A.txt"), catalogue(ThreeUnits)));
    Items items;
    items.load(QStringLiteral("A.txt"));
    // The message carries the absolute path and the operating system's error text.
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("MISSING.txt")); }),
             QStringLiteral("Cannot open file \"%1/MISSING.txt\". No such file or directory")
                 .arg(QDir::currentPath()));
    // Still 1, from the first load only.
    QCOMPARE(items.clears, 1);
    QCOMPARE(items.names.size(), 3);
    QCOMPARE(items.table.unit_pleural[1], QStringLiteral("feet"));
    QVERIFY(items.table.bCatalogueComplete);
}

// Invalid UTF-8 throws NoMapping, and the stage it is found at decides what has changed.
void TestCatalogue::loadInvalidUtf8()
{
    // In a header line: nothing has changed yet.
    QByteArray header = catalogue(ThreeUnits);
    // The bad byte sits in the first header line.
    header.replace("Test units", "Test \xFF units");
    QVERIFY(writeBytes(QStringLiteral("H.txt"), header));
    Items items;
    const QString noMapping = QStringLiteral(
        "No mapping for the Unicode character exists in the target multi-byte code page");
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("H.txt")); }), noMapping);
    // No clear happened, so the selectors still hold what they held before.
    QCOMPARE(items.clears, 0);

    // In the second record's plural: the first record is in, nothing of the second.
    QByteArray record = catalogue(ThreeUnits);
    // The bad bytes sit in the second record's plural.
    record.replace("feet", "f\xC3\x28t");
    QVERIFY(writeBytes(QStringLiteral("R.txt"), record));
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("R.txt")); }), noMapping);
    // Only the first record was listed before the decoding error.
    QCOMPARE(items.names, QStringList{"metre"});
    QVERIFY(!items.table.bCatalogueComplete);
}

// A shorter catalogue after a longer one leaves none of the longer one's names behind, because the
// selectors are cleared first.
void TestCatalogue::loadShorterCategoryAfterLonger()
{
    QVERIFY(writeBytes(QStringLiteral("A.txt"), catalogue(ThreeUnits)));
    QVERIFY(writeBytes(QStringLiteral("B.txt"), catalogue({{"one", "ones", "o", "1"}})));
    Items items;
    items.load(QStringLiteral("A.txt"));
    // Returns 1, the count of the new catalogue alone.
    QCOMPARE(items.load(QStringLiteral("B.txt")), 1);
    QCOMPARE(items.names, QStringList{"one"});
}

// The existing comment covers the columns; an error containing %1 gets the working directory put
// in at test time.
void TestCatalogue::loadBadInput_data()
{
    // names: the items the selectors hold afterwards; clears: whether the load got as far
    // as emptying them; maxRead: a bound on the bytes the load reads (0: not checked).
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("clears");
    QTest::addColumn<qint64>("maxRead");
    const QString badFactor = QStringLiteral("'%1' is not a valid floating point value");
    const QByteArray three = catalogue(ThreeUnits);
    const QStringList threeNames{"metre", "foot", "cubit"};
    const Unit a{"a", "as", "x", "1"};
    // 1 MiB, used for the oversized inputs.
    constexpr qint64 MB = 1 << 20;
    const auto tooLong = [](int line) {
        return QStringLiteral("Cannot read file \"%1/C.txt\". Line ") + QString::number(line) +
               QStringLiteral(" is longer than 64 KiB");
    };

    // Clears is 1: the empty header lines read without an error, the selectors are cleared, and
    // then the empty factor fails.
    QTest::newRow("empty file -> empty factor fails, nothing listed")
        << plain({}) << badFactor.arg("") << QStringList{} << 1 << qint64(0);
    // The open fails, so neither the selectors nor the clear count change.
    QTest::newRow("directory -> cannot open, nothing changed")
        << directory() << "Cannot open file \"%1/C.txt\". Is a directory" << QStringList{"old"} << 0
        << qint64(0);
    // After the end marker, at most 64 KiB more is read, out of the 50 MB written.
    QTest::newRow("50 MB after the end marker -> 3 units, the rest never read")
        << repeated(three, "never read\r\n", 50 * MB) << QString() << threeNames << 1
        << qint64(64 * 1024);
    // The fill strips the mark and the six header lines from a one-unit catalogue, leaving one
    // six-line record ending "---"; copies of it fill 50 MB. The load stops at 101 units and reads
    // no more than 64 KiB.
    QTest::newRow("50 MB of records without end marker -> first 101 units, rest never read")
        << repeated(catalogue({a}, "---"), catalogue({a}, "---").mid(catalogue({}).size()), 50 * MB)
        << QString() << QStringList(101, "a") << 1 << qint64(64 * 1024);
    // A header line of exactly 65536 bytes is still accepted.
    QTest::newRow("header line of 64 KiB -> ignored")
        << plain(QByteArray(three).replace("Test units", QByteArray(64 * 1024, 'h'))) << QString()
        << threeNames << 1 << qint64(0);
    QTest::newRow("1 MB header line -> refused after 64 KiB, nothing changed")
        << repeated("", "h", MB, three) << tooLong(1) << QStringList{"old"} << 0
        << qint64(128 * 1024);
    // The label takes 29 bytes, so 65536 - 29 = 65507 bytes of name make a name line of exactly 64
    // KiB, which is still listed whole.
    QTest::newRow("name line of 64 KiB -> listed whole")
        << plain(catalogue({{QString(64 * 1024 - 29, 'n'), "ns", "n", "1"}})) << QString()
        << QStringList{QString(64 * 1024 - 29, 'n')} << 1 << qint64(0);
    QTest::newRow("1 MB name -> refused after 64 KiB, lists emptied")
        << plain(catalogue({{QString(MB, 'n'), "ns", "n", "1"}})) << tooLong(7) << QStringList{}
        << 1 << qint64(128 * 1024);
    QTest::newRow("name of 5000 characters -> listed whole")
        << plain(catalogue({{QString(5000, 'n'), "ns", "n", "1"}})) << QString()
        << QStringList{QString(5000, 'n')} << 1 << qint64(0);
    // A 60000-digit factor fits in the line limit (29 + 60000 = 60029 bytes) but is too large for
    // a double, so it is rejected as invalid.
    QTest::newRow("factor of 60000 digits -> too large, not a valid value, not listed")
        << plain(catalogue({{"big", "bigs", "b", QString(60000, '9')}}))
        << badFactor.arg(QString(60000, '9')) << QStringList{} << 1 << qint64(0);
    QTest::newRow("1 MB factor of digits -> refused after 64 KiB, not listed")
        << plain(catalogue({{"big", "bigs", "b", QString(MB, '9')}})) << tooLong(10)
        << QStringList{} << 1 << qint64(128 * 1024);
    // The first line does not decode, so nothing changes.
    QTest::newRow("binary garbage -> no mapping in the first line, nothing changed")
        << plain(randomBytes(65536)) << NoMapping << QStringList{"old"} << 0 << qint64(0);
    QTest::newRow("invalid UTF-8 in the header -> no mapping, nothing changed")
        << plain(QByteArray(three).replace("Test units", "Test \xC3 units")) << NoMapping
        << QStringList{"old"} << 0 << qint64(0);
    // The bad bytes are in the second unit's name line; the first unit is already listed.
    QTest::newRow("invalid UTF-8 in the second name -> first unit listed")
        << plain(QByteArray(three).replace("foot", "fo\xF0\x28\x8C\x28t")) << NoMapping
        << QStringList{"metre"} << 1 << qint64(0);
    // Corrupts the second unit's factor, which begins "3.28".
    QTest::newRow("invalid UTF-8 in the second factor -> first unit listed")
        << plain(QByteArray(three).replace("3.28", "3.\xFF")) << NoMapping << QStringList{"metre"}
        << 1 << qint64(0);
    // The UTF-16 byte-order mark is not valid UTF-8, so the first line already fails to decode.
    QTest::newRow("UTF-16 LE with byte-order mark -> no mapping, nothing changed")
        << plain(utf16(three, false, true)) << NoMapping << QStringList{"old"} << 0 << qint64(0);
    QTest::newRow("UTF-16 BE with byte-order mark -> no mapping, nothing changed")
        << plain(utf16(three, true, true)) << NoMapping << QStringList{"old"} << 0 << qint64(0);
    // Without a mark the zero bytes are valid UTF-8: CR and LF, each followed by a zero
    // byte, end a line each, so the record lines hold one zero and no value.
    QTest::newRow("UTF-16 LE without mark -> read as text, empty factor fails")
        << plain(utf16(three, false, false)) << badFactor.arg("") << QStringList{} << 1
        << qint64(0);
    // The file ends after the first name line, so the remaining lines, the factor among them, read
    // as empty.
    QTest::newRow("file ends inside the first record -> empty factor fails")
        << plain(three.left(three.indexOf("Abbreviation"))) << badFactor.arg("") << QStringList{}
        << 1 << qint64(0);
    // 1e309 is beyond the largest double and is rejected.
    QTest::newRow("factor 1e309 -> too large")
        << plain(catalogue({{"u", "us", "u", "1e309"}})) << badFactor.arg("1e309") << QStringList{}
        << 1 << qint64(0);
    // 1e308 is within range; the load accepts 1e-400 as well, and both units are listed.
    QTest::newRow("factors 1e308 and 1e-400 -> read, the second as zero")
        << plain(catalogue({{"u", "us", "u", "1e308"}, {"v", "vs", "v", "1e-400"}})) << QString()
        << QStringList{"u", "v"} << 1 << qint64(0);
}

// Makes the input as C.txt, loads it over selectors holding "old", and checks the error, names,
// clears, complete flag, bytes read and directory contents.
void TestCatalogue::loadBadInput()
{
    QFETCH(Input, input);
    QFETCH(QString, error);
    QFETCH(QStringList, names);
    QFETCH(int, clears);
    QFETCH(qint64, maxRead);
    QVERIFY(make(QStringLiteral("C.txt"), input));
    // The directory listing taken here is compared at the end, so a load that creates or removes a
    // file fails the test.
    const QStringList filesBefore = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Items items;
    items.names = QStringList{"old"};
    // Read just before the load, so the difference counts the load's own reading.
    const qint64 readBefore = bytesRead();
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("C.txt")); }),
             error.isEmpty() ? QStringLiteral("<no error>") : error.arg(QDir::currentPath()));
    const qint64 read = bytesRead() - readBefore;
    QCOMPARE(items.names, names);
    QCOMPARE(items.clears, clears);
    QCOMPARE(items.table.bCatalogueComplete, error.isEmpty());
    // Only rows with a bound check how much the load read.
    if (maxRead > 0)
        QVERIFY2(read <= maxRead, qPrintable(QString::number(read)));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
}

// The existing comment covers indexes; maxRead bounds the bytes read as in loadBadInput.
void TestCatalogue::restoreBadInput_data()
{
    // indexes: the selections restored before the error, in row order.
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<qint64>("maxRead");
    const QString badInt = QStringLiteral("'%1' is not a valid integer value");
    // Thirteen rows, the most a saved-selection file holds, with the mark and CRLF line ends.
    const QByteArray thirteen = selections({0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9});
    const QList<int> restored{0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9};
    constexpr qint64 MB = 1 << 20;

    // An empty file reads as an empty first line, which is not an integer, so nothing is restored.
    QTest::newRow("empty file -> empty first line fails")
        << plain({}) << badInt.arg("") << QList<int>{} << qint64(0);
    // Only the mark: the first line is still empty.
    QTest::newRow("only a byte-order mark -> empty first line fails")
        << plain("\xEF\xBB\xBF") << badInt.arg("") << QList<int>{} << qint64(0);
    QTest::newRow("directory -> cannot open")
        << directory() << "Cannot open file \"%1/view.txt\". Is a directory" << QList<int>{}
        << qint64(0);
    // Reading stops after the 13th row, so at most 64 KiB of the 50 MB is read.
    QTest::newRow("50 MB after 13 lines -> all restored, the rest never read")
        << repeated(thirteen, "12345\r\n", 50 * MB) << QString() << restored << qint64(64 * 1024);
    // 60000 digits fit in one line but overflow an int.
    QTest::newRow("line of 60000 digits -> too large, not an integer")
        << repeated("\xEF\xBB\xBF", "7", 60000, "\r\n") << badInt.arg(QString(60000, '7'))
        << QList<int>{} << qint64(0);
    QTest::newRow("1 MB line of digits -> refused after 64 KiB")
        << repeated("\xEF\xBB\xBF", "7", MB, "\r\n")
        << "Cannot read file \"%1/view.txt\". Line 1 is longer than 64 KiB" << QList<int>{}
        << qint64(128 * 1024);
    // 65535 blanks and "3" make a first line of exactly 65536 bytes, and the blanks before the
    // number are accepted. mid(3 + 3) skips the 3-byte mark and the 3-byte first line "0\r\n",
    // leaving rows 2 to 13.
    QTest::newRow("64 KiB of blanks and 3 -> 3")
        << repeated({}, " ", 64 * 1024 - 1, QByteArray("3\r\n") + thirteen.mid(3 + 3)) << QString()
        << QList<int>{3, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9} << qint64(0);
    // Leading zeros are accepted however many there are.
    QTest::newRow("5000 leading zeros before 7 -> 7")
        << plain(QByteArray(5000, '0') + "7\r\n" + thirteen.mid(3 + 3)) << QString()
        << QList<int>{7, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9} << qint64(0);
    QTest::newRow("binary garbage -> no mapping")
        << plain(randomBytes(65536)) << NoMapping << QList<int>{} << qint64(0);
    // The first line's "1" is followed by a byte that does not decode.
    QTest::newRow("invalid UTF-8 in the first line -> no mapping")
        << plain("\xEF\xBB\xBF"
                 "1\xC0\r\n")
        << NoMapping << QList<int>{} << qint64(0);
    // mid(3) drops the UTF-8 mark, so only the UTF-16 mark is in front.
    QTest::newRow("UTF-16 LE with byte-order mark -> no mapping")
        << plain(utf16(thirteen.mid(3), false, true)) << NoMapping << QList<int>{} << qint64(0);
    QTest::newRow("UTF-16 BE with byte-order mark -> no mapping")
        << plain(utf16(thirteen.mid(3), true, true)) << NoMapping << QList<int>{} << qint64(0);
    // In little-endian order "0" is the byte 0x30 followed by a zero byte. The CR ends the line,
    // which then holds "0" and a NUL character, and that is not an integer.
    QTest::newRow("UTF-16 LE without mark -> zero byte after the digit fails")
        << plain(utf16(thirteen.mid(3), false, false)) << badInt.arg(QStringLiteral("0") + QChar(0))
        << QList<int>{} << qint64(0);
    // Lone CR line ends are accepted.
    QTest::newRow("lone CR line ends -> all restored")
        << plain(QByteArray(thirteen).replace("\r\n", "\r")) << QString() << restored << qint64(0);
    // chopped(2) removes the final CRLF; the 13th line is still read.
    QTest::newRow("no terminator after the 13th line -> all restored")
        << plain(thirteen.chopped(2)) << QString() << restored << qint64(0);
    // No mark. The "1" without a terminator becomes row 4, and row 5, past the end of the file, is
    // empty and fails.
    QTest::newRow("file ends inside the 4th line's terminator-less text -> row 4 is 1")
        << plain("0\r\n4\r\n2\r\n1") << badInt.arg("") << QList<int>{0, 4, 2, 1} << qint64(0);
    // One more than the largest int.
    QTest::newRow("2147483648 -> beyond 32 bits")
        << plain("2147483648\r\n") << badInt.arg("2147483648") << QList<int>{} << qint64(0);
    // One less than the smallest int; row 1 was restored before row 2 failed.
    QTest::newRow("-2147483649 -> beyond 32 bits")
        << plain("0\r\n-2147483649\r\n") << badInt.arg("-2147483649") << QList<int>{0} << qint64(0);
    // Rejected too, rather than wrapping to a small value.
    QTest::newRow("2^64 + 1 -> beyond 32 bits")
        << plain("18446744073709551617\r\n") << badInt.arg("18446744073709551617") << QList<int>{}
        << qint64(0);
    // Both ends of the int range are read; the third line, past the end, is empty and fails.
    QTest::newRow("-2147483648 and 2147483647 -> read")
        << plain("-2147483648\r\n2147483647\r\n") << badInt.arg("")
        << QList<int>{int(-2147483648LL), 2147483647} << qint64(0);
}

// Restores view.txt and checks the indexes, the bytes read, and that the restore leaves the
// directory and the file as they were.
void TestCatalogue::restoreBadInput()
{
    QFETCH(Input, input);
    QFETCH(QString, error);
    QFETCH(QList<int>, indexes);
    QFETCH(qint64, maxRead);
    QVERIFY(make(QStringLiteral("view.txt"), input));
    const QStringList filesBefore = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // Taken here and compared after the restore, which must not write to the file it reads.
    const qint64 sizeBefore = QFileInfo(QStringLiteral("view.txt")).size();
    QList<int> got;
    const qint64 readBefore = bytesRead();
    QCOMPARE(errorOf([&] {
                 RestoreSelections(QStringLiteral("view.txt"),
                                   [&](int, int index) { got << index; });
             }),
             error.isEmpty() ? QStringLiteral("<no error>") : error.arg(QDir::currentPath()));
    const qint64 read = bytesRead() - readBefore;
    QCOMPARE(got, indexes);
    if (maxRead > 0)
        QVERIFY2(read <= maxRead, qPrintable(QString::number(read)));
    // A restore creates and removes no files.
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    QCOMPARE(QFileInfo(QStringLiteral("view.txt")).size(), sizeBefore);
}

// Each row gives file bytes, the indexes restored in row order, and the expected error.
void TestCatalogue::restore_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QString>("error");
    // The three given indexes followed by ten -1 make 13 rows.
    const QList<int> written{0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("as written") << selectionFile("0\r\n4\r\n2\r\n" +
                                                 QByteArray("-1\r\n").repeated(10))
                                << written << QString();
    QTest::newRow("no byte-order mark, LF only")
        << selectionFile("0\n4\n2\n" + QByteArray("-1\n").repeated(10), false) << written
        << QString();
    QTest::newRow("lines after the 13th ignored")
        << selectionFile("0\r\n4\r\n2\r\n" + QByteArray("-1\r\n").repeated(10) + "junk\r\n")
        << written << QString();
    // A blank before a number is accepted.
    QTest::newRow("blank before a number accepted")
        << selectionFile(" 0\r\n 4\r\n2\r\n" + QByteArray("-1\r\n").repeated(10)) << written
        << QString();
    // A blank after a number is rejected, so row 2 fails after row 1 was restored.
    QTest::newRow("blank after a number rejected at row 2")
        << selectionFile("0\r\n4 \r\n2\r\n") << QList<int>{0}
        << QStringLiteral("'4 ' is not a valid integer value");
    // An empty line stops the restore; the "7" after it is never read.
    QTest::newRow("empty fourth line restores rows 1 to 3")
        << selectionFile("0\r\n4\r\n2\r\n\r\n7\r\n") << QList<int>{0, 4, 2}
        << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("two lines only") << selectionFile("1\r\n2\r\n") << QList<int>{1, 2}
                                    << QStringLiteral("'' is not a valid integer value");
    // The invalid byte in row 2 throws NoMapping after row 1 was restored.
    QTest::newRow("invalid UTF-8 in row 2")
        << selectionFile("1\r\n\xFE\r\n") << QList<int>{1}
        << QStringLiteral("No mapping for the Unicode character exists "
                          "in the target multi-byte code page");
    // 2^32 does not fit in 32 bits.
    QTest::newRow("beyond 32 bits") << selectionFile("4294967296\r\n") << QList<int>{}
                                    << QStringLiteral("'4294967296' is not a valid integer value");
}

// Writes the row's bytes and restores them, collecting each index in order.
void TestCatalogue::restore()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, indexes);
    QFETCH(QString, error);
    QVERIFY(writeBytes(QStringLiteral("view.txt"), bytes));
    QList<int> got;
    QCOMPARE(errorOf([&] {
                 RestoreSelections(QStringLiteral("view.txt"), [&](int row, int index) {
                     // Rows must come in order 0, 1, 2, …, so each callback's row equals the
                     // number collected so far.
                     QCOMPARE(row, int(got.size()));
                     got << index;
                 });
             }),
             error.isEmpty() ? QStringLiteral("<no error>") : error);
    QCOMPARE(got, indexes);
}

// A missing file throws with its absolute path and the operating system's reason.
void TestCatalogue::restoreMissingFile()
{
    QCOMPARE(errorOf([] { RestoreSelections(QStringLiteral("view_TIME.txt"), [](int, int) {}); }),
             QStringLiteral("Cannot open file \"%1/view_TIME.txt\". No such file or directory")
                 .arg(QDir::currentPath()));
}

// Saving 13 indexes writes exactly the mark and 13 CRLF lines.
void TestCatalogue::saveWritesThirteenLines()
{
    // 0, 4 and 2, then nine -1 for rows 4 to 12, then 100 as row 13.
    SaveSelections(QStringLiteral("view.txt"), {0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 100});
    QCOMPARE(readBytes(QStringLiteral("view.txt")), QByteArray("\xEF\xBB\xBF"
                                                               "0\r\n4\r\n2\r\n") +
                                                        QByteArray("-1\r\n").repeated(9) +
                                                        "100\r\n");
}

void TestCatalogue::savedNamesFileFormat()
{
    // Repeated names are told apart by their occurrence; blanks in a name are kept; an
    // empty name is recorded; a name too long to record leaves its position alone.
    const QString sLong(MaxRecordedNameLength + 1, QLatin1Char('n'));
    // "minute" appears at positions 1 and 3, position 4 holds an empty name, and position 5 holds
    // a name one character over the limit.
    const QStringList time{"second", "minute", " hour ", "minute", QString(), sLong};
    // The saved positions refer to the list above: 0, 3, 2, 4, 5, -1 and 1.
    const Selections timeSaved = padded({0, 3, 2, 4, 5, -1, 1});
    QVERIFY(RecordSavedNames("names.txt", "view_TIME.txt", timeSaved, time));
    // Each row is the position, the occurrence and the name. Position 3 is the second "minute", so
    // it is "3 1 minute". The blanks of " hour " give two spaces after "2 0". The empty name
    // leaves "4 0 ". The over-long name leaves only "5", and -1 stays "-1".
    const QByteArray timeRecord = namesRecords(
        {{"view_TIME.txt",
          {"0 0 second", "3 1 minute", "2 0  hour ", "4 0 ", "5", "-1", "1 0 minute"}}});
    QByteArray bytes = readBytes("names.txt");
    // The file starts with the mark and a fixed header word.
    QVERIFY(bytes.startsWith(Bom + "Zorvik"));
    // Everything after the header line is Time's record alone.
    QCOMPARE(bytes.mid(bytes.indexOf("\r\n") + 2), timeRecord);

    // Another category's record goes before Time's, in the category order; a new record of
    // Time replaces its old one and keeps Distance's.
    QVERIFY(RecordSavedNames("names.txt", "view_DISTANCE.txt", padded({1}), {"foot", "meter"}));
    const Selections timeAgain = padded({1});
    // Recording Time again replaces its record; Distance's is kept.
    QVERIFY(RecordSavedNames("names.txt", "view_TIME.txt", timeAgain, time));
    bytes = readBytes("names.txt");
    QCOMPARE(
        bytes.mid(bytes.indexOf("\r\n") + 2),
        namesRecords({{"view_DISTANCE.txt", {"1 0 meter"}}, {"view_TIME.txt", {"1 0 minute"}}}));

    // Empty when the file has no record for that saved-selection file, as for Mass below.
    const auto distance = ReadSavedNames("names.txt", "view_DISTANCE.txt");
    QVERIFY(distance);
    // Row 0 reads back as position 1 with the name "meter", occurrence 0.
    QCOMPARE((*distance)[0], (SavedRow{1, UnitByName{"meter", 0}}));
    // A "-1" row reads as a default SavedRow.
    QCOMPARE((*distance)[1], SavedRow{});
    QVERIFY(!ReadSavedNames("names.txt", "view_MASS.txt"));
    // Only the categories' saved-selection files are recorded.
    QVERIFY(!RecordSavedNames("names.txt", "other.txt", timeSaved, time));
    // After the refused record the file is unchanged, byte for byte.
    QCOMPARE(readBytes("names.txt"), bytes);

    // A file written with a different header word is still read.
    QVERIFY(writeBytes("names.txt", Bom + "header\r\n" + timeRecord));
    const auto read = ReadSavedNames("names.txt", "view_TIME.txt");
    QVERIFY(read);
    // "5" alone reads as a position with no name, and rows past the seventh compare with default
    // rows through value().
    const QList<SavedRow> expected{{0, UnitByName{"second", 0}},
                                   {3, UnitByName{"minute", 1}},
                                   {2, UnitByName{" hour ", 0}},
                                   {4, UnitByName{"", 0}},
                                   {5, std::nullopt},
                                   {-1, std::nullopt},
                                   {1, UnitByName{"minute", 0}}};
    for (int row = 0; row < RowCount; ++row)
        QCOMPARE((*read)[row], expected.value(row));
}

// The existing comment names the columns; restored is what restoring by name over after gives.
void TestCatalogue::restoreFollowsSavedNames_data()
{
    // Names recorded when `saved` was saved over the catalogue `before`; then the saved-
    // selection file holds `view` and the catalogue lists `after`.
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("saved");
    QTest::addColumn<QList<int>>("view");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<QList<int>>("restored");
    const QStringList smh{"second", "minute", "hour"};
    // Rows 1 and 4 both hold "minute".
    const QList<int> rows{0, 1, 2, -1, 1};
    QTest::newRow("unchanged catalogue -> positions as saved")
        << smh << rows << rows << smh << listOf(padded(rows));
    // Each unit moved down one place, so 0, 1, 2 and 1 become 1, 2, 3 and 2; -1 stays.
    QTest::newRow("unit added at the top -> each row keeps its unit")
        << smh << rows << rows << QStringList{"Planck time", "second", "minute", "hour"}
        << listOf(padded({1, 2, 3, -1, 2}));
    // The renamed unit is not found, so both its rows become -1.
    QTest::newRow("unit renamed -> its rows have none, the others keep theirs")
        << smh << rows << rows << QStringList{"second", "minute (old)", "hour"}
        << listOf(padded({0, -1, 2, -1, -1}));
    // "hour" moves from 2 to 1, and both "minute" rows become -1.
    QTest::newRow("unit removed -> its rows have none, the unit after it moves up")
        << smh << rows << rows << QStringList{"second", "hour"}
        << listOf(padded({0, -1, 1, -1, -1}));
    // "second" is now at 2, "minute" at 1 and "hour" at 0.
    QTest::newRow("list reordered -> each row keeps its unit")
        << smh << rows << rows << QStringList{"hour", "minute", "second"}
        << listOf(padded({2, 1, 0, -1, 1}));
    // Saved position 3 was "d", which is now at position 0, below the saved position.
    QTest::newRow("catalogue shrunk below the saved position -> found by name")
        << QStringList{"a", "b", "c", "d"} << QList<int>{3} << QList<int>{3} << QStringList{"d"}
        << listOf(padded({0}));
    // Saved 2 was the second "a" and 0 the first. In x, a, a these are positions 2 and 1.
    QTest::newRow("repeated name -> the n-th stays the n-th")
        << QStringList{"a", "b", "a"} << QList<int>{2, 0} << QList<int>{2, 0}
        << QStringList{"x", "a", "a"} << listOf(padded({2, 1}));
    // The file no longer holds the recorded positions, so every row keeps its position, even rows
    // that did match, and the added unit is not followed.
    QTest::newRow("saved file edited by hand since -> positions")
        << smh << rows << QList<int>{0, 1, 0, -1, 1}
        << QStringList{"Planck time", "second", "minute", "hour"}
        << listOf(padded({0, 1, 0, -1, 1}));
    // The long name was not recorded, so its row keeps position 0 while "second" follows from 1 to
    // 2.
    QTest::newRow("a name too long to record -> its row keeps its position")
        << QStringList{QString(MaxRecordedNameLength + 1, 'n'), "second"} << QList<int>{0, 1}
        << QList<int>{0, 1}
        << QStringList{"Planck time", QString(MaxRecordedNameLength + 1, 'n'), "second"}
        << listOf(padded({0, 2}));
}

// Records names for saved over before, writes view to the saved-selection file, then restores over
// after.
void TestCatalogue::restoreFollowsSavedNames()
{
    QFETCH(QStringList, before);
    QFETCH(QList<int>, saved);
    QFETCH(QList<int>, view);
    QFETCH(QStringList, after);
    QFETCH(QList<int>, restored);
    // Records with the catalogue that was current when the selections were saved.
    QVERIFY(RecordSavedNames("names.txt", "view_TIME.txt", padded(saved), before));
    QVERIFY(writeBytes("view_TIME.txt", selections(listOf(padded(view)))));
    QCOMPARE(restoreByName(after), restored);
}

// Each row is a names.txt input, whether the restore follows its names, and a bound on bytes read.
void TestCatalogue::badNamesFileRestoresByPosition_data()
{
    // Time saved 0, 1, 2 over second, minute, hour; the catalogue now lists a unit before
    // them. A names file that cannot be trusted leaves the positions; a sound record of
    // Time in it is followed.
    QTest::addColumn<Input>("input");
    QTest::addColumn<bool>("bFollowed");
    QTest::addColumn<qint64>("maxRead");
    // Time's rows for second, minute and hour at 0, 1 and 2.
    const QList<QByteArray> smh{"0 0 second", "1 0 minute", "2 0 hour"};
    const QByteArray sound = namesFile({{"view_TIME.txt", smh}});
    constexpr qint64 MB = 1 << 20;
    QTest::newRow("sound record -> followed") << plain(sound) << true << qint64(0);
    QTest::newRow("no names file -> positions") << missing() << false << qint64(0);
    // mid(3) drops the mark, and LF line ends replace CRLF.
    QTest::newRow("no byte-order mark, LF only -> followed")
        << plain(sound.mid(3).replace("\r\n", "\n")) << true << qint64(0);
    // A broken record of another category does not stop Time's record from being used.
    QTest::newRow("another category's broken record beside Time's -> followed")
        << plain(namesFile({{"view_DISTANCE.txt", {"0 zero meter"}}, {"view_TIME.txt", smh}}))
        << true << qint64(0);

    QTest::newRow("a directory in its place -> positions") << directory() << false << qint64(0);
    // A names file over 1 MiB is set aside after at most 64 KiB is read.
    QTest::newRow("over 1 MiB -> positions, not read")
        << repeated(sound, "-1\r\n", MB) << false << qint64(64 * 1024);
    // A single line of 2 MiB is likewise set aside without reading it.
    QTest::newRow("one huge line -> positions, not read")
        << repeated(sound, "n", 2 * MB) << false << qint64(64 * 1024);
    QTest::newRow("empty file -> positions") << plain({}) << false << qint64(0);
    QTest::newRow("header only -> positions") << plain("Zorvik names\r\n") << false << qint64(0);
    // A sound file with no record for Time restores by position.
    QTest::newRow("only another category's record -> positions")
        << plain(namesFile({{"view_DISTANCE.txt", smh}})) << false << qint64(0);
    // The record stops before its second row.
    QTest::newRow("record cut short -> positions")
        << plain(sound.left(sound.indexOf("1 0 minute"))) << false << qint64(0);
    QTest::newRow("invalid UTF-8 -> positions")
        << plain(QByteArray(sound).replace("minute", "min\xFFute")) << false << qint64(0);
    QTest::newRow("UTF-16 -> positions")
        << plain(utf16(sound.mid(3), false, true)) << false << qint64(0);
    QTest::newRow("random bytes -> positions") << plain(randomBytes(4096)) << false << qint64(0);
    // The second row gives no occurrence number.
    QTest::newRow("a row without its occurrence -> positions")
        << plain(namesFile({{"view_TIME.txt", {"0 0 second", "1 minute", "2 0 hour"}}})) << false
        << qint64(0);
    QTest::newRow("an occurrence beyond the units -> positions")
        << plain(namesFile({{"view_TIME.txt", {"0 0 second", "1 101 minute", "2 0 hour"}}}))
        << false << qint64(0);
    // A name given for a row whose position is -1.
    QTest::newRow("a name for -1 -> positions")
        << plain(
               namesFile({{"view_TIME.txt", {"0 0 second", "1 0 minute", "2 0 hour", "-1 0 day"}}}))
        << false << qint64(0);
    // A blank before the position is refused here, unlike in a saved-selection file.
    QTest::newRow("a position with a blank before it -> positions")
        << plain(namesFile({{"view_TIME.txt", {" 0 0 second", "1 0 minute", "2 0 hour"}}})) << false
        << qint64(0);
    QTest::newRow("a position beyond 32 bits -> positions")
        << plain(namesFile({{"view_TIME.txt", {"4294967296 0 second", "1 0 minute", "2 0 hour"}}}))
        << false << qint64(0);
}

// Restores over a list with one unit added in front, then records afresh and restores over a list
// with two added.
void TestCatalogue::badNamesFileRestoresByPosition()
{
    QFETCH(Input, input);
    QFETCH(bool, bFollowed);
    QFETCH(qint64, maxRead);
    // Time saved as 0, 1, 2.
    QVERIFY(writeBytes("view_TIME.txt", selections(listOf(padded({0, 1, 2})))));
    QVERIFY(make("names.txt", input));
    // Everything moves down one place, so followed names give 1, 2, 3 and positions give 0, 1, 2.
    const QStringList now{"Planck time", "second", "minute", "hour"};
    const qint64 readBefore = bytesRead();
    QCOMPARE(restoreByName(now),
             listOf(padded(bFollowed ? QList<int>{1, 2, 3} : QList<int>{0, 1, 2})));
    if (maxRead > 0)
        QVERIFY2(bytesRead() - readBefore <= maxRead,
                 qPrintable(QString::number(bytesRead() - readBefore)));

    // A save over it records Time afresh (or, in place of a directory, records nothing)
    // without an error, and the next restore follows the names.
    const bool bRecorded = RecordSavedNames("names.txt", "view_TIME.txt", padded({1, 2, 3}), now);
    QCOMPARE(bRecorded, !input.directory);
    QVERIFY(writeBytes("view_TIME.txt", selections(listOf(padded({1, 2, 3})))));
    const QStringList later{"day", "Planck time", "second", "minute", "hour"};
    // With "day" added in front too, the fresh record gives 2, 3, 4. With a directory no record
    // exists, so positions 1, 2, 3 stay.
    QCOMPARE(restoreByName(later),
             listOf(padded(input.directory ? QList<int>{1, 2, 3} : QList<int>{2, 3, 4})));
    if (!input.directory)
        QVERIFY(QFileInfo("names.txt").size() < 4096);
}

void TestCatalogue::namesFileThatCannotBeWrittenIsDropped()
{
    // An older record must not outlive the save that could not replace it: with Time saved
    // as "Planck time" at 0 and the stale record naming "second" there, a restore over the
    // same list would move the row to "second".
    const QStringList now{"Planck time", "second"};
    // Time saved at 0 over a list where position 0 is "second".
    QVERIFY(RecordSavedNames("names.txt", "view_TIME.txt", padded({0}), {"second"}));
    QVERIFY(writeBytes("view_TIME.txt", selections(listOf(padded({0})))));
    {
        // The braces end the fault before the checks below, so only this one record runs under it.
        FileFault fault(QStringLiteral("rename"), 1, EIO);
        QVERIFY(!RecordSavedNames("names.txt", "view_TIME.txt", padded({0}), now));
    }
    // The failed record removes names.txt altogether instead of leaving the older one.
    QVERIFY(!QFileInfo::exists("names.txt"));
    // With no names file, position 0 stays 0 ("Planck time"); the stale record would have moved it
    // to 1, "second".
    QCOMPARE(restoreByName(now), listOf(padded({0})));

    // A saved-selection file that fails part-way restores its rows by position.
    QVERIFY(RecordSavedNames("names.txt", "view_TIME.txt", padded({0, 0}), {"second"}));
    // The third line "x" fails after two rows.
    QVERIFY(writeBytes("view_TIME.txt", "0\r\n0\r\nx\r\n"));
    QList<int> got;
    QCOMPARE(errorOf([&] {
                 RestoreSelectionsByName("view_TIME.txt", "names.txt", now,
                                         [&got](int, int index) { got << index; });
             }),
             QStringLiteral("'x' is not a valid integer value"));
    // Rows 1 and 2 keep position 0; following the names would have given 1 for each.
    QCOMPARE(got, (QList<int>{0, 0}));
}

// Runs the tests with a console application object, without a GUI.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
