// The launcher's manifest as a file format: every field written and read back, the file an
// earlier release left in the middle of an upgrade (manifest-interrupted-upgrade.txt, written
// by that release's launcher) read and written back byte for byte, malformed lines, and the
// checksums the manifest records.
#include "../TestFiles.h"
#include "catalogue/Categories.h"
#include "launcher/Manifest.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <limits>

using namespace testfiles;

namespace {

// Selections from the first rows' indexes, the rest -1; nullopt from an empty list.
std::optional<Selections> rows(const QList<int> &indexes)
{
    // An empty list means the entry records no selections at all, which the format writes as none,
    // rather than a full row of -1.
    if (indexes.isEmpty())
        return std::nullopt;
    Selections selections;
    // Slots the caller leaves out stay -1. With a RowCount of 4, for instance, {3, 0} becomes 3,
    // 0, -1, -1, the same text the sRest strings in the data functions append.
    selections.fill(-1);
    // Callers give at most as many indexes as Selections holds; the extremes list in
    // roundTripsEveryField_data fills every slot.
    std::copy(indexes.begin(), indexes.end(), selections.begin());
    return selections;
}

// Arguments follow the ManifestEntry field order: seeded checksum, told checksum, upgrade target,
// then the selections before and after. An empty index list becomes nullopt.
ManifestEntry entryOf(const QString &sSeeded, const QString &sTold, const QString &sUpgradeTo = {},
                      const QList<int> &from = {}, const QList<int> &to = {})
{
    return ManifestEntry{sSeeded, sTold, sUpgradeTo, rows(from), rows(to)};
}

QString earlierRelease()
{
    return QStringLiteral(LAUNCHER_TEST_DIR "/manifest-interrupted-upgrade.txt");
}

} // namespace

// Registering both types lets addColumn and QFETCH carry whole entries and manifests as row data.
Q_DECLARE_METATYPE(ManifestEntry)
Q_DECLARE_METATYPE(Manifest)

class TestManifest : public QObject
{
    Q_OBJECT

private slots:
    void roundTripsEveryField_data();
    void roundTripsEveryField();
    void readsAnEarlierRelease_data();
    void readsAnEarlierRelease();
    void writesAnEarlierReleaseBackUnchanged();
    void malformedLines_data();
    void malformedLines();
    void unreadableManifestIsEmpty_data();
    void unreadableManifestIsEmpty();
    void checksumOfTheLinesAsRead_data();
    void checksumOfTheLinesAsRead();
};

void TestManifest::roundTripsEveryField_data()
{
    QTest::addColumn<ManifestEntry>("entry");
    QTest::addColumn<QString>("line");

    // Each string is 64 characters long, like the recorded checksums, and each uses its own letter
    // so that a mix-up between fields shows in the line.
    const QString sA = QString(64, QLatin1Char('a'));
    const QString sB = QString(64, QLatin1Char('b'));
    const QString sC = QString(64, QLatin1Char('c'));
    // Empty fields are left off the line, so an entry with nothing recorded is just its catalogue
    // name.
    QTest::newRow("nothing recorded -> the name alone") << entryOf({}, {}) << "TIME.txt";
    QTest::newRow("seeded") << entryOf(sA, {}) << "TIME.txt seeded=" + sA;
    QTest::newRow("told, never seeded") << entryOf({}, sB) << "TIME.txt told=" + sB;
    QTest::newRow("seeded and told") << entryOf(sA, sB) << "TIME.txt seeded=" + sA + " told=" + sB;
    // sRest holds RowCount - 2 times ",-1". Appended after two given rows, it completes a full
    // list, because the format writes every row, the -1 ones included.
    const QString sRest = QStringLiteral(",-1").repeated(RowCount - 2);
    QTest::newRow("upgrade with selections before and after")
        << entryOf(sA, sB, sC, {3, 0}, {4, -1})
        << "TIME.txt seeded=" + sA + " told=" + sB + " upgrade=" + sC + " from=3,0" + sRest +
               " to=4,-1" + sRest;
    // Empty from and to lists become nullopt, which is written as none once an upgrade is
    // recorded. The empty told field is left out.
    QTest::newRow("upgrade without a saved-selection file -> none")
        << entryOf(sA, {}, sC) << "TIME.txt seeded=" + sA + " upgrade=" + sC + " from=none to=none";
    // Even rows get -1, -3, -5 and so on, and odd rows get the largest int. Negative values other
    // than -1 and the widest numbers must both survive the text form.
    QList<int> extremes;
    for (int iRow = 0; iRow < RowCount; ++iRow)
        extremes << (iRow % 2 ? std::numeric_limits<int>::max() : -1 - iRow);
    QStringList texts;
    for (const int iIndex : extremes)
        texts << QString::number(iIndex);
    // rows({0}) pads with RowCount - 1 times -1: the 0, then sRest's RowCount - 2 entries, then
    // one more ",-1".
    QTest::newRow("every row, negative and largest indexes")
        << entryOf(sA, {}, sC, extremes, {0})
        << "TIME.txt seeded=" + sA + " upgrade=" + sC + " from=" + texts.join(',') + " to=0" +
               sRest + ",-1";
}

