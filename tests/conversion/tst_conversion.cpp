// The Convert run: which row is read and how, the arithmetic order, the four texts of each
// row and independence from the process locale.
#include "TestFiles.h"
#include "catalogue/UnitTable.h"
#include "conversion/Conversion.h"
#include "runtime/ZError.h"

#include <QLocale>
#include <QTest>

#include <clocale>
#include <limits>

using testfiles::sameBits;

namespace {

// Qt Test suite for the unit conversion run: which row is taken as the entry, the order of the
// arithmetic through the base unit, the four texts and the reading of each row, and the process
// locale having no effect on parsing. Each test fills the fixture's UnitTable with setUnits,
// builds one ConversionInput of RowCount rows with input, and then calls RunConversion,
// ConvertRows, PresentRow(s) or ComposeRow. Results are checked as
// "value|abbrev|descripA|descripB" strings from joined, or bit for bit with sameBits. init clears
// the table before each test function, and cleanup puts the Qt and C locales back to C after it.
// Each *_data slot adds the columns and rows that its test slot then reads with QFETCH.
constexpr double Inf = std::numeric_limits<double>::infinity();
// Used both as a displayed value and as a unit factor, to check rows whose arithmetic gives no
// finite number.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// One unit as the tests write it; setUnits stores the plural, abbreviation and factor in the
// table, while the singular name only goes into the returned list.
struct TableUnit
{
    QString sName, sPlural, sAbbrev;
    // Count of this unit in one base unit: a row's value is the base value times this. Meter at
    // 1.0 is therefore the base, and one meter is 0.00497… furlongs.
    double rPerBase;
};

// Loads units into table at positions 0.. and returns their names.
QStringList setUnits(UnitTable &table, const QList<TableUnit> &units)
{
    // Position k of the table receives units[k]; positions past units.size() keep what init left
    // in them.
    QStringList names;
    for (int k = 0; k < units.size(); ++k) {
        table.unit_per_BASE[k] = units[k].rPerBase;
        table.unit_pleural[k] = units[k].sPlural;
        table.unit_abbrev[k] = units[k].sAbbrev;
        // The table has no singular-name field, so the names are returned for input and PresentRow
        // to pass per row.
        names << units[k].sName;
    }
    return names;
}

// Run input with the given unit positions (-1 for none) and value texts, row 01 first.
ConversionInput input(const QStringList &names, const QList<int> &units, const QStringList &texts)
{
    // Rows past the end of units get position -1, and rows past the end of texts get an empty
    // text.
    ConversionInput rows;
    for (int row = 0; row < RowCount; ++row) {
        const int p = units.value(row, -1);
        // names.value(p) gives an empty name for -1 or for a position past the loaded units, and
        // every row receives the number of loaded units.
        rows[row] = {texts.value(row), p, int(names.size()), names.value(p)};
    }
    return rows;
}

// An empty field shows as nothing between bars, so a fully emptied row reads "|||".
QString joined(const RowFields &f)
{
    return QStringList{f.sValue, f.sAbbrev, f.sDescripA, f.sDescripB}.join('|');
}

// Seventeen significant digits tell apart any two doubles, so 101.6 prints as 101.59999999999999,
// not 101.6.
QString g17(double r)
{
    return QString::number(r, 'g', 17);
}

// Furlong has no abbreviation, which makes its rows use e notation where meter gets an SI prefix.
const QList<TableUnit> MeterFurlong{
    {"meter", "meters", "m", 1.0},
    {"furlong", "furlongs", "", 0.0049709695378986715},
};

// Names that begin with a vowel sound, and two that begin with a vowel letter but not its
// sound ("year" with y, "US" spoken "you").
const QList<TableUnit> ArticleUnits{
    {"inch", "inches", "", 39.37007874015748},
    {"hour", "hours", "", 1 / 3600.0},
    {"electronvolt", "electronvolts", "eV", 6.241509074460763e18},
    {"year (Julian)", "years (Julian)", "", 3.168808781402895e-8},
    {"US survey foot", "US survey feet", "", 3.280833333333333},
};

} // namespace

// Fixture for the conversion tests; each private slot is run as a test, with init before it and
// cleanup after it.
class TestConversion : public QObject
{
    Q_OBJECT

private slots:
    // Gives each test a fresh default table, so units loaded by one test cannot show up in
    // another.
    void init();
    // Resets both the Qt default locale and the C runtime locale after every test. It runs even
    // when a check fails partway, so the German locale of commaDecimalLocale never reaches later
    // tests.
    void cleanup();

