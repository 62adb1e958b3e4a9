// The line reader and the catalogue load over arbitrary bytes, each against the plain
// reference reader of FuzzSupport.h: six header lines, then six-line records. The reader
// also runs with a small line limit, which the first longer line must hit.
#include "FuzzSupport.h"

#include "catalogue/Catalogue.h"
#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"

#include <QStringList>

namespace {

// Holds what one load produced. It is filled once by LoadCatalogue and once by the reference loop,
// then compared field by field.
struct Outcome
{
    // Both sides start from this placeholder, so two loads that throw nothing compare equal.
    QString error = QStringLiteral("<none>");
    // Counts calls to the clear callback; the reference makes one only once all six header lines
    // have been read.
    int clears = 0;
    QStringList names;
    UnitTable table;
};

// Steps the reader and the reference in lockstep. Before each read, both must agree on whether the
// input has ended, and any error message must match exactly.
void checkLineReader(const QString &file, const QList<QByteArray> &lines)
{
    fuzz::Lines expected{lines};
    LineReader reader(file);
    for (;;) {
        // The end check must match before every read, not only at the end of the input.
        const bool end = reader.endOfStream();
        FUZZ_CHECK(end == expected.end(), QString::number(expected.next));
        if (end)
            break;
        QString want, got;
        QString wantError, gotError;
        try {
            want = expected.read();
        } catch (const ZError &e) {
            wantError = e.message();
        }
        try {
            got = reader.readLine();
        } catch (const ZError &e) {
            gotError = e.message();
        }
        FUZZ_CHECK(gotError == wantError, gotError + QStringLiteral(" / ") + wantError);
        // After the first shared error the walk stops, because the reader's state after a throw is
        // not compared.
        if (!gotError.isEmpty())
            return;
        // expected.next has already advanced, so the context is the 1-based number of the line
        // just read.
        FUZZ_CHECK(got == want, QString::number(expected.next));
    }
    // Reading past the end must give the empty text, as Lines::read does.
    FUZZ_CHECK(reader.readLine().isEmpty(), QStringLiteral("past the end"));
}

void checkLineLimit(const QString &file, const QList<QByteArray> &lines)
{
    constexpr qsizetype Limit = 64;
    ReadLimits limits;
    limits.maxLineBytes = Limit;
    LineReader reader(file, limits);
    // Lengths are those of the reference lines: no terminator, and no byte-order mark on the first
    // line.
    for (qsizetype i = 0;; ++i) {
        const bool end = reader.endOfStream();
        FUZZ_CHECK(end == (i == lines.size()), QString::number(i));
        if (end)
            return;
        QString got, gotError;
        try {
            got = reader.readLine();
        } catch (const ZError &e) {
            gotError = e.message();
        }
        // The length check comes before the error check, so a line that is both too long and not
        // UTF-8 must report the length.
        if (lines[i].size() > Limit) {
            const QString want = QStringLiteral("Cannot read file \"%1\". Line %2 is longer than "
                                                "%3 bytes")
                                     .arg(FullPath(file))
                                     .arg(i + 1)
                                     .arg(Limit);
            FUZZ_CHECK(gotError == want, gotError + QStringLiteral(" / ") + want);
            return;
        }
        // Encoding errors are checked against the reference in checkLineReader.
        if (!gotError.isEmpty())
            return;
        // Lines within the limit must decode as decodeStrict decodes them.
        FUZZ_CHECK(got == fuzz::decodeStrict(lines[i]), QString::number(i));
    }
}

// The expected result is rebuilt from the reference lines, and LoadCatalogue's error, callbacks,
// count and table must all match it.
void checkLoad(const QString &file, const QList<QByteArray> &lines)
{
    Outcome got;
    int count = -1;
    try {
        count = LoadCatalogue(
            file, got.table, [&] { got.names.clear(), ++got.clears; },
            [&](const QString &name) { got.names << name; });
    } catch (const ZError &e) {
        got.error = e.message();
    }

    Outcome want;
    fuzz::Lines in{lines};
    int i = 0;
    try {
        // A read error in the header also becomes want.error, so a catalogue without a full header
        // keeps zero clears.
        for (int h = 0; h < 6; ++h)
            in.read();
        ++want.clears;
        bool completed = false;
        // The loop ends at a "$" separator, at the end of the input, or after MaxUnits records,
        // whichever comes first.
        do {
            // Nothing of a record is kept unless its four values are read.
            const QString name = LabelledValue(in.read());
            const QString plural = LabelledValue(in.read());
            const QString abbrev = LabelledValue(in.read());
            // StrToFloat throws on a factor it cannot read, which ends the load with that error
            // message.
            const double factor = StrToFloat(LabelledValue(in.read()));
            want.names << name;
            want.table.unit_pleural[i] = plural;
            // The abbreviation "x" is stored as the empty text.
            want.table.unit_abbrev[i] = abbrev == QLatin1String("x") ? QString() : abbrev;
            want.table.unit_per_BASE[i] = factor;
            // The fifth line of a record is read and not kept.
            in.read();
            // i counts records whose four values were all stored, and the load's return value must
            // equal it.
            ++i;
            completed = in.read().startsWith(QLatin1Char('$'));
        } while (!completed && !in.end() && i < MaxUnits);
    } catch (const ZError &e) {
        want.error = e.message();
    }

    FUZZ_CHECK(got.error == want.error, got.error + QStringLiteral(" / ") + want.error);
    FUZZ_CHECK(got.clears == want.clears, got.error);
    FUZZ_CHECK(got.names == want.names, QString::number(got.names.size()));
    // The table must be flagged complete exactly when the load threw nothing.
    FUZZ_CHECK(got.table.bCatalogueComplete == (want.error == QLatin1String("<none>")), got.error);
    if (want.error == QLatin1String("<none>"))
        FUZZ_CHECK(count == i && count == got.names.size() && count <= MaxUnits,
                   QString::number(count));
    // Every slot up to MaxUnits is compared, so slots past the last record must stay untouched on
    // both sides.
    for (int k = 0; k < MaxUnits; ++k) {
        FUZZ_CHECK(got.table.unit_pleural[k] == want.table.unit_pleural[k], QString::number(k));
        FUZZ_CHECK(got.table.unit_abbrev[k] == want.table.unit_abbrev[k], QString::number(k));
        // Bitwise comparison lets NaN factors and the sign of zero count as equal or different
        // exactly.
        FUZZ_CHECK(fuzz::sameBits(got.table.unit_per_BASE[k], want.table.unit_per_BASE[k]),
                   QString::number(k));
    }
}

} // namespace

// The scratch file and the reference lines are made once per input and shared by all three checks.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString file = fuzz::scratchFile(data, size);
    const QList<QByteArray> lines = fuzz::referenceLines(bytes);
    checkLineReader(file, lines);
    checkLineLimit(file, lines);
    checkLoad(file, lines);
    return 0;
}
