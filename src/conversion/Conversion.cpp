// The conversion run and the row presentation.
#include "Conversion.h"

#include "runtime/NumberText.h"
#include "runtime/ZError.h"
#include "wording/Article.h"

namespace {

const QString NoPrefix = QStringLiteral("x");

} // namespace

bool HasUnit(const ConversionRowInput &row)
{
    return row.iItemIndex >= 0 && row.iItemIndex < row.iItemCount && row.iItemIndex < MaxUnits;
}

void Calc_Conversions(const UnitTable &table, const ConversionInput &rows, ConversionValues &values)
{
    for (int row = 0; row < RowCount; ++row)
        if (HasUnit(rows[row]) && row + 1 != values.iEntryU)
            values.rUnit[row] = table.unit_per_BASE[rows[row].iItemIndex] * values.rBASE;
}

std::optional<ConversionValues> RunConversion(const UnitTable &table, const ConversionInput &rows)
{
    for (int row = 0; row < RowCount; ++row) {
        const ConversionRowInput &entry = rows[row];
        if (entry.sValue.isEmpty())
            continue;
        const double rValue = StrToFloat(entry.sValue);
        if (rValue == 0)
            return std::nullopt;
        if (!HasUnit(entry))
            throw ZError(ErrorKind::Convert,
                         QStringLiteral("Choose a unit for row %1 before converting").arg(row + 1));
        ConversionValues values;
        values.iEntryU = row + 1;
        values.rUnit[row] = rValue;
        values.rBASE = rValue / table.unit_per_BASE[entry.iItemIndex];
        Calc_Conversions(table, rows, values);
        return values;
    }
    return std::nullopt;
}

RowFields ComposeRow(const PowersOfTenResult &breakdown, const UnitWords &unit)
{
    const auto &[sDecimal, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota, UsePlural] = breakdown;
    const auto &[sUnitName, sUnitPleural, sUnitAbbrev] = unit;
    RowFields fields;
    fields.sValue = sDecimal;
    if (sMathNota.isEmpty()) {
        // No power of ten to show: the unit alone.
        fields.sAbbrev = sUnitAbbrev;
        fields.sDescripA = sUnitAbbrev.isEmpty()
                               ? sUnitPleural
                               : sUnitName + QLatin1String("  (") + sUnitAbbrev + QLatin1Char(')');
        fields.sDescripB = UsePlural ? sUnitPleural : sUnitName;
        return fields;
    }
    fields.sAbbrev = sAbbrev != NoPrefix && !sUnitAbbrev.isEmpty() ? sAbbrev + sUnitAbbrev : sENota;
    fields.sDescripA = sPrefix != NoPrefix && !sUnitAbbrev.isEmpty()
                           ? sPrefix + sUnitName + QLatin1String("  (") + sMathNota +
                                 QLatin1Char(' ') + sUnitAbbrev + QLatin1Char(')')
                           : sMathNota + QLatin1Char(' ') + sUnitPleural;
    // A singular name after "… of a" takes "an" where it begins with a vowel sound.
    fields.sDescripB = UsePlural ? sCommonNam + QLatin1Char(' ') + sUnitPleural
                                 : ScaleWordBefore(sCommonNam, sUnitName) + QLatin1Char(' ') +
                                       sUnitName;
    return fields;
}

RowFields PresentRow(const UnitTable &table, double rUnit, int p, const QString &sUnitName)
{
    return ComposeRow(PowersOfTen(rUnit), {sUnitName, table.unit_pleural[p], table.unit_abbrev[p]});
}

std::optional<std::array<RowFields, RowCount>> ConvertRows(const UnitTable &table,
                                                           const ConversionInput &rows)
{
    const std::optional<ConversionValues> values = RunConversion(table, rows);
    if (!values)
        return std::nullopt;
    std::array<RowFields, RowCount> fields;
    for (int row = 0; row < RowCount; ++row)
        if (const std::optional<double> rUnit = values->rUnit[row])
            fields[row] = PresentRow(table, *rUnit, rows[row].iItemIndex, rows[row].sUnitName);
    return fields;
}
