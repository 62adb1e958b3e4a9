// The power-of-ten breakdown: the bucket table itself, the breakdown of chosen numbers,
// every exact power of ten, and the three-decimal formatter; the article before a unit
// name.
#include "runtime/NumberText.h"
#include "wording/Article.h"
#include "wording/PowersOfTen.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

// Used as the outer bounds of the two open buckets and as inputs that have no power of ten at all.
constexpr double Inf = std::numeric_limits<double>::infinity();
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
// The abbreviation of the 10^-6 bucket must equal this string exactly; it is the only text in the
// table allowed outside ASCII.
const QString Mu = QString(QChar(0x03BC));

// The seven outputs, joined with "|" for one exact comparison with a readable diff.
QString breakdown(double rNum)
{
    // Stale texts in every output: each call must overwrite all seven.
    QString sDecimal = "stale", sPrefix = "stale", sAbbrev = "stale", sCommonNam = "stale",
            sMathNota = "stale", sENota = "stale";
    // Starts false so the first call has to set the plural flag itself.
    bool UsePlural = false;
    PowersOfTen(rNum, sDecimal, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota, UsePlural);
    // After the first call the other outputs already hold fresh values, so the second call is
    // checked only through the decimal text and the plural flag, which it must rewrite from a
    // stale or inverted start.
    QString sSecondCall = "stale";
    // Seeded with the opposite of the first answer, so a call that leaves the flag untouched shows
    // up as a mismatch.
    bool bSecond = !UsePlural;
    PowersOfTen(rNum, sSecondCall, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota, bSecond);
    if (sSecondCall != sDecimal || bSecond != UsePlural)
        return QStringLiteral("second call differs");
    const PowersOfTenResult outputs{sDecimal,  sPrefix, sAbbrev,  sCommonNam,
                                    sMathNota, sENota,  UsePlural};
    // The value-returning overload must agree field by field with the out-parameter overload, so
    // every row covers both forms.
    if (PowersOfTen(rNum) != outputs)
        return QStringLiteral("result and outputs differ");
    // Field order is decimal, prefix, abbreviation, common name, math notation, e-notation,
    // plural; an empty field shows as two bars in a row.
    return QStringList{
        sDecimal, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota, UsePlural ? "true" : "false"}
        .join('|');
}

} // namespace

// Each _data slot fills a table whose rows QtTest feeds, one at a time, to the slot of the same
// name without the suffix.
class TestWording : public QObject
{
    Q_OBJECT

private slots:
    void bucketTableIsContiguousAndConsistent();
    void bucketBoundsBelongToTheBucketAbove();
    void breakdown_data();
    void breakdown();
    void exactPowersOfTen();
    void fixedThreeDecimals_data();
    void fixedThreeDecimals();
    void indefiniteArticle_data();
    void indefiniteArticle();
    void scaleWordBefore_data();
    void scaleWordBefore();
};

