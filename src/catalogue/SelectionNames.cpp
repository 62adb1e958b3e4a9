// Saved selections by unit name, and the names file.
//
// The names file: a header line, then for each category with a record, in the order of
// the category table, a line with the category's saved-selection file name and 13 row
// lines. A row line is the saved position alone ("-1", or a position whose unit's name is
// not recorded), or the position, the occurrence and the name, separated by one blank:
// "3 0 light-year". The name is the rest of the line, blanks included.
#include "SelectionNames.h"

#include "Catalogue.h"
#include "Categories.h"
#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLoggingCategory>

#include <map>

Q_LOGGING_CATEGORY(lcSelectionNames, "zorvik.selections", QtWarningMsg)

namespace {

const QString sNamesHeader = QStringLiteral(
    "Zorvik: the unit in each row of the saved selections (view_DISTANCE.txt ...), by name; "
    "written with them, read to follow units across catalogue edits; may be deleted");

// A decimal integer as the file writes it: an optional "-" and 1 to 10 digits.
std::optional<int> parseInt(QStringView text)
{
    // The sign is stripped only for the digit check, so "-" alone or "--5" is refused; ten digits
    // above the int range, such as "9999999999", pass that check but fail toInt.
    const QStringView digits = text.startsWith(QLatin1Char('-')) ? text.mid(1) : text;
    if (digits.isEmpty() || digits.size() > 10)
        return std::nullopt;
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
    bool bOk = false;
    const int iValue = text.toInt(&bOk);
    return bOk ? std::optional(iValue) : std::nullopt;
}

std::optional<SavedRow> parseRow(const QString &sLine)
{
    // Without a blank the whole line is the position; with one, a second blank must follow, so "3
    // 0" is refused while "3 0 " gives an empty name.
    const qsizetype iFirst = sLine.indexOf(QLatin1Char(' '));
    SavedRow row;
    const auto index = parseInt(QStringView(sLine).left(iFirst < 0 ? sLine.size() : iFirst));
    if (!index || *index < -1)
        return std::nullopt;
    row.iIndex = *index;
    if (iFirst < 0)
        return row;
    const qsizetype iSecond = sLine.indexOf(QLatin1Char(' '), iFirst + 1);
    // A name beside -1 is malformed, since NameSelections never names a negative position and
    // rowLine then writes the bare index.
    if (iSecond < 0 || row.iIndex < 0)
        return std::nullopt;
    const auto occurrence = parseInt(QStringView(sLine).mid(iFirst + 1, iSecond - iFirst - 1));
    const QString sName = sLine.mid(iSecond + 1);
    // The occurrence must lie in 0 to MaxUnits-1 and the name within MaxRecordedNameLength, the
    // bound RecordSavedNames applies when writing.
    if (!occurrence || *occurrence < 0 || *occurrence >= MaxUnits ||
        sName.size() > MaxRecordedNameLength)
        return std::nullopt;
    row.unit = UnitByName{sName, *occurrence};
    return row;
}

QString rowLine(const SavedRow &row)
{
    if (!row.unit)
        return IntToStr(row.iIndex);
    // The name goes last so its own blanks need no escaping: parseRow takes everything after the
    // second blank.
    return QStringLiteral("%1 %2 ").arg(row.iIndex).arg(row.unit->iOccurrence) + row.unit->sName;
}

bool isSelectionFile(const QString &sName)
{
    for (const Category &category : Categories)
        if (sName == QLatin1String(category.selectionFile))
            return true;
    return false;
}

// The well-formed records of the names file by saved-selection file name; none when the
// file cannot be read. A record with a malformed row is dropped whole.
std::map<QString, SavedNames> readRecords(const QString &sNamesFile)
{
    std::map<QString, SavedNames> records;
    QStringList lines;
    try {
        // Every line is read before any is parsed, so a read error returns no records at all.
        ReadLimits limits;
        limits.maxFileBytes = MaxNamesFileBytes;
        limits.bWholeFile = true;
        LineReader reader(sNamesFile, limits);
        while (!reader.endOfStream())
            lines << reader.readLine();
    } catch (const ZError &error) {
        // A missing file is no fault: a folder from before the names file, or one deleted.
        if (error.kind() != ErrorKind::FileOpen || QFileInfo::exists(sNamesFile))
            qCWarning(lcSelectionNames) << "ignored" << sNamesFile << error.message();
        return records;
    }
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Lines that are no category's file name are passed over one at a time, which
        // resynchronises after a dropped record; a record needs RowCount lines after its name.
        if (!isSelectionFile(lines[i]) || lines.size() - i <= RowCount)
            continue;
        SavedNames record;
        bool bWellFormed = true;
        // Parsing stops at the first malformed row; the record is dropped and scanning resumes at
        // the line after its file name.
        for (int row = 0; row < RowCount && bWellFormed; ++row) {
            const auto parsed = parseRow(lines[i + 1 + row]);
            bWellFormed = parsed.has_value();
            if (parsed)
                record[row] = *parsed;
        }
        if (!bWellFormed)
            continue;
        // try_emplace keeps the first record of a file name; a later duplicate is consumed but
        // ignored.
        records.try_emplace(lines[i], record);
        i += RowCount;
    }
    return records;
}

} // namespace