    void entryRow_data();
    void entryRow();
    void resultsAreNotInputs_data();
    void resultsAreNotInputs();
    void entryUnitChangedSinceTheLastRun();
    void divideByEntryFactorThenMultiply();
    void rowWithTheEntryUnitCanDifferFromTheTypedValue();
    void presentation_data();
    void presentation();
    void articleBeforeTheUnitName_data();
    void articleBeforeTheUnitName();
    void prefixMarkerIsTheLowerCaseXOnly_data();
    void prefixMarkerIsTheLowerCaseXOnly();
    void readingSaysTheQuantityOnce_data();
    void readingSaysTheQuantityOnce();
    void everyRowFromItsOwnValue();
    void negativeEntryGivesNegativeRows();
    void zeroEntryGivesZeroRows_data();
    void zeroEntryGivesZeroRows();
    void commaDecimalLocale();

private:
    // The unit table of the test; setUnits fills it.
    UnitTable table;
};

void TestConversion::init()
{
    table = UnitTable();
}

void TestConversion::cleanup()
{
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

// texts are the typed values from row 01 on; iEntryU is the expected 1-based entry row, or 0 when
// none is taken; rEntry is the entry row's value printed by g17; error is the expected message,
// empty when none.
void TestConversion::entryRow_data()
{
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("iEntryU");
    QTest::addColumn<QString>("rEntry");
    QTest::addColumn<QString>("error");

    // Every row has meter except row 04 (no unit) and row 06 (an index beyond the units).
    const QString noError;
    const QString notAFloat = QStringLiteral("'%1' is not a valid floating point value");
    // The first row with a typed value is the entry, so in the next case row 03's 0 is taken and
    // row 05's 12 is never parsed.
    QTest::newRow("all empty -> nothing") << QStringList() << 0 << QString() << noError;
    QTest::newRow("row 03 is 0, row 05 holds 12 -> row 03 converts 0, row 05 unread")
        << QStringList{"", "", "0", "", "12"} << 3 << "0" << noError;
    QTest::newRow("0.000 -> converts 0") << QStringList{"0.000"} << 1 << "0" << noError;
    QTest::newRow("-0 -> converts +0") << QStringList{"-0"} << 1 << "0" << noError;
    QTest::newRow("0e7 -> converts 0") << QStringList{"0e7"} << 1 << "0" << noError;
    // Row 02 holds only blanks, which counts as typed text. It is therefore the entry and is
    // rejected before row 03's 5 is reached.
    QTest::newRow("blanks only are a value -> rejected with the blanks quoted")
        << QStringList{"", "   ", "5"} << 0 << QString() << notAFloat.arg("   ");
    QTest::newRow("1,5 -> rejected")
        << QStringList{"1,5"} << 0 << QString() << notAFloat.arg("1,5");
    QTest::newRow(". -> rejected") << QStringList{"."} << 0 << QString() << notAFloat.arg(".");
    QTest::newRow("1e -> rejected") << QStringList{"1e"} << 0 << QString() << notAFloat.arg("1e");
    // Out of double range, so it is rejected rather than read as infinity.
    QTest::newRow("1e400 -> rejected")
        << QStringList{"1e400"} << 0 << QString() << notAFloat.arg("1e400");
    QTest::newRow("1.5e3 -> 1500") << QStringList{"1.5e3"} << 1 << "1500" << noError;
    QTest::newRow("+.5 -> 0.5") << QStringList{"+.5"} << 1 << "0.5" << noError;
    QTest::newRow("5. -> 5") << QStringList{"5."} << 1 << "5" << noError;
    QTest::newRow("inf -> infinity") << QStringList{"inf"} << 1 << "inf" << noError;
    QTest::newRow("NAN -> not a number") << QStringList{"NAN"} << 1 << "nan" << noError;
    QTest::newRow("2 in row 02 and abc in row 05 -> row 02, row 05 unread")
        << QStringList{"", "2", "", "", "abc"} << 2 << "2" << noError;
    QTest::newRow("value in row 13 only -> row 13")
        << QStringList{"", "", "", "", "", "", "", "", "", "", "", "", "7"} << 13 << "7" << noError;
    // Row 04 has no unit, so its value stops the run even though row 05 holds 6.
    QTest::newRow("5 in row 04 without unit -> choose a unit for row 4")
        << QStringList{"", "", "", "5", "6"} << 0 << QString()
        << "Choose a unit for row 4 before converting";
    QTest::newRow("5 in row 06 beyond the units -> choose a unit for row 6")
        << QStringList{"", "", "", "", "", "5"} << 0 << QString()
        << "Choose a unit for row 6 before converting";
    QTest::newRow("0 in row 04 without unit -> choose a unit for row 4")
        << QStringList{"", "", "", "0", "6"} << 0 << QString()
        << "Choose a unit for row 4 before converting";
    // The parse error is reported before the missing unit, so the text is checked first.
    QTest::newRow("abc in row 04 without unit -> rejected as a number")
        << QStringList{"", "", "", "abc"} << 0 << QString() << notAFloat.arg("abc");
}

// Runs each case with meter in every row except row 04 and row 06, and compares the entry row or
// the error.
void TestConversion::entryRow()
{
    QFETCH(QStringList, texts);
    QFETCH(int, iEntryU);
    QFETCH(QString, rEntry);
    QFETCH(QString, error);

    const QStringList names = setUnits(table, {{"meter", "meters", "m", 1.0}});
    // Only one unit is loaded, so position 7 in row 06 is beyond the units and gets an empty name
    // from input.
    QList<int> units(RowCount, 0);
    units[3] = -1;
    units[5] = 7;
    const ConversionInput rows = input(names, units, texts);

    // Both outcomes are checked. If an expected error is not thrown, QVERIFY2 fails; if an
    // unexpected one is thrown, the message compare against the empty string fails.
    try {
        const std::optional<ConversionValues> values = RunConversion(table, rows);
        QVERIFY2(error.isEmpty(), "no error thrown");
        QCOMPARE(values ? values->iEntryU : 0, iEntryU);
        // ConvertRows must give rows exactly when RunConversion found an entry.
        QCOMPARE(ConvertRows(table, rows).has_value(), iEntryU > 0);
        // rUnit is indexed from 0 by row, while iEntryU counts rows from 1.
        if (values)
            QCOMPARE(g17(*values->rUnit[iEntryU - 1]), rEntry);
    } catch (const ZError &e) {
        QCOMPARE(e.message(), error);
        QCOMPARE(e.kind(), ErrorKind::Convert);
    }
}

void TestConversion::resultsAreNotInputs_data()
{
    // Units a (factor 3) and b (0.3048); the last run took 1 in row 02 (unit a).
    QTest::addColumn<QList<int>>("units");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("resultRows");
    QTest::addColumn<bool>("bLastRun");
    QTest::addColumn<int>("iEntryU");
    QTest::addColumn<QString>("rEntry");
    const QList<int> ab{1, 0, 1};
    const QStringList shown{"101.600", "1.000", "101.600"};
    QTest::newRow("every value a result -> the last entry, its full value")
        << ab << shown << QList<int>{1, 2, 3} << true << 2 << "1";
    QTest::newRow("12 typed below the results -> row 04")
        << QList<int>{1, 0, 1, 0} << QStringList{"101.600", "1.000", "101.600", "12"}
        << QList<int>{1, 2, 3} << true << 4 << "12";
    // Once row 01 is no longer a result, its rounded text 101.600 is parsed as the new entry.
    QTest::newRow("row 01 edited -> row 01")
        << ab << shown << QList<int>{2, 3} << true << 1 << "101.59999999999999";
    QTest::newRow("no last run -> the first value, as typed")
        << ab << shown << QList<int>{1, 2, 3} << false << 1 << "101.59999999999999";
    QTest::newRow("results only, entry row emptied -> the last entry")
        << ab << QStringList{"101.600", "", "101.600"} << QList<int>{1, 3} << true << 2 << "1";
    QTest::newRow("results and empty rows only -> still the last entry")
        << QList<int>{1, 0, 1, 1} << QStringList{"101.600", "1.000", "101.600", ""}
        << QList<int>{1, 2, 3} << true << 2 << "1";
}

// When every valued row is a result, the run must reuse the stored entry rather than reparse the
// rounded texts.
void TestConversion::resultsAreNotInputs()
{
    QFETCH(QList<int>, units);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, resultRows);
    QFETCH(bool, bLastRun);
    QFETCH(int, iEntryU);
    QFETCH(QString, rEntry);

    const QStringList names = setUnits(table, {{"a", "as", "a", 3}, {"b", "bs", "b", 0.3048}});
    ConversionInput rows = input(names, units, texts);
    // resultRows count from 1.
    for (const int row : resultRows)
        rows[row - 1].bResult = true;
    // Row 02, value 1.0, unit position 0, which matches the texts shown in the data rows.
    const ConversionEntry last{2, 1.0, 0};
    const auto values = RunConversion(table, rows, bLastRun ? std::optional(last) : std::nullopt);
    QVERIFY(values);
    QCOMPARE(values->iEntryU, iEntryU);
    QCOMPARE(g17(values->entry.rValue), rEntry);
    QCOMPARE(values->entry.iEntryU, iEntryU);
    // Only cases that reuse the last entry get this check. Every row must match bit for bit a
    // fresh run with 1 typed in row 02, so nothing comes from the displayed texts.
    if (iEntryU == 2) {
        // A repeat gives the last run's values to the bit.
        const auto first = RunConversion(table, input(names, units, {"", "1"}));
        QVERIFY(first);
        for (int row = 0; row < RowCount; ++row) {
            QCOMPARE(values->rUnit[row].has_value(), first->rUnit[row].has_value());
            if (values->rUnit[row])
                QVERIFY(sameBits(*values->rUnit[row], *first->rUnit[row]));
        }
    }
}

