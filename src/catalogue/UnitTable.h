// The unit table of a loaded category: for each catalogue position, the unit's factor,
// plural and abbreviation. The singular name is the selector's item text. A load rewrites
// the positions of the records it reads; nothing may read a position at or beyond the
// loaded category's unit count (the selectors' item count).
#pragma once

#include <QString>
#include <array>

inline constexpr int MaxUnits = 101;
inline constexpr int RowCount = 13;

struct UnitTable
{
    // How many of unit k make one base unit of the category.
    std::array<double, MaxUnits> unit_per_BASE{};
    // Plural names.
    std::array<QString, MaxUnits> unit_pleural;
    // Abbreviations; empty for a unit without one.
    std::array<QString, MaxUnits> unit_abbrev;

    // True while the selectors list exactly the units of one category, loaded in full.
    // A load that fails after it emptied the selectors leaves it false, and a save then
    // writes nothing, so no category's saved selections receive another category's units.
    bool bCatalogueComplete = false;
};
