// Loading unit catalogues and saving and restoring saved selections, on the core alone.
#include "catalogue/Catalogue.h"
#include "catalogue/UnitTable.h"
#include "runtime/ZError.h"
#include "TestFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTest>

#include <cmath>

using namespace testfiles;

namespace {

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
    QStringList names;
    int clears = 0;
    UnitTable table;
    int load(const QString &file)
    {
        return LoadCatalogue(
            file, table, [this] { names.clear(), ++clears; },
            [this](const QString &n) { names << n; });
    }
};

QByteArray selectionFile(const QByteArray &body, bool bom = true)
{
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + body;
}

// A file to read, written as head + fill repeated up to fillBytes + tail, so that large
// files are made on the spot; a directory takes its place when `directory` is set.
struct Input
{
    QByteArray head;
    QByteArray fill;
    qint64 fillBytes = 0;
    QByteArray tail;
    bool directory = false;
};

bool make(const QString &name, const Input &in)
{
    if (in.directory)
        return QDir().mkdir(name);
    QFile f(name);
    if (!f.open(QIODevice::WriteOnly) || f.write(in.head) != in.head.size())
        return false;
    if (!in.fill.isEmpty()) {
        const QByteArray block = in.fill.repeated(qMax<qsizetype>(1, 65536 / in.fill.size()));
        for (qint64 done = 0; done < in.fillBytes;) {
            const qint64 n = qMin<qint64>(block.size(), in.fillBytes - done);
            if (f.write(block.constData(), n) != n)
                return false;
            done += n;
        }
    }
    return f.write(in.tail) == in.tail.size();
}

Input plain(const QByteArray &content)
{
    return Input{content, {}, 0, {}, false};
}

Input repeated(const QByteArray &head, const QByteArray &fill, qint64 fillBytes,
               const QByteArray &tail = {})
{
    return Input{head, fill, fillBytes, tail, false};
}

Input directory()
{
    return Input{{}, {}, 0, {}, true};
}

// Bytes this process has read from files so far.
qint64 bytesRead()
{
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray text = io.readAll();
    const qsizetype at = text.indexOf("rchar: ");
    return text.mid(at + 7, text.indexOf('\n', at) - at - 7).toLongLong();
}

QByteArray randomBytes(qsizetype size)
{
    QRandomGenerator generator(20261212);
    QByteArray bytes(size, Qt::Uninitialized);
    for (char &c : bytes)
        c = char(generator.bounded(256));
    return bytes;
}

QByteArray utf16(const QByteArray &utf8, bool bigEndian, bool bom)
{
    QStringEncoder encoder(bigEndian ? QStringConverter::Utf16BE : QStringConverter::Utf16LE,
                           bom ? QStringConverter::Flag::WriteBom
                               : QStringConverter::Flag::Default);
    return encoder.encode(QString::fromUtf8(utf8));
}

const QString NoMapping = QStringLiteral(
    "No mapping for the Unicode character exists in the target multi-byte code page");

} // namespace

Q_DECLARE_METATYPE(Unit)
Q_DECLARE_METATYPE(Input)

class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void loadRecords();
    void loadEnds_data();
    void loadEnds();
    void loadValues_data();
    void loadValues();
    void loadBadFactorLeavesPartialState();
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

private:
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestCatalogue::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
}

void TestCatalogue::cleanup()
{
    m_dir.reset();
}

void TestCatalogue::loadRecords()
{
    QVERIFY(writeBytes(QStringLiteral("C.txt"), catalogue(ThreeUnits)));
    Items items;
    QCOMPARE(items.load(QStringLiteral("C.txt")), 3);
    QCOMPARE(items.names, (QStringList{"metre", "foot", "cubit"}));
    QCOMPARE(items.clears, 1);
    QCOMPARE(items.table.unit_pleural[1], QStringLiteral("feet"));
    QCOMPARE(items.table.unit_abbrev[0], QStringLiteral("m"));
    QCOMPARE(items.table.unit_abbrev[2], QString()); // "x" stores no abbreviation
    QCOMPARE(items.table.unit_per_BASE[1], 3.280839895013123);
    QCOMPARE(items.table.unit_per_BASE[2], 2.1872265966754156);
    QVERIFY(items.table.bCatalogueComplete);
}