// The reused entry converts from its stored unit a, not from unit b now shown in its row.
void TestConversion::entryUnitChangedSinceTheLastRun()
{
    // The last run took 1 in row 02 as unit a; row 02 now shows unit b and is empty.
    const QStringList names = setUnits(table, {{"a", "as", "a", 3}, {"b", "bs", "b", 0.3048}});
    ConversionInput rows = input(names, {1, 1}, {"101.600", ""});
    rows[0].bResult = true;
    const auto values = RunConversion(table, rows, ConversionEntry{2, 1.0, 0});
    QVERIFY(values);
    // Row 02 therefore holds 1 a expressed in b, the same value as row 01.
    QVERIFY(sameBits(*values->rUnit[1], (1.0 / 3) * 0.3048));
    QVERIFY(sameBits(*values->rUnit[0], (1.0 / 3) * 0.3048));
}

void TestConversion::divideByEntryFactorThenMultiply()
{
    // (1 / 3) * 0.3048 and 1 * (0.3048 / 3) differ in the last bit.
    const double a = 3, b = 0.3048, v = 1;
    const double rViaBase = (v / a) * b;
    const double rViaRatio = v * (b / a);
    // Proves the two orders can be told apart, so the sameBits checks below fix the order: divide
    // by the entry's factor into the base, then multiply by each row's factor.
    QVERIFY(!sameBits(rViaBase, rViaRatio));

    const QStringList names = setUnits(table, {{"a", "as", "a", a}, {"b", "bs", "b", b}});
    // Entry in row 02; row 01 above it and row 03 below it have the other unit.
    const auto values = RunConversion(table, input(names, {1, 0, 1}, {"", "1"}));
    QVERIFY(values);
    // The base value is the typed value over the entry's factor, 1 / 3.
    QVERIFY(sameBits(values->rBASE, v / a));
    QVERIFY2(sameBits(*values->rUnit[0], rViaBase), qPrintable(g17(*values->rUnit[0])));
    QVERIFY(sameBits(*values->rUnit[2], rViaBase));
    // The entry row keeps the typed value itself, not a value recomputed through the base.
    QVERIFY(sameBits(*values->rUnit[1], v));
    // Rows past the units list have position -1 and get no value.
    for (int row = 3; row < RowCount; ++row)
        QVERIFY(!values->rUnit[row]);
}

