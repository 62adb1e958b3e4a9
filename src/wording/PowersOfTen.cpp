// The power-of-ten table and the breakdown that reads it.
#include "PowersOfTen.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

namespace {

// The ranges are half-open, so +inf, the top bucket's rHigh, lies in no range; FindPowerBucket
// therefore tests for it first.
constexpr double Inf = std::numeric_limits<double>::infinity();

// A named bucket [rLow, rLow + width) with power N == rLow.
constexpr PowerBucket named(int N, int width, double rDivisor, QStringView sPrefix,
                            QStringView sAbbrev, QStringView sCommonNam, QStringView sMathNota,
                            QStringView sENota)
{
    // The range runs from N up to N + width, and only powers 0 and above take the plural. For
    // example, named(-2, 2, ...) covers logarithms in [-2, 0), so 0.05 (log about -1.30) reads as
    // 5 hundredths of a unit, singular.
    return {double(N), double(N + width), false,     N,      rDivisor, sPrefix,
            sAbbrev,   sCommonNam,        sMathNota, sENota, N >= 0};
}

constexpr PowerBucket open(double rLow, double rHigh)
{
    // N, the divisor and the notation texts stay empty because PowersOfTen builds an open bucket's
    // divisor and texts from the truncated logarithm. UsePlural false is the one value it takes
    // over from here.
    return {rLow, rHigh, true, 0, 0.0, u"x", u"x", {}, {}, {}, false};
}

// Appends the decimal digits of a non-negative integer.
void appendInt(QString &s, std::int64_t value)
{
    // 24 bytes hold any int64 (at most 19 digits and a sign), so result.ptr always marks the end
    // of the digits.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    s.append(QLatin1StringView(buffer, result.ptr - buffer));
}

} // namespace