void TestManifest::roundTripsEveryField()
{
    QFETCH(ManifestEntry, entry);
    QFETCH(QString, line);

    const Manifest manifest{{QStringLiteral("TIME.txt"), entry}};
    const QStringList lines = FormatManifest(manifest);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1], line);
    // Formatting what was parsed gives the same text, so a second pass loses or reorders nothing.
    QCOMPARE(FormatManifest(ParseManifest(lines)), lines);
    QVERIFY(ParseManifest(lines) == manifest);

    // Through the file, beside another catalogue's line.
    QTemporaryDir dir;
    const QString sFile = dir.filePath(QLatin1String(ManifestFileName));
    Manifest two = manifest;
    two[QStringLiteral("AREA.txt")] = entryOf(QString(64, QLatin1Char('d')), {});
    // This goes through the disk with WriteManifest and ReadManifest, beside the in-memory checks
    // above.
    WriteManifest(sFile, two);
    QVERIFY(ReadManifest(sFile) == two);
}

void TestManifest::readsAnEarlierRelease_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<ManifestEntry>("entry");

    QTest::newRow("catalogue as placed -> seeded")
        << "FORCE.txt"
        << entryOf("c4b6d460463bb6c3565f3f5db0a314cbcf48b69ea1e8ba992a5c1dda5ca2e91e", {});
    QTest::newRow("there before the manifest, told -> told only")
        << "DISTANCE.txt"
        << entryOf({}, "f085774cb25eea02094460eaf05f059f6c1174ba5acb3e4d62d21c21e23caa21");
    QTest::newRow("edited, told of a newer one -> seeded and told")
        << "TIME.txt"
        << entryOf("3a2f4a9a7f6013b1ca5a25b9b863a93fbd5af4bb9815f55dcf8218cc0e1443e4",
                   "b3d35c23bbc546ee7b17415c1fe034aa83b292c40bfbccc3e4948f08d7ab6849");
    QTest::newRow("upgrade under way, selections carried -> from and to")
        << "MASS.txt"
        << entryOf("58d5f8a527b34564dae084da0e4cec1bbcbf17fac1e14426f4e76ceee69bf978", {},
                   "052a38f8e8083c6224cf8fb62ad462525c8286e38bc27b9eb7d89076e4e49589",
                   {11, 8, 19, 15, 30, 13, 12, 26, 29, 28, 16, 0, 7},
                   {11, 8, 19, 15, -1, 13, 12, 26, 29, 28, 16, 0, 7});
    QTest::newRow("upgrade under way, no saved selections -> none")
        << "AREA.txt"
        << entryOf("1ea81fac05830bd35216005b3a42c41a07b9618554428902b26013dde18510f3", {},
                   "ec2ea05f2b6647fafddfbac195e92a42952ab28ebb98856ed49f907db65f6104");
    // The catalogue has a line but no fields, so every string reads empty and both selections are
    // nullopt.
    QTest::newRow("installed catalogue never readable -> empty entry")
        << "VOLUME.txt" << entryOf({}, {});
}