void TestConversion::rowWithTheEntryUnitCanDifferFromTheTypedValue()
{
    // (1 / 0.3048) * 0.3048 is just under 1: the entry row shows its typed 1, the other row
    // of the same unit the computed value, one bucket lower.
    const QStringList names = setUnits(table, {{"foot", "feet", "ft", 0.3048}});
    const auto fields = ConvertRows(table, input(names, {0, 0}, {"1"}));
    QVERIFY(fields);
    // At 10^0 the scale word is empty, so the last text begins with a blank before the plural.
    QCOMPARE(joined((*fields)[0]), "1.000|ft|foot  (10^0 ft)| feet");
    QCOMPARE(joined((*fields)[1]), "100.000|cft|centifoot  (10^-2 ft)|hundredth of a foot");
}

// rUnit is the value already in the unit, p the unit's position in MeterFurlong, and expected the
// joined texts.
void TestConversion::presentation_data()
{
    QTest::addColumn<double>("rUnit");
    QTest::addColumn<int>("p");
    QTest::addColumn<QString>("expected");

    const int meter = 0, furlong = 1;
    QTest::newRow("1500 meter -> km")
        << 1500.0 << meter << "1.500|km|kilometer  (10^3 m)|thousand meters";
    QTest::newRow("5 meter -> bare m, blank before meters")
        << 5.0 << meter << "5.000|m|meter  (10^0 m)| meters";
    QTest::newRow("0.004 meter -> mm, singular")
        << 0.004 << meter << "4.000|mm|millimeter  (10^-3 m)|thousandth of a meter";
    QTest::newRow("2.5e-5 meter -> micro symbol joins m")
        << 2.5e-5 << meter
        << QString::fromUtf8("25.000|\u03BCm|micrometer  (10^-6 m)|millionth of a meter");
    // 10^30 has no SI prefix, so e notation and the plural are used, with nonillion as the scale
    // word.
    QTest::newRow("2e30 meter -> no prefix: E notation, plural")
        << 2e30 << meter << "2.000|e+30|10^30 meters|nonillion meters";
    // The expected texts show that past the named scale words the power stands in for the word and
    // the unit is singular.
    QTest::newRow("5e70 meter -> open bucket, singular after the scale word")
        << 5e70 << meter << "5.000|e+70|10^70 meters|10^70 meter";
    QTest::newRow("5e-70 meter -> open bucket below")
        << 5e-70 << meter << "0.500|e-69|10^-69 meters|10^-69 meter";
    QTest::newRow("1500 furlong (no abbreviation) -> E notation")
        << 1500.0 << furlong << "1.500|e+3|10^3 furlongs|thousand furlongs";
    QTest::newRow("5 furlong (no abbreviation) -> empty abbreviation field")
        << 5.0 << furlong << "5.000||10^0 furlongs| furlongs";
    QTest::newRow("0.004 furlong -> E notation, singular")
        << 0.004 << furlong << "4.000|e-3|10^-3 furlongs|thousandth of a furlong";
    QTest::newRow("-1500 meter -> minus on the decimal part only")
        << -1500.0 << meter << "-1.500|km|kilometer  (10^3 m)|thousand meters";
    QTest::newRow("0 meter -> 0.000 as in 10^0")
        << 0.0 << meter << "0.000|m|meter  (10^0 m)| meters";
    QTest::newRow("0 furlong -> 0.000 as in 10^0")
        << 0.0 << furlong << "0.000||10^0 furlongs| furlongs";
    // Infinite and NaN values have no power, so descripA shows only the unit and its abbreviation,
    // and descripB only the plural.
    QTest::newRow("INF meter -> unit only") << Inf << meter << "INF|m|meter  (m)|meters";
    QTest::newRow("-INF meter -> unit only") << -Inf << meter << "-INF|m|meter  (m)|meters";
    QTest::newRow("NAN meter -> unit only") << NaN << meter << "NAN|m|meter  (m)|meters";
    QTest::newRow("INF furlong -> plural only") << Inf << furlong << "INF||furlongs|furlongs";
}

