// The unit table of the loaded category and the name of its saved-selection file.
// They live for the whole run and are shared by all categories: a load rewrites the
// positions of the records it reads; nothing may read a position at or beyond the
// loaded category's unit count (the selectors' item count).
#pragma once

#include <QString>
#include <array>

inline constexpr int MaxUnits = 101;
inline constexpr int RowCount = 13;

// How many of unit k make one base unit of the category.
extern std::array<double, MaxUnits> unit_per_BASE;
// Plural names.
extern std::array<QString, MaxUnits> unit_pleural;
// Abbreviations; empty for a unit without one.
extern std::array<QString, MaxUnits> unit_abbrev;

// The saved-selection file of the category whose load last reached the restore.
extern QString sConversionINDEXES_FILEname;

// True while the selectors list exactly the units of one category, loaded in full.
// A load that fails after it emptied the selectors leaves it false, and a save then
// writes nothing, so no category's saved selections receive another category's units.
extern bool bCatalogueComplete;
