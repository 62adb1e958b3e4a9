// The shipped data files: every catalogue and saved-selection file goes through the real
// loader, each catalogue keeps its own rules (unique names and symbols, a base unit,
// alphabetical order, the file layout), every definition text states the value the factor
// holds, well-known conversions come out right, every kept symbol follows the symbol
// policy (no prefixed reading names another unit), the default rows show distinct units,
// and every unit name takes the right article. The policy's data comes from the file the
// catalogue generator writes beside this test, so the two cannot disagree.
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

#include <charconv>
#include <cmath>
#include <optional>

namespace {

QString dataFile(const char *name)
{
    // DATA_DIR is a build-time definition naming the folder of shipped data; the file name is
    // joined to it as given and is not checked for existence here, so a wrong name only shows up
    // when a caller opens the path.
    return QDir(QStringLiteral(DATA_DIR)).filePath(QString::fromLatin1(name));
}

// Looks a category up by exact caption among Categories, so the caption strings carried by test
// rows must match the table's spelling and case.
const Category &categoryOf(const QString &caption)
{
    for (const Category &c : Categories)
        if (caption == QLatin1String(c.caption))
            return c;
    // qFatal ends the program, so no return is needed after the loop; a typo in a row's caption
    // stops the whole run instead of failing one test.
    qFatal("no category %s", qPrintable(caption));
}

// The singular names of a catalogue as the selectors would list them; table receives the
// rest. Throws ZError like the window's load.
QStringList loadNames(const Category &category, UnitTable &table)
{
    // LoadCatalogue gets a callback that empties the list, presumably called before names arrive,
    // and a callback that appends each name; the tests below then index table's arrays by a name's
    // position in this list, so the two must stay in step.
    QStringList names;
    const int count = LoadCatalogue(
        dataFile(category.catalogueFile), table, [&names] { names.clear(); },
        [&names](const QString &name) { names << name; });
    // A mismatch between the count LoadCatalogue returns and the names delivered would make every
    // later index into table meaningless, so it ends the program rather than failing one row.
    if (count != names.size())
        qFatal("count %d for %lld names", count, static_cast<long long>(names.size()));
    return names;
}

// Each test that takes it runs once per category, with the row tagged by the caption and the
// caption as its only column.
void addCategoryRows()
{
    QTest::addColumn<QString>("caption");
    for (const Category &c : Categories)
        QTest::newRow(c.caption) << QString::fromLatin1(c.caption);
}

// The symbol policy and the first-run rule as the generator wrote them.
struct Policy
{
    QString sentence;              // as every catalogue header states it
    double sameFactor = 0;         // default rows closer than this, relatively, repeat
    QStringList printedPrefixes;   // the prefix symbols the results print
    QSet<QString> prefixTaking;    // the symbols SI prefixes are joined to in practice
    QSet<QString> recognised;      // no prefixed reading may produce one of these...
    QSet<QString> acceptedClashes; // ...except these, accepted with a reason
    QSet<QString> notPrefixed;     // compounds nobody prefixes as a whole
};

// Reads the policy file (key, tab, value lines; # comments); fails the program on a file
// that is missing or lacks a part, since every test below depends on it.
const Policy &policy()
{
    // The lambda runs once, on the first call, and the static keeps its result, so the policy file
    // is read a single time however many tests ask for it.
    static const Policy p = [] {
        Policy read;
        QFile file(QStringLiteral(CATALOGUE_POLICY_FILE));
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", CATALOGUE_POLICY_FILE);
        // Splitting on '\n' alone means the policy file is expected with plain line ends; blank
        // lines and lines starting with '#' are skipped before the key is read, so parts[0] is
        // never taken from an empty line.
        for (const QString &line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
                continue;
            // A line without a tab gives one part, and parts.value(1) then yields an empty value
            // instead of reading out of range.
            const QStringList parts = line.split(QLatin1Char('\t'));
            const QString &key = parts[0];
            const QString value = parts.value(1);
            // Single-valued keys (policy, same-factor) keep their last occurrence, while every
            // other key appends, so a list grows by one entry per line that names it.
            if (key == QLatin1String("policy"))
                read.sentence = value;
            else if (key == QLatin1String("same-factor"))
                read.sameFactor = value.toDouble();
            else if (key == QLatin1String("printed-prefix"))
                read.printedPrefixes << value;
            else if (key == QLatin1String("prefix-taking"))
                read.prefixTaking << value;
            else if (key == QLatin1String("recognised"))
                read.recognised << value;
            else if (key == QLatin1String("accepted-clash"))
                read.acceptedClashes << value;
            else if (key == QLatin1String("not-prefixed"))
                read.notPrefixed << value;
            else
                qFatal("unknown policy entry %s", qPrintable(key));
        }
        if (read.sentence.isEmpty() || !(read.sameFactor > 0) || read.printedPrefixes.isEmpty() ||
            read.prefixTaking.isEmpty() || read.recognised.isEmpty())
            qFatal("incomplete policy file %s", CATALOGUE_POLICY_FILE);
        return read;
    }();
    return p;
}

// The prefix words a unit name that keeps its symbol must not begin with.
const QStringList PrefixWords{"yotta", "zetta", "exa",   "peta", "tera",  "giga",  "mega",
                              "kilo",  "hecto", "deka",  "deci", "centi", "milli", "micro",
                              "nano",  "pico",  "femto", "atto", "zepto", "yocto"};
// What a value that is not exact rests on; its definition must name it.
const QRegularExpression RestsOn(QStringLiteral("\\bpi\\b|CODATA 2022|\\bmeasured\\b"));

// The part of a symbol a prefix joins: up to the first "/", "·" or blank (g/cm³ -> g).
QString firstFactor(const QString &symbol)
{
    // section with a separator pattern and field 0 returns the text before the first "/", "·" or
    // blank, or the whole symbol when none occurs: "cal (IT)" gives "cal", "L·atm" gives "L", "m"
    // stays "m".
    return symbol.section(QRegularExpression(QStringLiteral("[/\u00B7 ]")), 0, 0);
}

// Why a symbol breaks the symbol policy when the results join a prefix to it, or empty
// when every prefixed reading is true or an accepted clash.
QString policyProblem(const QString &symbol)
{
    const Policy &p = policy();
    const QString first = firstFactor(symbol);
    // The first test looks only at the part a prefix would join, so "kg/m³" fails here on "kg" and
    // "ft³/s" on "ft³" unless those strings are listed as prefix-taking.
    if (!p.prefixTaking.contains(first))
        return first + QStringLiteral(" takes no prefixes, or is prefixed or a power");
    // The whole symbol is looked up here, not its first factor, so a compound is excluded even
    // when its first factor takes prefixes.
    if (p.notPrefixed.contains(symbol))
        return symbol + QStringLiteral(" is not prefixed in practice");
    // For each printed prefix both the prefixed whole symbol and the prefixed first factor are
    // tried: for "g/cm³" and prefix "k" these are "kg/cm³" and "kg"; the first one that is
    // recognised and not an accepted clash is reported.
    for (const QString &prefix : p.printedPrefixes)
        for (const QString &joined : {prefix + symbol, prefix + first})
            if (p.recognised.contains(joined) && !p.acceptedClashes.contains(joined))
                return prefix + QStringLiteral(" + ") + symbol + QStringLiteral(" reads as ") +
                       joined;
    // Reaching the end means the first factor takes prefixes, the symbol is not excluded, and
    // every clash found was accepted, as the "s" row below relies on for "Gs".
    return QString();
}

// A decimal number as the catalogues write it ("0.3048", "1E-12"), whatever the locale; NaN
// for anything else.
long double decimal(const QString &text)
{
    // toLatin1 turns any character outside Latin-1 into a substitute byte, which from_chars then
    // rejects, so such text ends as NaN instead of a number.
    const QByteArray bytes = text.toLatin1();
    long double value = 0;
    // std::from_chars ignores the locale, so "0.3048" reads the same whatever decimal separator
    // the system uses; it accepts "1E-12" and "1e-12" alike.
    const auto [end, error] = std::from_chars(bytes.begin(), bytes.end(), value);
    // Both a parse error and leftover bytes ("0.3048 m") give NaN, and since every comparison with
    // NaN is false, a caller's closeness test then fails instead of passing.
    return error == std::errc() && end == bytes.end() ? value : std::nanl("");
}

// The value of an exact definition such as "43560 × (1200/3937)²": decimal numbers (an
// exponent allowed), × and / from left to right, parentheses and the powers ², ³, ⁴;
// nothing for any other text. Long double keeps the rounding far below the 1e-15 the
// tests ask for.
class Expression
{
public:
    // Parses the whole text as one product; the text must be used up, apart from trailing blanks,
    // or the value is discarded.
    static std::optional<long double> value(const QString &text)
    {
        Expression e(text);
        const auto v = e.product();
        e.skipBlanks();
        // A definition like "12 × 0.0254 ft" parses "12 × 0.0254" but stops at "ft", so pos falls
        // short of the length and nothing is returned.
        return e.pos == e.text.size() ? v : std::nullopt;
    }

private:
    // The parser keeps only a reference to the caller's string and a read position, so an
    // Expression may live only while that string does, which value() ensures by keeping it local.
    explicit Expression(const QString &t) : text(t) {}
    void skipBlanks()
    {
        while (pos < text.size() && text[pos] == QLatin1Char(' '))
            ++pos;
    }
    // Consumes c after any blanks; on a miss the blanks stay skipped, which factor's number branch
    // depends on, since the anchored match would fail on a leading blank.
    bool take(QChar c)
    {
        skipBlanks();
        if (pos < text.size() && text[pos] == c) {
            ++pos;
            return true;
        }
        return false;
    }
    std::optional<long double> factor()
    {
        std::optional<long double> v;
        // A parenthesised group recurses into product, so "(1200/3937)²" first evaluates the
        // quotient and then squares it; a missing ")" makes the whole factor fail.
        if (take(QLatin1Char('('))) {
            v = product();
            if (!v || !take(QLatin1Char(')')))
                return std::nullopt;
        } else {
            // The pattern requires a digit before any point and accepts only a lowercase e as
            // exponent marker, so ".5" or "1E-3" does not match here and the factor fails.
            static const QRegularExpression number(QStringLiteral("\\d+(\\.\\d+)?(e[-+]?\\d+)?"));
            // AnchorAtOffsetMatchOption makes the match start exactly at pos, so a number further
            // along cannot be picked up by skipping unparsed text.
            const auto m = number.match(text, pos, QRegularExpression::NormalMatch,
                                        QRegularExpression::AnchorAtOffsetMatchOption);
            if (!m.hasMatch())
                return std::nullopt;
            v = decimal(m.captured());
            pos += m.capturedLength();
        }
        // Powers apply repeatedly to the factor just read, so "2²³" would be (2²)³ = 64; they bind
        // tighter than × and /, so "3 × 2²" is 12.
        for (;;) {
            if (take(QChar(0x00B2)))
                *v = *v * *v;
            else if (take(QChar(0x00B3)))
                *v = *v * *v * *v;
            else if (take(QChar(0x2074)))
                *v = *v * *v * *v * *v;
            else
                return v;
        }
    }
    // Folds factors from left to right, so "1200/3937 × 2" is (1200/3937) × 2 and "8/2/2" is 2,
    // not 8.
    std::optional<long double> product()
    {
        auto v = factor();
        while (v) {
            if (take(QChar(0x00D7))) {
                const auto f = factor();
                // A failed right-hand factor turns the running value into nothing, which ends the
                // loop and makes the whole expression unreadable instead of half-evaluated.
                v = f ? std::optional(*v * *f) : std::nullopt;
            } else if (take(QLatin1Char('/'))) {
                const auto f = factor();
                v = f ? std::optional(*v / *f) : std::nullopt;
            } else {
                break;
            }
        }
        return v;
    }