// PresentRow takes the singular name separately because setUnits stores no singular in the table.
void TestConversion::presentation()
{
    QFETCH(double, rUnit);
    QFETCH(int, p);
    QFETCH(QString, expected);
    const QStringList names = setUnits(table, MeterFurlong);
    QCOMPARE(joined(PresentRow(table, rUnit, p, names[p])), expected);
}

void TestConversion::articleBeforeTheUnitName_data()
{
    QTest::addColumn<double>("rUnit");
    QTest::addColumn<int>("p");
    QTest::addColumn<QString>("expected");

    // The expectations put "an" before inch, hour and electronvolt and "a" before year and US
    // survey foot. No article is used with the plural or with the open bucket.
    const int inch = 0, hour = 1, electronvolt = 2, year = 3, usFoot = 4;
    QTest::newRow("0.004 inch -> thousandth of an inch")
        << 0.004 << inch << "4.000|e-3|10^-3 inches|thousandth of an inch";
    QTest::newRow("2.5e-5 hour -> millionth of an hour")
        << 2.5e-5 << hour << "25.000|e-6|10^-6 hours|millionth of an hour";
    QTest::newRow("0.004 electronvolt -> meV, thousandth of an electronvolt")
        << 0.004 << electronvolt
        << "4.000|meV|millielectronvolt  (10^-3 eV)|thousandth of an electronvolt";
    QTest::newRow("0.5 inch -> hundredth of an inch")
        << 0.5 << inch << "50.000|e-2|10^-2 inches|hundredth of an inch";
    QTest::newRow("5e-62 inch -> vigintillionth of an inch")
        << 5e-62 << inch << "50.000|e-63|10^-63 inches|vigintillionth of an inch";
    QTest::newRow("5e-70 inch -> open bucket, no article")
        << 5e-70 << inch << "0.500|e-69|10^-69 inches|10^-69 inch";
    QTest::newRow("1500 inch -> plural, no article")
        << 1500.0 << inch << "1.500|e+3|10^3 inches|thousand inches";
    QTest::newRow("5 hour -> 10^0, no article") << 5.0 << hour << "5.000||10^0 hours| hours";
    QTest::newRow("0.004 year -> thousandth of a year")
        << 0.004 << year << "4.000|e-3|10^-3 years (Julian)|thousandth of a year (Julian)";
    QTest::newRow("0.004 US survey foot -> thousandth of a US survey foot")
        << 0.004 << usFoot << "4.000|e-3|10^-3 US survey feet|thousandth of a US survey foot";
}

