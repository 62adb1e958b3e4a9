// The runtime layer: number grammar, integer grammar, line reading and atomic writing.
#include "FileFaults.h"
#include "TestFiles.h"
#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>

#include <clocale>
#include <cmath>
#include <csignal>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace testfiles;

namespace {

// The lines a reader gives until the end or its first error, and the error's message
// ("<no error>" when there is none).
QString readAllLines(const QString &name, const ReadLimits &limits, QStringList &lines)
{
    // Lines appended before a throw stay in the caller's list, so a test sees what was read up to
    // the error.
    return errorOf([&] {
        // The reader is constructed inside the lambda so that an error on opening is caught and
        // reported just like a read error.
        LineReader reader(name, limits);
        while (!reader.endOfStream())
            lines << reader.readLine();
    });
}

} // namespace

// The tests use relative file names and expect messages built from QDir::current(), so they run in
// the folder that m_dir sets up.
class TestRuntime : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void strToFloatAccepts_data();
    void strToFloatAccepts();
    void strToFloatRejects_data();
    void strToFloatRejects();
    void strToFloatIgnoresLocale();
    void strToInt_data();
    void strToInt();
    void intToStr();

    void lineReader_data();
    void lineReader();
    void lineReaderAcrossBufferBoundary();
    void lineReaderRejectsInvalidUtf8_data();
    void lineReaderRejectsInvalidUtf8();
    void lineReaderOpenErrors();
    void lineReaderRefusesWhatIsNoRegularFile_data();
    void lineReaderRefusesWhatIsNoRegularFile();
    void lineReaderLimits_data();
    void lineReaderLimits();

    void writeTextFileFormat();
    void writeTextFileFailuresKeepOldContent();
    void writeTextFileFaults_data();
    void writeTextFileFaults();
    void writeTextFileLeavesTheSameContentAlone();
    void writeTextFileKeepsModeAndLinks();
    void writeTextFileInPlaceKeepsTheFileWhole_data();
    void writeTextFileInPlaceKeepsTheFileWhole();
    void writeTextFileSyncsTheFolder_data();
    void writeTextFileSyncsTheFolder();
    void writeTextFileRefusesWhatIsNoRegularFile();
    void errorKinds_data();
    void errorKinds();
    void fullStopRule_data();
    void fullStopRule();

private:
    // Held by pointer so that init() can make a new one for every test function and data row, and
    // cleanup() can end it.
    std::unique_ptr<TempWorkDir> m_dir;
};

void TestRuntime::init()
{
    // QtTest calls init() before every test function and every data row, so no file from an
    // earlier row is ever seen.
    m_dir = std::make_unique<TempWorkDir>();
    QVERIFY(m_dir->isValid());
}

void TestRuntime::cleanup()
{
    m_dir.reset();
}

void TestRuntime::strToFloatAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("integer 1") << "1" << 1.0;
    QTest::newRow("0.001") << "0.001" << 0.001;
    // Seventeen significant digits are enough to name one double exactly, so the text must read
    // back as that very value.
    QTest::newRow("17 digits round to nearest") << "3.280839895013123" << 3.280839895013123;
    QTest::newRow("exponent 1.5E-3") << "1.5E-3" << 1.5e-3;
    QTest::newRow("lower-case exponent 1.5e3") << "1.5e3" << 1500.0;
    QTest::newRow("exponent with plus 2e+2") << "2e+2" << 200.0;
    QTest::newRow("+.5 is a half") << "+.5" << 0.5;
    QTest::newRow("5. is five") << "5." << 5.0;
    QTest::newRow("leading and trailing blanks") << "   -12.25  " << -12.25;
    QTest::newRow("0.1 correctly rounded") << "0.1" << 0.1;
    QTest::newRow("largest double") << "1.7976931348623157e308" << 1.7976931348623157e308;
    QTest::newRow("denormal kept") << "4e-320" << 4e-320;
    // Underflow reads as zero without an error, while an overflow such as 1e400 in the rejects is
    // an error.
    QTest::newRow("underflow reads as zero") << "1e-400" << 0.0;
    // A zero mantissa gives zero whatever the exponent, so a huge exponent here is not an
    // overflow.
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << 0.0;
    QTest::newRow("INF") << "INF" << inf;
    QTest::newRow("inf in lower case") << "inf" << inf;
    QTest::newRow("+Inf") << "+Inf" << inf;
    QTest::newRow("-INF after blanks") << "  -INF" << -inf;
    // Digits beyond what a double can hold are rounded away, not refused.
    QTest::newRow("many digits") << "0.30000000000000000000000000000000000001" << 0.3;
    // At and beyond the ends of the double range.
    QTest::newRow("1e308") << "1e308" << 1e308;
    // Values up to the midpoint between the largest double and 2^1024 still round to the largest
    // double. The value 1.7976931348623159e308 in the rejects lies beyond that midpoint.
    QTest::newRow("just below the overflow midpoint reads as the largest double")
        << "1.7976931348623158e308" << std::numeric_limits<double>::max();
    // The sign is kept on underflow, giving minus zero, which sameBits tells apart from zero.
    QTest::newRow("-1e-400 reads as minus zero") << "-1e-400" << -0.0;
    QTest::newRow("smallest denormal")
        << "4.9406564584124654e-324" << std::numeric_limits<double>::denorm_min();
    // A value just above half of denorm_min rounds up to it, and one just below rounds to zero, so
    // rounding is exact at the very bottom of the range.
    QTest::newRow("just above half the smallest denormal rounds up")
        << "2.4703282292062328e-324" << std::numeric_limits<double>::denorm_min();
    QTest::newRow("just below half the smallest denormal reads as zero")
        << "2.4703282292062327e-324" << 0.0;
    // Inputs of hundreds of digits must still round correctly and must not fail because of their
    // length.
    QTest::newRow("400 digits: 0.333... reads as the double nearest 1/3")
        << "0." + QString(400, QLatin1Char('3')) << 1.0 / 3.0;
    QTest::newRow("400 digits: 1e-400 written out reads as zero")
        << "0." + QString(399, QLatin1Char('0')) + "1" << 0.0;
    QTest::newRow("exponent of 400 nines below zero reads as zero")
        << "1e-" + QString(400, QLatin1Char('9')) << 0.0;
    // One megabyte of leading zeros must not be refused on length alone.
    QTest::newRow("1 MB of zeros before 5") << QString(1 << 20, QLatin1Char('0')) + "5" << 5.0;
}

