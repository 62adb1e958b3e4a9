// The power-of-ten breakdown of one number: a decimal part with three decimals, the SI
// prefix word and symbol of its power, the short-scale word, the mathematical and the E
// notation, and whether the unit name after the scale word takes its plural. The powers
// come from one table of 46 buckets keyed by the base-10 logarithm of the number.
#pragma once

#include <QString>
#include <QStringView>
#include <array>

// One power bucket: the half-open range [rLow, rHigh) of the base-10 logarithm it takes,
// its power N and its texts. The two open buckets (above and below the named powers) take
// their power from the logarithm itself and carry no texts of their own.
struct PowerBucket
{
    double rLow;
    double rHigh;
    bool bOpen;
    int N;           // the named buckets' power; unused in the open ones
    double rDivisor; // the double nearest to 10^N; unused in the open ones
    QStringView sPrefix;
    QStringView sAbbrev;
    QStringView sCommonNam;
    QStringView sMathNota;
    QStringView sENota;
    bool UsePlural;
};

inline constexpr int PowerBucketCount = 46;

// From the highest range down to the lowest; the first starts at 66 and runs to +inf,
// the last runs from -inf to -63.
extern const std::array<PowerBucket, PowerBucketCount> PowerBuckets;

// The position in PowerBuckets of the bucket whose range holds rLOGNum (the highest one
// for +inf, the lowest for -inf); -1 for NaN.
int FindPowerBucket(double rLOGNum);

// The base-10 logarithm as the breakdown forms it: ln(rNum) * 0.4342944819032518.
double LogTen(double rNum);

// A double in fixed point with exactly three decimals and "." as separator: the value is
// reduced to 18 significant digits, then rounded half away from zero at the third decimal
// but never beyond the sixth significant digit (1.0625 -> "1.063", 999.9996 ->
// "1000.000", 1234.5678 -> "1234.570"). A leading "-" only when the rounded value is not
// zero. Seven or more digits before the point give exponent form ("1.23457E+006").
// NaN and the infinities give "NAN", "INF", "-INF".
QString FloatToStrFixed3(double rValue);

// The seven outputs of a breakdown. In sPrefix and sAbbrev the one-letter text "x" marks a
// power without an SI prefix.
struct PowersOfTenResult
{
    QString sDecimal;   // the decimal part, three decimals
    QString sPrefix;    // SI prefix word ("kilo")
    QString sAbbrev;    // SI prefix symbol ("k")
    QString sCommonNam; // short-scale word ("thousand", "thousandth of a")
    QString sMathNota;  // "10^3"
    QString sENota;     // "e+3"
    bool UsePlural = true;

    friend bool operator==(const PowersOfTenResult &, const PowersOfTenResult &) = default;
};

// Breaks rNum down. A positive finite number is looked up in PowerBuckets. Beyond that:
// - a negative number reads like its magnitude, with "-" in front of sDecimal;
// - zero (either sign) reads "0.000" with the texts of the 10^0 bucket;
// - NaN and the infinities give "NAN", "INF" or "-INF" in sDecimal, no power of ten:
//   sPrefix, sAbbrev, sCommonNam, sMathNota and sENota empty, and UsePlural true.
PowersOfTenResult PowersOfTen(double rNum);

// The same breakdown written into the seven outputs, all of them overwritten on every call.
// The program's signature, hence seven adjacent outputs.
void PowersOfTen(double rNum, QString &sDecimal, QString &sPrefix, QString &sAbbrev,
                 QString &sCommonNam, QString &sMathNota, QString &sENota, bool &UsePlural);