void TestConversion::articleBeforeTheUnitName()
{
    QFETCH(double, rUnit);
    QFETCH(int, p);
    QFETCH(QString, expected);
    const QStringList names = setUnits(table, ArticleUnits);
    QCOMPARE(joined(PresentRow(table, rUnit, p, names[p])), expected);
}

// marker fills both marker fields of a hand-built breakdown of 1.5 × 10^3.
void TestConversion::prefixMarkerIsTheLowerCaseXOnly_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<QString>("expected");
    // Only the exact lowercase "x" switches to e notation and the plural power form. Any other
    // marker, including empty, is glued in front of the abbreviation and the name.
    QTest::newRow("x -> E notation and plural") << "x"
                                                << "e+3|10^3 meters";
    QTest::newRow("X -> prefixed forms") << "X"
                                         << "Xm|Xmeter  (10^3 m)";
    QTest::newRow("xx -> prefixed forms") << "xx"
                                          << "xxm|xxmeter  (10^3 m)";
    QTest::newRow("x with a blank -> prefixed forms") << "x "
                                                      << "x m|x meter  (10^3 m)";
    QTest::newRow("empty -> prefixed forms") << ""
                                             << "m|meter  (10^3 m)";
}

// The last text does not depend on the marker and stays "thousand meters".
void TestConversion::prefixMarkerIsTheLowerCaseXOnly()
{
    QFETCH(QString, marker);
    QFETCH(QString, expected);
    const PowersOfTenResult breakdown{"1.500", marker, marker, "thousand", "10^3", "e+3", true};
    const RowFields f = ComposeRow(breakdown, {"meter", "meters", "m"});
    QCOMPARE(f.sAbbrev + '|' + f.sDescripA, expected);
    QCOMPARE(f.sDescripB, QStringLiteral("thousand meters"));
}

