// Saved selections by unit name. A saved-selection file holds catalogue positions, and a
// unit added to or removed from a catalogue moves every position after it. So that a
// saved row keeps its unit across such an edit, the program keeps one small file of its
// own beside the saved-selection files, the names file, which records for each category
// the position saved in each row and the name of the unit that stood there. A restore
// follows a unit by name to its present position; the launcher's upgrade of a catalogue
// carries selections over the same way (CarrySelections).
#pragma once

#include "UnitTable.h"
#include "runtime/ZError.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <optional>

// One category's 13 selections, row 01 first; -1 for a row without a unit.
using Selections = std::array<int, RowCount>;

// A unit by its name: the iOccurrence-th unit of that name in its catalogue, counting
// from 0, since a catalogue may list a name more than once.
struct UnitByName
{
    QString sName;
    int iOccurrence = 0;

    friend bool operator==(const UnitByName &, const UnitByName &) = default;
};

using SelectionNames = std::array<std::optional<UnitByName>, RowCount>;

// The unit each selection names in a catalogue whose unit names are names, in order;
// none for a negative index or one beyond the list.
SelectionNames NameSelections(const Selections &selections, const QStringList &names);

// The position in names of each named unit (the n-th of its name for the n-th); -1 where
// none is named or the catalogue no longer lists it.
Selections FindSelections(const SelectionNames &units, const QStringList &names);

// The selections of a catalogue whose unit names were oldNames, carried over to a catalogue
// whose unit names are newNames: each index names a unit of the old list, and becomes the
// index of the unit of the same name in the new list (the n-th unit of that name when a
// name occurs more than once), or -1 when there is none. Indexes that name no old unit
// (negative, beyond the list) become -1.
Selections CarrySelections(const Selections &old, const QStringList &oldNames,
                           const QStringList &newNames);

// The names file, a bare name in the working directory like the saved-selection files.
inline constexpr char SelectionNamesFileName[] = "view_names.txt";

// Names longer than this are not recorded; their rows are restored by position.
inline constexpr int MaxRecordedNameLength = 1000;
// A names file larger than this is not read (what the program writes stays well below).
inline constexpr qint64 MaxNamesFileBytes = 1 << 20;

// What the names file records of one saved row: the position saved, and the unit that
// stood there (none for -1 or a name too long to record).
struct SavedRow
{
    int iIndex = -1;
    std::optional<UnitByName> unit;

    friend bool operator==(const SavedRow &, const SavedRow &) = default;
};
using SavedNames = std::array<SavedRow, RowCount>;

// The record of the category whose saved-selection file is sSelectionFile (its bare name,
// as in the category table) in the names file sNamesFile. nullopt when that file is
// missing, not a plain file, larger than MaxNamesFileBytes, unreadable or not UTF-8, or
// holds no well-formed record for the category. Never throws.
std::optional<SavedNames> ReadSavedNames(const QString &sNamesFile, const QString &sSelectionFile);

// Records the selections just saved to sSelectionFile, with the names of their units
// (names: the loaded catalogue's unit names, in order), in the names file sNamesFile,
// keeping the well-formed records of the other categories; a sSelectionFile that is no
// category's saved-selection file records nothing. Written whole or not at all
// (WriteTextFile). Returns false when the file cannot be written; the file is then
// removed where possible, so that no record older than the saved selections remains.
// Never throws.
bool RecordSavedNames(const QString &sNamesFile, const QString &sSelectionFile,
                      const Selections &selections, const QStringList &names);

// The selections a restore sets. When record holds exactly the positions restored (the
// names were recorded with the saved-selection file as it stands), each row whose
// recorded unit is no longer at its position takes that unit's present position in names
// (the catalogue just loaded), or -1 when the catalogue no longer lists it; a row
// recorded without a unit keeps its position. Otherwise (no record; a saved-selection
// file written by another hand since, such as a text editor or the launcher) restored is
// returned as it stands.
Selections FollowSavedNames(const Selections &restored, const std::optional<SavedNames> &record,
                            const QStringList &names);

// What reading a saved-selection file gave: the selections of the rows read (-1 in the
// others), how many rows were read, and the error that ended the reading early.
struct SelectionsRead
{
    Selections selections;
    int iRowsRead = 0;
    std::optional<ZError> error;
};

// RestoreSelections of sSelectionFile, the rows gathered and its ZError kept rather than
// thrown.
SelectionsRead ReadSelections(const QString &sSelectionFile);

// RestoreSelections of sSelectionFile, each row following its unit by name
// (FollowSavedNames with the record in sNamesFile; names: the loaded catalogue's unit
// names). Hands each row read to setIndex(row 0..12, index), row by row. Throws as
// RestoreSelections, after the rows before the failing line are set by position.
void RestoreSelectionsByName(const QString &sSelectionFile, const QString &sNamesFile,
                             const QStringList &names,
                             const std::function<void(int, int)> &setIndex);
