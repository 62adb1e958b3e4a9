/*
 * Defines the global unit arrays, the indexes file name and the catalogue-complete flag.
 */
#include "UnitTable.h"

std::array<double, MaxUnits> unit_per_BASE{};
std::array<QString, MaxUnits> unit_pleural;
std::array<QString, MaxUnits> unit_abbrev;
QString sConversionINDEXES_FILEname;
bool bCatalogueComplete = false;
