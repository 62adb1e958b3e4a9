// The conversion run and the row presentation.
#include "Conversion.h"

#include "runtime/NumberText.h"
#include "runtime/ZError.h"
#include "wording/Article.h"

#include <QStringList>

#include <algorithm>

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

namespace {

// The values of a run from its entry; the entry row keeps the entry value while it still
// shows the entry unit. Zero is zero in every unit: a zero entry gives every row with a
// unit +0, whatever the factors (0, infinite or negative ones included).
ConversionValues ValuesFrom(const UnitTable &table, const ConversionInput &rows,
                            const ConversionEntry &entry)
{
    ConversionValues values;
    values.entry = entry;
    values.iEntryU = entry.iEntryU;
    if (entry.rValue == 0) {
        for (int row = 0; row < RowCount; ++row)
            if (HasUnit(rows[row]))
                values.rUnit[row] = 0.0;
        return values;
    }
    values.rBASE = entry.rValue / table.unit_per_BASE[entry.iItemIndex];
    Calc_Conversions(table, rows, values);
    const int iRow = entry.iEntryU - 1;
    if (rows[iRow].iItemIndex == entry.iItemIndex)
        values.rUnit[iRow] = entry.rValue;
    else if (HasUnit(rows[iRow]))
        values.rUnit[iRow] = table.unit_per_BASE[rows[iRow].iItemIndex] * values.rBASE;
    return values;
}

bool Repeatable(const ConversionInput &rows, const std::optional<ConversionEntry> &lastEntry)
{
    return lastEntry && lastEntry->iEntryU >= 1 && lastEntry->iEntryU <= RowCount &&
           lastEntry->iItemIndex >= 0 && lastEntry->iItemIndex < rows[0].iItemCount &&
           lastEntry->iItemIndex < MaxUnits;
}

} // namespace

std::optional<ConversionValues> RunConversion(const UnitTable &table, const ConversionInput &rows,
                                              const std::optional<ConversionEntry> &lastEntry)
{
    const bool bRepeatable = Repeatable(rows, lastEntry);
    for (int row = 0; row < RowCount; ++row) {
        const ConversionRowInput &input = rows[row];
        if (input.sValue.isEmpty() || (input.bResult && bRepeatable))
            continue;
        const double rValue = StrToFloat(input.sValue);
        if (!HasUnit(input))
            throw ZError(ErrorKind::Convert,
                         QStringLiteral("Choose a unit for row %1 before converting").arg(row + 1));
        return ValuesFrom(table, rows, {row + 1, rValue, input.iItemIndex});
    }
    const bool bAnyValue = std::any_of(
        rows.begin(), rows.end(), [](const ConversionRowInput &r) { return !r.sValue.isEmpty(); });
    if (bRepeatable && bAnyValue)
        return ValuesFrom(table, rows, *lastEntry);
    return std::nullopt;
}

namespace {

// The non-empty texts among `parts`, each with its runs of blanks read as one, joined by
// `sSeparator`.
QString joinSaid(std::initializer_list<QString> parts, QLatin1StringView sSeparator)
{
    QStringList said;
    for (const QString &sPart : parts)
        if (const QString sText = sPart.simplified(); !sText.isEmpty())
            said << sText;
    return said.join(sSeparator);
}

// The four texts of ComposeRow, without the reading.
RowFields composeTexts(const PowersOfTenResult &breakdown, const UnitWords &unit)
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
    fields.sDescripB = UsePlural
                           ? sCommonNam + QLatin1Char(' ') + sUnitPleural
                           : ScaleWordBefore(sCommonNam, sUnitName) + QLatin1Char(' ') + sUnitName;
    return fields;
}

// The row's reading from its texts. With no power of ten to say, "10^0 kilometers,
// kilometers" would say nothing more than "kilometers": the number, the unit's words and
// its symbol only.
QString readingOf(const RowFields &fields, const QString &sENota, const QString &sUnitWords,
                  const QString &sUnitAbbrev)
{
    if (sENota.isEmpty()) {
        const QString sSymbol = sUnitAbbrev.simplified();
        return joinSaid({fields.sValue, sUnitWords}, QLatin1StringView(" ")) +
               (sSymbol.isEmpty() ? QString() : QStringLiteral(" (") + sSymbol + u')');
    }
    const QString sQuantity = joinSaid({fields.sValue, fields.sAbbrev}, QLatin1StringView(" "));
    const QString sWords = joinSaid({fields.sDescripA, fields.sDescripB}, QLatin1StringView(", "));
    return sWords.isEmpty() ? sQuantity : sQuantity + QStringLiteral(": ") + sWords;
}

} // namespace

RowFields ComposeRow(const PowersOfTenResult &breakdown, const UnitWords &unit)
{
    RowFields fields = composeTexts(breakdown, unit);
    fields.sReading =
        readingOf(fields, breakdown.sENota,
                  breakdown.UsePlural ? unit.sUnitPleural : unit.sUnitName, unit.sUnitAbbrev);
    return fields;
}

RowFields PresentRow(const UnitTable &table, double rUnit, int p, const QString &sUnitName)
{
    return ComposeRow(PowersOfTen(rUnit), {sUnitName, table.unit_pleural[p], table.unit_abbrev[p]});
}

std::array<RowFields, RowCount> PresentRows(const UnitTable &table, const ConversionInput &rows,
                                            const ConversionValues &values)
{
    std::array<RowFields, RowCount> fields;
    for (int row = 0; row < RowCount; ++row)
        if (const std::optional<double> rUnit = values.rUnit[row])
            fields[row] = PresentRow(table, *rUnit, rows[row].iItemIndex, rows[row].sUnitName);
    return fields;
}

std::optional<std::array<RowFields, RowCount>>
ConvertRows(const UnitTable &table, const ConversionInput &rows,
            const std::optional<ConversionEntry> &lastEntry)
{
    const std::optional<ConversionValues> values = RunConversion(table, rows, lastEntry);
    if (!values)
        return std::nullopt;
    return PresentRows(table, rows, *values);
}