// Each bucket's rLow is the rHigh of the next, so the ranges join with no gap or overlap from +inf
// down to -inf. Only the centi and milli buckets are narrower than three powers.
const std::array<PowerBucket, PowerBucketCount> PowerBuckets{{
    open(66, Inf),
    named(63, 3, 1e63, u"x", u"x", u"vigintillion", u"10^63", u"e+63"),
    named(60, 3, 1e60, u"x", u"x", u"novemdecillion", u"10^60", u"e+60"),
    named(57, 3, 1e57, u"x", u"x", u"octodecillion", u"10^57", u"e+57"),
    named(54, 3, 1e54, u"x", u"x", u"septendecillion", u"10^54", u"e+54"),
    named(51, 3, 1e51, u"x", u"x", u"sexdecillion", u"10^51", u"e+51"),
    named(48, 3, 1e48, u"x", u"x", u"quindecillion", u"10^48", u"e+48"),
    named(45, 3, 1e45, u"x", u"x", u"quattuordecillion", u"10^45", u"e+45"),
    named(42, 3, 1e42, u"x", u"x", u"tredecillion", u"10^42", u"e+42"),
    named(39, 3, 1e39, u"x", u"x", u"duodecillion", u"10^39", u"e+39"),
    named(36, 3, 1e36, u"x", u"x", u"undecillion", u"10^36", u"e+36"),
    named(33, 3, 1e33, u"x", u"x", u"decillion", u"10^33", u"e+33"),
    named(30, 3, 1e30, u"x", u"x", u"nonillion", u"10^30", u"e+30"),
    named(27, 3, 1e27, u"x", u"x", u"octillion", u"10^27", u"e+27"),
    named(24, 3, 1e24, u"yotta", u"Y", u"septillion", u"10^24", u"e+24"),
    named(21, 3, 1e21, u"zetta", u"Z", u"sextillion", u"10^21", u"e+21"),
    named(18, 3, 1e18, u"exa", u"E", u"quintillion", u"10^18", u"e+18"),
    named(15, 3, 1e15, u"peta", u"P", u"quadrillion", u"10^15", u"e+15"),
    named(12, 3, 1e12, u"tera", u"T", u"trillion", u"10^12", u"e+12"),
    named(9, 3, 1e9, u"giga", u"G", u"billion", u"10^9", u"e+9"),
    named(6, 3, 1e6, u"mega", u"M", u"million", u"10^6", u"e+6"),
    named(3, 3, 1e3, u"kilo", u"k", u"thousand", u"10^3", u"e+3"),
    named(0, 3, 1e0, {}, {}, {}, u"10^0", {}),
    named(-2, 2, 1e-2, u"centi", u"c", u"hundredth of a", u"10^-2", u"e-2"),
    named(-3, 1, 1e-3, u"milli", u"m", u"thousandth of a", u"10^-3", u"e-3"),
    named(-6, 3, 1e-6, u"micro", u"\u03BC", u"millionth of a", u"10^-6", u"e-6"),
    named(-9, 3, 1e-9, u"nano", u"n", u"billionth of a", u"10^-9", u"e-9"),
    named(-12, 3, 1e-12, u"pico", u"p", u"trillionth of a", u"10^-12", u"e-12"),
    named(-15, 3, 1e-15, u"femto", u"f", u"quadrillionth of a", u"10^-15", u"e-15"),
    named(-18, 3, 1e-18, u"atto", u"a", u"quintillionth of a", u"10^-18", u"e-18"),
    named(-21, 3, 1e-21, u"zepto", u"z", u"sextillionth of a", u"10^-21", u"e-21"),
    named(-24, 3, 1e-24, u"yocto", u"y", u"septillionth of a", u"10^-24", u"e-24"),
    named(-27, 3, 1e-27, u"x", u"x", u"octillionth of a", u"10^-27", u"e-27"),
    named(-30, 3, 1e-30, u"x", u"x", u"nonillionth of a", u"10^-30", u"e-30"),
    named(-33, 3, 1e-33, u"x", u"x", u"decillionth of a", u"10^-33", u"e-33"),
    named(-36, 3, 1e-36, u"x", u"x", u"undecillionth of a", u"10^-36", u"e-36"),
    named(-39, 3, 1e-39, u"x", u"x", u"duodecillionth of a", u"10^-39", u"e-39"),
    named(-42, 3, 1e-42, u"x", u"x", u"tredecillionth of a", u"10^-42", u"e-42"),
    named(-45, 3, 1e-45, u"x", u"x", u"quattuordecillionth of a", u"10^-45", u"e-45"),
    named(-48, 3, 1e-48, u"x", u"x", u"quindecillionth of a", u"10^-48", u"e-48"),
    named(-51, 3, 1e-51, u"x", u"x", u"sexdecillionth of a", u"10^-51", u"e-51"),
    named(-54, 3, 1e-54, u"x", u"x", u"septendecillionth of a", u"10^-54", u"e-54"),
    named(-57, 3, 1e-57, u"x", u"x", u"octodecillionth of a", u"10^-57", u"e-57"),
    named(-60, 3, 1e-60, u"x", u"x", u"novemdecillionth of a", u"10^-60", u"e-60"),
    named(-63, 3, 1e-63, u"x", u"x", u"vigintillionth of a", u"10^-63", u"e-63"),
    open(-Inf, -63),
}};

// Scans the table linearly from the top. NaN fails every comparison and falls through to -1, and
// -inf is caught by the last bucket's rLow. For example, a logarithm of 3.67 lands at position 21,
// the [3, 6) kilo bucket.
int FindPowerBucket(double rLOGNum)
{
    if (rLOGNum == Inf)
        return 0;
    for (int k = 0; k < PowerBucketCount; ++k)
        if (rLOGNum >= PowerBuckets[k].rLow && rLOGNum < PowerBuckets[k].rHigh)
            return k;
    return -1;
}