void TestCatalogue::loadEnds_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("error");

    const Unit a{"a", "as", "x", "1"};
    QTest::newRow("$ after the first record loads one unit")
        << catalogue({a, a, a}).replace("---", "$") << 1 << QString();
    QTest::newRow("$ followed by text ends likewise")
        << catalogue({a, a}).replace("---", "$ end of list") << 1 << QString();
    QByteArray dollars = catalogue({a, a}, QStringLiteral("$"));
    dollars.replace("Test units", "$ header");
    dollars.replace("definition", "$ not a separator");
    QTest::newRow("$ in a header or record line 5 has no effect") << dollars << 2 << QString();
    QTest::newRow("no marker, file ends after line 6 with terminator")
        << catalogue({a, a}, QStringLiteral("---")) << 2 << QString();
    QByteArray afterLine5 = catalogue({a, a}, QStringLiteral("---"));
    afterLine5.chop(QByteArray("---\r\n").size());
    QTest::newRow("no marker, file ends after line 5") << afterLine5 << 2 << QString();
    QTest::newRow("empty sixth line never ends the catalogue")
        << catalogue({a}, QString()) + "\r\n" << 2
        << QStringLiteral("'' is not a valid floating point value");
    QTest::newRow("one extra empty line begins a record that fails")
        << catalogue({a}, QStringLiteral("---")) + "\r\n" << 2
        << QStringLiteral("'' is not a valid floating point value");
    QList<Unit> many(105, a);
    QTest::newRow("105 records load the first 101")
        << catalogue(many, QStringLiteral("---")) + "garbage\r\n" << 101 << QString();
    QTest::newRow("empty file: one empty item, then the empty factor fails")
        << QByteArray() << 1 << QStringLiteral("'' is not a valid floating point value");
    QTest::newRow("LF line ends and no byte-order mark")
        << catalogue({a, a, a}, QStringLiteral("$"), "\n", false) << 3 << QString();
    QTest::newRow("lone CR line ends") << catalogue({a, a}, QStringLiteral("$"), "\r") << 2
                                       << QString();
}

void TestCatalogue::loadEnds()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(QString, error);
    QVERIFY(writeBytes(QStringLiteral("C.txt"), bytes));
    Items items;
    int loaded = -1;
    QCOMPARE(errorOf([&] { loaded = items.load(QStringLiteral("C.txt")); }),
             error.isEmpty() ? QStringLiteral("<no error>") : error);
    QCOMPARE(items.names.size(), count);
    if (error.isEmpty())
        QCOMPARE(loaded, count);
    QCOMPARE(items.table.bCatalogueComplete, error.isEmpty());
}

void TestCatalogue::loadValues_data()
{
    QTest::addColumn<Unit>("unit");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("abbrev");
    QTest::addColumn<double>("factor");
    QTest::newRow("upper-case X is kept") << Unit{"n", "p", "X", "2"} << "n" << "X" << 2.0;
    QTest::newRow("x with a blank before is kept") << Unit{"n", "p", " x", "2"} << "n" << " x" << 2.0;
    QTest::newRow("x with a blank after is kept") << Unit{"n", "p", "x ", "2"} << "n" << "x " << 2.0;
    QTest::newRow("blank around the name kept") << Unit{" n ", "p", "a", "2"} << " n " << "a" << 2.0;
    QTest::newRow("blanks around the factor ignored") << Unit{"n", "p", "a", "  0.5  "} << "n" << "a"
                                                      << 0.5;
    QTest::newRow("exponent factor") << Unit{"n", "p", "a", "1.5E-3"} << "n" << "a" << 1.5e-3;
    QTest::newRow("factor 0 stored") << Unit{"n", "p", "a", "0"} << "n" << "a" << 0.0;
    QTest::newRow("UTF-8 symbol") << Unit{"n", "p", QStringLiteral("\u03BCm"), "1"} << "n"
                                  << QStringLiteral("\u03BCm") << 1.0;
}

void TestCatalogue::loadValues()
{
    QFETCH(Unit, unit);
    QFETCH(QString, name);
    QFETCH(QString, abbrev);
    QFETCH(double, factor);
    QVERIFY(writeBytes(QStringLiteral("C.txt"), catalogue({unit})));
    Items items;
    items.load(QStringLiteral("C.txt"));
    QCOMPARE(items.names, QStringList{name});
    QCOMPARE(items.table.unit_abbrev[0], abbrev);
    QCOMPARE(items.table.unit_per_BASE[0], factor);
}

