// The power-of-ten breakdown and the row composition over arbitrary doubles: no crash, a
// decimal part with exactly three decimals that times the power gives the number back to
// within half a thousandth, and texts that come from the power table.
#include "FuzzSupport.h"

#include "conversion/Conversion.h"
#include "wording/PowersOfTen.h"

#include <QRegularExpression>
#include <cmath>

namespace {

void checkBreakdown(double rNum, const PowersOfTenResult &r)
{
    const QString context = QString::number(rNum, 'g', 17);
    if (!std::isfinite(rNum)) {
        FUZZ_CHECK(r.sDecimal == (std::isnan(rNum) ? "NAN" : rNum > 0 ? "INF" : "-INF"), context);
        FUZZ_CHECK(r.sPrefix.isEmpty() && r.sAbbrev.isEmpty() && r.sCommonNam.isEmpty() &&
                       r.sMathNota.isEmpty() && r.sENota.isEmpty(),
                   context);
        return;
    }
    static const QRegularExpression threeDecimals(QStringLiteral("^-?[0-9]{1,4}\\.[0-9]{3}$"));
    FUZZ_CHECK(threeDecimals.match(r.sDecimal).hasMatch(), context + " " + r.sDecimal);
    FUZZ_CHECK(r.sDecimal.startsWith(QLatin1Char('-')) == (rNum < 0 && r.sDecimal != "-0.000"),
               context + " " + r.sDecimal);

    // The texts of the bucket the logarithm falls in, or the open buckets' own form.
    const double rMagnitude = rNum == 0 ? 1.0 : std::fabs(rNum);
    const PowerBucket &bucket = PowerBuckets[FindPowerBucket(LogTen(rMagnitude))];
    int iPower;
    if (bucket.bOpen) {
        iPower = int(std::trunc(LogTen(rMagnitude)));
        const QString power = QStringLiteral("10^%1").arg(iPower);
        FUZZ_CHECK(r.sPrefix == "x" && r.sAbbrev == "x" && r.sCommonNam == power &&
                       r.sMathNota == power &&
                       r.sENota == (iPower < 0 ? QStringLiteral("e-%1").arg(-iPower)
                                               : QStringLiteral("e+%1").arg(iPower)) &&
                       !r.UsePlural,
                   context);
    } else {
        iPower = bucket.N;
        FUZZ_CHECK(r.sPrefix == bucket.sPrefix && r.sAbbrev == bucket.sAbbrev &&
                       r.sCommonNam == bucket.sCommonNam && r.sMathNota == bucket.sMathNota &&
                       r.sENota == bucket.sENota && r.UsePlural == bucket.UsePlural,
                   context);
    }
    if (rNum == 0) {
        FUZZ_CHECK(r.sDecimal == "0.000", context);
        return;
    }
    // The decimal part times 10^power is the number, to within half a thousandth of the
    // power (and the decimal part lies where the buckets put it). Below 10^-307 the divisor
    // 10^power is a subnormal double with fewer digits (10^-323 is 9.88e-324), and the
    // decimal part is the quotient by that divisor: the smallest double reads 0.500.
    const long double decimal = std::fabs(r.sDecimal.toDouble());
    const long double exact = iPower < -307
                                  ? (long double)(rMagnitude / std::pow(10.0, iPower))
                                  : std::fabs((long double)rNum) / std::pow(10.0L, iPower);
    FUZZ_CHECK(std::fabs(decimal - exact) <= 0.0005L + exact * 1e-12L, context + " " + r.sDecimal);
    FUZZ_CHECK(decimal >= 0.1L && decimal <= 1000.0L, context + " " + r.sDecimal);
}

void checkRow(const PowersOfTenResult &r, const UnitWords &unit)
{
    const RowFields row = ComposeRow(r, unit);
    FUZZ_CHECK(row.sValue == r.sDecimal, row.sValue);
    FUZZ_CHECK(row.sDescripB.endsWith(r.UsePlural ? unit.sUnitPleural : unit.sUnitName),
               row.sDescripB);
    if (r.sMathNota.isEmpty())
        return;
    // The scale word, whose closing "of a" may read "of an" before the unit name.
    const bool anForm = r.sCommonNam.endsWith(QLatin1String(" of a")) &&
                        row.sDescripB.startsWith(r.sCommonNam + QLatin1String("n "));
    FUZZ_CHECK(anForm || row.sDescripB.startsWith(r.sCommonNam + QLatin1Char(' ')), row.sDescripB);
    FUZZ_CHECK(row.sAbbrev == r.sENota || row.sAbbrev == r.sAbbrev + unit.sUnitAbbrev, row.sAbbrev);
    FUZZ_CHECK(row.sDescripA.contains(r.sMathNota), row.sDescripA);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    uint8_t raw[8] = {};
    std::memcpy(raw, data, std::min(size, sizeof raw));
    double rNum;
    std::memcpy(&rNum, raw, sizeof rNum);
    const PowersOfTenResult r = PowersOfTen(rNum);
    checkBreakdown(rNum, r);
    checkBreakdown(-rNum, PowersOfTen(-rNum));

    // The rest of the input names the unit: singular, plural and abbreviation, split at
    // zero bytes.
    const QByteArray rest =
        size > 8 ? QByteArray(reinterpret_cast<const char *>(data) + 8, qsizetype(size - 8))
                 : QByteArray("meter\0meters\0m", 14);
    const QList<QByteArray> words = rest.split('\0');
    const UnitWords unit{QString::fromUtf8(words.value(0)), QString::fromUtf8(words.value(1)),
                         QString::fromUtf8(words.value(2))};
    checkRow(r, unit);
    return 0;
}