void TestManifest::readsAnEarlierRelease()
{
    QFETCH(QString, name);
    QFETCH(ManifestEntry, entry);

    const Manifest manifest = ReadManifest(earlierRelease());
    // The earlier file has one line per category, and reading it neither drops nor adds any.
    QCOMPARE(int(manifest.size()), CategoryCount);
    // Checked before at(), so a missing name fails here and not in the lookup.
    QVERIFY(manifest.count(name));
    const ManifestEntry &read = manifest.at(name);
    QCOMPARE(read.sSeeded, entry.sSeeded);
    QCOMPARE(read.sTold, entry.sTold);
    QCOMPARE(read.sUpgradeTo, entry.sUpgradeTo);
    QVERIFY(read.from == entry.from);
    QVERIFY(read.to == entry.to);
}

void TestManifest::writesAnEarlierReleaseBackUnchanged()
{
    // What this release writes for what it read is what the earlier one wrote: no field is
    // lost or changed, and the next start finds the manifest unchanged.
    QTemporaryDir dir;
    const QString sFile = dir.filePath(QLatin1String(ManifestFileName));
    WriteManifest(sFile, ReadManifest(earlierRelease()));
    // Raw bytes are compared, so the header, the line ends, the order of lines and the order of
    // fields must all come out as the earlier launcher wrote them.
    QCOMPARE(readBytes(sFile), readBytes(earlierRelease()));
}

void TestManifest::malformedLines_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Manifest>("expected");

    // sRest is RowCount - 1 times ",0". So "0" + sRest gives exactly RowCount zeros, while
    // sRest.mid(1) drops the first comma and leaves the list one row short.
    const QString sRest = QStringLiteral(",0").repeated(RowCount - 1);
    const QList<int> zeros(RowCount, 0);
    // The parser takes "a" as a checksum as it stands, with no check of its length.
    const Manifest seededA{{"TIME.txt", entryOf("a", {})}};
    QTest::newRow("empty and blank lines -> skipped")
        << QStringList{"", "   ", "TIME.txt seeded=a", ""} << seededA;
    QTest::newRow("fields apart by several spaces -> read")
        << QStringList{"  TIME.txt   seeded=a  "} << seededA;
    QTest::newRow("unknown field of a later release -> skipped, the others read")
        << QStringList{"TIME.txt colour=blue seeded=a"} << seededA;
    QTest::newRow("field without a value -> as if absent")
        << QStringList{"TIME.txt told seeded=a"} << seededA;
    // The two lines are not merged: told=c is gone, and the entry holds only the second line's
    // fields.
    QTest::newRow("the same catalogue twice -> the last line counts")
        << QStringList{"TIME.txt seeded=b told=c", "TIME.txt seeded=a"} << seededA;
    // Only the faulty list becomes nullopt; the other selection list on the same line is still
    // read.
    QTest::newRow("selections one row short -> none")
        << QStringList{"TIME.txt upgrade=u from=" + sRest.mid(1) + " to=0" + sRest}
        << Manifest{{"TIME.txt", entryOf({}, {}, "u", {}, zeros)}};
    // "0,0" + sRest is RowCount + 1 zeros.
    QTest::newRow("selections one row too many -> none")
        << QStringList{"TIME.txt upgrade=u from=0,0" + sRest + " to=0" + sRest}
        << Manifest{{"TIME.txt", entryOf({}, {}, "u", {}, zeros)}};
    // One bad row rejects the whole to list, while from is still read.
    QTest::newRow("a row not a whole number -> none")
        << QStringList{"TIME.txt upgrade=u from=0" + sRest + " to=1.5" + sRest}
        << Manifest{{"TIME.txt", entryOf({}, {}, "u", zeros, {})}};
    // "," + sRest.mid(1) gives RowCount fields, and the first of them is empty.
    QTest::newRow("an empty row -> none")
        << QStringList{"TIME.txt upgrade=u from=0" + sRest + " to=," + sRest.mid(1)}
        << Manifest{{"TIME.txt", entryOf({}, {}, "u", zeros, {})}};
}

