// Loading a unit catalogue file and saving and restoring a category's unit selections.
// The selectors themselves belong to the window; these functions reach them through the
// callbacks they are given, so the core needs nothing but QtCore.
#pragma once

#include "UnitTable.h"

#include <QString>
#include <array>
#include <functional>

// Loads the unit catalogue file into table; clearItems empties every selector's list,
// addItem appends a singular name to every list. Six header lines, then records of
// six lines (name, plural, abbreviation, factor, ignored, separator); a separator that
// begins with "$" ends the catalogue; at most MaxUnits records. Returns the number of
// units read. A record is stored and listed only once its name, plural, abbreviation and
// factor are all read. Throws ZError, leaving the records read before the failing one in
// the table and lists, and table.bCatalogueComplete false once the lists were emptied.
int LoadCatalogue(const QString &fileName, UnitTable &table,
                  const std::function<void()> &clearItems,
                  const std::function<void(const QString &)> &addItem);

// Reads the 13 saved selections and hands each to setIndex(row 0..12, index), row by row.
// Throws ZError at the first line that cannot be read; rows before it are already set.
void RestoreSelections(const QString &fileName, const std::function<void(int, int)> &setIndex);

// Writes the 13 selections, one decimal line each. Throws ZError; an existing file is
// left as it was on failure.
void SaveSelections(const QString &fileName, const std::array<int, RowCount> &indexes);

// The value of a labelled line: everything from its 30th character on.
QString LabelledValue(const QString &line);