    // Only a reference, which is why the constructor is private and objects exist only inside
    // value().
    const QString &text;
    qsizetype pos = 0;
};

// What is wrong with a record's definition line, or empty: it must state the unit's size
// in base units as the factor holds it, either exactly ("= 0.3048 m exactly"), exactly
// with a rounded decimal ("= 101325/760 Pa exactly ≈ 133.322 Pa"), or rounded to 12
// digits after "≈" with what the value rests on (pi, CODATA 2022, measured).
QString definitionProblem(const QString &line, const QString &name, const QString &base,
                          double factor)
{
    // The number form of the catalogue lines: digits, an optional fraction and an optional
    // exponent with an uppercase E, captured so the value can be compared.
    static const QString Number = QStringLiteral("(\\d+(?:\\.\\d+)?(?:E-?\\d+)?)");
    // The name is escaped so characters it may contain, such as parentheses in "foot
    // (international)", match literally instead of acting as regular-expression syntax.
    const QString head = QStringLiteral("^1 ") + QRegularExpression::escape(name);
    const QString unit = QStringLiteral(" ") + QRegularExpression::escape(base);
    // The "." after "; " matches any one character, so the exact form requires some text after the
    // semicolon without fixing what it is.
    const QRegularExpression exact(head + QStringLiteral(" = ") + Number + unit +
                                   QStringLiteral(" exactly; ."));
    // The defined form captures the exact expression as group 1 and the rounded decimal after "≈"
    // as group 2; "[^;]+" keeps the expression from running past the semicolon.
    const QRegularExpression defined(head + QStringLiteral(" = ([^;]+)") + unit +
                                     QStringLiteral(" exactly \u2248 ") + Number + unit +
                                     QStringLiteral("; ."));
    // The rounded form captures the value as group 1 and everything after the semicolon as group
    // 2, where the source of the value must be named.
    const QRegularExpression rounded(head + QStringLiteral(" \u2248 ") + Number + unit +
                                     QStringLiteral("; (.+)$"));
    // The factor counts units per base unit, so one unit is 1/factor base units: a foot with
    // factor 1/0.3048 ≈ 3.28084 has size 0.3048, the number its line must state.
    const long double size = 1.0L / factor;
    // The factor is the double nearest to 1/size: a few units in the last place.
    const auto near = [size](long double v, long double tolerance) {
        // A relative test, so the same tolerance serves a light-year and an angstrom; with size
        // 0.3048 and tolerance 1e-15, v must lie within about 3e-16 of 0.3048.
        return std::abs(v / size - 1) <= tolerance;
    };
    // Checked on the whole line first, so any mention of a CODATA edition other than 2022 fails
    // whichever form the line takes.
    if (line.contains(QLatin1String("CODATA")) && !line.contains(QLatin1String("CODATA 2022")))
        return QStringLiteral("names a CODATA edition other than 2022");
    // An exact value may not name pi or a measured quantity anywhere on the line, not only in its
    // trailing text.
    if ((exact.match(line).hasMatch() || defined.match(line).hasMatch()) && line.contains(RestsOn))
        return QStringLiteral("exact, yet it names pi or a measured value");
    // The exact form allows only the few units in the last place the factor's rounding leaves,
    // hence 1e-15.
    if (const auto m = exact.match(line); m.hasMatch())
        return near(decimal(m.captured(1)), 1e-15)
                   ? QString()
                   : QStringLiteral("the exact value is not the factor's");
    if (const auto m = defined.match(line); m.hasMatch()) {
        // m.captured(1) is a temporary, but it lives until value returns, which is as long as the
        // Expression needs its reference.
        const auto value = Expression::value(m.captured(1));
        if (!value)
            return QStringLiteral("cannot read the definition ") + m.captured(1);
        if (!near(*value, 1e-15))
            return QStringLiteral("the definition is not the factor's value");
        // The decimal after "≈" is only rounded: "101325/760" is 133.3223684…, and 133.322 is off
        // by about 2.8e-6 relatively, inside the 6e-6 allowed.
        return near(decimal(m.captured(2)), 6e-6)
                   ? QString()
                   : QStringLiteral("the rounded value is not the definition's");
    }
    if (const auto m = rounded.match(line); m.hasMatch()) {
        // Only the text after the semicolon is searched for what the value rests on, so naming pi
        // in the definition itself does not satisfy it.
        if (!m.captured(2).contains(RestsOn))
            return QStringLiteral("an approximate value that does not say what it rests on");
        // Twelve significant digits leave a relative error below about 5e-12; 6e-12 allows that
        // with a little room.
        return near(decimal(m.captured(1)), 6e-12)
                   ? QString()
                   : QStringLiteral("the rounded value is not the factor's");
    }
    // Order matters: a line matching none of the three forms, such as one without "exactly" or
    // "≈", ends here; the CODATA and rests-on checks above apply first to every line.
    return QStringLiteral("neither exact nor rounded with what it rests on");
}

} // namespace

