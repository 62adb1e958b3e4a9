// The runtime layer: number grammar, integer grammar, line reading and atomic writing.
#include "runtime/NumberText.h"
#include "runtime/TextFiles.h"
#include "runtime/ZError.h"
#include "../TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <clocale>
#include <cmath>
#include <cstring>
#include <limits>
#include <sys/resource.h>
#include <csignal>

using namespace testfiles;

namespace {

bool sameBits(double a, double b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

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

    void writeTextFileFormat();
    void writeTextFileFailuresKeepOldContent();
    void fullStopRule_data();
    void fullStopRule();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldCwd;
};

void TestRuntime::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldCwd = QDir::currentPath();
    QDir::setCurrent(m_dir->path());
}

void TestRuntime::cleanup()
{
    QDir::setCurrent(m_oldCwd);
    m_dir.reset();
}

void TestRuntime::strToFloatAccepts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    const double inf = std::numeric_limits<double>::infinity();
    QTest::newRow("integer 1") << "1" << 1.0;
    QTest::newRow("0.001") << "0.001" << 0.001;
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
    QTest::newRow("underflow reads as zero") << "1e-400" << 0.0;
    QTest::newRow("zero with a huge exponent") << "0e999999999999" << 0.0;
    QTest::newRow("INF") << "INF" << inf;
    QTest::newRow("inf in lower case") << "inf" << inf;
    QTest::newRow("+Inf") << "+Inf" << inf;
    QTest::newRow("-INF after blanks") << "  -INF" << -inf;
    QTest::newRow("many digits") << "0.30000000000000000000000000000000000001" << 0.3;
}

void TestRuntime::strToFloatAccepts()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double value = StrToFloat(text);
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
    QTest::newRow("tab is not a blank") << "\t1";
    QTest::newRow("non-breaking space") << QStringLiteral("1\u00A0");
    QTest::newRow("hex") << "0x10";
    QTest::newRow("trailing letter") << "12m";
    QTest::newRow("INF with trailing blank") << "INF ";
    QTest::newRow("-NAN is no word") << "-NAN";
    QTest::newRow("INFINITY") << "INFINITY";
    QTest::newRow("Arabic-Indic digits") << QStringLiteral("\u0661\u0662");
    QTest::newRow("fullwidth digit") << QStringLiteral("\uFF11");
}

void TestRuntime::strToFloatRejects()
{
    QFETCH(QString, text);
    QCOMPARE(errorOf([&] { StrToFloat(text); }),
             QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

void TestRuntime::strToFloatIgnoresLocale()
{
    const QLocale oldDefault;
    const std::string oldC = std::setlocale(LC_ALL, nullptr);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8"); // may be missing; the Qt default changes anyway
    const double value = StrToFloat(QStringLiteral("1.5"));
    const QString comma = errorOf([] { StrToFloat(QStringLiteral("1,5")); });
    const QString written = IntToStr(-1234567);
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
    QTest::newRow("leading blanks") << "  12" << true << 12;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("max int") << "2147483647" << true << 2147483647;
    QTest::newRow("min int") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("above max int") << "2147483648" << false << 0;
    QTest::newRow("below min int") << "-2147483649" << false << 0;
    QTest::newRow("huge") << "99999999999999999999999" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("trailing blank") << "12 " << false << 0;
    QTest::newRow("decimal") << "1.0" << false << 0;
    QTest::newRow("hex") << "$1F" << false << 0;
}

void TestRuntime::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, expected);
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
    QTest::newRow("lone CR") << QByteArray("a\rb\r") << QStringList{"a", "b"};
    QTest::newRow("mixed, empty lines kept") << QByteArray("a\r\n\n\rb") << QStringList{"a", "", "", "b"};
    QTest::newRow("no final terminator") << QByteArray("a\r\nb") << QStringList{"a", "b"};
    QTest::newRow("CR CR LF is two lines") << QByteArray("a\r\r\nb") << QStringList{"a", "", "b"};
    QTest::newRow("byte-order mark skipped") << QByteArray("\xEF\xBB\xBFx\r\n") << QStringList{"x"};
    QTest::newRow("mark inside a later line kept")
        << QByteArray("x\n\xEF\xBB\xBFy") << QStringList{"x", QStringLiteral("\uFEFFy")};
    QTest::newRow("only a byte-order mark") << QByteArray("\xEF\xBB\xBF") << QStringList{};
    QTest::newRow("empty file") << QByteArray() << QStringList{};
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
    QCOMPARE(reader.readLine(), QString()); // exhausted: the empty text
    QVERIFY(reader.endOfStream());
}

