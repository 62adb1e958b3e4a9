/*
 * Reads and writes a category's fixed-layout text files: the unit catalogue into the UnitTable
 * and, through callbacks, the selectors' lists; and the 13 row selections as decimal lines. Read
 * failures leave as thrown ZError, and saving builds every line before one WriteTextFile call.
 */
#include "Catalogue.h"

#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"

#include <utility>

namespace {
constexpr int LabelWidth = 29;
constexpr int HeaderLines = 6;
} // namespace

QString LabelledValue(const QString &line)
{
    // Characters 0 to 28 are the label, so a line of 29 characters or fewer yields an empty value.
    return line.mid(LabelWidth);
}

int LoadCatalogue(const QString &fileName, UnitTable &table,
                  const std::function<void()> &clearItems,
                  const std::function<void(const QString &)> &addItem)
{
    LineReader IN_text(fileName);
    for (int h = 0; h < HeaderLines; ++h)
        IN_text.readLine();

    // Cleared before the lists are emptied and set again only when the loop ends without throwing.
    table.bCatalogueComplete = false;
    clearItems();
    int i = 0;
    bool bReadCompleted = false;
    do {
        // A record reaches the table and the lists only once its four values are read, so
        // a record that fails leaves nothing of itself behind.
        const QString sUnitName = LabelledValue(IN_text.readLine());
        QString sPleural = LabelledValue(IN_text.readLine());
        QString sAbbrev = LabelledValue(IN_text.readLine());
        const double rPerBase = StrToFloat(LabelledValue(IN_text.readLine()));
        table.unit_pleural[i] = std::move(sPleural);
        // An abbreviation written as a lone "x" is stored empty.
        table.unit_abbrev[i] = sAbbrev == QLatin1String("x") ? QString() : std::move(sAbbrev);
        table.unit_per_BASE[i] = rPerBase;
        addItem(sUnitName);
        IN_text.readLine();
        ++i;
        const QString separator = IN_text.readLine();
        bReadCompleted = separator.startsWith(QLatin1Char('$'));
    } while (!bReadCompleted && !IN_text.endOfStream() && i < MaxUnits);
    table.bCatalogueComplete = true;
    return i;
}

void RestoreSelections(const QString &fileName, const std::function<void(int, int)> &setIndex)
{
    LineReader IN_text(fileName);
    // Reads exactly RowCount lines; any lines after them are never read.
    for (int row = 0; row < RowCount; ++row)
        setIndex(row, StrToInt(IN_text.readLine()));
}

void SaveSelections(const QString &fileName, const std::array<int, RowCount> &indexes)
{
    QStringList lines;
    for (const int index : indexes)
        lines << IntToStr(index);
    WriteTextFile(fileName, lines);
}