// rNum is split by PowersOfTen; sSymbol is the unit's abbreviation, possibly empty; sReading is
// the expected reading sentence.
void TestConversion::readingSaysTheQuantityOnce_data()
{
    QTest::addColumn<double>("rNum");
    QTest::addColumn<QString>("sSymbol");
    QTest::addColumn<QString>("sReading");
    QTest::newRow("SI prefix -> symbol, prefixed name, words")
        << 1500.0 << "m"
        << "1.500 km: kilometer (10^3 m), thousand meters";
    QTest::newRow("SI prefix below one -> singular after 'of a'")
        << 0.0015 << "m"
        << "1.500 mm: millimeter (10^-3 m), thousandth of a meter";
    QTest::newRow("no symbol -> e notation, power, words")
        << 59055.0 << ""
        << "59.055 e+3: 10^3 meters, thousand meters";
    QTest::newRow("power without a prefix -> e notation, power, words")
        << 2e30 << "m"
        << "2.000 e+30: 10^30 meters, nonillion meters";
    // At 10^0 neither the power nor a scale word is said; the number is followed by the plural and
    // then the symbol in brackets.
    QTest::newRow("10^0, symbol -> number, plural, symbol; no 10^0") << 1.5 << "m"
                                                                     << "1.500 meters (m)";
    QTest::newRow("10^0, no symbol -> number and plural once; no 10^0") << 1.5 << ""
                                                                        << "1.500 meters";
    QTest::newRow("negative 10^0 -> signed number, plural, symbol") << -1.5 << "m"
                                                                    << "-1.500 meters (m)";
    QTest::newRow("zero -> 0.000 and the plural") << 0.0 << "m"
                                                  << "0.000 meters (m)";
    QTest::newRow("INF -> number and plural once, symbol") << Inf << "m"
                                                           << "INF meters (m)";
    QTest::newRow("NAN, no symbol -> number and plural once") << NaN << ""
                                                              << "NAN meters";
}

void TestConversion::readingSaysTheQuantityOnce()
{
    QFETCH(double, rNum);
    QFETCH(QString, sSymbol);
    QFETCH(QString, sReading);
    // The real PowersOfTen breakdown feeds ComposeRow, unlike the hand-built one in the
    // prefix-marker test.
    const RowFields f = ComposeRow(PowersOfTen(rNum), {"meter", "meters", sSymbol});
    QCOMPARE(f.sReading, sReading);
}

// Factors 0, -1, 1e70, infinity and NaN check that each row's texts come from its own value alone.
void TestConversion::everyRowFromItsOwnValue()
{
    // Rows whose values have no power, or no SI prefix, next to ordinary ones: nothing
    // of one row's texts reaches the next, and rows without a unit are emptied.
    const QStringList names = setUnits(table, {{"meter", "meters", "m", 1.0},
                                               {"nothing", "nothings", "n", 0.0},
                                               {"flip", "flips", "f", -1.0},
                                               {"huge", "huges", "h", 1e70},
                                               {"endless", "endlesses", "e", Inf},
                                               {"undefined", "undefineds", "u", NaN}});
    const auto fields =
        ConvertRows(table, input(names, {0, 1, 0, 2, 3, 0, -1, 4, 0, 5, 0, 9, 0}, {"1500"}));
    QVERIFY(fields);
    const QString km = "1.500|km|kilometer  (10^3 m)|thousand meters";
    const QStringList expected{
        km,
        "0.000|n|nothing  (10^0 n)| nothings",
        km,
        "-1.500|kf|kiloflip  (10^3 f)|thousand flips",
        "1.500|e+73|10^73 huges|10^73 huge",
        km,
        "|||",
        "INF|e|endless  (e)|endlesses",
        km,
        "NAN|u|undefined  (u)|undefineds",
        km,
        "|||",
        km,
    };
    for (int row = 0; row < RowCount; ++row)
        QCOMPARE(joined((*fields)[row]) + QStringLiteral(" (row %1)").arg(row + 1),
                 expected[row] + QStringLiteral(" (row %1)").arg(row + 1));
}

void TestConversion::negativeEntryGivesNegativeRows()
{
    // Entry -1500 m in row 02; row 01 in furlongs is -1500 × 0.0049709… = -7.456, with no
    // abbreviation at 10^0.
    const QStringList names = setUnits(table, MeterFurlong);
    const auto fields = ConvertRows(table, input(names, {1, 0}, {"", "-1500"}));
    QVERIFY(fields);
    QCOMPARE(joined((*fields)[0]), "-7.456||10^0 furlongs| furlongs");
    QCOMPARE(joined((*fields)[1]), "-1.500|km|kilometer  (10^3 m)|thousand meters");
}