void TestRuntime::strToFloatAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double value = StrToFloat(text);
    // sameBits compares bit patterns, so it tells apart -0.0 and 0.0, which == holds equal. The
    // failure message prints the value read with 17 digits.
    QVERIFY2(sameBits(value, expected), qPrintable(QString::number(value, 'g', 17)));
}

void TestRuntime::strToFloatRejects_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("comma decimal 1,5") << "1,5";
    QTest::newRow("digit grouping 1,000.5") << "1,000.5";
    QTest::newRow("lone point") << ".";
    QTest::newRow("exponent without digits 1e") << "1e";
    QTest::newRow("exponent sign only 1e+") << "1e+";
    QTest::newRow("two points") << "1.2.3";
    QTest::newRow("two signs") << "+-1";
    QTest::newRow("sign only") << "-";
    QTest::newRow("too large 1e400") << "1e400";
    QTest::newRow("too large negative -2e308") << "-2e308";
    // Only spaces count as blanks; a tab, or a non-breaking space as in the next row, makes the
    // text invalid.
    QTest::newRow("tab is not a blank") << "\t1";
    QTest::newRow("non-breaking space") << QStringLiteral("1\u00A0");
    QTest::newRow("hex") << "0x10";
    QTest::newRow("trailing letter") << "12m";
    // Blanks may follow a number ("   -12.25  " is accepted), but not the INF word.
    QTest::newRow("INF with trailing blank") << "INF ";
    // The only word accepted is INF, in any case and with an optional sign; NAN is refused with or
    // without a sign.
    QTest::newRow("-NAN is no word") << "-NAN";
    QTest::newRow("INFINITY") << "INFINITY";
    // Only ASCII digits count; other Unicode digits are refused.
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662");
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF11");
    QTest::newRow("1e309 is too large") << "1e309";
    QTest::newRow("just above the overflow midpoint is too large") << "1.7976931348623159e308";
    QTest::newRow("400 digits: 1 and 399 zeros is too large")
        << "1" + QString(399, QLatin1Char('0'));
    QTest::newRow("exponent of 400 nines is too large") << "1e" + QString(400, QLatin1Char('9'));
    QTest::newRow("1 MB of digits is too large") << QString(1 << 20, QLatin1Char('7'));
    // A NUL after the digits is not taken as the end of the text.
    QTest::newRow("NUL after a number") << QStringLiteral("1") + QChar(0);
}

void TestRuntime::strToFloatRejects()
{
    QFETCH(QString, text);
    // The message quotes the text as given, blanks and all, so each row yields its own expected
    // message.
    QCOMPARE(errorOf([&] { StrToFloat(text); }),
             QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

void TestRuntime::strToFloatIgnoresLocale()
{
    const QLocale oldDefault;
    // setlocale returns a string that later calls may overwrite, so it is copied before the locale
    // changes.
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the Qt default changes anyway
    const double value = StrToFloat(QStringLiteral("1.5"));
    const QString comma = errorOf([] { StrToFloat(QStringLiteral("1,5")); });
    // IntToStr must write no grouping separator, even under a locale that has one.
    const QString written = IntToStr(-1234567);
    // Both locales are restored before any QCOMPARE, because a failing compare returns from the
    // function and would leave the German locale set for the later tests.
    QLocale::setDefault(oldDefault);
    std::setlocale(LC_ALL, oldC.c_str());
    QCOMPARE(value, 1.5);
    QCOMPARE(comma, QStringLiteral("'1,5' is not a valid floating point value"));
    QCOMPARE(written, QStringLiteral("-1234567"));
}

void TestRuntime::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("expected");
    QTest::newRow("0") << "0" << true << 0;
    QTest::newRow("-1") << "-1" << true << -1;
    QTest::newRow("+7") << "+7" << true << 7;
    // Blanks may lead an integer but not trail it (see the "trailing blank" row), unlike a float.
    QTest::newRow("leading blanks") << "  12" << true << 12;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("max int") << "2147483647" << true << 2147483647;
    // The expected value is built from a long long, because 2147483648 alone does not fit in an
    // int before the minus applies.
    QTest::newRow("min int") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("above max int") << "2147483648" << false << 0;
    QTest::newRow("below min int") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("decimal") << "1.0" << false << 0;
    QTest::newRow("hex") << "$1F" << false << 0;
    QTest::newRow("-0") << "-0" << true << 0;
    // Leading zeros do not count toward the overflow check.
    QTest::newRow("max int after 30 zeros")
        << QString(30, QLatin1Char('0')) + "2147483647" << true << 2147483647;
    // Taken modulo the word size, 2^32 and 2^64 + 1 would read as 0 and 1, so these rows show that
    // overflow is refused, not wrapped.
    QTest::newRow("2^32") << "4294967296" << false << 0;
    QTest::newRow("2^64 + 1") << "18446744073709551617" << false << 0;
    QTest::newRow("400 digits") << QString(400, QLatin1Char('9')) << false << 0;
    QTest::newRow("NUL after a number") << QStringLiteral("1") + QChar(0) << false << 0;
}

void TestRuntime::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
    // For invalid rows, expected is not used; the error text is checked instead.
    if (valid)
        QCOMPARE(StrToInt(text), expected);
    else
        QCOMPARE(errorOf([&] { StrToInt(text); }),
                 QStringLiteral("'%1' is not a valid integer value").arg(text));
}

void TestRuntime::intToStr()
{
    QCOMPARE(IntToStr(0), QStringLiteral("0"));
    QCOMPARE(IntToStr(-1), QStringLiteral("-1"));
    QCOMPARE(IntToStr(100), QStringLiteral("100"));
}

void TestRuntime::lineReader_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{"a", "b"};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{"a", "b"};
    // A lone CR ends a line, just as LF and CR LF do.
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    // CR LF ends "a", the LF ends an empty line, the lone CR ends another, and "b" needs no
    // terminator.
    QTest::newRow("mixed, empty lines kept")
        << QByteArray("a\r\n\n\rb") << QStringList{"a", "", "", "b"};
    QTest::newRow("no final terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    // The first CR ends "a", and the CR LF that follows ends an empty line.
    QTest::newRow("CR CR LF is two lines") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBFx\r\n") << QStringList{"x"};
    // Only a byte-order mark at the very start of the file is skipped; anywhere later it is text,
    // U+FEFF.
    QTest::newRow("mark inside a later line kept")
        << QByteArray("x\n\xEF\xBB\xBFy") << QStringList{"x", QStringLiteral("\uFEFFy")};
    // A file holding only a mark has no line at all, not even one empty line.
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
    // Lines are not trimmed.
    QTest::newRow("UTF-8 text and blanks kept")
        << QByteArray("  \xCE\xBCm  \r\n") << QStringList{QStringLiteral("  \u03BCm  ")};
}

