// The shipped data files: every catalogue and saved-selection file goes through the real
// loader, each catalogue keeps its own rules (unique names and symbols, a base unit,
// alphabetical order, the file layout), well-known conversions come out right, and no
// kept symbol turns false when the program joins an SI prefix to it.
#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/UnitTable.h"
#include "runtime/ZError.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <cmath>

namespace {

QString dataFile(const char *name)
{
    return QDir(QStringLiteral(DATA_DIR)).filePath(QString::fromLatin1(name));
}

const Category &categoryOf(const QString &caption)
{
    for (const Category &c : Categories)
        if (caption == QLatin1String(c.caption))
            return c;
    qFatal("no category %s", qPrintable(caption));
}

// The singular names of a catalogue as the selectors would list them; the unit table
// holds the rest. Throws ZError like the window's load.
QStringList loadNames(const Category &category)
{
    QStringList names;
    const int count = LoadCatalogue(
        dataFile(category.catalogueFile), [&names] { names.clear(); },
        [&names](const QString &name) { names << name; });
    if (count != names.size())
        qFatal("count %d for %lld names", count, static_cast<long long>(names.size()));
    return names;
}

void addCategoryRows()
{
    QTest::addColumn<QString>("caption");
    for (const Category &c : Categories)
        QTest::newRow(c.caption) << QString::fromLatin1(c.caption);
}

// The SI prefixes, symbol and word; h, da and d included, since a symbol or name that
// carries any of them already is a prefixed unit.
const QStringList PrefixSymbols{"Y", "Z", "E", "P", "T", "G", "M", "k", "h", "da", "d",
                                "c", "m", QStringLiteral("μ"), "n", "p", "f", "a", "z", "y"};
const QStringList PrefixWords{"yotta", "zetta", "exa",   "peta",  "tera",  "giga", "mega",
                              "kilo",  "hecto", "deka",  "deci",  "centi", "milli", "micro",
                              "nano",  "pico",  "femto", "atto",  "zepto", "yocto"};
// Symbols of units that take SI prefixes: a symbol that starts with a prefix and one of
// these is a prefixed unit (km, kWh, mmHg, kgf, MJ).
const QStringList PrefixableSymbols{"m", "g", "gf", "s", "L", "l", "t", "J", "W", "Wh", "N",
                                    "Pa", "eV", "bar", "cal", "erg", "dyn", "Gal", "Da", "b"};
// Units in their own right whose symbols only look prefixed: foot, pint or point, carat,
// technical atmosphere, fluid ounce or dram, foot of water.
const QSet<QString> NotPrefixed{"ft", "pt", "ct", "at", "fl", "ftH2O"};

// Why a kept symbol would make a false prefixed reading, or empty when it reads true.
QString prefixProblem(const QString &symbol)
{
    // The prefix binds to the first symbol of a compound (k + g/cm³ = kg/cm³).
    const QString first = symbol.section(QRegularExpression(QStringLiteral("[/·]")), 0, 0);
    if (first.contains(QRegularExpression(QStringLiteral("[²³^]"))))
        return QStringLiteral("first symbol is a power");
    const QString token = first.section(QLatin1Char(' '), 0, 0);
    if (NotPrefixed.contains(token))
        return QString();
    for (const QString &prefix : PrefixSymbols)
        for (const QString &unit : PrefixableSymbols) {
            const QString prefixed = prefix + unit;
            if (token == prefixed
                || (token.startsWith(prefixed) && !token.at(prefixed.size()).isLower()))
                return QStringLiteral("already prefixed: ") + prefixed;
        }
    return QString();
}

} // namespace