SelectionNames NameSelections(const Selections &selections, const QStringList &names)
{
    SelectionNames units;
    for (int row = 0; row < RowCount; ++row) {
        const int iIndex = selections[row];
        if (iIndex < 0 || iIndex >= names.size())
            continue;
        const QString &sName = names[iIndex];
        // The occurrence counts earlier entries of the same name: for names a, b, a and index 2 it
        // is 1.
        units[row] = UnitByName{sName, int(names.mid(0, iIndex).count(sName))};
    }
    return units;
}

Selections FindSelections(const SelectionNames &units, const QStringList &names)
{
    // Positions are appended in ascending order, so the n-th entry of a name's list is its n-th
    // occurrence.
    QHash<QString, QList<int>> positions;
    for (int i = 0; i < names.size(); ++i)
        positions[names[i]] << i;

    Selections found;
    found.fill(-1);
    for (int row = 0; row < RowCount; ++row) {
        if (!units[row])
            continue;
        const QList<int> at = positions.value(units[row]->sName);
        // A name no longer listed gives an empty list, and too high an occurrence also leaves -1.
        if (units[row]->iOccurrence < at.size())
            found[row] = at[units[row]->iOccurrence];
    }
    return found;
}

Selections CarrySelections(const Selections &old, const QStringList &oldNames,
                           const QStringList &newNames)
{
    return FindSelections(NameSelections(old, oldNames), newNames);
}

std::optional<SavedNames> ReadSavedNames(const QString &sNamesFile, const QString &sSelectionFile)
{
    const std::map<QString, SavedNames> records = readRecords(sNamesFile);
    const auto it = records.find(sSelectionFile);
    if (it == records.end())
        return std::nullopt;
    return it->second;
}

bool RecordSavedNames(const QString &sNamesFile, const QString &sSelectionFile,
                      const Selections &selections, const QStringList &names)
{
    // Refused before reading, so no write happens for a file outside the category table.
    if (!isSelectionFile(sSelectionFile))
        return false;
    std::map<QString, SavedNames> records = readRecords(sNamesFile);
    const SelectionNames units = NameSelections(selections, names);
    // Creates the record when the category had none; an existing record is overwritten row by row.
    SavedNames &record = records[sSelectionFile];
    for (int row = 0; row < RowCount; ++row) {
        record[row] = {selections[row], units[row]};
        // A name too long to record falls back to a bare position, which parseRow would otherwise
        // refuse on reading.
        if (units[row] && units[row]->sName.size() > MaxRecordedNameLength)
            record[row].unit.reset();
    }

    QStringList lines{sNamesHeader};
    // Records are written in category-table order, not in the map's order by name.
    for (const Category &category : Categories) {
        const auto it = records.find(QLatin1String(category.selectionFile));
        if (it == records.end())
            continue;
        lines << it->first;
        for (const SavedRow &row : it->second)
            lines << rowLine(row);
    }
    try {
        WriteTextFile(sNamesFile, lines);
        return true;
    } catch (const ZError &error) {
        qCWarning(lcSelectionNames) << "cannot record the unit names:" << error.message();
        QFile::remove(sNamesFile);
        return false;
    }
}

Selections FollowSavedNames(const Selections &restored, const std::optional<SavedNames> &record,
                            const QStringList &names)
{
    if (!record)
        return restored;
    // One differing row means the saved-selection file changed since the record, and then no row
    // is followed.
    for (int row = 0; row < RowCount; ++row)
        if ((*record)[row].iIndex != restored[row])
            return restored;
    SelectionNames units;
    for (int row = 0; row < RowCount; ++row)
        units[row] = (*record)[row].unit;
    const Selections found = FindSelections(units, names);
    Selections followed = restored;
    // Only named rows take their found position, which may be -1: a row recorded as "3 0 hour"
    // becomes 5 when hour now stands at position 5.
    for (int row = 0; row < RowCount; ++row)
        if (units[row])
            followed[row] = found[row];
    return followed;
}

SelectionsRead ReadSelections(const QString &sSelectionFile)
{
    SelectionsRead read;
    // Rows not reached stay -1, and iRowsRead counts only the rows handed over before an error.
    read.selections.fill(-1);
    try {
        RestoreSelections(sSelectionFile, [&read](int iRow, int iIndex) {
            read.selections[iRow] = iIndex;
            read.iRowsRead = iRow + 1;
        });
    } catch (const ZError &error) {
        read.error = error;
    }
    return read;
}

void RestoreSelectionsByName(const QString &sSelectionFile, const QString &sNamesFile,
                             const QStringList &names,
                             const std::function<void(int, int)> &setIndex)
{
    SelectionsRead read = ReadSelections(sSelectionFile);
    // A file that fails part-way was not written by a save: its rows stand by position.
    if (!read.error)
        read.selections =
            FollowSavedNames(read.selections, ReadSavedNames(sNamesFile, sSelectionFile), names);
    // Only rows read are handed on, in row order; the error is thrown again after them, as
    // RestoreSelections would.
    for (int iRow = 0; iRow < read.iRowsRead; ++iRow)
        setIndex(iRow, read.selections[iRow]);
    if (read.error)
        throw *read.error;
}