void TestRuntime::lineReader()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, lines);
    QVERIFY(writeBytes(QStringLiteral("f.txt"), bytes));
    LineReader reader(QStringLiteral("f.txt"));
    QStringList read;
    while (!reader.endOfStream())
        read << reader.readLine();
    QCOMPARE(read, lines);
    // After the end, readLine gives the empty text instead of throwing, and endOfStream stays
    // true.
    QCOMPARE(reader.readLine(), QString()); // exhausted: the empty text
    QVERIFY(reader.endOfStream());
}

void TestRuntime::lineReaderAcrossBufferBoundary()
{
    // CR LF split across the 4096-byte read, and a multi-byte character split likewise.
    QByteArray bytes(4095, 'a');
    // The 4095 a's fill all but one byte of the first 4096-byte read, so the CR is that read's
    // last byte and the LF is the first byte of the next.
    bytes += "\r\n";
    // The b's run from byte 4097 to 8190, so the two bytes of the character fall at 8191 and 8192,
    // on either side of the second read's end. "last" has no terminator.
    bytes += QByteArray(4094, 'b') + "\xCE\xBC" + "\r\nlast";
    QVERIFY(writeBytes(QStringLiteral("f.txt"), bytes));
    LineReader reader(QStringLiteral("f.txt"));
    QCOMPARE(reader.readLine(), QString(4095, QLatin1Char('a')));
    QCOMPARE(reader.readLine(), QString(4094, QLatin1Char('b')) + QStringLiteral("\u03BC"));
    QCOMPARE(reader.readLine(), QStringLiteral("last"));
    QVERIFY(reader.endOfStream());
}

void TestRuntime::lineReaderRejectsInvalidUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("goodLines");
    QTest::newRow("Latin-1 byte in line 2") << QByteArray("ok\nbad \xE9\nnext\n") << 1;
    // A UTF-16 byte-order mark is not taken as a mark; its bytes are invalid UTF-8 from the start.
    QTest::newRow("UTF-16 with its byte-order mark") << QByteArray("\xFF\xFEh\0i\0", 6) << 0;
    // A sequence cut off by the end of the file fails even with no terminator after it.
    QTest::newRow("truncated sequence at the end") << QByteArray("ok\n\xE2\x82") << 1;
    QTest::newRow("overlong encoding") << QByteArray("\xC0\xAF\n") << 0;
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80\n") << 0;
}

void TestRuntime::lineReaderRejectsInvalidUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, goodLines);
    QVERIFY(writeBytes(QStringLiteral("f.txt"), bytes));
    LineReader reader(QStringLiteral("f.txt"));
    for (int i = 0; i < goodLines; ++i)
        reader.readLine();
    // The message is the same fixed text whatever the byte or the line.
    QCOMPARE(errorOf([&] { reader.readLine(); }),
             QStringLiteral("No mapping for the Unicode character exists in the target "
                            "multi-byte code page"));
}

void TestRuntime::lineReaderOpenErrors()
{
    // Messages name the absolute path, built here from the current folder the test runs in.
    const QString base = QDir::current().absolutePath();
    QCOMPARE(
        errorOf([] { LineReader r(QStringLiteral("missing.txt")); }),
        QStringLiteral("Cannot open file \"%1/missing.txt\". No such file or directory").arg(base));
    QVERIFY(QDir().mkdir(QStringLiteral("adir")));
    QCOMPARE(errorOf([] { LineReader r(QStringLiteral("adir")); }),
             QStringLiteral("Cannot open file \"%1/adir\". Is a directory").arg(base));
}

void TestRuntime::lineReaderRefusesWhatIsNoRegularFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("directory -> is a directory") << "directory"
                                                 << "Is a directory";
    // Opening a FIFO for reading in the usual way waits for a writer, so the reader must refuse
    // this one at once.
    QTest::newRow("named pipe without a writer -> refused at once, no wait")
        << "fifo"
        << "Is a named pipe (FIFO), not a regular file";
    // Reading /dev/zero never ends, so the link must be refused before anything is read.
    QTest::newRow("link to /dev/zero -> character device, nothing read")
        << "link to /dev/zero"
        << "Is a character device, not a regular file";
    QTest::newRow("link to /dev/null -> character device")
        << "link to /dev/null"
        << "Is a character device, not a regular file";
    QTest::newRow("socket -> refused") << "socket"
                                       << "Is a socket, not a regular file";
}

void TestRuntime::lineReaderRefusesWhatIsNoRegularFile()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString name = QStringLiteral("TIME.txt");
    QVERIFY(makeOddFile(name, kind));
    const FifoRelease release(name, 5);
    QStringList lines;
    // With default limits, the refusal comes as an open error with the reason appended, and no
    // line is given.
    QCOMPARE(readAllLines(name, {}, lines),
             QStringLiteral("Cannot open file \"%1\". %2")
                 .arg(QDir::current().absoluteFilePath(name), reason));
    QCOMPARE(lines, QStringList());
}