// std::log gives -inf for zero and NaN for a negative number; PowersOfTen passes it only positive
// magnitudes.
double LogTen(double rNum)
{
    // The literal is the double nearest to 1/ln 10; 1.0 / std::log(10.0) is one unit in
    // the last place lower. Unlike log10, this lands 10^15, 10^30, 10^60 and 10^63 just
    // below their exact logarithm, which the bucket bounds then show.
    return std::log(rNum) * 0.4342944819032518;
}

QString FloatToStrFixed3(double rValue)
{
    if (std::isnan(rValue))
        return QStringLiteral("NAN");
    if (std::isinf(rValue))
        return rValue > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (rValue == 0)
        return QStringLiteral("0.000");

    // 18 significant digits of the exact binary value: "d.ddddddddddddddddde[+-]xx".
    char buffer[40];
    // With precision 17 the layout is fixed: the lead digit, the point, 17 digits, "e" at index
    // 19, the exponent sign at 20 and its digits from 21. digit(k) skips the point, and fabs keeps
    // a sign out of the buffer.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(rValue),
                                      std::chars_format::scientific, 17);
    const auto digit = [&buffer](int k) { return buffer[k == 0 ? 0 : k + 1] - '0'; };
    int iExponent = 0;
    std::from_chars(buffer + 21, result.ptr, iExponent);
    if (buffer[20] == '-')
        iExponent = -iExponent;

    // iIntDigits digits stand before the point. Keep at most six significant digits and at
    // most three decimals, then round half away from zero on the next digit; the value is
    // then iMantissa * 10^iScale.
    const int iIntDigits = iExponent + 1;
    // iKeep counts the digits up to the third decimal, capped at six. For 1234.5678 the exponent
    // is 3, iIntDigits 4 and iKeep 6; the kept digits 123456 round on the 7 to 123457, and iScale
    // is -2, giving 1234.57. iKeep falls below zero only for values under 10^-4, which cannot
    // round up to 0.001.
    const int iKeep = std::min(6, iIntDigits + 3);
    if (iKeep < 0)
        return QStringLiteral("0.000");
    std::int64_t iMantissa = 0;
    for (int k = 0; k < iKeep; ++k)
        iMantissa = iMantissa * 10 + digit(k);
    if (digit(iKeep) >= 5)
        ++iMantissa;
    // A value like 0.0004 keeps no digit, and its next digit 4 does not round up, so it reads
    // "0.000" with no minus sign.
    if (iMantissa == 0)
        return QStringLiteral("0.000");
    const int iScale = iIntDigits - iKeep;

    QString sDigits;
    appendInt(sDigits, iMantissa);
    // Rounding can add a digit. 999.9996 keeps 999999 and rounds to 1000000 with iScale -3, so the
    // integer part has 4 digits and reads "1000.000".
    const int iResultIntDigits = int(sDigits.size()) + iScale;
    QString s;
    if (rValue < 0)
        s.append(QLatin1Char('-'));

    // Only values of a million or more get here, so the exponent is always positive. 1234567 keeps
    // 123457 with iScale 1, has seven integer digits and reads "1.23457E+006".
    if (iResultIntDigits > 6) {
        // Too wide for fixed point: d.ddddd, "E", sign, at least three exponent digits.
        sDigits = sDigits.left(6).leftJustified(6, QLatin1Char('0'));
        s.append(sDigits.at(0)).append(QLatin1Char('.')).append(sDigits.mid(1));
        s.append(QLatin1String("E+"));
        s.append(QString::number(iResultIntDigits - 1).rightJustified(3, QLatin1Char('0')));
        return s;
    }

    // In thousandths; iScale >= -3 and the value is under 10^6, so this fits easily.
    std::int64_t iThousandths = iMantissa;
    for (int k = 0; k < iScale + 3; ++k)
        iThousandths *= 10;
    appendInt(s, iThousandths / 1000);
    s.append(QLatin1Char('.'));
    const std::int64_t iFraction = iThousandths % 1000;
    // Zero-pads the fraction to three digits: 5 thousandths read ".005".
    if (iFraction < 100)
        s.append(QLatin1Char('0'));
    if (iFraction < 10)
        s.append(QLatin1Char('0'));
    appendInt(s, iFraction);
    return s;
}