// The table runs from high exponents to low, and each bucket holds the base-10 exponents from rLow
// up to, but not including, rHigh.
void TestWording::bucketTableIsContiguousAndConsistent()
{
    // 22 buckets from 10^63 down to 10^0, then 10^-2 and 10^-3, then 20 buckets from 10^-6 to
    // 10^-63, plus the two open ends, give 46.
    QCOMPARE(PowerBuckets.size(), std::size_t(46));
    QCOMPARE(PowerBuckets.front().rLow, 66.0);
    QCOMPARE(PowerBuckets.front().rHigh, Inf);
    QCOMPARE(PowerBuckets.back().rLow, -Inf);
    QCOMPARE(PowerBuckets.back().rHigh, -63.0);
    int iOpen = 0;
    for (std::size_t k = 0; k < PowerBuckets.size(); ++k) {
        const PowerBucket &b = PowerBuckets[k];
        const QByteArray where = "bucket " + QByteArray::number(qulonglong(k));
        QVERIFY2(b.rLow < b.rHigh, where);
        // Each bucket's bottom must be the next bucket's top, so no exponent falls into a gap or
        // into two buckets.
        if (k + 1 < PowerBuckets.size())
            QVERIFY2(PowerBuckets[k + 1].rHigh == b.rLow, where + " not adjacent to the next");
        // The two open ends have no fixed power, so only their placeholder prefix, abbreviation
        // and singular flag are checked.
        if (b.bOpen) {
            ++iOpen;
            QVERIFY2(b.sPrefix == u"x" && b.sAbbrev == u"x" && !b.UsePlural, where);
            continue;
        }
        const int N = b.N;
        QVERIFY2(b.rLow == N, where);
        // Most buckets span three exponents; centi spans two, from -2 to 0, and milli only one,
        // from -3 to -2, so 0.05 is centi and 0.005 is milli.
        const double rWidth = N == -2 ? 2 : N == -3 ? 1 : 3;
        QVERIFY2(b.rHigh - b.rLow == rWidth, where);
        // The divisor is the double nearest to 10^N, bit for bit.
        QVERIFY2(b.rDivisor == StrToFloat(QStringLiteral("1e%1").arg(N)), where);
        QCOMPARE(b.sMathNota.toString(), QStringLiteral("10^%1").arg(N));
        // For example N = 3 gives e+3, N = -15 gives e-15, and 10^0 has no e-suffix.
        QCOMPARE(b.sENota.toString(), N > 0   ? QStringLiteral("e+%1").arg(N)
                                      : N < 0 ? QStringLiteral("e-%1").arg(-N)
                                              : QString());
        // Units after 10^0 and after positive powers are counted in the plural; fractional names
        // such as thousandth of a take the singular.
        QCOMPARE(b.UsePlural, N >= 0);
        if (N == 0) {
            QVERIFY2(b.sPrefix.isEmpty() && b.sAbbrev.isEmpty() && b.sCommonNam.isEmpty(), where);
        } else {
            // Named prefixes reach only 10^24 and 10^-24; past that, the prefix and abbreviation
            // are the placeholder x while a common name is still given.
            const bool bSiPrefix = std::abs(N) <= 24;
            QCOMPARE(b.sPrefix == u"x", !bSiPrefix);
            QCOMPARE(b.sAbbrev == u"x", !bSiPrefix);
            QVERIFY2(!b.sPrefix.isEmpty() && !b.sAbbrev.isEmpty(), where);
            // Negative powers read like thousandth of a, and from 10^6 up the names end in illion,
            // which leaves 10^3, thousand, matching neither.
            QVERIFY2(b.sCommonNam.endsWith(u"th of a") == (N < 0), where);
            QVERIFY2(b.sCommonNam.endsWith(u"illion") == (N >= 6), where);
        }
        // Plain ASCII apart from the micro symbol, which is U+03BC (not U+00B5).
        for (QStringView s : {b.sPrefix, b.sAbbrev, b.sCommonNam, b.sMathNota, b.sENota})
            for (QChar c : s)
                QVERIFY2(c.unicode() < 0x80 || (N == -6 && s == Mu), where);
    }
    QCOMPARE(iOpen, 2);
    // -4.5 lies in the bucket from -6 to -3, the micro bucket.
    QCOMPARE(PowerBuckets[FindPowerBucket(-4.5)].sAbbrev.toString(), Mu);
}

// Each bound belongs to the bucket it is the bottom of, and the largest double below it belongs to
// the next bucket down.
void TestWording::bucketBoundsBelongToTheBucketAbove()
{
    // Inf and the largest double land in the open top bucket, -Inf lands in the open bottom one,
    // and NaN lands in no bucket at all, shown as -1.
    QCOMPARE(FindPowerBucket(Inf), 0);
    QCOMPARE(FindPowerBucket(std::numeric_limits<double>::max()), 0);
    QCOMPARE(FindPowerBucket(-Inf), 45);
    QCOMPARE(FindPowerBucket(NaN), -1);
    // Stops one short because the last bucket's bottom is -Inf, which has no bucket below it.
    for (int k = 0; k + 1 < PowerBucketCount; ++k) {
        const double rBound = PowerBuckets[k].rLow;
        QCOMPARE(FindPowerBucket(rBound), k);
        QCOMPARE(FindPowerBucket(std::nextafter(rBound, -Inf)), k + 1);
    }
}

