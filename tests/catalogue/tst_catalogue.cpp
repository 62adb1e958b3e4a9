// Loading unit catalogues and saving and restoring saved selections, on the core alone.
#include "catalogue/Catalogue.h"
#include "catalogue/UnitTable.h"
#include "runtime/ZError.h"
#include "../TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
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

// The selectors as the load sees them: one list stands for all thirteen.
struct Items
{
    QStringList names;
    int clears = 0;
    int load(const QString &file)
    {
        return LoadCatalogue(
            file, [this] { names.clear(), ++clears; }, [this](const QString &n) { names << n; });
    }
};

QByteArray selectionFile(const QByteArray &body, bool bom = true)
{
    return (bom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + body;
}

} // namespace

Q_DECLARE_METATYPE(Unit)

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

    void restore_data();
    void restore();
    void restoreMissingFile();
    void saveWritesThirteenLines();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

void TestCatalogue::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
    unit_per_BASE.fill(0.0);
    unit_pleural.fill(QString());
    unit_abbrev.fill(QString());
    bCatalogueComplete = false;
}

void TestCatalogue::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

void TestCatalogue::loadRecords()
{
    QVERIFY(writeBytes(QStringLiteral("C.txt"), catalogue(ThreeUnits)));
    Items items;
    QCOMPARE(items.load(QStringLiteral("C.txt")), 3);
    QCOMPARE(items.names, (QStringList{"metre", "foot", "cubit"}));
    QCOMPARE(items.clears, 1);
    QCOMPARE(unit_pleural[1], QStringLiteral("feet"));
    QCOMPARE(unit_abbrev[0], QStringLiteral("m"));
    QCOMPARE(unit_abbrev[2], QString()); // "x" stores no abbreviation
    QCOMPARE(unit_per_BASE[1], 3.280839895013123);
    QCOMPARE(unit_per_BASE[2], 2.1872265966754156);
    QVERIFY(bCatalogueComplete);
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
    QCOMPARE(bCatalogueComplete, error.isEmpty());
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
    QCOMPARE(unit_abbrev[0], abbrev);
    QCOMPARE(unit_per_BASE[0], factor);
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
    QCOMPARE(unit_per_BASE[0], 10.0);
    QCOMPARE(unit_pleural[1], QStringLiteral("u1s"));
    QCOMPARE(unit_abbrev[1], QStringLiteral("a1"));
    QCOMPARE(unit_per_BASE[1], 3.280839895013123); // the earlier factor
    QCOMPARE(unit_pleural[2], QStringLiteral("cubits"));
    QVERIFY(!bCatalogueComplete);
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
    QCOMPARE(unit_pleural[1], QStringLiteral("feet"));
    QVERIFY(bCatalogueComplete);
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
    QVERIFY(!bCatalogueComplete);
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