// Each private slot is a test, and a slot named with "_data" supplies its rows; tests read the
// shipped files through dataFile and the policy through policy().
class TestData : public QObject
{
    Q_OBJECT

private slots:
    void loadsAndRestores_data() { addCategoryRows(); }
    // Loads a catalogue and its saved selection the way the window does, checking the unit count
    // and that every saved row points at a real, distinct unit.
    void loadsAndRestores()
    {
        QFETCH(QString, caption);
        const Category &category = categoryOf(caption);
        try {
            UnitTable table;
            const QStringList names = loadNames(category, table);
            // The catalogue must have enough units to fill every row without repeats and no more
            // than the limit MaxUnits sets.
            QVERIFY2(names.size() >= RowCount && names.size() <= MaxUnits,
                     qPrintable(QString::number(names.size())));
            QList<int> rows, indexes;
            // RestoreSelections reports each saved row with the unit index chosen for it; the
            // callback only records them so they can be checked after the file is read.
            RestoreSelections(dataFile(category.selectionFile), [&](int row, int index) {
                rows << row;
                indexes << index;
            });
            // Rows must come back numbered 0 to 12, once each and in order, so a missing, repeated
            // or shuffled row fails here.
            QCOMPARE(rows, (QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
            for (const int index : indexes)
                QVERIFY2(index >= 0 && index < names.size(), qPrintable(QString::number(index)));
            // Counting distinct indexes catches a unit chosen for two rows, which would otherwise
            // pass the range check above.
            QCOMPARE(QSet<int>(indexes.begin(), indexes.end()).size(), RowCount);
        } catch (const ZError &e) {
            // A ZError from either load turns into a failure of this row with its message, instead
            // of escaping the test.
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
        // k indexes names and the table's arrays alike, since loadNames builds them in step.
        for (int k = 0; k < names.size(); ++k) {
            const QString what = names[k];
            // The plural field is named unit_pleural in UnitTable; every unit needs a singular and
            // a plural name.
            QVERIFY2(!names[k].isEmpty() && !table.unit_pleural[k].isEmpty(), qPrintable(what));
            // indexOf finds the first occurrence, so it differs from k exactly when an earlier
            // entry has the same name.
            QVERIFY2(names.indexOf(names[k]) == k, qPrintable("duplicate name " + what));
            // An empty symbol means the unit shows none, so only non-empty symbols must be unique.
            if (!table.unit_abbrev[k].isEmpty()) {
                QVERIFY2(!symbols.contains(table.unit_abbrev[k]),
                         qPrintable("duplicate symbol " + table.unit_abbrev[k]));
                symbols << table.unit_abbrev[k];
            }
            // A zero, negative, infinite or NaN factor would break every conversion that divides
            // by it, as knownConversions does.
            QVERIFY2(std::isfinite(table.unit_per_BASE[k]) && table.unit_per_BASE[k] > 0,
                     qPrintable(what));
            // Compares with exactly 1.0: a base unit must hold the value 1 itself, not one that
            // only rounds near it.
            base += table.unit_per_BASE[k] == 1.0 ? 1 : 0;
            // A strict case-insensitive order also rejects two names that differ only in case,
            // such as "Foot" after "foot".
            if (k > 0)
                QVERIFY2(QString::compare(names[k - 1], names[k], Qt::CaseInsensitive) < 0,
                         qPrintable("not in alphabetical order: " + what));
        }
        // At least one unit has factor 1; more than one is allowed, as units of the same size as
        // the base may share it.
        QVERIFY2(base >= 1, "no unit with factor 1");
    }

    void fileLayout_data() { addCategoryRows(); }
    void fileLayout()
    {
        QFETCH(QString, caption);
        const Category &category = categoryOf(caption);
        // Both the catalogue and its selection file must start with the UTF-8 byte order mark and
        // use CRLF line ends throughout.
        for (const char *name : {category.catalogueFile, category.selectionFile}) {
            QFile file(dataFile(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            QVERIFY2(bytes.startsWith("\xEF\xBB\xBF"), name);
            QVERIFY2(bytes.endsWith("\r\n"), name);
            // Every '\n' must be part of a "\r\n", so no line ends in a bare LF.
            QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
            // Likewise every '\r' must be followed by '\n', so no bare CR either; with the two
            // counts equal, the file's line ends are all CRLF.
            QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
        }
        QFile file(dataFile(category.catalogueFile));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // mid(3) drops the three byte-order-mark bytes checked above before decoding.
        QStringList lines = QString::fromUtf8(file.readAll().mid(3)).split(QStringLiteral("\r\n"));
        // Splitting text that ends in "\r\n" leaves an empty last element, which is removed so
        // lines holds only real lines.
        lines.removeLast();
        // The file is a six-line header followed by records of six lines each, so the line count
        // past the header must be a multiple of six.
        QCOMPARE((lines.size() - 6) % 6, 0);
        // The fourth header line must be the policy sentence word for word, tying each catalogue
        // to the policy file the generator wrote.
        QCOMPARE(lines[3], policy().sentence);
        // Each pass checks one record: four labelled lines, a definition line and a closing line.
        for (qsizetype first = 6; first < lines.size(); first += 6) {
            for (int i = 0; i < 4; ++i) {
                const QString &line = lines[first + i];
                // A dotted label of exactly 29 characters, then a value with no stray blanks.
                QVERIFY2(line.size() > 29 && line.at(28) == QLatin1Char('.') &&
                             line.at(29) != QLatin1Char('.') && line.trimmed() == line,
                         qPrintable(line));
            }
            // The record's fifth line holds the definition checked against the factor.
            const QString &definition = lines[first + 4];
            // The base unit name comes from the fourth label: the first 29 characters with "Units
            // per " and the filler dots removed.
            const QString base = lines[first + 3]
                                     .left(29)
                                     .remove(QLatin1String("Units per "))
                                     .remove(QLatin1Char('.'));
            // The name is the value of the first record line and the factor the value of the
            // fourth, both starting at column 29 after the dotted label.
            const QString problem = definitionProblem(definition, lines[first].mid(29), base,
                                                      lines[first + 3].mid(29).toDouble());
            QVERIFY2(problem.isEmpty(), qPrintable(definition + ": " + problem));
            // Only the last record's sixth line may start with '$', and it must, so the marker
            // closes the file exactly once.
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
        // The lambda takes expected before to, so each call reads "1 from = expected to"; the
        // column order differs from the argument order.
        const auto row = [](const char *caption, const char *from, double expected,
                            const char *to) {
            // %.17g prints the expected value in the row tag with enough digits to tell
            // neighbouring doubles apart.
            QTest::addRow("%s: 1 %s = %.17g %s", caption, from, expected, to)
                << QString::fromUtf8(caption) << QString::fromUtf8(from) << QString::fromUtf8(to)
                << expected;
        };
        // The test divides the factors of two units, so these rows hold whether or not either unit
        // is the base unit.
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
        row("Mass", "dalton (atomic mass unit)", 1.66053906892e-27, "kilogram");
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
        // CODATA 2022.
        row("Mass", "electron mass", 9.1093837139e-31, "kilogram");
        row("Mass", "proton mass", 1.67262192595e-27, "kilogram");
        row("Distance", "Bohr radius", 5.29177210544e-11, "meter");
        row("Energy", "hartree", 4.3597447222060e-18, "joule");
        row("Energy", "rydberg", 0.5, "hartree");
        // Units added for what users of other converters look for.
        row("Distance", "rack unit", 1.75, "inch");
        row("Distance", "light-second", 299792458, "meter");
        row("Distance", "league (nautical)", 3, "nautical mile");
        row("Distance", "cicero", 12, "Didot point");
        row("Distance", "meter", 2659.776, "Didot point");
        row("Distance", "kiloparsec", 1000, "parsec");
        row("Velocity", "inch per minute", 60, "inch per hour");
        row("Velocity", "meter per hour", 1e-3, "kilometer per hour");
        row("Acceleration", "kilometer per hour per second", 3600, "kilometer per hour squared");
        row("Mass", "kilotonne", 1000, "tonne (metric ton)");
        row("Mass", "megatonne", 1e6, "tonne (metric ton)");
        row("Mass", "hectogram", 100, "gram");
        row("Energy", "ton of TNT", 1e6, "gram of TNT");
        row("Energy", "horsepower hour (metric)", 2647795.5, "joule");
        row("Area", "square decimeter", 100, "square centimeter");
        row("Area", "square micrometer", 1e-6, "square millimeter");
        row("Area", "square nautical mile", 3429904, "square meter");
        row("Area", "thousand circular mils (kcmil)", 1000, "circular mil");
        row("Volume", "barrel (imperial)", 36, "gallon (imperial)");
        row("Volume", "barrel (US dry)", 7056, "cubic inch");
        row("Volume", "hogshead (US)", 63, "gallon (US liquid)");
        row("Volume", "fluid ounce (imperial)", 8, "fluid dram (imperial)");
        row("Volume", "acre-foot", 12, "acre-inch");
        row("Density", "microgram per liter", 1e-3, "milligram per liter");
        row("Density", "pound per cubic foot", 16, "ounce per cubic foot");
        row("Density", "pound per gallon (imperial)", 16, "ounce per gallon (imperial)");
        row("Power", "British thermal unit (IT) per second", 3600,
            "British thermal unit (IT) per hour");
        row("Power", "kilogram-force meter per second", 9.80665, "watt");
        row("Pressure", "kilogram-force per square millimeter", 100,
            "kilogram-force per square centimeter");
        row("Pressure", "tonne-force per square meter", 1000, "kilogram-force per square meter");
        row("Pressure", "kip per square foot", 1000, "pound-force per square foot");
        row("Pressure", "pound-force per square inch", 16, "ounce-force per square inch");
    }
    // Looks up both units by name in the loaded catalogue and checks the ratio of their factors
    // against the expected value.
    void knownConversions()
    {
        QFETCH(QString, caption);
        QFETCH(QString, from);
        QFETCH(QString, to);
        QFETCH(double, expected);
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        // Names must match a catalogue entry exactly, qualifier in parentheses included, or the
        // row fails on the lookup.
        const qsizetype iFrom = names.indexOf(from), iTo = names.indexOf(to);
        QVERIFY2(iFrom >= 0, qPrintable(from));
        QVERIFY2(iTo >= 0, qPrintable(to));
        // One of `from` is 1/factor base units, which is factor(to)/factor(from) of `to`.
        const double actual = table.unit_per_BASE[iTo] / table.unit_per_BASE[iFrom];
        // A relative tolerance of 1e-14 times expected: for mile to meter, actual must lie within
        // about 1.6e-11 of 1609.344; it covers the rounding of two factors and one division.
        QVERIFY2(std::abs(actual - expected) <= 1e-14 * expected,
                 qPrintable(QString::number(actual, 'g', 17)));
    }

    // Each symbol is paired with whether policyProblem should report it; the outcomes depend on
    // the sets in the policy file.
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
        QTest::newRow("s is kept (Gs, the gauss, is the accepted clash)")
            << QStringLiteral("s") << false;
        QTest::newRow("L\u00B7atm is not prefixed in practice")
            << QStringLiteral("L\u00B7atm") << true;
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
        // Only whether a problem is reported is compared, not its wording.
        QCOMPARE(!policyProblem(symbol).isEmpty(), breaks_policy);
    }

    // Each symbol is paired with a prefixed reading that must be among the recognised symbols,
    // showing the clash that would arise if the symbol took prefixes.
    void prefixedReadingsDetected_data()
    {
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("reading");
        QTest::newRow("t -> ct") << "t"
                                 << "ct";
        QTest::newRow("at -> kat") << "at"
                                   << "kat";
        QTest::newRow("mi -> nmi") << "mi"
                                   << "nmi";
        QTest::newRow("in -> min") << "in"
                                   << "min";
        QTest::newRow("h -> ch") << "h"
                                 << "ch";
        QTest::newRow("d -> cd") << "d"
                                 << "cd";
        QTest::newRow("a -> Pa") << "a"
                                 << "Pa";
        QTest::newRow("mil -> cmil") << "mil"
                                     << "cmil";
        QTest::newRow("t/m\u00B3 -> ct") << QStringLiteral("t/m\u00B3") << "ct";
        QTest::newRow("s -> Gs") << "s"
                                 << "Gs";
    }
    void prefixedReadingsDetected()
    {
        // Were these symbols taking prefixes, a printed prefix would make another unit.
        QFETCH(QString, symbol);
        QFETCH(QString, reading);
        QStringList readings;
        // Unlike policyProblem, this ignores prefix-taking and accepted clashes, listing every
        // printed prefix whose join with the first factor is recognised: "t/m³" joins on "t".
        for (const QString &prefix : policy().printedPrefixes)
            if (policy().recognised.contains(prefix + firstFactor(symbol)))
                readings << prefix + firstFactor(symbol);
        // The readings found are joined into the failure message, so a miss shows what the policy
        // does produce for the symbol.
        QVERIFY2(readings.contains(reading), qPrintable(readings.join(' ')));
    }

    void keptSymbolsFollowThePolicy_data() { addCategoryRows(); }
    // Checks every unit that keeps a symbol against the policy and against its name.
    void keptSymbolsFollowThePolicy()
    {
        QFETCH(QString, caption);
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        int kept = 0;
        for (int k = 0; k < names.size(); ++k) {
            const QString symbol = table.unit_abbrev[k];
            // Units without a symbol are skipped; the policy concerns only symbols the results may
            // prefix.
            if (symbol.isEmpty())
                continue;
            ++kept;
            // A failure names the unit, its symbol and the reason policyProblem gives.
            const QString problem = policyProblem(symbol);
            QVERIFY2(problem.isEmpty(), qPrintable(names[k] + " (" + symbol + "): " + problem));
            // A kept symbol the policy file does not know: written for other catalogues.
            QVERIFY2(policy().recognised.contains(symbol),
                     qPrintable(symbol + " is not among the policy's recognised symbols"));
            // The name takes the prefix word too: kilo + meter.
            for (const QString &word : PrefixWords)
                QVERIFY2(!names[k].startsWith(word),
                         qPrintable(names[k] + " already carries the prefix " + word));
        }
        // A catalogue whose units all lack symbols fails here.
        QVERIFY2(kept >= 1, "no kept symbol: the base unit's is missing");
    }

    void defaultRowsShowDistinctUnits_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("first");
        // The i-th entry pairs with Categories[i], so this list must follow the order of
        // Categories.
        const char *const firsts[] = {"meter",
                                      "second",
                                      "meter per second",
                                      "meter per second squared",
                                      "kilogram",
                                      "joule",
                                      "newton",
                                      "square meter",
                                      "liter",
                                      "kilogram per cubic meter",
                                      "watt",
                                      "pascal"};
        // Each row carries a caption and the unit the first default row must show.
        for (int i = 0; i < CategoryCount; ++i)
            QTest::addRow("%s starts with %s", Categories[i].caption, firsts[i])
                << QString::fromLatin1(Categories[i].caption) << QString::fromLatin1(firsts[i]);
    }
    void defaultRowsShowDistinctUnits()
    {
        // Two rows whose factors are closer than the policy's same-factor, relatively, show
        // the same leading digits most of the time.
        QFETCH(QString, caption);
        QFETCH(QString, first);
        const Category &category = categoryOf(caption);
        UnitTable table;
        const QStringList names = loadNames(category, table);
        QList<int> indexes;
        // Only the unit indexes are kept; their order is the order of the rows in the selection
        // file.
        RestoreSelections(dataFile(category.selectionFile),
                          [&](int, int index) { indexes << index; });
        // One index per row is needed, since the pair loop below reads RowCount entries.
        QCOMPARE(indexes.size(), RowCount);
        // value returns an empty string for an index outside names, so a bad first index fails the
        // comparison instead of reading out of range.
        QCOMPARE(names.value(indexes[0]), first);
        for (int i = 0; i < RowCount; ++i)
            for (int j = i + 1; j < RowCount; ++j) {
                const double a = table.unit_per_BASE[indexes[i]];
                const double b = table.unit_per_BASE[indexes[j]];
                // Relative to the larger factor: were same-factor 0.01, factors 1 and 0.995 differ
                // by 0.005, less than 0.01 × 1, and the pair would fail.
                QVERIFY2(std::abs(a - b) >= policy().sameFactor * std::max(a, b),
                         qPrintable(names[indexes[i]] + " and " + names[indexes[j]]));
            }
    }

    void everyNameTakesItsArticle_data() { addCategoryRows(); }
    // Checks IndefiniteArticle against a first-letter rule with listed exceptions, for every name
    // of a catalogue.
    void everyNameTakesItsArticle()
    {
        // A name takes "an" when it begins with a, e, i, o or u, unless it is listed here
        // with the article its sound asks for.
        static const QHash<QString, QString> Tricky{{"hour", "an"},
                                                    {"Earth mass", "an"},
                                                    {"hectare", "a"},
                                                    {"hectoliter", "a"},
                                                    {"hectopascal", "a"},
                                                    {"hand", "a"},
                                                    {"hartree", "a"},
                                                    {"horsepower (metric)", "a"},
                                                    {"hundredweight (long)", "a"},
                                                    {"year (Julian)", "a"},
                                                    {"yard", "a"}};
        QFETCH(QString, caption);
        UnitTable table;
        const QStringList names = loadNames(categoryOf(caption), table);
        for (const QString &name : names) {
            // The vowel test is case-sensitive, so a name with a capital vowel counts as taking
            // "a" unless listed, which is why "Earth mass" is in Tricky; catalogueRules rules out
            // the empty name at(0) would need.
            const QString expected =
                Tricky.value(name, QStringView(u"aeiou").contains(name.at(0)) ? "an" : "a");
            // The failure message names the article expected, not the one returned.
            QVERIFY2(IndefiniteArticle(name) == expected, qPrintable(name + " takes " + expected));
        }
        // Proves two of the listed exceptions really occur, so the table is exercised rather than
        // matching nothing.
        if (caption == QLatin1String("Time"))
            QVERIFY(names.contains("hour") && names.contains("year (Julian)"));
    }

    // Each row converts a value from one unit to another the way the first run would and lists the
    // four fields the result row must show.
    void readingsOfTheFirstRun_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::addColumn<QString>("shown");
        const auto row = [](const char *caption, const char *value, const char *from,
                            const char *to, const char *shown) {
            // shown holds value, symbol and two descriptions separated by '|'; the tag uses only
            // the first two fields.
            QTest::addRow("%s: %s %s in %s -> %s", caption, value, from, to,
                          QByteArray(shown).split('|').mid(0, 2).join(' ').constData())
                << QString::fromUtf8(caption) << QString::fromUtf8(value) << QString::fromUtf8(from)
                << QString::fromUtf8(to) << QString::fromUtf8(shown);
        };
        // 100 kilograms is a tenth of a tonne, shown as 10.000 in units of 10^-2 tonnes with "e-2"
        // in the symbol field.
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
        // Here the symbol field holds a prefixed symbol instead of a power of ten, as the torr
        // takes the milli prefix.
        row("Pressure", "1", "pascal", "torr",
            "7.501|mTorr|millitorr  (10^-3 Torr)|thousandth of a torr");
        row("Pressure", "10000", "pascal", "torr", "75.006|Torr|torr  (10^0 Torr)| torr");
        row("Area", "1", "square millimeter", "circular mil",
            "1.974|e+3|10^3 circular mils|thousand circular mils");
        // Converting 1500 meters to meters still shows a prefixed result, 1.500 km, since the
        // meter takes prefixes.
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
        // Value-initialised, so every row starts with empty text and zero indexes before the two
        // used rows are filled in.
        ConversionInput rows{};
        // Each row is told how many units the catalogue has, whether or not the row is used.
        for (ConversionRowInput &r : rows)
            r.iItemCount = int(names.size());
        rows[0].sValue = value;
        // The index is checked only after all fields are set, so a missing name leaves -1 here
        // until the checks below fail the row.
        rows[0].iItemIndex = int(names.indexOf(from));
        rows[0].sUnitName = from;
        rows[1].iItemIndex = int(names.indexOf(to));
        rows[1].sUnitName = to;
        QVERIFY2(rows[0].iItemIndex >= 0, qPrintable(from));
        QVERIFY2(rows[1].iItemIndex >= 0, qPrintable(to));
        // ConvertRows returns nothing when it cannot convert; otherwise it gives one set of fields
        // per row.
        const auto fields = ConvertRows(table, rows);
        QVERIFY(fields.has_value());
        // Row 1 is the target row, whose fields hold the result.
        const RowFields &f = (*fields)[1];
        // Joining the four fields with '|' compares them in the layout the data rows use.
        QCOMPARE(QStringList({f.sValue, f.sAbbrev, f.sDescripA, f.sDescripB}).join('|'), shown);
    }
};

// QTEST_MAIN supplies the main function running every slot of TestData; the moc include provides
// the meta-object code Q_OBJECT needs.
QTEST_MAIN(TestData)
#include "tst_data.moc"