void TestWording::breakdown_data()
{
    QTest::addColumn<double>("rNum");
    QTest::addColumn<QString>("expected");

    const auto row = [](const char *name, double rNum, const QString &expected) {
        QTest::newRow(name) << rNum << expected;
    };
    row("1 -> 1.000 in 10^0", 1, "1.000||||10^0||true");
    // The bucket is chosen from the unrounded number: 999.9996 has an exponent below 3, so it
    // stays in 10^0, and only the rounding carries it to 1000.000.
    row("999.9996 stays in 10^0 -> 1000.000", 999.9996, "1000.000||||10^0||true");
    row("1000 -> 1.000 kilo", 1000, "1.000|kilo|k|thousand|10^3|e+3|true");
    // 1062.5 / 1000 is 1.0625, exactly representable, and that exact half rounds up to 1.063.
    row("1062.5 -> 1.063 (half away from zero)", 1062.5, "1.063|kilo|k|thousand|10^3|e+3|true");
    row("1234.5678 -> 1.235 kilo", 1234.5678, "1.235|kilo|k|thousand|10^3|e+3|true");
    // The computed exponent of 10^15 falls just under 15, so it lands in the bucket from 12 and
    // shows 10^15 / 10^12 = 1000.000; 10^30, 10^60 and 10^63 behave alike.
    row("10^15 lands in tera -> 1000.000", 1e15, "1000.000|tera|T|trillion|10^12|e+12|true");
    row("10^30 lands in 10^27 -> 1000.000", 1e30, "1000.000|x|x|octillion|10^27|e+27|true");
    row("10^60 lands in 10^57 -> 1000.000", 1e60, "1000.000|x|x|octodecillion|10^57|e+57|true");
    row("10^63 lands in 10^60 -> 1000.000", 1e63, "1000.000|x|x|novemdecillion|10^60|e+60|true");
    row("10^-15 -> 1.000 femto", 1e-15, "1.000|femto|f|quadrillionth of a|10^-15|e-15|false");
    row("0.01 -> 1.000 centi", 0.01, "1.000|centi|c|hundredth of a|10^-2|e-2|false");
    // 0.1 has exponent -1, inside the centi bucket from -2 to 0, so 0.1 / 0.01 = 10.000.
    row("0.1 -> 10.000 centi", 0.1, "10.000|centi|c|hundredth of a|10^-2|e-2|false");
    row("0.5 -> 50.000 centi", 0.5, "50.000|centi|c|hundredth of a|10^-2|e-2|false");
    row("0.05 -> 5.000 centi", 0.05, "5.000|centi|c|hundredth of a|10^-2|e-2|false");
    row("0.005 -> 5.000 milli", 0.005, "5.000|milli|m|thousandth of a|10^-3|e-3|false");
    row("0.001 -> 1.000 milli", 0.001, "1.000|milli|m|thousandth of a|10^-3|e-3|false");
    // 2.5e-5 has an exponent of about -4.6, in the micro bucket from -6 to -3, so it shows 25.000
    // with the micro sign.
    row("2.5e-5 -> 25.000 micro", 2.5e-5, "25.000|micro|" + Mu + "|millionth of a|10^-6|e-6|false");
    row("5e25 -> 50.000 yotta", 5e25, "50.000|yotta|Y|septillion|10^24|e+24|true");
    row("5e28 -> 50.000 octillion, no prefix", 5e28, "50.000|x|x|octillion|10^27|e+27|true");
    // 5e65 has an exponent of about 65.7, in the last named bucket from 63 to 66, so 5e65 / 10^63
    // = 500.000.
    row("5e65 -> 500.000 vigintillion", 5e65, "500.000|x|x|vigintillion|10^63|e+63|true");
    // In the open buckets the power comes from the number itself and also stands in for the common
    // name, and the unit stays singular.
    row("10^66 -> 1.000 open, singular", 1e66, "1.000|x|x|10^66|10^66|e+66|false");
    row("5e70 -> 5.000 open 10^70", 5e70, "5.000|x|x|10^70|10^70|e+70|false");
    // The largest double is about 1.7977e308; its exponent of 308.25 gives power 308 and 1.798.
    row("largest double -> 1.798 10^308", std::numeric_limits<double>::max(),
        "1.798|x|x|10^308|10^308|e+308|false");
    row("10^-63 -> 1.000 vigintillionth", 1e-63, "1.000|x|x|vigintillionth of a|10^-63|e-63|false");
    // 5e-64 has an exponent of about -63.3, below the last named bucket; the open power is -63,
    // giving 0.500 rather than 5.000 in 10^-64.
    row("5e-64 -> 0.500 open 10^-63", 5e-64, "0.500|x|x|10^-63|10^-63|e-63|false");
    row("10^-64 -> 1.000 open 10^-64", 1e-64, "1.000|x|x|10^-64|10^-64|e-64|false");
    // The exponent -69.3 goes toward zero to -69, so 5e-70 / 1e-69 = 0.500.
    row("5e-70 -> 0.500 open 10^-69 (truncated, not floored)", 5e-70,
        "0.500|x|x|10^-69|10^-69|e-69|false");
    // The smallest subnormal is about 4.94e-324 and 1e-323 is stored as twice it, so the quotient
    // is exactly 0.5.
    row("smallest subnormal -> 0.500 10^-323", std::numeric_limits<double>::denorm_min(),
        "0.500|x|x|10^-323|10^-323|e-323|false");
    // Beyond positive finite numbers.
    row("-1500 -> -1.500 kilo", -1500, "-1.500|kilo|k|thousand|10^3|e+3|true");
    // Negative numbers take the bucket of their magnitude and keep their sign only in the decimal.
    row("-0.004 -> -4.000 milli", -0.004, "-4.000|milli|m|thousandth of a|10^-3|e-3|false");
    row("-5e70 -> -5.000 open 10^70", -5e70, "-5.000|x|x|10^70|10^70|e+70|false");
    // Zero has no logarithm, yet it lands in 10^0 with a plural unit; negative zero loses its
    // sign.
    row("0 -> 0.000 in 10^0", 0.0, "0.000||||10^0||true");
    row("-0 -> 0.000 in 10^0", -0.0, "0.000||||10^0||true");
    // Infinities and NaN leave every power field empty and the plural flag true; the sign bit of
    // NaN is not printed.
    row("INF -> INF, no power", Inf, "INF||||||true");
    row("-INF -> -INF, no power", -Inf, "-INF||||||true");
    row("NAN -> NAN, no power", NaN, "NAN||||||true");
    row("-NAN (sign bit set) -> NAN, no power", -NaN, "NAN||||||true");
    row("-largest double -> -1.798 10^308", -std::numeric_limits<double>::max(),
        "-1.798|x|x|10^308|10^308|e+308|false");
    row("-smallest subnormal -> -0.500 10^-323", -std::numeric_limits<double>::denorm_min(),
        "-0.500|x|x|10^-323|10^-323|e-323|false");
}