void TestCatalogue::loadBadFactorLeavesPartialState()
{
    QVERIFY(writeBytes(QStringLiteral("A.txt"), catalogue(ThreeUnits)));
    Items items;
    items.load(QStringLiteral("A.txt"));

    QList<Unit> units{{"u0", "u0s", "a0", "10"}, {"u1", "u1s", "a1", "1,5"}, {"u2", "u2s", "a2", "3"}};
    QVERIFY(writeBytes(QStringLiteral("B.txt"), catalogue(units)));
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("B.txt")); }),
             QStringLiteral("'1,5' is not a valid floating point value"));
    QCOMPARE(items.names, (QStringList{"u0", "u1"})); // the failing record's name included
    QCOMPARE(items.table.unit_per_BASE[0], 10.0);
    QCOMPARE(items.table.unit_pleural[1], QStringLiteral("u1s"));
    QCOMPARE(items.table.unit_abbrev[1], QStringLiteral("a1"));
    QCOMPARE(items.table.unit_per_BASE[1], 3.280839895013123); // the earlier factor
    QCOMPARE(items.table.unit_pleural[2], QStringLiteral("cubits"));
    QVERIFY(!items.table.bCatalogueComplete);
}

void TestCatalogue::loadOpenFailureChangesNothing()
{
    QVERIFY(writeBytes(QStringLiteral("A.txt"), catalogue(ThreeUnits)));
    Items items;
    items.load(QStringLiteral("A.txt"));
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("MISSING.txt")); }),
             QStringLiteral("Cannot open file \"%1/MISSING.txt\". No such file or directory")
                 .arg(QDir::currentPath()));
    QCOMPARE(items.clears, 1);
    QCOMPARE(items.names.size(), 3);
    QCOMPARE(items.table.unit_pleural[1], QStringLiteral("feet"));
    QVERIFY(items.table.bCatalogueComplete);
}

void TestCatalogue::loadInvalidUtf8()
{
    // In a header line: nothing has changed yet.
    QByteArray header = catalogue(ThreeUnits);
    header.replace("Test units", "Test \xFF units");
    QVERIFY(writeBytes(QStringLiteral("H.txt"), header));
    Items items;
    const QString noMapping = QStringLiteral(
        "No mapping for the Unicode character exists in the target multi-byte code page");
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("H.txt")); }), noMapping);
    QCOMPARE(items.clears, 0);

    // In the second record's plural: the first record and the second name are in.
    QByteArray record = catalogue(ThreeUnits);
    record.replace("feet", "f\xC3\x28t");
    QVERIFY(writeBytes(QStringLiteral("R.txt"), record));
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("R.txt")); }), noMapping);
    QCOMPARE(items.names, (QStringList{"metre", "foot"}));
    QVERIFY(!items.table.bCatalogueComplete);
}