void TestRuntime::lineReaderLimits_data()
{
    // maxLine, maxFile: the limits, 0 for the reader's own; sparse: the file is instead
    // that many zero bytes, none of them on the disk.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<qint64>("sparse");
    QTest::addColumn<int>("maxLine");
    QTest::addColumn<int>("maxFile");
    QTest::addColumn<bool>("wholeFile");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("reason"); // empty: read to the end
    const QByteArray eight("12345678");
    // The limit counts only the line's own bytes: "12345678" is 8 bytes, and its CR LF does not
    // count.
    QTest::newRow("line of exactly the limit -> read")
        << "a\n" + eight + "\r\nb" << qint64(0) << 8 << 0 << false
        << QStringList{"a", "12345678", "b"} << QString();
    QTest::newRow("line one byte over the limit -> refused, its number given")
        << "a\n" + eight + "9\nb" << qint64(0) << 8 << 0 << false << QStringList{"a"}
        << "Line 2 is longer than 8 bytes";
    // The first line has 3 + 8 bytes yet is read, because the mark does not count toward the
    // limit.
    QTest::newRow("byte-order mark is not part of the first line")
        << "\xEF\xBB\xBF" + eight << qint64(0) << 8 << 0 << false << QStringList{"12345678"}
        << QString();
    QTest::newRow("terminator-less last line over the limit -> refused")
        << "a\n" + eight + "9" << qint64(0) << 8 << 0 << false << QStringList{"a"}
        << "Line 2 is longer than 8 bytes";
    QTest::newRow("line over the limit across the 4096-byte reads -> refused")
        << QByteArray(5000, 'x') << qint64(0) << 4500 << 0 << false << QStringList{}
        << "Line 1 is longer than 4500 bytes";
    // Eight times "abc\n" is 32 bytes, exactly maxFile, so the file is read whole.
    QTest::newRow("file of exactly the limit -> read whole")
        << QByteArray("abc\n").repeated(8) << qint64(0) << 0 << 32 << true << QStringList(8, "abc")
        << QString();
    // The file is 33 bytes, and even the line reader gives no line, so the file's size is refused
    // before its first line is returned.
    QTest::newRow("file one byte over the limit -> refused")
        << QByteArray("abc\n").repeated(8) + "d" << qint64(0) << 0 << 32 << false << QStringList{}
        << "The file is larger than 32 bytes";
    QTest::newRow("whole-file reader, file over the limit -> refused at once")
        << QByteArray("abc\n").repeated(8) + "d" << qint64(0) << 0 << 32 << true << QStringList{}
        << "The file is larger than 32 bytes";
    // The zero bytes contain no terminator, so they form a single line, and the default 64 KiB
    // line limit refuses it.
    QTest::newRow("100 MB of zero bytes -> one line over 64 KiB, refused")
        << QByteArray() << qint64(100) * 1000 * 1000 << 0 << 0 << false << QStringList{}
        << "Line 1 is longer than 64 KiB";
    // The whole-file reader's default of 16 MiB is checked against the file's size, before any
    // reading.
    QTest::newRow("100 MB, whole-file reader -> over 16 MiB, refused before reading")
        << QByteArray() << qint64(100) * 1000 * 1000 << 0 << 0 << true << QStringList{}
        << "The file is larger than 16 MiB";
}

void TestRuntime::lineReaderLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(qint64, sparse);
    QFETCH(int, maxLine);
    QFETCH(int, maxFile);
    QFETCH(bool, wholeFile);
    QFETCH(QStringList, lines);
    QFETCH(QString, reason);
    const QString name = QStringLiteral("f.txt");
    QVERIFY(writeBytes(name, bytes));
    // resize pads the file with zero bytes up to sparse.
    if (sparse > 0)
        QVERIFY(QFile::resize(name, sparse));
    ReadLimits limits;
    // A 0 in the row keeps the reader's default for that limit.
    if (maxLine > 0)
        limits.maxLineBytes = maxLine;
    if (maxFile > 0)
        limits.maxFileBytes = maxFile;
    limits.bWholeFile = wholeFile;

    QStringList read;
    const QString error = readAllLines(name, limits, read);
    QCOMPARE(read, lines);
    QCOMPARE(error, reason.isEmpty() ? QStringLiteral("<no error>")
                                     : QStringLiteral("Cannot read file \"%1\". %2")
                                           .arg(QDir::current().absoluteFilePath(name), reason));
}