void TestRuntime::lineReaderAcrossBufferBoundary()
{
    // CR LF split across the 4096-byte read, and a multi-byte character split likewise.
    QByteArray bytes(4095, 'a');
    bytes += "\r\n";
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
    QTest::newRow("UTF-16 with its byte-order mark") << QByteArray("\xFF\xFEh\0i\0", 6) << 0;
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
    QCOMPARE(errorOf([&] { reader.readLine(); }),
             QStringLiteral("No mapping for the Unicode character exists in the target "
                            "multi-byte code page"));
}

void TestRuntime::lineReaderOpenErrors()
{
    const QString base = QDir::current().absolutePath();
    QCOMPARE(errorOf([] { LineReader r(QStringLiteral("missing.txt")); }),
             QStringLiteral("Cannot open file \"%1/missing.txt\". No such file or directory")
                 .arg(base));
    QVERIFY(QDir().mkdir(QStringLiteral("adir")));
    QCOMPARE(errorOf([] { LineReader r(QStringLiteral("adir")); }),
             QStringLiteral("Cannot open file \"%1/adir\". Is a directory").arg(base));
}

void TestRuntime::writeTextFileFormat()
{
    writeTextFile(QStringLiteral("out.txt"), {QStringLiteral("0"), QStringLiteral("-1")});
    QCOMPARE(readBytes(QStringLiteral("out.txt")), QByteArray("\xEF\xBB\xBF" "0\r\n-1\r\n"));
    // Rewriting replaces the whole content.
    writeTextFile(QStringLiteral("out.txt"), {QStringLiteral("5")});
    QCOMPARE(readBytes(QStringLiteral("out.txt")), QByteArray("\xEF\xBB\xBF" "5\r\n"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("out.txt")});
}

void TestRuntime::writeTextFileFailuresKeepOldContent()
{
    const QString base = QDir::current().absolutePath();
    // A directory standing where the file should be.
    QVERIFY(QDir().mkdir(QStringLiteral("taken")));
    QCOMPARE(errorOf([] { writeTextFile(QStringLiteral("taken"), {}); }),
             QStringLiteral("Cannot create file \"%1/taken\". Is a directory").arg(base));
    // A path through a missing directory.
    QVERIFY(errorOf([] { writeTextFile(QStringLiteral("nowhere/x.txt"), {}); })
                .startsWith(QStringLiteral("Cannot create file \"%1/nowhere/x.txt\". ").arg(base)));

    // A write that fails part-way (file size limit) leaves the old file whole.
    QVERIFY(writeBytes(QStringLiteral("keep.txt"), QByteArray("old content")));
    rlimit old{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 8;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString message = errorOf([] {
        writeTextFile(QStringLiteral("keep.txt"), {QString(100, QLatin1Char('9'))});
    });
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    QVERIFY2(message.startsWith(QStringLiteral("Cannot write file \"%1/keep.txt\". ").arg(base)),
             qPrintable(message));
    QCOMPARE(readBytes(QStringLiteral("keep.txt")), QByteArray("old content"));
    QCOMPARE(QDir().entryList(QDir::Files), QStringList{QStringLiteral("keep.txt")});
}

void TestRuntime::fullStopRule_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter gets a stop") << "value" << "value.";
    QTest::newRow("quote gets none (sorts before the stop)") << "'x'" << "'x'";
    QTest::newRow("closing parenthesis gets none") << "(x)" << "(x)";
    QTest::newRow("stop already there") << "done." << "done.";
    QTest::newRow("slash gets a stop") << "a/" << "a/.";
    QTest::newRow("digit gets a stop") << "row 3" << "row 3.";
    QTest::newRow("empty stays empty") << "" << "";
}

void TestRuntime::fullStopRule()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(withFullStop(message), shown);
}

QTEST_GUILESS_MAIN(TestRuntime)
#include "tst_runtime.moc"