void TestCatalogue::loadShorterCategoryAfterLonger()
{
    QVERIFY(writeBytes(QStringLiteral("A.txt"), catalogue(ThreeUnits)));
    QVERIFY(writeBytes(QStringLiteral("B.txt"), catalogue({{"one", "ones", "o", "1"}})));
    Items items;
    items.load(QStringLiteral("A.txt"));
    QCOMPARE(items.load(QStringLiteral("B.txt")), 1);
    QCOMPARE(items.names, QStringList{"one"});
}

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
    constexpr qint64 MB = 1 << 20;
    const auto tooLong = [](int line) {
        return QStringLiteral("Cannot read file \"%1/C.txt\". Line ") + QString::number(line) +
               QStringLiteral(" is longer than 64 KiB");
    };

    QTest::newRow("empty file -> one empty item, empty factor fails")
        << plain({}) << badFactor.arg("") << QStringList{""} << 1 << qint64(0);
    QTest::newRow("directory -> cannot open, nothing changed")
        << directory() << "Cannot open file \"%1/C.txt\". Is a directory"
        << QStringList{"old"} << 0 << qint64(0);
    QTest::newRow("50 MB after the end marker -> 3 units, the rest never read")
        << repeated(three, "never read\r\n", 50 * MB) << QString() << threeNames << 1
        << qint64(64 * 1024);
    QTest::newRow("50 MB of records without end marker -> first 101 units, rest never read")
        << repeated(catalogue({a}, "---"), catalogue({a}, "---").mid(catalogue({}).size()), 50 * MB)
        << QString() << QStringList(101, "a") << 1 << qint64(64 * 1024);
    QTest::newRow("header line of 64 KiB -> ignored")
        << plain(QByteArray(three).replace("Test units", QByteArray(64 * 1024, 'h'))) << QString()
        << threeNames << 1 << qint64(0);
    QTest::newRow("1 MB header line -> refused after 64 KiB, nothing changed")
        << repeated("", "h", MB, three) << tooLong(1) << QStringList{"old"} << 0
        << qint64(128 * 1024);
    QTest::newRow("name line of 64 KiB -> listed whole")
        << plain(catalogue({{QString(64 * 1024 - 29, 'n'), "ns", "n", "1"}})) << QString()
        << QStringList{QString(64 * 1024 - 29, 'n')} << 1 << qint64(0);
    QTest::newRow("1 MB name -> refused after 64 KiB, lists emptied")
        << plain(catalogue({{QString(MB, 'n'), "ns", "n", "1"}})) << tooLong(7) << QStringList{}
        << 1 << qint64(128 * 1024);
    QTest::newRow("name of 5000 characters -> listed whole")
        << plain(catalogue({{QString(5000, 'n'), "ns", "n", "1"}})) << QString()
        << QStringList{QString(5000, 'n')} << 1 << qint64(0);
    QTest::newRow("factor of 60000 digits -> too large, not a valid value")
        << plain(catalogue({{"big", "bigs", "b", QString(60000, '9')}}))
        << badFactor.arg(QString(60000, '9')) << QStringList{"big"} << 1 << qint64(0);
    QTest::newRow("1 MB factor of digits -> refused after 64 KiB")
        << plain(catalogue({{"big", "bigs", "b", QString(MB, '9')}})) << tooLong(10)
        << QStringList{"big"} << 1 << qint64(128 * 1024);
    QTest::newRow("binary garbage -> no mapping in the first line, nothing changed")
        << plain(randomBytes(65536)) << NoMapping << QStringList{"old"} << 0 << qint64(0);
    QTest::newRow("invalid UTF-8 in the header -> no mapping, nothing changed")
        << plain(QByteArray(three).replace("Test units", "Test \xC3 units")) << NoMapping
        << QStringList{"old"} << 0 << qint64(0);
    QTest::newRow("invalid UTF-8 in the second name -> first unit listed")
        << plain(QByteArray(three).replace("foot", "fo\xF0\x28\x8C\x28t")) << NoMapping
        << QStringList{"metre"} << 1 << qint64(0);
    QTest::newRow("invalid UTF-8 in the second factor -> both names listed")
        << plain(QByteArray(three).replace("3.28", "3.\xFF")) << NoMapping
        << QStringList{"metre", "foot"} << 1 << qint64(0);
    QTest::newRow("UTF-16 LE with byte-order mark -> no mapping, nothing changed")
        << plain(utf16(three, false, true)) << NoMapping << QStringList{"old"} << 0 << qint64(0);
    QTest::newRow("UTF-16 BE with byte-order mark -> no mapping, nothing changed")
        << plain(utf16(three, true, true)) << NoMapping << QStringList{"old"} << 0 << qint64(0);
    // Without a mark the zero bytes are valid UTF-8: CR and LF, each followed by a zero
    // byte, end a line each, so the record lines hold one zero and no value.
    QTest::newRow("UTF-16 LE without mark -> read as text, empty factor fails")
        << plain(utf16(three, false, false)) << badFactor.arg("") << QStringList{""} << 1
        << qint64(0);
    QTest::newRow("file ends inside the first record -> empty factor fails")
        << plain(three.left(three.indexOf("Abbreviation"))) << badFactor.arg("")
        << QStringList{"metre"} << 1 << qint64(0);
    QTest::newRow("factor 1e309 -> too large")
        << plain(catalogue({{"u", "us", "u", "1e309"}})) << badFactor.arg("1e309")
        << QStringList{"u"} << 1 << qint64(0);
    QTest::newRow("factors 1e308 and 1e-400 -> read, the second as zero")
        << plain(catalogue({{"u", "us", "u", "1e308"}, {"v", "vs", "v", "1e-400"}})) << QString()
        << QStringList{"u", "v"} << 1 << qint64(0);
}