void TestRuntime::writeTextFileFormat()
{
    // A UTF-8 byte-order mark comes first, then each line ends in CR LF, the last line included.
    WriteTextFile(QStringLiteral("out.txt"), {QStringLiteral("0"), QStringLiteral("-1")});
    QCOMPARE(readBytes(QStringLiteral("out.txt")), QByteArray("\xEF\xBB\xBF"
                                                              "0\r\n-1\r\n"));
    // Rewriting replaces the whole content.
    WriteTextFile(QStringLiteral("out.txt"), {QStringLiteral("5")});
    QCOMPARE(readBytes(QStringLiteral("out.txt")), QByteArray("\xEF\xBB\xBF"
                                                              "5\r\n"));
    // No temporary file is left beside the written one.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

void TestRuntime::writeTextFileFailuresKeepOldContent()
{
    const QString base = QDir::current().absolutePath();
    // A directory standing where the file should be.
    QVERIFY(QDir().mkdir(QStringLiteral("taken")));
    // A directory in the way is reported as a create error, with the system's reason.
    QCOMPARE(errorOf([] { WriteTextFile(QStringLiteral("taken"), {}); }),
             QStringLiteral("Cannot create file \"%1/taken\". Is a directory").arg(base));
    // A path through a missing directory.
    QVERIFY(errorOf([] {
                WriteTextFile(QStringLiteral("nowhere/x.txt"), {});
            }).startsWith(QStringLiteral("Cannot create file \"%1/nowhere/x.txt\". ").arg(base)));

    // A write that fails part-way (file size limit) leaves the old file whole.
    QVERIFY(writeBytes(QStringLiteral("keep.txt"), QByteArray("old content")));
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Writing past RLIMIT_FSIZE raises SIGXFSZ, which ends the process by default; with the signal
    // ignored, the write fails with EFBIG instead.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 8;
    // 8 bytes is less than the new content: a byte-order mark, 100 digits and CR LF.
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = errorOf(
        [] { WriteTextFile(QStringLiteral("keep.txt"), {QString(100, QLatin1Char('9'))}); });
    // The limit and the handler are restored before any check, since a failed check returns and
    // would leave them in place for later tests.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write file \"%1/keep.txt\". ").arg(base)),
             qPrintable(message));
    // The old bytes are intact and no temporary file remains after the failure.
    QCOMPARE(readBytes(QStringLiteral("keep.txt")), QByteArray("old content"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

void TestRuntime::writeTextFileFaults_data()
{
    // op names the call to fail, nth which call of it, and error the errno it fails with. chunk
    // caps the bytes per write (0 for no cap), sizeLimit sets RLIMIT_FSIZE (0 for none), and
    // existed says whether an old file is there first.
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("nth");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("sizeLimit");
    QTest::addColumn<bool>("existed");
    QTest::addColumn<QString>("message"); // empty: the save succeeds

    // The %1 left in each template is filled in with the file's absolute path in the test.
    const auto create = [](int e) {
        return QStringLiteral("Cannot create file \"%1\". ") +
               QString::fromLocal8Bit(std::strerror(e));
    };
    const auto write = [](int e) {
        return QStringLiteral("Cannot write file \"%1\". ") +
               QString::fromLocal8Bit(std::strerror(e));
    };
    QTest::newRow("no fault -> new file") << "" << 0 << 0 << 0 << 0 << true << QString();
    QTest::newRow("no fault, no file before -> new file")
        << "" << 0 << 0 << 0 << 0 << false << QString();
    QTest::newRow("creating the temporary file fails (EIO) -> cannot create, old kept")
        << "open" << 1 << EIO << 0 << 0 << true << create(EIO);
    QTest::newRow("creating on a full disk (ENOSPC) -> cannot create, old kept")
        << "open" << 1 << ENOSPC << 0 << 0 << true << create(ENOSPC);
    // When the temporary file is refused, an existing writable file is written in place and the
    // save succeeds.
    QTest::newRow("directory takes no new files, file writable -> written in place")
        << "open" << 1 << EACCES << 0 << 0 << true << QString();
    // With no old file there is nothing to write in place, so the create error stands.
    QTest::newRow("directory takes no new files, no file -> cannot create, none made")
        << "open" << 1 << EACCES << 0 << 0 << false << create(EACCES);
    QTest::newRow("first write fails (EIO) -> cannot write, old kept")
        << "write" << 1 << EIO << 0 << 0 << true << write(EIO);
    QTest::newRow("disk full at the first write (ENOSPC) -> cannot write, old kept")
        << "write" << 1 << ENOSPC << 0 << 0 << true << write(ENOSPC);
    // Writes that take only 4 bytes each are continued until every byte is out.
    QTest::newRow("short writes of 4 bytes -> complete new file")
        << "" << 0 << 0 << 4 << 0 << true << QString();
    QTest::newRow("short write, then disk full (ENOSPC) -> cannot write, old kept")
        << "write" << 2 << ENOSPC << 4 << 0 << true << write(ENOSPC);
    QTest::newRow("short write, then disk full, no file before -> none made")
        << "write" << 2 << ENOSPC << 4 << 0 << false << write(ENOSPC);
    QTest::newRow("sync fails (EIO) -> cannot write, old kept")
        << "sync" << 1 << EIO << 0 << 0 << true << write(EIO);
    QTest::newRow("sync fails (EIO), no file before -> none made")
        << "sync" << 1 << EIO << 0 << 0 << false << write(EIO);
    QTest::newRow("sync finds the disk full (ENOSPC) -> cannot write, old kept")
        << "sync" << 1 << ENOSPC << 0 << 0 << true << write(ENOSPC);
    QTest::newRow("close reports a late error (EIO) -> cannot write, old kept")
        << "close" << 1 << EIO << 0 << 0 << true << write(EIO);
    // A failure to set the new file's permissions counts as a create error.
    QTest::newRow("permissions of the new file cannot be set (EPERM) -> cannot create, old kept")
        << "fchmod" << 1 << EPERM << 0 << 0 << true << create(EPERM);
    QTest::newRow("rename fails (EIO) -> cannot write, old kept")
        << "rename" << 1 << EIO << 0 << 0 << true << write(EIO);
    QTest::newRow("rename fails (EIO), no file before -> none made")
        << "rename" << 1 << EIO << 0 << 0 << false << write(EIO);
    // The limit makes the writes fail with EFBIG, which is reported as a write error.
    QTest::newRow("file size limit of 8 bytes (EFBIG) -> cannot write, old kept")
        << "" << 0 << 0 << 0 << 8 << true << write(EFBIG);
    // One byte per write: a failure at any one of the writes keeps the old file.
    const int size = 3 + 3 + 4 + 5; // byte-order mark, "0", "-1", "123", each with CR LF
    // The new content is 15 bytes, so one byte per write makes 15 writes, and the loop adds a row
    // that fails each one in turn.
    for (int k = 1; k <= size; ++k)
        QTest::addRow("one byte per write, write %d of %d fails -> old kept", k, size)
            << "write" << k << EIO << 1 << 0 << true << write(EIO);
}

void TestRuntime::writeTextFileFaults()
{
    QFETCH(QString, op);
    QFETCH(int, nth);
    QFETCH(int, error);
    QFETCH(int, chunk);
    QFETCH(int, sizeLimit);
    QFETCH(bool, existed);
    QFETCH(QString, message);

    const QString name = QStringLiteral("view.txt");
    const QByteArray oldBytes("\xEF\xBB\xBF"
                              "old\r\n");
    const QStringList lines{QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("123")};
    const QByteArray newBytes("\xEF\xBB\xBF"
                              "0\r\n-1\r\n123\r\n");
    if (existed)
        QVERIFY(writeBytes(name, oldBytes));

    rlimit oldLimit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    // SIGXFSZ is ignored for the whole test, so a size limit gives EFBIG instead of ending the
    // process.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QString got;
    int writes = 0;
    {
        // The fault lives only in this block, so it is gone before the follow-up save below.
        FileFault fault(op, nth, error, chunk);
        if (sizeLimit > 0) {
            rlimit small = oldLimit;
            small.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        got = errorOf([&] { WriteTextFile(name, lines); });
        // The limit is restored inside the block, before any check can return.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        // The write count is read while the fault still exists.
        writes = fault.calls(QStringLiteral("write"));
    }
    std::signal(SIGXFSZ, oldHandler);

    if (message.isEmpty()) {
        QCOMPARE(got, QStringLiteral("<no error>"));
        QCOMPARE(readBytes(name), newBytes);
        // Short writes take ceil(15 / chunk) calls: 4 for a chunk of 4, and 15 for a chunk of 1.
        if (chunk > 0)
            QCOMPARE(writes, (newBytes.size() + chunk - 1) / chunk);
    } else {
        QCOMPARE(got, message.arg(QDir::current().absoluteFilePath(name)));
        // Without an old file, a failed save must leave none, which readBytes reports as
        // "<missing>".
        QCOMPARE(readBytes(name), existed ? oldBytes : QByteArray("<missing>"));
    }
    // Nothing is left beside the file.
    QCOMPARE(QDir().entryList(QDir::Files),
             existed || message.isEmpty() ? QStringList{name} : QStringList{});

    // The program goes on: the next save succeeds.
    WriteTextFile(name, {QStringLiteral("7")});
    QCOMPARE(readBytes(name), QByteArray("\xEF\xBB\xBF"
                                         "7\r\n"));
}

void TestRuntime::writeTextFileLeavesTheSameContentAlone()
{
    const QString name = QStringLiteral("view.txt");
    const QByteArray bytes("\xEF\xBB\xBF"
                           "0\r\n-1\r\n");
    QVERIFY(writeBytes(name, bytes));
    // Set an hour back, so that a rewrite, which would set the time to now, shows.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-3600);
    {
        QFile file(name);
        // setFileTime needs an open file.
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(before, QFileDevice::FileModificationTime));
    }
    {
        // Nothing is opened: a fault in any step would otherwise show.
        FileFault fault(QStringLiteral("open"), 1, EIO);
        QCOMPARE(errorOf([&] {
                     WriteTextFile(name, {QStringLiteral("0"), QStringLiteral("-1")});
                 }),
                 QStringLiteral("<no error>"));
        QCOMPARE(fault.calls(QStringLiteral("open")), 0);
    }
    QCOMPARE(readBytes(name), bytes);
    // The modification time is unchanged, so the file was not touched.
    QCOMPARE(QFileInfo(name).lastModified(), before);

    // The same content, in other line ends, is written anew; a read-only file is refused
    // even when it holds the same content.
    QVERIFY(writeBytes(name, "\xEF\xBB\xBF"
                             "0\n-1\n"));
    // The lines are the same but the bytes differ, so the file is rewritten with CR LF.
    WriteTextFile(name, {QStringLiteral("0"), QStringLiteral("-1")});
    QCOMPARE(readBytes(name), bytes);
    QVERIFY(QFile::setPermissions(name, QFile::ReadOwner | QFile::ReadGroup));
    QCOMPARE(errorOf([&] {
                 WriteTextFile(name, {QStringLiteral("0"), QStringLiteral("-1")});
             }),
             QStringLiteral("Cannot create file \"%1\". %2")
                 .arg(QDir::current().absoluteFilePath(name),
                      QString::fromLocal8Bit(std::strerror(EACCES))));
}

void TestRuntime::writeTextFileKeepsModeAndLinks()
{
    const QString base = QDir::current().absolutePath();
    // The new file keeps the old one's permissions.
    QVERIFY(writeBytes(QStringLiteral("mode.txt"), "old"));
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    QVERIFY(QFile::setPermissions(QStringLiteral("mode.txt"), mode));
    WriteTextFile(QStringLiteral("mode.txt"), {QStringLiteral("1")});
    // 0x7077 keeps QFile's owner, group and other bits and drops the user bits (0x0700), which Qt
    // fills in for the current user.
    constexpr int ownerGroupOther = 0x7077;
    QCOMPARE(int(QFileInfo(QStringLiteral("mode.txt")).permissions()) & ownerGroupOther, int(mode));

    // A read-only file is refused before anything is written, even for root.
    QVERIFY(writeBytes(QStringLiteral("ro.txt"), "old"));
    // ReadUser is given as well, so the current user has no write bit either.
    QVERIFY(QFile::setPermissions(QStringLiteral("ro.txt"),
                                  QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup));
    QCOMPARE(errorOf([] { WriteTextFile(QStringLiteral("ro.txt"), {QStringLiteral("1")}); }),
             QStringLiteral("Cannot create file \"%1/ro.txt\". Permission denied").arg(base));
    QCOMPARE(readBytes(QStringLiteral("ro.txt")), QByteArray("old"));

    // A symbolic link stays a link; its target gets the new content.
    QVERIFY(writeBytes(QStringLiteral("target.txt"), "old"));
    QVERIFY(QFile::link(QStringLiteral("target.txt"), QStringLiteral("link.txt")));
    WriteTextFile(QStringLiteral("link.txt"), {QStringLiteral("2")});
    // The link is not replaced by a regular file, and its target holds the new content.
    QVERIFY(QFileInfo(QStringLiteral("link.txt")).isSymLink());
    QCOMPARE(readBytes(QStringLiteral("target.txt")), QByteArray("\xEF\xBB\xBF"
                                                                 "2\r\n"));
}

void TestRuntime::writeTextFileInPlaceKeepsTheFileWhole_data()
{
    // The directory takes no new files (creating the temporary file fails with EACCES), so
    // the writer writes in place. failWrites: the writes made to fail (EIO, or ENOSPC with a
    // chunk); sizeLimit: a file size limit instead.
    QTest::addColumn<QByteArray>("oldBytes");
    QTest::addColumn<QList<int>>("failWrites");
    QTest::addColumn<int>("error");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<int>("sizeLimit");
    QTest::addColumn<QString>("reason"); // empty: the save succeeds
    const QByteArray shortOld("\xEF\xBB\xBF"
                              "1\r\n");
    // longOld is 55 bytes (3 + 13 × 4) against the 15 bytes of the new content, so the file must
    // be cut. shortOld is 6 bytes.
    const QByteArray longOld = "\xEF\xBB\xBF" + QByteArray("-1\r\n").repeated(13);
    const QString eio = QString::fromLocal8Bit(std::strerror(EIO));
    const QString enospc = QString::fromLocal8Bit(std::strerror(ENOSPC));
    QTest::newRow("longer new content -> written")
        << shortOld << QList<int>{} << 0 << 0 << 0 << QString();
    QTest::newRow("shorter new content -> written and cut to its length")
        << longOld << QList<int>{} << 0 << 0 << 0 << QString();
    // A limit of 10 bytes lets the 6-byte old content be written back, but not the 15 new bytes.
    QTest::newRow("file size limit below the new content (EFBIG) -> old content back")
        << shortOld << QList<int>{} << 0 << 0 << 10 << QString::fromLocal8Bit(std::strerror(EFBIG));
    QTest::newRow("the write fails (EIO) -> old content back")
        << longOld << QList<int>{1} << EIO << 0 << 0 << eio;
    // With writes of 4 bytes, the second write fails after the first 4 bytes are in place, and the
    // old content must then be written back.
    QTest::newRow("disk full after 4 bytes (ENOSPC) -> old content back")
        << shortOld << QList<int>{2} << ENOSPC << 4 << 0 << enospc;
    // The third write fails after 8 bytes, and the 55-byte old content must be restored whole.
    QTest::newRow("disk full after 8 of a longer old content -> old content back")
        << longOld << QList<int>{3} << ENOSPC << 4 << 0 << enospc;
    // Write 1 is the new content and write 2 is the write back; when both fail, the message
    // carries both reasons.
    QTest::newRow("the write and the write back fail -> told the file may be incomplete")
        << longOld << QList<int>{1, 2} << EIO << 0 << 0
        << eio + "; the old content could not be written back either (" + eio +
               "), so the file may be incomplete";
}

void TestRuntime::writeTextFileInPlaceKeepsTheFileWhole()
{
    QFETCH(QByteArray, oldBytes);
    QFETCH(QList<int>, failWrites);
    QFETCH(int, error);
    QFETCH(int, chunk);
    QFETCH(int, sizeLimit);
    QFETCH(QString, reason);
    const QString name = QStringLiteral("view_DISTANCE.txt");
    const QStringList lines{QStringLiteral("0"), QStringLiteral("-1"), QStringLiteral("123")};
    const QByteArray newBytes("\xEF\xBB\xBF"
                              "0\r\n-1\r\n123\r\n");
    QVERIFY(writeBytes(name, oldBytes));

    rlimit oldLimit{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &oldLimit), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    QString got;
    {
        // The first open, of the temporary file, fails with EACCES, so the writer falls back to
        // writing in place. chunk sets the size of each write.
        FileFault fault(QStringLiteral("open"), 1, EACCES, chunk);
        // Each listed write call fails as well, counted across the new content and the write back.
        for (const int nth : failWrites)
            fault.also(QStringLiteral("write"), nth, error);
        if (sizeLimit > 0) {
            rlimit small = oldLimit;
            small.rlim_cur = rlim_t(sizeLimit);
            QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
        }
        got = errorOf([&] { WriteTextFile(name, lines); });
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        QCOMPARE(fault.calls(QStringLiteral("open")), 2); // the temporary file, then in place
    }
    std::signal(SIGXFSZ, oldHandler);

    QCOMPARE(got, reason.isEmpty() ? QStringLiteral("<no error>")
                                   : QStringLiteral("Cannot write file \"%1\". %2")
                                         .arg(QDir::current().absoluteFilePath(name), reason));
    // When the write back also failed, the content is not checked, since it may be anything.
    if (reason.isEmpty())
        QCOMPARE(readBytes(name), newBytes);
    else if (failWrites.size() < 2)
        QCOMPARE(readBytes(name), oldBytes);
    // Writing in place leaves no other file behind.
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{name});
}

void TestRuntime::writeTextFileSyncsTheFolder_data()
{
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("reported");
    QTest::newRow("folder sync fails (EIO) -> reported") << "syncDir" << EIO << true;
    QTest::newRow("folder cannot be opened (ENOMEM) -> reported") << "openDir" << ENOMEM << true;
    QTest::newRow("folder without read permission (EACCES) -> saved, logged")
        << "openDir" << EACCES << false;
    QTest::newRow("folder open gives no descriptor (EBADF) -> saved, logged")
        << "openDir" << EBADF << false;
    QTest::newRow("file system without folder syncs (EINVAL) -> saved, logged")
        << "syncDir" << EINVAL << false;
    QTest::newRow("folder sync not supported (ENOTSUP) -> saved, logged")
        << "syncDir" << ENOTSUP << false;
    QTest::newRow("read-only file system under the folder sync (EROFS) -> saved, logged")
        << "syncDir" << EROFS << false;
}

void TestRuntime::writeTextFileSyncsTheFolder()
{
    const QString name = QStringLiteral("view.txt");
    {
        // Each rename is followed by a sync of the folder; a file written in place needs none.
        FileFault fault(QString(), 0, 0);
        WriteTextFile(name, {QStringLiteral("1")});
        WriteTextFile(name, {QStringLiteral("2")});
        // Two saves make two renames, with a folder sync after each.
        QCOMPARE(fault.calls(QStringLiteral("rename")), 2);
        QCOMPARE(fault.calls(QStringLiteral("syncDir")), 2);
    }
    {
        FileFault fault(QStringLiteral("open"), 1, EACCES);
        WriteTextFile(name, {QStringLiteral("3")});
        // A file written in place needs no rename, so the folder is not synced.
        QCOMPARE(fault.calls(QStringLiteral("syncDir")), 0);
    }
    QCOMPARE(readBytes(name), QByteArray("\xEF\xBB\xBF"
                                         "3\r\n"));

    // A folder that cannot be synced fails the save, which says that the new content is in
    // place: it may not survive a power loss. A folder that cannot be opened for reading,
    // or a file system without folder syncs, only costs that durability: the save stands,
    // and the writer's log says why.
    QFETCH(QString, op);
    QFETCH(int, error);
    QFETCH(bool, reported);
    // Turns on info messages for the writer's log category, so the logged reasons reach QtTest.
    QLoggingCategory::setFilterRules(QStringLiteral("zorvik.files.info=true"));
    // The guard resets the rules even when a check returns early.
    const auto rules = qScopeGuard([] { QLoggingCategory::setFilterRules(QString()); });
    {
        FileFault fault(op, 1, error);
        const QString reason = QString::fromLocal8Bit(std::strerror(error));
        // ignoreMessage also fails the test if no info message ends with the reason, so the log is
        // checked, not just silenced.
        if (!reported)
            QTest::ignoreMessage(QtInfoMsg,
                                 QRegularExpression(QRegularExpression::escape(reason) + "$"));
        QCOMPARE(errorOf([&] { WriteTextFile(name, {QStringLiteral("4")}); }),
                 reported ? QStringLiteral("Cannot write file \"%1\". The new content is in "
                                           "place, but the folder could not be synced: %2")
                                .arg(QDir::current().absoluteFilePath(name), reason)
                          : QStringLiteral("<no error>"));
        // A folder that cannot be opened is never synced.
        QCOMPARE(fault.calls(QStringLiteral("syncDir")), op == QLatin1String("syncDir") ? 1 : 0);
    }
    QCOMPARE(readBytes(name), QByteArray("\xEF\xBB\xBF"
                                         "4\r\n"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{name});
}

void TestRuntime::writeTextFileRefusesWhatIsNoRegularFile()
{
    // A link to a device or a named pipe is never replaced, nor written through.
    QVERIFY(QFile::link(QStringLiteral("/dev/null"), QStringLiteral("null.txt")));
    // makeFifo creates a named pipe that has no writer.
    QVERIFY(makeFifo(QStringLiteral("pipe.txt")));
    const FifoRelease release(QStringLiteral("pipe.txt"), 5);
    for (const auto &[name, reason] :
         {std::pair{"null.txt", "Is a character device, not a regular file"},
          std::pair{"pipe.txt", "Is a named pipe (FIFO), not a regular file"}}) {
        const QString file = QLatin1String(name);
        QCOMPARE(errorOf([&] { WriteTextFile(file, {QStringLiteral("1")}); }),
                 QStringLiteral("Cannot create file \"%1\". %2")
                     .arg(QDir::current().absoluteFilePath(file), QLatin1String(reason)));
    }
    // The link is still a link; no regular file was put in its place.
    QVERIFY(QFileInfo(QStringLiteral("null.txt")).isSymLink());
    struct stat null = {};
    // /dev/null is still a character device, so nothing written through the link replaced it.
    QVERIFY(::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode));
    // QDir::System is needed to list the FIFO and the link to a device. No temporary file sits
    // beside them.
    QCOMPARE(QDir().entryList(QDir::Files | QDir::System),
             (QStringList{QStringLiteral("null.txt"), QStringLiteral("pipe.txt")}));
}

void TestRuntime::errorKinds_data()
{
    // Each error kind as a real failure raises it: its kind, its name as the last-chance
    // report shows it, and its message.
    QTest::addColumn<QString>("failure");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("kindName");
    QTest::addColumn<QString>("message");
    QTest::newRow("missing file -> FileOpenError")
        << "open" << int(ErrorKind::FileOpen) << "FileOpenError"
        << "Cannot open file \"%1/missing.txt\". No such file or directory";
    QTest::newRow("directory in the save's way -> FileCreateError")
        << "directory" << int(ErrorKind::FileCreate) << "FileCreateError"
        << "Cannot create file \"%1/adir\". Is a directory";
    QTest::newRow("read-only file -> FileCreateError")
        << "read-only" << int(ErrorKind::FileCreate) << "FileCreateError"
        << "Cannot create file \"%1/ro.txt\". Permission denied";
    QTest::newRow("line beyond the limit -> FileReadError")
        << "long line" << int(ErrorKind::FileRead) << "FileReadError"
        << "Cannot read file \"%1/long.txt\". Line 1 is longer than 64 KiB";
    QTest::newRow("failed sync -> FileWriteError")
        << "sync" << int(ErrorKind::FileWrite) << "FileWriteError"
        << "Cannot write file \"%1/out.txt\". Input/output error";
    QTest::newRow("not a number -> ConvertError")
        << "float" << int(ErrorKind::Convert) << "ConvertError"
        << "'1,5' is not a valid floating point value";
    QTest::newRow("not an integer -> ConvertError")
        << "integer" << int(ErrorKind::Convert) << "ConvertError"
        << "'x' is not a valid integer value";
    QTest::newRow("not UTF-8 -> EncodingError")
        << "encoding" << int(ErrorKind::Encoding) << "EncodingError"
        << "No mapping for the Unicode character exists in the target multi-byte code page";
}

void TestRuntime::errorKinds()
{
    QFETCH(QString, failure);
    QFETCH(int, kind);
    QFETCH(QString, kindName);
    QFETCH(QString, message);
    // Every row gets every fixture, in the fresh folder that init() makes for it.
    QVERIFY(QDir().mkdir(QStringLiteral("adir")));
    QVERIFY(writeBytes(QStringLiteral("ro.txt"), "old"));
    // With no write bit for the owner or the current user, the save is refused.
    QVERIFY(QFile::setPermissions(QStringLiteral("ro.txt"), QFile::ReadOwner | QFile::ReadUser));
    // Two bytes that do not form valid UTF-8, for the encoding row.
    QVERIFY(writeBytes(QStringLiteral("bad.txt"), "\xC3\x28"));
    // One byte over the default 64 KiB line limit.
    QVERIFY(writeBytes(QStringLiteral("long.txt"), QByteArray(64 * 1024 + 1, '1')));
    // Each value of the failure column maps to a call that raises that kind of error.
    const QMap<QString, std::function<void()>> failures{
        {"open", [] { LineReader r(QStringLiteral("missing.txt")); }},
        {"directory", [] { WriteTextFile(QStringLiteral("adir"), {}); }},
        {"read-only", [] { WriteTextFile(QStringLiteral("ro.txt"), {}); }},
        {"sync",
         [] {
             // The first sync of the save fails with EIO, which the writer reports as a write
             // error.
             FileFault fault(QStringLiteral("sync"), 1, EIO);
             WriteTextFile(QStringLiteral("out.txt"), {});
         }},
        {"long line", [] { LineReader(QStringLiteral("long.txt")).readLine(); }},
        {"float", [] { StrToFloat(QStringLiteral("1,5")); }},
        {"integer", [] { StrToInt(QStringLiteral("x")); }},
        {"encoding", [] { LineReader(QStringLiteral("bad.txt")).readLine(); }},
    };
    // Checked first, because looking up a name the map lacks would give an empty function.
    QVERIFY(failures.contains(failure));
    try {
        failures[failure]();
        // Reached only if no ZError was thrown.
        QFAIL("no error");
    } catch (const ZError &e) {
        QCOMPARE(int(e.kind()), kind);
        QCOMPARE(e.kindName(), kindName);
        // The %1 in each expected message is the current folder.
        QCOMPARE(e.message(), message.arg(QDir::currentPath()));
        // what() holds the same message in UTF-8.
        QCOMPARE(QString::fromUtf8(e.what()), e.message());
    }
}

void TestRuntime::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a stop") << "value"
                                        << "value.";
    // The rows agree with a cut at the full stop in code order: the quote (0x27) and the closing
    // parenthesis (0x29) sort before '.' (0x2E) and get none, while the slash (0x2F), digits and
    // letters sort after it and get one.
    QTest::newRow("quote gets none (sorts before the stop)") << "'x'"
                                                             << "'x'";
    QTest::newRow("closing parenthesis gets none") << "(x)"
                                                   << "(x)";
    QTest::newRow("stop already there") << "done."
                                        << "done.";
    QTest::newRow("slash gets a stop") << "a/"
                                       << "a/.";
    QTest::newRow("digit gets a stop") << "row 3"
                                       << "row 3.";
    // An empty message gets no stop.
    QTest::newRow("empty stays empty") << ""
                                       << "";
}

void TestRuntime::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(WithFullStop(message), shown);
}

// Runs the tests under a QCoreApplication, with no GUI.
QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