PowersOfTenResult PowersOfTen(double rNum)
{
    PowersOfTenResult r;
    if (!std::isfinite(rNum)) {
        r.sDecimal = FloatToStrFixed3(rNum);
        return r;
    }
    // Zero reads like the 10^0 bucket; a negative number like its magnitude.
    const double rMagnitude = rNum == 0 ? 1.0 : std::fabs(rNum);

    const double rLOGNum = LogTen(rMagnitude);
    // Truncation toward zero gives an open bucket's power. 5e-71 has a logarithm of about -70.30,
    // so the power is -70 and the decimal part 0.5 reads "0.500", with "10^-70" and "e-70". Named
    // buckets divide by their own 10^N instead.
    const double rPowerTen = std::trunc(rLOGNum);
    const int iPowerTen = int(rPowerTen);
    // A finite non-zero magnitude has a finite logarithm, which one bucket holds; a NaN
    // logarithm would have none, and the number then reads as NaN does.
    const int iBucket = FindPowerBucket(rLOGNum);
    Q_ASSERT(iBucket >= 0);
    if (iBucket < 0) {
        r.sDecimal = FloatToStrFixed3(std::numeric_limits<double>::quiet_NaN());
        return r;
    }
    const PowerBucket &bucket = PowerBuckets[iBucket];

    double rDivisor;
    if (bucket.bOpen) {
        rDivisor = std::pow(10.0, rPowerTen);
        r.sPrefix = QStringLiteral("x");
        r.sAbbrev = QStringLiteral("x");
        r.sMathNota = QStringLiteral("10^");
        if (iPowerTen < 0)
            r.sMathNota.append(QLatin1Char('-'));
        appendInt(r.sMathNota, std::abs(iPowerTen));
        // An open bucket has no word, so the common name repeats the mathematical notation.
        r.sCommonNam = r.sMathNota;
        r.sENota = iPowerTen < 0 ? QStringLiteral("e-") : QStringLiteral("e+");
        appendInt(r.sENota, std::abs(iPowerTen));
    } else {
        rDivisor = bucket.rDivisor;
        r.sPrefix = bucket.sPrefix.toString();
        r.sAbbrev = bucket.sAbbrev.toString();
        r.sCommonNam = bucket.sCommonNam.toString();
        r.sMathNota = bucket.sMathNota.toString();
        r.sENota = bucket.sENota.toString();
    }
    // This value comes from the bucket in both branches, so numbers in the open buckets give false
    // however large they are.
    r.UsePlural = bucket.UsePlural;

    // Zero has to stop here: its magnitude stands at 1, which divided by the 10^0 bucket's divisor
    // would read "1.000".
    if (rNum == 0) {
        r.sDecimal = QStringLiteral("0.000");
        return r;
    }
    // For 4700 the logarithm is 3.67; the kilo bucket divides by 1e3, and the decimal part reads
    // "4.700", with "thousand" and the plural.
    const double rDecimal = rMagnitude / rDivisor;
    // The sign goes back on here, so FloatToStrFixed3 writes the "-" and drops it when the rounded
    // value is zero.
    r.sDecimal = FloatToStrFixed3(rNum < 0 ? -rDecimal : rDecimal);
    return r;
}

void PowersOfTen(double rNum, QString &sDecimal, QString &sPrefix, QString &sAbbrev,
                 QString &sCommonNam, QString &sMathNota, QString &sENota, bool &UsePlural)
{
    PowersOfTenResult r = PowersOfTen(rNum);
    sDecimal = std::move(r.sDecimal);
    sPrefix = std::move(r.sPrefix);
    sAbbrev = std::move(r.sAbbrev);
    sCommonNam = std::move(r.sCommonNam);
    sMathNota = std::move(r.sMathNota);
    sENota = std::move(r.sENota);
    UsePlural = r.UsePlural;
}