void TestCatalogue::loadBadInput()
{
    QFETCH(Input, input);
    QFETCH(QString, error);
    QFETCH(QStringList, names);
    QFETCH(int, clears);
    QFETCH(qint64, maxRead);
    QVERIFY(make(QStringLiteral("C.txt"), input));
    const QStringList filesBefore = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    Items items;
    items.names = QStringList{"old"};
    const qint64 readBefore = bytesRead();
    QCOMPARE(errorOf([&] { items.load(QStringLiteral("C.txt")); }),
             error.isEmpty() ? QStringLiteral("<no error>") : error.arg(QDir::currentPath()));
    const qint64 read = bytesRead() - readBefore;
    QCOMPARE(items.names, names);
    QCOMPARE(items.clears, clears);
    QCOMPARE(items.table.bCatalogueComplete, error.isEmpty());
    if (maxRead > 0)
        QVERIFY2(read <= maxRead, qPrintable(QString::number(read)));
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
}

void TestCatalogue::restoreBadInput_data()
{
    // indexes: the selections restored before the error, in row order.
    QTest::addColumn<Input>("input");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<qint64>("maxRead");
    const QString badInt = QStringLiteral("'%1' is not a valid integer value");
    const QByteArray thirteen = selections({0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9});
    const QList<int> restored{0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9};
    constexpr qint64 MB = 1 << 20;

    QTest::newRow("empty file -> empty first line fails")
        << plain({}) << badInt.arg("") << QList<int>{} << qint64(0);
    QTest::newRow("only a byte-order mark -> empty first line fails")
        << plain("\xEF\xBB\xBF") << badInt.arg("") << QList<int>{} << qint64(0);
    QTest::newRow("directory -> cannot open")
        << directory() << "Cannot open file \"%1/view.txt\". Is a directory"
        << QList<int>{} << qint64(0);
    QTest::newRow("50 MB after 13 lines -> all restored, the rest never read")
        << repeated(thirteen, "12345\r\n", 50 * MB) << QString() << restored << qint64(64 * 1024);
    QTest::newRow("line of 60000 digits -> too large, not an integer")
        << repeated("\xEF\xBB\xBF", "7", 60000, "\r\n") << badInt.arg(QString(60000, '7'))
        << QList<int>{} << qint64(0);
    QTest::newRow("1 MB line of digits -> refused after 64 KiB")
        << repeated("\xEF\xBB\xBF", "7", MB, "\r\n")
        << "Cannot read file \"%1/view.txt\". Line 1 is longer than 64 KiB" << QList<int>{}
        << qint64(128 * 1024);
    QTest::newRow("64 KiB of blanks and 3 -> 3")
        << repeated({}, " ", 64 * 1024 - 1, QByteArray("3\r\n") + thirteen.mid(3 + 3)) << QString()
        << QList<int>{3, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9} << qint64(0);
    QTest::newRow("5000 leading zeros before 7 -> 7")
        << plain(QByteArray(5000, '0') + "7\r\n" + thirteen.mid(3 + 3)) << QString()
        << QList<int>{7, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 9} << qint64(0);
    QTest::newRow("binary garbage -> no mapping")
        << plain(randomBytes(65536)) << NoMapping << QList<int>{} << qint64(0);
    QTest::newRow("invalid UTF-8 in the first line -> no mapping")
        << plain("\xEF\xBB\xBF" "1\xC0\r\n") << NoMapping << QList<int>{} << qint64(0);
    QTest::newRow("UTF-16 LE with byte-order mark -> no mapping")
        << plain(utf16(thirteen.mid(3), false, true)) << NoMapping << QList<int>{} << qint64(0);
    QTest::newRow("UTF-16 BE with byte-order mark -> no mapping")
        << plain(utf16(thirteen.mid(3), true, true)) << NoMapping << QList<int>{} << qint64(0);
    QTest::newRow("UTF-16 LE without mark -> zero byte after the digit fails")
        << plain(utf16(thirteen.mid(3), false, false))
        << badInt.arg(QStringLiteral("0") + QChar(0)) << QList<int>{} << qint64(0);
    QTest::newRow("lone CR line ends -> all restored")
        << plain(QByteArray(thirteen).replace("\r\n", "\r")) << QString() << restored
        << qint64(0);
    QTest::newRow("no terminator after the 13th line -> all restored")
        << plain(thirteen.chopped(2)) << QString() << restored << qint64(0);
    QTest::newRow("file ends inside the 4th line's terminator-less text -> row 4 is 1")
        << plain("0\r\n4\r\n2\r\n1") << badInt.arg("") << QList<int>{0, 4, 2, 1}
        << qint64(0);
    QTest::newRow("2147483648 -> beyond 32 bits")
        << plain("2147483648\r\n") << badInt.arg("2147483648") << QList<int>{} << qint64(0);
    QTest::newRow("-2147483649 -> beyond 32 bits")
        << plain("0\r\n-2147483649\r\n") << badInt.arg("-2147483649") << QList<int>{0}
        << qint64(0);
    QTest::newRow("2^64 + 1 -> beyond 32 bits")
        << plain("18446744073709551617\r\n") << badInt.arg("18446744073709551617")
        << QList<int>{} << qint64(0);
    QTest::newRow("-2147483648 and 2147483647 -> read")
        << plain("-2147483648\r\n2147483647\r\n") << badInt.arg("")
        << QList<int>{int(-2147483648LL), 2147483647} << qint64(0);
}