// text is one spelling of zero; bRepeat uses a stored entry of -0 instead of a typed one.
void TestConversion::zeroEntryGivesZeroRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("bRepeat");
    // "+0E-400" underflows to zero and is accepted, unlike "1e400", which overflows and is
    // rejected.
    for (const char *sZero : {"0", "-0", "0.0", "0e5", "-0.000", "+0E-400"})
        QTest::newRow(qPrintable(QStringLiteral("%1 typed -> every row +0, 0.000").arg(sZero)))
            << QString::fromLatin1(sZero) << false;
    QTest::newRow("-0 repeated from the last entry -> every row +0, 0.000") << "-0" << true;
}

// Every row must be exactly +0, with -0 failing sameBits against 0.0. This holds even when the
// entry row's unit "nothing" has factor 0, where 0 / 0 would give NaN.
void TestConversion::zeroEntryGivesZeroRows()
{
    // Zero is zero in every unit, also in units whose factor is 0, negative, infinite or
    // NaN, where the arithmetic through the base would give NaN or -0.
    QFETCH(QString, text);
    QFETCH(bool, bRepeat);
    const QStringList names = setUnits(table, {{"meter", "meters", "m", 1.0},
                                               {"furlong", "furlongs", "", 0.0049709695378986715},
                                               {"nothing", "nothings", "n", 0.0},
                                               {"flip", "flips", "f", -1.0},
                                               {"endless", "endlesses", "e", Inf},
                                               {"undefined", "undefineds", "u", NaN}});
    // Rows 01 and 08 use "nothing"; row 04 has no unit.
    const QList<int> units{2, 0, 1, -1, 3, 4, 5, 2, 0, 1, 3, 4, 5};
    ConversionInput rows = input(names, units, bRepeat ? QStringList{"0.000"} : QStringList{text});
    std::optional<ConversionEntry> last;
    // Row 01 shows 0.000 as a result, so the stored -0 at unit position 2 is reused instead of the
    // text.
    if (bRepeat) {
        rows[0].bResult = true;
        last = ConversionEntry{1, -0.0, 2};
    }
    const auto values = RunConversion(table, rows, last);
    QVERIFY(values);
    QCOMPARE(values->iEntryU, 1);
    // By unit position; a row without a unit is empty.
    const QStringList expected{
        "0.000|m|meter  (10^0 m)| meters",      "0.000||10^0 furlongs| furlongs",
        "0.000|n|nothing  (10^0 n)| nothings",  "0.000|f|flip  (10^0 f)| flips",
        "0.000|e|endless  (10^0 e)| endlesses", "0.000|u|undefined  (10^0 u)| undefineds",
    };
    // PresentRows turns the run's values into the texts of all rows.
    const auto fields = PresentRows(table, rows, *values);
    for (int row = 0; row < RowCount; ++row) {
        const QString sRow = QStringLiteral(" (row %1)").arg(row + 1);
        QCOMPARE(values->rUnit[row].has_value(), units[row] >= 0);
        if (values->rUnit[row])
            QVERIFY2(sameBits(*values->rUnit[row], 0.0),
                     qPrintable(g17(*values->rUnit[row]) + sRow));
        // Each message carries its row number, so a failure names the row.
        QCOMPARE(joined(fields[row]) + sRow,
                 (units[row] < 0 ? QStringLiteral("|||") : expected[units[row]]) + sRow);
    }
}

// With the German locale set in Qt and, where installed, in the C runtime, "1.5" must still read
// as 1.5 and "1,5" must still be rejected. Output keeps the dot as the decimal mark.
void TestConversion::commaDecimalLocale()
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // If the C locale cannot be set, the test still runs with only Qt's default locale changed.
    const bool bCLocale = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    if (!bCLocale)
        qInfo("de_DE.UTF-8 is not installed; only Qt's default locale is German");

    const QStringList names = setUnits(table, MeterFurlong);
    const auto values = RunConversion(table, input(names, {0, 1}, {"1.5"}));
    QVERIFY(values);
    QVERIFY(sameBits(*values->rUnit[0], 1.5));
    const auto fields = ConvertRows(table, input(names, {0, 0}, {"1062.5"}));
    QVERIFY(fields);
    // 1062.5 m shows as 1.063 km with a dot, not a comma.
    QCOMPARE(joined((*fields)[0]), "1.063|km|kilometer  (10^3 m)|thousand meters");
    QVERIFY_THROWS_EXCEPTION(ZError, RunConversion(table, input(names, {0}, {"1,5"})));
}

// Builds the main function that runs every private slot of TestConversion; the .moc include is
// needed because Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestConversion)
#include "tst_conversion.moc"
