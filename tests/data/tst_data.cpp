// The shipped data files: every catalogue and saved-selection file goes through the real
// loader, each catalogue keeps its own rules (unique names and symbols, a base unit,
// alphabetical order, the file layout), well-known conversions come out right, every kept
// symbol follows the symbol policy (no prefixed reading names another unit), the default
// rows show distinct units, and every unit name takes the right article.
#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/UnitTable.h"
#include "conversion/Conversion.h"
#include "runtime/ZError.h"
#include "wording/Article.h"

#include <QDir>
#include <QFile>
#include <QHash>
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

// The singular names of a catalogue as the selectors would list them; table receives the
// rest. Throws ZError like the window's load.
QStringList loadNames(const Category &category, UnitTable &table)
{
    QStringList names;
    const int count = LoadCatalogue(
        dataFile(category.catalogueFile), table, [&names] { names.clear(); },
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

// The prefix symbols the results print (micro as U+03BC), and the prefix words.
const QStringList PrintedPrefixes{"Y", "Z", "E", "P", "T", "G", "M", "k", "c",
                                  "m", QStringLiteral("\u03BC"), "n", "p", "f", "a", "z", "y"};
const QStringList PrefixWords{"yotta", "zetta", "exa",   "peta",  "tera",  "giga", "mega",
                              "kilo",  "hecto", "deka",  "deci",  "centi", "milli", "micro",
                              "nano",  "pico",  "femto", "atto",  "zepto", "yocto"};
// The symbols SI prefixes are joined to in practice, above and below 1: SI units and the
// accepted or CGS units that take prefixes. A kept symbol's first factor is one of these.
const QSet<QString> PrefixTaking{"m",   "s",   "g",   "N",   "J",    "W",   "Pa",
                                 "L",   "eV",  "Wh",  "cal", "erg",  "bar", "Torr",
                                 "Gal", "b",   "dyn", "gf",  "Da"};
// Recognised symbols that are not formed with a prefix, of the twelve categories (kept in
// the catalogues or not) and common ones outside them. A prefixed reading must not be one.
// kg, kcal and kgf are left out: they are the prefixed readings of g, cal and gf.
const QSet<QString> Recognised{
    // length
    "m", QStringLiteral("\u00C5"), "au", "ly", "pc", "mi", "nmi", "NM", "ft", "in", "yd", "ch",
    "fur", "rd", "li", "ftm", "mil", "pt",
    // time
    "s", "min", "h", "d", "a", "yr", "S",
    // velocity and acceleration
    "kn", "kt", "mph", "c", "Gal",
    // mass
    "g", "t", "Da", "u", "ct", "gr", "dr", "oz", "lb", "st", "dwt", "cwt", "slug",
    // energy
    "J", "eV", "Wh", "cal", "Cal", "erg", "Btu", "Eh", "Ry", "thm", "Dth", "quad", "tce", "toe",
    // force
    "N", "dyn", "gf", "lbf", "ozf", "pdl", "kip", "kp", "sn",
    // area and volume
    "ha", "b", "ac", "cmil", "L", "l", "bbl", "gal", "qt", "gi", "cup", "tbsp", "tsp", "bu",
    "pk", "cc",
    // power and pressure
    "W", "hp", "PS", "Pa", "bar", "atm", "at", "Torr", "psi", "ksi", "Ba", "inHg", "inH2O",
    "ftH2O",
    // outside the twelve categories
    "A", "K", "mol", "cd", "rad", "sr", "Hz", "C", "V", "F", QStringLiteral("\u03A9"), "Wb",
    "T", "H", "lm", "lx", "Bq", "Gy", "Sv", "kat", "Np", "B", "dB", "G", "Oe", "Mx", "Gi", "P",
    "St", "ph", "sb", "R", "Ci", "rem", QStringLiteral("\u03B3"), "Jy", "VA", "var", "rpm"};

// What a definition names when its value holds pi or a measured constant (CODATA).
const QRegularExpression Inexact(QStringLiteral("\\bpi\\b|CODATA"));

// The part of a symbol a prefix joins: up to the first "/", "·" or blank (g/cm³ -> g).
QString firstFactor(const QString &symbol)
{
    return symbol.section(QRegularExpression(QStringLiteral("[/\u00B7 ]")), 0, 0);
}

// Why a symbol breaks the symbol policy when the results join a prefix to it, or empty
// when every prefixed reading is true. recognised: the symbols no reading may produce.
QString policyProblem(const QString &symbol, const QSet<QString> &recognised)
{
    const QString first = firstFactor(symbol);
    if (!PrefixTaking.contains(first))
        return first + QStringLiteral(" takes no prefixes, or is prefixed or a power");
    for (const QString &prefix : PrintedPrefixes)
        for (const QString &joined : {prefix + symbol, prefix + first})
            if (recognised.contains(joined))
                return prefix + QStringLiteral(" + ") + symbol + QStringLiteral(" reads as ") +
                       joined;
    return QString();
}

// The recognised symbols together with every symbol the shipped catalogues keep.
QSet<QString> recognisedWithShipped()
{
    QSet<QString> symbols = Recognised;
    for (const Category &c : Categories) {
        UnitTable table;
        const int count =
            LoadCatalogue(dataFile(c.catalogueFile), table, [] {}, [](const QString &) {});
        for (int k = 0; k < count; ++k)
            if (!table.unit_abbrev[k].isEmpty())
                symbols << table.unit_abbrev[k];
    }
    return symbols;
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
            UnitTable table;
            const QStringList names = loadNames(category, table);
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
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        QSet<QString> symbols;
        int base = 0;
        for (int k = 0; k < names.size(); ++k) {
            const QString what = names[k];
            QVERIFY2(!names[k].isEmpty() && !table.unit_pleural[k].isEmpty(), qPrintable(what));
            QVERIFY2(names.indexOf(names[k]) == k, qPrintable("duplicate name " + what));
            if (!table.unit_abbrev[k].isEmpty()) {
                QVERIFY2(!symbols.contains(table.unit_abbrev[k]),
                         qPrintable("duplicate symbol " + table.unit_abbrev[k]));
                symbols << table.unit_abbrev[k];
            }
            QVERIFY2(std::isfinite(table.unit_per_BASE[k]) && table.unit_per_BASE[k] > 0,
                     qPrintable(what));
            base += table.unit_per_BASE[k] == 1.0 ? 1 : 0;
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
            // A definition that rests on pi or a measured value is rounded, never exact.
            const QString &definition = lines[first + 4];
            if (definition.contains(Inexact))
                QVERIFY2(definition.contains(QStringLiteral(" \u2248 "))
                             && !definition.contains(QLatin1String("exactly")),
                         qPrintable(definition));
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
        row("Acceleration", "gal (galileo)", 0.01, "meter per second squared");
        row("Acceleration", "milligal (galileo)", 1e-5, "meter per second squared");
        row("Acceleration", "mile per hour per second", 0.44704, "meter per second squared");
        row("Mass", "pound (avoirdupois)", 0.45359237, "kilogram");
        row("Mass", "ounce (avoirdupois)", 28.349523125, "gram");
        row("Mass", "stone", 14, "pound (avoirdupois)");
        row("Mass", "ton (short)", 907.18474, "kilogram");
        row("Mass", "ton (long)", 1016.0469088, "kilogram");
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
        row("Energy", "foot pound-force", 1.3558179483314004, "joule");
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
        row("Volume", "gallon (US liquid)", 3.785411784, "liter");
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
        // Units added for what people look for.
        row("Distance", "decimeter", 10, "centimeter");
        row("Distance", "picometer", 0.01, "angstrom");
        row("Time", "picosecond", 1000, "femtosecond");
        row("Time", "femtosecond", 1e-15, "second");
        row("Velocity", "millimeter per second", 3600, "millimeter per hour");
        row("Mass", "nanogram", 1e-3, "microgram");
        row("Energy", "gigajoule", 1000, "megajoule");
        row("Energy", "gigawatt hour", 1000, "megawatt hour");
        row("Energy", "terawatt hour", 3.6e15, "joule");
        row("Energy", "dekatherm", 10, "therm (US)");
        row("Force", "millinewton", 100, "dyne");
        row("Volume", "microliter", 1, "cubic millimeter");
        row("Volume", "centiliter", 10, "milliliter");
        row("Volume", "kiloliter", 1, "cubic meter");
        row("Volume", "cubic decimeter", 1, "liter");
        row("Volume", "cup (imperial)", 284.130625, "milliliter");
        row("Volume", "barrel (US beer)", 31, "gallon (US liquid)");
        row("Density", "milligram per cubic meter", 1000, "microgram per cubic meter");
        row("Density", "milligram per deciliter", 10, "milligram per liter");
        row("Power", "gigawatt", 1000, "megawatt");
        row("Pressure", "gigapascal", 1000, "megapascal");
        row("Pressure", "torr", 1000, "millitorr");
    }
    void knownConversions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, expected);
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        const qsizetype iFrom = names.indexOf(from), iTo = names.indexOf(to);
        QVERIFY2(iFrom >= 0, qPrintable(from));
        QVERIFY2(iTo >= 0, qPrintable(to));
        // One of `from` is 1/factor base units, which is factor(to)/factor(from) of `to`.
        const double actual = table.unit_per_BASE[iTo] / table.unit_per_BASE[iFrom];
        QVERIFY2(std::abs(actual - expected) <= 1e-14 * expected,
                 qPrintable(QString::number(actual, 'g', 17)));
    }

    void policyProblemDetected_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<bool>("breaks_policy");
        QTest::newRow("m is kept") << QStringLiteral("m") << false;
        QTest::newRow("g/cm\u00B3 is kept (kg/cm\u00B3)") << QStringLiteral("g/cm\u00B3") << false;
        QTest::newRow("m/s\u00B2 is kept") << QStringLiteral("m/s\u00B2") << false;
        QTest::newRow("cal (IT) is kept (kcal)") << QStringLiteral("cal (IT)") << false;
        QTest::newRow("gf is kept (kgf)") << QStringLiteral("gf") << false;
        QTest::newRow("Torr is kept") << QStringLiteral("Torr") << false;
        QTest::newRow("L\u00B7atm is kept") << QStringLiteral("L\u00B7atm") << false;
        QTest::newRow("m\u00B2 is a power") << QStringLiteral("m\u00B2") << true;
        QTest::newRow("km is prefixed") << QStringLiteral("km") << true;
        QTest::newRow("kWh is prefixed") << QStringLiteral("kWh") << true;
        QTest::newRow("kg/m\u00B3 starts prefixed") << QStringLiteral("kg/m\u00B3") << true;
        QTest::newRow("ft\u00B3/s starts with a power") << QStringLiteral("ft\u00B3/s") << true;
        QTest::newRow("ft takes no prefixes") << QStringLiteral("ft") << true;
        QTest::newRow("fl oz (US) takes no prefixes") << QStringLiteral("fl oz (US)") << true;
        QTest::newRow("Btu (IT)/h takes no prefixes") << QStringLiteral("Btu (IT)/h") << true;
        QTest::newRow("bbl takes no prefixes") << QStringLiteral("bbl") << true;
        QTest::newRow("a takes no prefixes") << QStringLiteral("a") << true;
    }
    void policyProblemDetected()
    {
        QFETCH(QString, symbol);
        QFETCH(bool, breaks_policy);
        QCOMPARE(!policyProblem(symbol, Recognised).isEmpty(), breaks_policy);
    }

    void prefixedReadingsDetected_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("reading");
        QTest::newRow("t -> ct") << "t" << "ct";
        QTest::newRow("at -> kat") << "at" << "kat";
        QTest::newRow("mi -> nmi") << "mi" << "nmi";
        QTest::newRow("in -> min") << "in" << "min";
        QTest::newRow("h -> ch") << "h" << "ch";
        QTest::newRow("d -> cd") << "d" << "cd";
        QTest::newRow("a -> Pa") << "a" << "Pa";
        QTest::newRow("mil -> cmil") << "mil" << "cmil";
        QTest::newRow("t/m\u00B3 -> ct") << QStringLiteral("t/m\u00B3") << "ct";
    }
    void prefixedReadingsDetected()
    {
        // Were these symbols taking prefixes, a printed prefix would make another unit.
        QFETCH(QString, symbol);
        QFETCH(QString, reading);
        QStringList readings;
        for (const QString &prefix : PrintedPrefixes)
            if (Recognised.contains(prefix + firstFactor(symbol)))
                readings << prefix + firstFactor(symbol);
        QVERIFY2(readings.contains(reading), qPrintable(readings.join(' ')));
    }

    void keptSymbolsFollowThePolicy_data() { addCategoryRows(); }
    void keptSymbolsFollowThePolicy()
    {
        QFETCH(QString, caption);
        const QSet<QString> recognised = recognisedWithShipped();
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        int kept = 0;
        for (int k = 0; k < names.size(); ++k) {
            const QString symbol = table.unit_abbrev[k];
            if (symbol.isEmpty())
                continue;
            ++kept;
            const QString problem = policyProblem(symbol, recognised);
            QVERIFY2(problem.isEmpty(), qPrintable(names[k] + " (" + symbol + "): " + problem));
            // The name takes the prefix word too: kilo + meter.
            for (const QString &word : PrefixWords)
                QVERIFY2(!names[k].startsWith(word),
                         qPrintable(names[k] + " already carries the prefix " + word));
        }
        QVERIFY2(kept >= 1, "no kept symbol: the base unit's is missing");
    }

    void defaultRowsShowDistinctUnits_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("first");
        const char *const firsts[] = {"meter",        "second",
                                      "meter per second", "meter per second squared",
                                      "kilogram",     "joule",
                                      "newton",       "square meter",
                                      "liter",        "kilogram per cubic meter",
                                      "watt",         "pascal"};
        for (int i = 0; i < CategoryCount; ++i)
            QTest::addRow("%s starts with %s", Categories[i].caption, firsts[i])
                << QString::fromLatin1(Categories[i].caption) << QString::fromLatin1(firsts[i]);
    }
    void defaultRowsShowDistinctUnits()
    {
        // Two rows whose factors differ by less than 1e-5, relatively, show the same
        // three-decimal number for almost every value.
        QFETCH(QString, caption);
        QFETCH(QString, first);
        const Category &category = categoryOf(caption);
        UnitTable table;
        const QStringList names = loadNames(category, table);
        QList<int> indexes;
        RestoreSelections(dataFile(category.selectionFile),
                          [&](int, int index) { indexes << index; });
        QCOMPARE(indexes.size(), RowCount);
        QCOMPARE(names.value(indexes[0]), first);
        for (int i = 0; i < RowCount; ++i)
            for (int j = i + 1; j < RowCount; ++j) {
                const double a = table.unit_per_BASE[indexes[i]];
                const double b = table.unit_per_BASE[indexes[j]];
                QVERIFY2(std::abs(a - b) >= 1e-5 * std::max(a, b),
                         qPrintable(names[indexes[i]] + " and " + names[indexes[j]]));
            }
    }

    void everyNameTakesItsArticle_data() { addCategoryRows(); }
    void everyNameTakesItsArticle()
    {
        // A name takes "an" when it begins with a, e, i, o or u, unless it is listed here
        // with the article its sound asks for.
        static const QHash<QString, QString> Tricky{
            {"hour", "an"},           {"Earth mass", "an"},
            {"hectare", "a"},         {"hectoliter", "a"},
            {"hectopascal", "a"},     {"hand", "a"},
            {"hartree", "a"},         {"horsepower (metric)", "a"},
            {"hundredweight (long)", "a"}, {"year (Julian)", "a"},
            {"yard", "a"}};
        QFETCH(QString, caption);
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        for (const QString &name : names) {
            const QString expected =
                Tricky.value(name, QStringView(u"aeiou").contains(name.at(0)) ? "an" : "a");
            QVERIFY2(IndefiniteArticle(name) == expected, qPrintable(name + " takes " + expected));
        }
        if (caption == QLatin1String("Time"))
            QVERIFY(names.contains("hour") && names.contains("year (Julian)"));
    }

    void readingsOfTheFirstRun_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char *caption, const char *value, const char *from,
                            const char *to, const char *shown) {
            QTest::addRow("%s: %s %s in %s -> %s", caption, value, from, to,
                          QByteArray(shown).split('|').mid(0, 2).join(' ').constData())
                << QString::fromUtf8(caption) << QString::fromUtf8(value)
                << QString::fromUtf8(from) << QString::fromUtf8(to) << QString::fromUtf8(shown);
        };
        row("Mass", "100", "kilogram", "tonne (metric ton)",
            "10.000|e-2|10^-2 tonnes (metric tons)|hundredth of a tonne (metric ton)");
        row("Density", "850", "kilogram per cubic meter", "tonne per cubic meter",
            "85.000|e-2|10^-2 tonnes per cubic meter|hundredth of a tonne per cubic meter");
        row("Distance", "1", "millimeter", "mile (statute)",
            "621.371|e-9|10^-9 miles (statute)|billionth of a mile (statute)");
        row("Velocity", "1", "millimeter per hour", "mile per hour",
            "621.371|e-9|10^-9 miles per hour|billionth of a mile per hour");
        row("Distance", "100", "micrometer (micron)", "inch",
            "3.937|e-3|10^-3 inches|thousandth of an inch");
        row("Velocity", "1", "millimeter per hour", "inch per hour",
            "3.937|e-2|10^-2 inches per hour|hundredth of an inch per hour");
        row("Velocity", "1", "millimeter per second", "inch per second",
            "3.937|e-2|10^-2 inches per second|hundredth of an inch per second");
        row("Acceleration", "1", "millimeter per second squared", "inch per second squared",
            "3.937|e-2|10^-2 inches per second squared|hundredth of an inch per second squared");
        row("Energy", "0.001", "joule", "inch pound-force",
            "8.851|e-3|10^-3 inch pounds-force|thousandth of an inch pound-force");
        row("Pressure", "10", "pascal", "inch of mercury",
            "2.953|e-3|10^-3 inches of mercury|thousandth of an inch of mercury");
        row("Pressure", "1", "pascal", "inch of water",
            "4.015|e-3|10^-3 inches of water|thousandth of an inch of water");
        row("Distance", "1", "micrometer (micron)", "mil (thou)",
            "3.937|e-2|10^-2 mils (thou)|hundredth of a mil (thou)");
        row("Time", "1", "hour", "day", "4.167|e-2|10^-2 days|hundredth of a day");
        row("Time", "1", "minute", "hour", "1.667|e-2|10^-2 hours|hundredth of an hour");
        row("Pressure", "1", "gigapascal", "atmosphere (technical)",
            "10.197|e+3|10^3 atmospheres (technical)|thousand atmospheres (technical)");
        row("Time", "1", "day", "year (Julian)",
            "2.738|e-3|10^-3 years (Julian)|thousandth of a year (Julian)");
        row("Area", "1E15", "square meter", "are", "10.000|e+12|10^12 ares|trillion ares");
        row("Volume", "1E9", "liter", "barrel (oil)",
            "6.290|e+6|10^6 barrels (oil)|million barrels (oil)");
        row("Energy", "1E10", "joule", "British thermal unit (IT)",
            "9.478|e+6|10^6 British thermal units (IT)|million British thermal units (IT)");
        row("Power", "1", "megawatt", "British thermal unit (IT) per hour",
            "3.412|e+6|10^6 British thermal units (IT) per hour|"
            "million British thermal units (IT) per hour");
        row("Volume", "0.1", "milliliter", "fluid ounce (US)",
            "3.381|e-3|10^-3 fluid ounces (US)|thousandth of a fluid ounce (US)");
        row("Distance", "25.4", "meter", "inch", "1.000|e+3|10^3 inches|thousand inches");
        row("Distance", "92.6", "meter", "nautical mile",
            "5.000|e-2|10^-2 nautical miles|hundredth of a nautical mile");
        row("Distance", "10", "meter", "light-year",
            "1.057|e-15|10^-15 light-years|quadrillionth of a light-year");
        row("Distance", "150", "meter", "astronomical unit",
            "1.003|e-9|10^-9 astronomical units|billionth of an astronomical unit");
        row("Time", "1", "second", "hour", "277.778|e-6|10^-6 hours|millionth of an hour");
        row("Distance", "1", "micrometer (micron)", "astronomical unit",
            "6.685|e-18|10^-18 astronomical units|quintillionth of an astronomical unit");
        row("Pressure", "1", "pascal", "torr",
            "7.501|mTorr|millitorr  (10^-3 Torr)|thousandth of a torr");
        row("Pressure", "10000", "pascal", "torr", "75.006|Torr|torr  (10^0 Torr)| torr");
        row("Area", "1", "square millimeter", "circular mil",
            "1.974|e+3|10^3 circular mils|thousand circular mils");
        row("Distance", "1500", "meter", "meter", "1.500|km|kilometer  (10^3 m)|thousand meters");
    }
    void readingsOfTheFirstRun()
    {
        QFETCH(QString, caption);
        QFETCH(QString, value);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(QString, shown);
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        ConversionInput rows{};
        for (ConversionRowInput &r : rows)
            r.iItemCount = int(names.size());
        rows[0].sValue = value;
        rows[0].iItemIndex = int(names.indexOf(from));
        rows[0].sUnitName = from;
        rows[1].iItemIndex = int(names.indexOf(to));
        rows[1].sUnitName = to;
        QVERIFY2(rows[0].iItemIndex >= 0, qPrintable(from));
        QVERIFY2(rows[1].iItemIndex >= 0, qPrintable(to));
        const auto fields = ConvertRows(table, rows);
        QVERIFY(fields.has_value());
        const RowFields &f = (*fields)[1];
        QCOMPARE(QStringList({f.sValue, f.sAbbrev, f.sDescripA, f.sDescripB}).join('|'), shown);
    }
};

QTEST_MAIN(TestData)
#include "tst_data.moc"
