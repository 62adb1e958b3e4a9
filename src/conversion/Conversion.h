// One Convert run: the entry row's typed value, through the category's base unit, into the
// value of every row that has a unit, and from there into the four texts each row shows.
// Reads the unit table it is given; knows nothing of widgets.
#pragma once

#include "catalogue/UnitTable.h"
#include "wording/PowersOfTen.h"

#include <QString>
#include <array>
#include <optional>

// What the run reads of one unit row.
struct ConversionRowInput
{
    QString sValue;      // the value edit's text
    int iItemIndex = -1; // the selector's selection; -1 for none
    int iItemCount = 0;  // the selector's number of items (the loaded units)
    QString sUnitName;   // the selector's item text at iItemIndex
    // The value edit still holds the text the last run wrote into it, unedited: a result,
    // never taken as the entry.
    bool bResult = false;
};

// The four texts one row shows, and the row's reading for a listener.
struct RowFields
{
    QString sValue;
    QString sAbbrev;
    QString sDescripA;
    QString sDescripB;
    // The four read as one phrase, without a power of ten that changes nothing and
    // without a word twice: "1.500 km: kilometer (10^3 m), thousand meters", "1.500
    // meters (m)", "1.500 kilometers", "59.055 e+3: 10^3 inches, thousand inches".
    QString sReading;

    friend bool operator==(const RowFields &, const RowFields &) = default;
};

using ConversionInput = std::array<ConversionRowInput, RowCount>;

// The entry of a run: the row, the value read from it and the unit it was read in.
struct ConversionEntry
{
    int iEntryU = 0; // 1 .. 13
    double rValue = 0;
    int iItemIndex = -1;
};

// The values of one run. rUnit[NN - 1] is row NN's value in its own unit; a row without a
// unit has none.
struct ConversionValues
{
    int iEntryU = 0; // 1 .. 13
    double rBASE = 0;
    std::array<std::optional<double>, RowCount> rUnit{};
    ConversionEntry entry; // what the run was computed from
};

// The words of one unit: the selector's item text, and the plural and abbreviation from
// the unit table (empty for none).
struct UnitWords
{
    QString sUnitName;
    QString sUnitPleural;
    QString sUnitAbbrev;
};

// True when a row's selection is one of the loaded units (0 .. count - 1).
bool HasUnit(const ConversionRowInput &row);

// Gives every row other than the entry row that has a unit the value
// table.unit_per_BASE[its unit] * rBASE.
void Calc_Conversions(const UnitTable &table, const ConversionInput &rows,
                      ConversionValues &values);

// The first half of a run. The entry row is the first row whose value text is not empty and
// not a result; only its text is read. When every non-empty text is a result, the run
// repeats lastEntry (the entry of the run that wrote them) with its full value, so that the
// results stay as they are; a row whose unit has changed since is computed like the others.
// Returns nullopt, changing nothing, when every text is empty.
// rBASE = entry value / table.unit_per_BASE[entry unit], then one multiplication per other
// row; the entry row keeps its typed value. A zero entry (either sign) gives every row with
// a unit the value +0.
// Throws ZError (Convert) "'<text>' is not a valid floating point value" for a text that is
// not a number, and "Choose a unit for row N before converting" for an entry value (zero
// included) in a row without a unit.
std::optional<ConversionValues> RunConversion(const UnitTable &table, const ConversionInput &rows,
                                              const std::optional<ConversionEntry> &lastEntry = {});

// The four texts of one row from the breakdown of its value and its unit's words.
// The "x" marker in sPrefix and sAbbrev is the one-letter lower-case text only.
// The second description puts "an" for the breakdown's "… of a" before a singular name
// that begins with a vowel sound ("thousandth of an inch"); the breakdown is not changed.
// A breakdown without a power of ten (INF, NAN: empty sMathNota) names the unit only:
// "INF", the unit abbreviation, "meter  (m)" (or the plural for a unit without an
// abbreviation), and the plural. The reading of a row without a power of ten to say (the
// 10^0 bucket, zero, INF, NAN) is the number and the unit's words, with its symbol after
// them when it has one: "1.500 meters (m)", "INF kilometers".
RowFields ComposeRow(const PowersOfTenResult &breakdown, const UnitWords &unit);

// The four texts of a row with value rUnit in unit p of table, named sUnitName.
RowFields PresentRow(const UnitTable &table, double rUnit, int p, const QString &sUnitName);

// The second half of a run: the texts of rows 01 .. 13 from the run's values, all four
// empty for a row without a unit.
std::array<RowFields, RowCount> PresentRows(const UnitTable &table, const ConversionInput &rows,
                                            const ConversionValues &values);

// A whole Convert run: nullopt when nothing is to change; otherwise the texts of rows
// 01 .. 13. Throws as RunConversion.
std::optional<std::array<RowFields, RowCount>>
ConvertRows(const UnitTable &table, const ConversionInput &rows,
            const std::optional<ConversionEntry> &lastEntry = {});