void TestManifest::malformedLines()
{
    QFETCH(QStringList, lines);
    QFETCH(Manifest, expected);

    // ParseManifest skips the first line as the header that FormatManifest writes; without this,
    // the row's first data line would be lost.
    lines.prepend(QStringLiteral("header"));
    const Manifest manifest = ParseManifest(lines);
    // The formatted text is compared first, so a failure prints readable lines; the == then checks
    // the values themselves.
    QCOMPARE(FormatManifest(manifest), FormatManifest(expected));
    QVERIFY(manifest == expected);
}

void TestManifest::unreadableManifestIsEmpty_data()
{
    QTest::addColumn<QString>("odd");
    QTest::newRow("missing -> empty") << QString();
    QTest::newRow("a folder -> empty") << "directory";
    QTest::newRow("beyond the reader's limit -> empty, nothing read") << "sparse 100 MB";
    QTest::newRow("not UTF-8 -> empty") << "not UTF-8";
}

void TestManifest::unreadableManifestIsEmpty()
{
    QFETCH(QString, odd);

    QTemporaryDir dir;
    const QString sFile = dir.filePath(QLatin1String(ManifestFileName));
    // The header and line shape are valid, but the bytes 0xFF and 0xFE never occur in UTF-8, so
    // only the decoding can fail.
    if (odd == QLatin1String("not UTF-8"))
        QVERIFY(writeBytes(sFile, "header\r\nTIME.txt seeded=\xFF\xFE\r\n"));
    else if (!odd.isEmpty())
        QVERIFY(makeOddFile(sFile, odd));
    // An unreadable file throws nothing here: ReadManifest gives an empty manifest, as it does for
    // a missing one.
    QVERIFY(ReadManifest(sFile).empty());
}

void TestManifest::checksumOfTheLinesAsRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("byte-order mark, CR LF")
        << QByteArray("\xEF\xBB\xBFZorvik\r\n\xC3\xBCnit\r\n\r\n");
    QTest::newRow("LF, no byte-order mark") << QByteArray("Zorvik\n\xC3\xBCnit\n\n");
}

void TestManifest::checksumOfTheLinesAsRead()
{
    QFETCH(QByteArray, bytes);

    QTemporaryDir dir;
    const QString sFile = dir.filePath(QStringLiteral("TIME.txt"));
    QVERIFY(writeBytes(sFile, bytes));
    // SHA-256 of "Zorvik\nünit\n\n" in UTF-8, as earlier releases recorded it.
    const QString sExpected =
        QStringLiteral("535f06b7e74c874cb3186b030dba2cbb4167cfc996a4e1f98702bb8f277282ba");
    // Both rows give the same value, so the byte-order mark and the CRs are left out of the
    // checksum. Each line, the empty last one included, counts as ending in LF.
    QCOMPARE(ContentChecksum(sFile), sExpected);
    // ReadWholeLines can return nothing, so the result is checked before it is dereferenced.
    const auto lines = ReadWholeLines(sFile);
    QVERIFY(lines);
    // Checksumming lines already read gives the same value as checksumming the file.
    QCOMPARE(LinesChecksum(*lines), sExpected);
}

QTEST_GUILESS_MAIN(TestManifest)
#include "tst_manifest.moc"