void TestWording::breakdown()
{
    QFETCH(double, rNum);
    QFETCH(QString, expected);
    // The helper is called through :: because the slot of the same name hides it inside the class.
    QCOMPARE(::breakdown(rNum), expected);
}

void TestWording::exactPowersOfTen()
{
    // Every exact power of ten lands in the bucket of its exact logarithm, except the four
    // whose computed logarithm falls just below a bucket bound.
    for (int p = -63; p <= 66; ++p) {
        // Parsing the literal gives each exact power without the rounding error of computing it.
        const double rNum = StrToFloat(QStringLiteral("1e%1").arg(p));
        // These four are bucket bounds whose computed exponent falls just under the bound, so the
        // bucket below is looked up for them.
        const bool bOneLow = p == 15 || p == 30 || p == 60 || p == 63;
        const int iBucketOf = FindPowerBucket(bOneLow ? p - 0.5 : p);
        const PowerBucket &b = PowerBuckets[iBucketOf];
        // Open buckets take the power straight from p.
        const int N = b.bOpen ? p : b.N;
        // p - N zeros follow the 1: for p = 4 in the 10^3 bucket that is 10.000, and for p = 15 in
        // 10^12 it is 1000.000.
        const QString sDecimal = QStringLiteral("1%1.000").arg(QString(p - N, QLatin1Char('0')));
        const QStringList parts = ::breakdown(rNum).split('|');
        const QByteArray where =
            "10^" + QByteArray::number(p) + " gave " + parts.join('|').toUtf8();
        // value() yields an empty string when the helper returned a one-field error text, so the
        // check fails instead of reading past the list.
        QVERIFY2(parts.value(0) == sDecimal, where);
        QVERIFY2(parts.value(4) == QStringLiteral("10^%1").arg(N), where);
    }
}