class TestData : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndRestores_data() { addCategoryRows(); }
    void loadsAndRestores()
    {
        QFETCH(QString, caption);
        const Category &category = categoryOf(caption);
        try {
            const QStringList names = loadNames(category);
            QVERIFY2(names.size() >= RowCount && names.size() <= MaxUnits,
                     qPrintable(QString::number(names.size())));
            QList<int> rows, indexes;
            RestoreSelections(dataFile(category.selectionFile), [&](int row, int index) {
                rows << row;
                indexes << index;
            });
            QCOMPARE(rows, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
            for (const int index : indexes)
                QVERIFY2(index >= 0 && index < names.size(), qPrintable(QString::number(index)));
            QCOMPARE(QSet<int>(indexes.begin(), indexes.end()).size(), RowCount);
        } catch (const ZError &e) {
            QFAIL(qPrintable(e.message()));
        }
    }

    void catalogueRules_data() { addCategoryRows(); }
    void catalogueRules()
    {
        QFETCH(QString, caption);
        const QStringList names = loadNames(categoryOf(caption));
        QSet<QString> symbols;
        int base = 0;
        for (int k = 0; k < names.size(); ++k) {
            const QString what = names[k];
            QVERIFY2(!names[k].isEmpty() && !unit_pleural[k].isEmpty(), qPrintable(what));
            QVERIFY2(names.indexOf(names[k]) == k, qPrintable("duplicate name " + what));
            if (!unit_abbrev[k].isEmpty()) {
                QVERIFY2(!symbols.contains(unit_abbrev[k]),
                         qPrintable("duplicate symbol " + unit_abbrev[k]));
                symbols << unit_abbrev[k];
            }
            QVERIFY2(std::isfinite(unit_per_BASE[k]) && unit_per_BASE[k] > 0, qPrintable(what));
            base += unit_per_BASE[k] == 1.0 ? 1 : 0;
            if (k > 0)
                QVERIFY2(QString::compare(names[k - 1], names[k], Qt::CaseInsensitive) < 0,
                         qPrintable("not in alphabetical order: " + what));
        }
        QVERIFY2(base >= 1, "no unit with factor 1");
    }

    void fileLayout_data() { addCategoryRows(); }
    void fileLayout()
    {
        QFETCH(QString, caption);
        const Category &category = categoryOf(caption);
        for (const char *name : {category.catalogueFile, category.selectionFile}) {
            QFile file(dataFile(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), name);
            QVERIFY2(bytes.endsWith("\r\n"), name);
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        }
        QFile file(dataFile(category.catalogueFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        lines.removeLast();
        QCOMPARE((lines.size() - 6) % 6, 0);
        for (qsizetype first = 6; first < lines.size(); first += 6) {
            for (int i = 0; i < 4; ++i) {
                const QString &line = lines[first + i];
                // A dotted label of exactly 29 characters, then a value with no stray blanks.
                QVERIFY2(line.size() > 29 && line.at(28) == QLatin1Char('.')
                             && line.at(29) != QLatin1Char('.') && line.trimmed() == line,
                         qPrintable(line));
            }
            const bool last = first + 6 == lines.size();
            QCOMPARE(lines[first + 5].startsWith(QLatin1Char('$')), last);
        }
    }

    void knownConversions_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<double>("expected");
        const auto row = [](const char *caption, const char *from, double expected,
                            const char *to) {
            QTest::addRow("%s: 1 %s = %.17g %s", caption, from, expected, to)
                << QString::fromUtf8(caption) << QString::fromUtf8(from) << QString::fromUtf8(to)
                << expected;
        };
        row("Distance", "mile (statute)", 1609.344, "meter");
        row("Distance", "foot (international)", 12, "inch");
        row("Distance", "yard", 3, "foot (international)");
        row("Distance", "nautical mile", 1852, "meter");
        row("Distance", "mile (US survey)", 6336000.0 / 3937.0, "meter");
        row("Distance", "light-year", 9460730472580800, "meter");
        row("Distance", "astronomical unit", 149597870700, "meter");
        row("Distance", "parsec", 3.0856775814913673e16, "meter");
        row("Distance", "angstrom", 0.1, "nanometer");
        row("Time", "day", 86400, "second");
        row("Time", "week", 168, "hour");
        row("Time", "year (Julian)", 365.25, "day");
        row("Time", "year (Gregorian)", 31556952, "second");
        row("Time", "hour", 60, "minute");
        row("Velocity", "knot", 1852.0 / 3600.0, "meter per second");
        row("Velocity", "mile per hour", 0.44704, "meter per second");
        row("Velocity", "mile per hour", 1.609344, "kilometer per hour");
        row("Velocity", "foot per second", 0.3048, "meter per second");
        row("Velocity", "speed of light", 299792458, "meter per second");
        row("Acceleration", "standard gravity", 9.80665, "meter per second squared");
        row("Acceleration", "standard gravity", 32.17404855643045, "foot per second squared");
        row("Acceleration", "gal", 0.01, "meter per second squared");
        row("Acceleration", "milligal", 1e-5, "meter per second squared");
        row("Acceleration", "mile per hour per second", 0.44704, "meter per second squared");
        row("Mass", "pound (avoirdupois)", 0.45359237, "kilogram");
        row("Mass", "ounce (avoirdupois)", 28.349523125, "gram");
        row("Mass", "stone", 14, "pound (avoirdupois)");
        row("Mass", "short ton", 907.18474, "kilogram");
        row("Mass", "long ton", 1016.0469088, "kilogram");
        row("Mass", "grain", 64.79891, "milligram");
        row("Mass", "ounce (troy)", 31.1034768, "gram");
        row("Mass", "carat (metric)", 0.2, "gram");
        row("Mass", "dalton (atomic mass unit)", 1.66053906660e-27, "kilogram");
        row("Mass", "slug", 14.593902937206364, "kilogram");
        row("Energy", "calorie (th)", 4.184, "joule");
        row("Energy", "calorie (IT)", 4.1868, "joule");
        row("Energy", "British thermal unit (IT)", 1055.05585262, "joule");
        row("Energy", "kilowatt hour", 3.6e6, "joule");
        row("Energy", "electronvolt", 1.602176634e-19, "joule");
        row("Energy", "erg", 1e-7, "joule");
        row("Energy", "foot-pound force", 1.3558179483314004, "joule");
        row("Energy", "ton of TNT", 4.184e9, "joule");
        row("Energy", "therm (US)", 105480400, "joule");
        row("Force", "pound-force", 4.4482216152605, "newton");
        row("Force", "kilogram-force (kilopond)", 9.80665, "newton");
        row("Force", "dyne", 1e-5, "newton");
        row("Force", "poundal", 0.138254954376, "newton");
        row("Force", "kip", 4448.2216152605, "newton");
        row("Area", "acre (international)", 4046.8564224, "square meter");
        row("Area", "hectare", 10000, "square meter");
        row("Area", "square mile", 640, "acre (international)");
        row("Area", "square foot", 0.09290304, "square meter");
        row("Area", "square inch", 6.4516e-4, "square meter");
        row("Area", "barn", 1e-28, "square meter");
        row("Volume", "gallon (US)", 3.785411784, "liter");
        row("Volume", "gallon (imperial)", 4.54609, "liter");
        row("Volume", "fluid ounce (US)", 29.5735295625, "milliliter");
        row("Volume", "barrel (oil)", 158.987294928, "liter");
        row("Volume", "cubic foot", 28.316846592, "liter");
        row("Volume", "bushel (US)", 35.23907016688, "liter");
        row("Volume", "cup (US)", 236.5882365, "milliliter");
        row("Volume", "tablespoon (US)", 3, "teaspoon (US)");
        row("Density", "gram per cubic centimeter", 1000, "kilogram per cubic meter");
        row("Density", "pound per cubic foot", 16.018463373960138, "kilogram per cubic meter");
        row("Density", "pound per gallon (US)", 119.82642731689663, "kilogram per cubic meter");
        row("Density", "pound per cubic inch", 27679.904710203125, "kilogram per cubic meter");
        row("Density", "gram per milliliter", 1, "kilogram per liter");
        row("Power", "horsepower (mechanical)", 745.69987158227022, "watt");
        row("Power", "horsepower (metric)", 735.49875, "watt");
        row("Power", "British thermal unit (IT) per hour", 0.29307107017222222, "watt");
        row("Power", "ton of refrigeration", 3516.8528420666667, "watt");
        row("Power", "horsepower (electric)", 746, "watt");
        row("Power", "kilowatt", 1000, "watt");
        row("Pressure", "atmosphere (standard)", 101325, "pascal");
        row("Pressure", "bar", 1e5, "pascal");
        row("Pressure", "pound-force per square inch", 6894.7572931683613, "pascal");
        row("Pressure", "atmosphere (standard)", 760, "torr");
        row("Pressure", "millimeter of mercury", 133.322387415, "pascal");
        row("Pressure", "inch of mercury", 3386.388640341, "pascal");
        row("Pressure", "atmosphere (technical)", 98066.5, "pascal");
    }
    void knownConversions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, expected);
        const QStringList names = loadNames(categoryOf(caption));
        const qsizetype iFrom = names.indexOf(from), iTo = names.indexOf(to);
        QVERIFY2(iFrom >= 0, qPrintable(from));
        QVERIFY2(iTo >= 0, qPrintable(to));
        // One of `from` is 1/factor base units, which is factor(to)/factor(from) of `to`.
        const double actual = unit_per_BASE[iTo] / unit_per_BASE[iFrom];
        QVERIFY2(std::abs(actual - expected) <= 1e-14 * expected,
                 qPrintable(QString::number(actual, 'g', 17)));
    }

    void prefixProblemDetected_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("false_when_prefixed");
        QTest::newRow("m reads true") << QStringLiteral("m") << false;
        QTest::newRow("g/cm³ reads true (kg/cm³)") << QStringLiteral("g/cm³") << false;
        QTest::newRow("m/s² reads true") << QStringLiteral("m/s²") << false;
        QTest::newRow("ft reads true") << QStringLiteral("ft") << false;
        QTest::newRow("fl oz (US) reads true") << QStringLiteral("fl oz (US)") << false;
        QTest::newRow("nmi reads true") << QStringLiteral("nmi") << false;
        QTest::newRow("m² is a power") << QStringLiteral("m²") << true;
        QTest::newRow("km is prefixed") << QStringLiteral("km") << true;
        QTest::newRow("kg is prefixed") << QStringLiteral("kg") << true;
        QTest::newRow("kWh is prefixed") << QStringLiteral("kWh") << true;
        QTest::newRow("MJ is prefixed") << QStringLiteral("MJ") << true;
        QTest::newRow("mmHg is prefixed") << QStringLiteral("mmHg") << true;
        QTest::newRow("kgf is prefixed") << QStringLiteral("kgf") << true;
        QTest::newRow("kg/m³ starts prefixed") << QStringLiteral("kg/m³") << true;
        QTest::newRow("km/h starts prefixed") << QStringLiteral("km/h") << true;
        QTest::newRow("ft³/s starts with a power") << QStringLiteral("ft³/s") << true;
        QTest::newRow("μm is prefixed") << QStringLiteral("μm") << true;
        QTest::newRow("hPa is prefixed") << QStringLiteral("hPa") << true;
    }
    void prefixProblemDetected()
    {
        QFETCH(QString, symbol);
        QFETCH(bool, false_when_prefixed);
        QCOMPARE(!prefixProblem(symbol).isEmpty(), false_when_prefixed);
    }

    void keptSymbolsReadTrueWithPrefix_data() { addCategoryRows(); }
    void keptSymbolsReadTrueWithPrefix()
    {
        QFETCH(QString, caption);
        const QStringList names = loadNames(categoryOf(caption));
        for (int k = 0; k < names.size(); ++k) {
            const QString symbol = unit_abbrev[k];
            if (symbol.isEmpty())
                continue;
            const QString problem = prefixProblem(symbol);
            QVERIFY2(problem.isEmpty(), qPrintable(names[k] + " (" + symbol + "): " + problem));
            // The name takes the prefix word too: kilo + meter.
            for (const QString &word : PrefixWords)
                QVERIFY2(!names[k].startsWith(word),
                         qPrintable(names[k] + " already carries the prefix " + word));
            QVERIFY2(!symbol.contains(QLatin1Char('^')), qPrintable(symbol));
        }
    }
};

QTEST_MAIN(TestData)
#include "tst_data.moc"
