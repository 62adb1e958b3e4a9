// Endurance of the window with the shipped catalogues: thousands of category switches and
// Convert clicks with random values and units. Memory stays flat, no file descriptor is
// left open, nothing is reported, and every saved-selection file is well formed at the end,
// with the names of its units recorded.
#include "TestFiles.h"
#include "catalogue/Catalogue.h"
#include "catalogue/Categories.h"
#include "catalogue/SelectionNames.h"
#include "window/Zorvik.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

constexpr int Switches = 2000;
constexpr int ConvertsPerSwitch = 10; // 20,000 Convert clicks in all
// A warm-up fills Qt's caches (fonts, glyphs, style) and opens what Qt keeps open before
// memory and descriptors are first counted.
constexpr int WarmUpSwitches = 100;
// What resident memory may grow by after the warm-up. A leak of one small text per row and
// click would add several megabytes over the 20,000 clicks.
constexpr qint64 AllowedGrowthKiB = 4096;

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QRegularExpression rss(QStringLiteral("VmRSS:\\s+(\\d+) kB"));
    return rss.match(QString::fromLatin1(status.readAll())).captured(1).toLongLong();
}

int openDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd"))
                   .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System)
                   .size());
}

// A value as a user might type it: mostly plain numbers over a wide range of magnitudes,
// sometimes a sign, an exponent, zero, an infinity or the largest doubles.
QString randomValue(QRandomGenerator &random)
{
    switch (random.bounded(20)) {
    case 0:
        return QStringLiteral("0");
    case 1:
        return QStringLiteral("INF");
    case 2:
        return QStringLiteral("1.7976931348623157e308");
    case 3:
        return QStringLiteral("-4.9e-324");
    default:
        break;
    }
    const double rMantissa = 1.0 + random.generateDouble() * 9.0;
    const int iExponent = random.bounded(-40, 41);
    QString s = QString::number(rMantissa, 'f', random.bounded(0, 7));
    if (random.bounded(4) == 0)
        s.prepend(QLatin1Char('-'));
    return s + QStringLiteral("e%1").arg(iExponent);
}

} // namespace

class TestEndurance : public QObject
{
    Q_OBJECT

private slots:
    void switchesAndConverts();
};

void TestEndurance::switchesAndConverts()
{
    testfiles::TempWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(testfiles::copyDataFiles(QStringLiteral(DATA_DIR)));

    QStringList reports;
    // The reports are recorded while the test runs; the default box comes back after it.
    struct RestoreReport
    {
        std::function<void(const QString &)> old = ErrorReport;
        ~RestoreReport() { ErrorReport = old; }
    } restoreReport;
    ErrorReport = [&reports](const QString &message) { reports << message; };
    QRandomGenerator random(10);

    {
        auto w = std::make_unique<TForm2>();
        w->show();
        int descriptorsBefore = 0;
        qint64 memoryAfterWarmUp = 0;
        int converts = 0;
        int current = 0;
        for (int s = 0; s < Switches; ++s) {
            if (s == WarmUpSwitches) {
                memoryAfterWarmUp = residentKiB();
                descriptorsBefore = openDescriptors();
            }
            int next = int(random.bounded(CategoryCount - 1));
            next += next >= current ? 1 : 0;
            w->CategoryButtons[next]->click();
            current = next;

            const int units = w->cbx_unit01->count();
            for (int c = 0; c < ConvertsPerSwitch; ++c) {
                // Now and then another unit in a random row, or none.
                if (random.bounded(3) == 0)
                    w->Rows[random.bounded(13)].cbx_unit->setCurrentIndex(
                        int(random.bounded(-1, units)));
                const int entry = int(random.bounded(13));
                if (w->Rows[entry].cbx_unit->currentIndex() < 0)
                    w->Rows[entry].cbx_unit->setCurrentIndex(int(random.bounded(units)));
                w->SBn_Clear->click();
                w->Rows[entry].ed_value->setText(randomValue(random));
                w->SBn_Convert->click();
                ++converts;
            }
            // Reports are posted, and the window repaints, when events are processed; a
            // repaint per switch would take most of the time.
            if (s % 10 == 9) {
                QCoreApplication::processEvents();
                QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
            }
        }
        QCoreApplication::processEvents();
        QVERIFY2(reports.isEmpty(), qPrintable(reports.join('\n')));
        const qint64 memoryAtEnd = residentKiB();
        const int descriptorsAfter = openDescriptors();
        qInfo("%d switches, %d Convert clicks; resident memory after warm-up %lld KiB, at the "
              "end %lld KiB; open descriptors after warm-up %d, at the end %d",
              Switches, converts, memoryAfterWarmUp, memoryAtEnd, descriptorsBefore,
              descriptorsAfter);
        QCOMPARE(converts, Switches * ConvertsPerSwitch);
        QCOMPARE(descriptorsAfter, descriptorsBefore);
#ifndef __SANITIZE_ADDRESS__
        // AddressSanitizer holds freed memory back for a while, so there memory grows by
        // design; its leak check at exit stands in for this one.
        QVERIFY2(memoryAtEnd - memoryAfterWarmUp <= AllowedGrowthKiB,
                 qPrintable(QString::number(memoryAtEnd - memoryAfterWarmUp)));
#endif
        QVERIFY(w->close());
    }

    // Every saved-selection file: the byte-order mark, then 13 lines each holding -1 or the
    // position of one of the category's units, each ended by CR LF; nothing else beside the
    // data files.
    for (const Category &category : Categories) {
        UnitTable table;
        const int units = LoadCatalogue(
            QString::fromLatin1(category.catalogueFile), table, [] {}, [](const QString &) {});
        const auto names = ReadSavedNames(QLatin1String(SelectionNamesFileName),
                                          QLatin1String(category.selectionFile));
        QFile file(QString::fromLatin1(category.selectionFile));
        QVERIFY2(file.open(QIODevice::ReadOnly), category.selectionFile);
        const QByteArray bytes = file.readAll();
        QList<QByteArray> lines = bytes.mid(3).split('\n');
        QCOMPARE(lines.size(), 14); // 13 lines and the empty text after the last line end
        QByteArray rewritten("\xEF\xBB\xBF");
        for (qsizetype k = 0; k < 13; ++k) {
            bool ok = false;
            const int index = lines[k].chopped(lines[k].endsWith('\r') ? 1 : 0).toInt(&ok);
            QVERIFY2(ok && index >= -1 && index < units, category.selectionFile);
            rewritten += QByteArray::number(index) + "\r\n";
            // The names file records the positions just saved, so each row keeps its unit.
            QVERIFY2(names && (*names)[k].iIndex == index, category.selectionFile);
        }
        QCOMPARE(bytes, rewritten);
    }
    // Beside the data files only the names file, which stays small.
    QCOMPARE(QDir().entryList(QDir::Files).size(), 2 * CategoryCount + 1);
    QVERIFY(QFileInfo(QLatin1String(SelectionNamesFileName)).size() < 64 * 1024);
}

QTEST_MAIN(TestEndurance)
#include "tst_endurance.moc"