void TestWording::fixedThreeDecimals_data()
{
    QTest::addColumn<double>("rValue");
    QTest::addColumn<QString>("expected");

    // Exact binary halves round away from zero, not to the even digit.
    QTest::newRow("1.0625 (exact half) -> 1.063, not half to even") << 1.0625 << "1.063";
    QTest::newRow("0.0625 (exact half) -> 0.063") << 0.0625 << "0.063";
    QTest::newRow("-1.0625 -> -1.063") << -1.0625 << "-1.063";
    // 1.0005 is stored slightly below 1.0005, so it rounds down.
    QTest::newRow("1.0005 (stored below the half) -> 1.000") << 1.0005 << "1.000";
    QTest::newRow("999.9996 -> 1000.000") << 999.9996 << "1000.000";
    QTest::newRow("999.9994 -> 999.999") << 999.9994 << "999.999";
    // Only six significant digits survive before the three decimals are padded, so 1234.5678
    // becomes 1234.57 and then 1234.570.
    QTest::newRow("1234.5678 -> 1234.570 (six significant digits)") << 1234.5678 << "1234.570";
    QTest::newRow("123456.78 -> 123457.000") << 123456.78 << "123457.000";
    QTest::newRow("999999.4 -> 999999.000") << 999999.4 << "999999.000";
    // Rounding to six digits carries 999999.5 to seven digits, which switches to exponent form
    // with a three-digit exponent.
    QTest::newRow("999999.5 -> 1.00000E+006 (seven digits)") << 999999.5 << "1.00000E+006";
    QTest::newRow("-1234567 -> -1.23457E+006") << -1234567.0 << "-1.23457E+006";
    QTest::newRow("0.0005 -> 0.001") << 0.0005 << "0.001";
    QTest::newRow("0.0004 -> 0.000") << 0.0004 << "0.000";
    // A value that rounds to zero loses its minus sign.
    QTest::newRow("-0.0004 -> 0.000 without sign") << -0.0004 << "0.000";
    QTest::newRow("1e-300 -> 0.000") << 1e-300 << "0.000";
    QTest::newRow("0 -> 0.000") << 0.0 << "0.000";
    QTest::newRow("-0 -> 0.000") << -0.0 << "0.000";
    QTest::newRow("5 -> 5.000") << 5.0 << "5.000";
    QTest::newRow("0.5 -> 0.500") << 0.5 << "0.500";
    QTest::newRow("INF -> INF") << Inf << "INF";
    QTest::newRow("-INF -> -INF") << -Inf << "-INF";
    QTest::newRow("NAN -> NAN") << NaN << "NAN";
}

void TestWording::fixedThreeDecimals()
{
    QFETCH(double, rValue);
    QFETCH(QString, expected);
    QCOMPARE(FloatToStrFixed3(rValue), expected);
}