void TestCatalogue::restoreBadInput()
{
    QFETCH(Input, input);
    QFETCH(QString, error);
    QFETCH(QList<int>, indexes);
    QFETCH(qint64, maxRead);
    QVERIFY(make(QStringLiteral("view.txt"), input));
    const QStringList filesBefore = QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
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
    QCOMPARE(QDir().entryList(QDir::AllEntries | QDir::NoDotAndDotDot), filesBefore);
    QCOMPARE(QFileInfo(QStringLiteral("view.txt")).size(), sizeBefore);
}

void TestCatalogue::restore_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<int>>("indexes");
    QTest::addColumn<QString>("error");
    const QList<int> written{0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
    QTest::newRow("as written")
        << selectionFile("0\r\n4\r\n2\r\n" + QByteArray("-1\r\n").repeated(10)) << written
        << QString();
    QTest::newRow("no byte-order mark, LF only")
        << selectionFile("0\n4\n2\n" + QByteArray("-1\n").repeated(10), false) << written
        << QString();
    QTest::newRow("lines after the 13th ignored")
        << selectionFile("0\r\n4\r\n2\r\n" + QByteArray("-1\r\n").repeated(10) + "junk\r\n")
        << written << QString();
    QTest::newRow("blank before a number accepted")
        << selectionFile(" 0\r\n 4\r\n2\r\n" + QByteArray("-1\r\n").repeated(10)) << written
        << QString();
    QTest::newRow("blank after a number rejected at row 2")
        << selectionFile("0\r\n4 \r\n2\r\n") << QList<int>{0}
        << QStringLiteral("'4 ' is not a valid integer value");
    QTest::newRow("empty fourth line restores rows 1 to 3")
        << selectionFile("0\r\n4\r\n2\r\n\r\n7\r\n") << QList<int>{0, 4, 2}
        << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("two lines only") << selectionFile("1\r\n2\r\n") << QList<int>{1, 2}
                                    << QStringLiteral("'' is not a valid integer value");
    QTest::newRow("invalid UTF-8 in row 2") << selectionFile("1\r\n\xFE\r\n") << QList<int>{1}
                                            << QStringLiteral(
                                                   "No mapping for the Unicode character exists "
                                                   "in the target multi-byte code page");
    QTest::newRow("beyond 32 bits") << selectionFile("4294967296\r\n") << QList<int>{}
                                    << QStringLiteral("'4294967296' is not a valid integer value");
}

void TestCatalogue::restore()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QList<int>, indexes);
    QFETCH(QString, error);
    QVERIFY(writeBytes(QStringLiteral("view.txt"), bytes));
    QList<int> got;
    QCOMPARE(errorOf([&] {
                 RestoreSelections(QStringLiteral("view.txt"), [&](int row, int index) {
                     QCOMPARE(row, int(got.size()));
                     got << index;
                 });
             }),
             error.isEmpty() ? QStringLiteral("<no error>") : error);
    QCOMPARE(got, indexes);
}

void TestCatalogue::restoreMissingFile()
{
    QCOMPARE(errorOf([] { RestoreSelections(QStringLiteral("view_TIME.txt"), [](int, int) {}); }),
             QStringLiteral("Cannot open file \"%1/view_TIME.txt\". No such file or directory")
                 .arg(QDir::currentPath()));
}

void TestCatalogue::saveWritesThirteenLines()
{
    SaveSelections(QStringLiteral("view.txt"), {0, 4, 2, -1, -1, -1, -1, -1, -1, -1, -1, -1, 100});
    QCOMPARE(readBytes(QStringLiteral("view.txt")),
             QByteArray("\xEF\xBB\xBF" "0\r\n4\r\n2\r\n") + QByteArray("-1\r\n").repeated(9)
                 + "100\r\n");
}

QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