void TestWording::indefiniteArticle_data()
{
    QTest::addColumn<QString>("sName");
    QTest::addColumn<QString>("expected");
    const auto row = [](const char *sName, const char *expected) {
        // The row name shows both the unit name and the expected article.
        QTest::addRow("%s -> %s", sName, expected) << QString::fromUtf8(sName) << expected;
    };
    // Vowels a, e, i, o.
    row("inch", "an");
    row("acre (international)", "an");
    row("astronomical unit", "an");
    row("erg", "an");
    row("electronvolt", "an");
    row("ounce (avoirdupois)", "an");
    row("ohm", "an");
    row("Earth mass", "an");
    row("e-folding length", "an");
    // Vowel letters spoken with a consonant first.
    row("European mile", "a");
    row("ewe-load", "a");
    row("one-way mile", "a");
    row("once-weighed gram", "a");
    row("onerous load", "an");
    // h: silent or not.
    row("hour", "an");
    row("hour angle", "an");
    row("honest pound", "an");
    row("heir's acre", "an");
    row("heure", "an");
    row("hectare", "a");
    row("horsepower (metric)", "a");
    row("hundredweight (long)", "a");
    row("hartree", "a");
    // u spoken "you" or not.
    row("unit", "a");
    row("unified atomic mass unit", "a");
    row("universal gallon", "a");
    row("usual measure", "a");
    row("uranium mass", "a");
    row("unanimous vote", "a");
    row("ultrasonic meter", "an");
    row("under-load", "an");
    row("unusual gram", "an");
    row("unimportant gram", "an");
    row("upper bound", "an");
    // Capitals spoken letter by letter, single letters, numbers.
    row("US gallon", "a");
    row("US survey foot", "a");
    row("SI unit", "an");
    row("MMBtu", "an");
    row("IT calorie", "an");
    row("X-unit", "an");
    row("x unit", "an");
    row("U-value", "a");
    row("8-hour day", "an");
    row("11-day week", "an");
    row("110-mile run", "a");
    row("18000-foot climb", "an");
    row("1-meter step", "a");
    // y, consonants, blanks, nothing.
    row("year (Julian)", "a");
    row("yard", "a");
    // ytterbium takes an, while year and yard take a.
    row("ytterbium mass", "an");
    row("meter", "a");
    row("Bohr radius", "a");
    // A leading blank is skipped but a parenthesis is not, so (imperial) cup takes a; an empty
    // name also takes a.
    row("(imperial) cup", "a");
    row(" inch with a leading blank", "an");
    row("", "a");
}

void TestWording::indefiniteArticle()
{
    QFETCH(QString, sName);
    QFETCH(QString, expected);
    QCOMPARE(IndefiniteArticle(sName), expected);
}

void TestWording::scaleWordBefore_data()
{
    QTest::addColumn<QString>("sCommonNam");
    QTest::addColumn<QString>("sName");
    QTest::addColumn<QString>("expected");
    // The trailing of a becomes of an only when the unit name itself takes an; names without that
    // ending, such as thousand, an open power or empty text, are returned unchanged.
    QTest::newRow("thousandth of a + inch -> of an") << "thousandth of a"
                                                     << "inch"
                                                     << "thousandth of an";
    QTest::newRow("millionth of a + hour -> of an") << "millionth of a"
                                                    << "hour"
                                                    << "millionth of an";
    QTest::newRow("vigintillionth of a + erg -> of an") << "vigintillionth of a"
                                                        << "erg"
                                                        << "vigintillionth of an";
    QTest::newRow("hundredth of a + unit stays") << "hundredth of a"
                                                 << "unit"
                                                 << "hundredth of a";
    QTest::newRow("thousandth of a + year stays") << "thousandth of a"
                                                  << "year (Julian)"
                                                  << "thousandth of a";
    QTest::newRow("thousand + inch stays") << "thousand"
                                           << "inch"
                                           << "thousand";
    QTest::newRow("open bucket 10^-69 + inch stays") << "10^-69"
                                                     << "inch"
                                                     << "10^-69";
    QTest::newRow("empty + inch stays") << ""
                                        << "inch"
                                        << "";
}

void TestWording::scaleWordBefore()
{
    QFETCH(QString, sCommonNam);
    QFETCH(QString, sName);
    QFETCH(QString, expected);
    QCOMPARE(ScaleWordBefore(sCommonNam, sName), expected);
}

// Q_OBJECT in a .cpp file needs the moc output included below; QTEST_MAIN supplies main and runs
// every private slot.
QTEST_MAIN(TestWording)
#include "tst_wording.moc"
