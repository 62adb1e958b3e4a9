// Times PowersOfTen over numbers from 10^-300 to 10^300, and one Convert click with all
// thirteen rows holding a unit, in the real window drawn offscreen.
#include "WindowBenchmarkMain.h"
#include "runtime/TextFiles.h"
#include "window/Zorvik.h"
#include "wording/PowersOfTen.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A catalogue file of the given units (name, plural, abbreviation, factor), written as the
// program writes its files.
void writeCatalogue(const QString &sFile, const QList<QStringList> &units)
{
    // Each label is padded with dots to 29 characters, so "Name" becomes "Name" and 25 dots, and
    // the value follows straight after, as in the catalogue files.
    const auto label = [](const char *sWord) {
        return QString::fromLatin1(sWord).leftJustified(29, QLatin1Char('.'));
    };
    // The six empty strings fill the six header lines that come before the first record.
    QStringList lines(6, QString());
    // Each unit takes six lines: its four labelled values, an empty line, then "-", or "$" after
    // the last unit to end the catalogue.
    for (qsizetype k = 0; k < units.size(); ++k)
        lines << label("Name") + units[k][0] << label("Plural") + units[k][1]
              << label("Abbreviation") + units[k][2] << label("Units per base") + units[k][3]
              << QString() << (k + 1 == units.size() ? QStringLiteral("$") : QStringLiteral("-"));
    WriteTextFile(sFile, lines);
}

void BM_PowersOfTen(benchmark::State &state)
{
    // One number per 7/3 decades, each with a different leading part.
    std::vector<double> numbers;
    // About 258 values. The exponent steps by thirds of a decade, so the leading part cycles
    // through roughly 1.2345, 2.66 and 5.73. The ends, near 1.2e-300 and 5.7e299, stay normal and
    // finite doubles.
    for (double e = -300; e <= 300; e += 7.0 / 3.0)
        numbers.push_back(std::pow(10.0, e) * 1.2345);
    QString sDecimal, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota;
    bool UsePlural = false;
    std::size_t k = 0;
    // The index wraps to 0 after the last number, so a long run cycles through the same list.
    for (auto _ : state) {
        PowersOfTen(numbers[k], sDecimal, sPrefix, sAbbrev, sCommonNam, sMathNota, sENota,
                    UsePlural);
        // Marking the decimal text as used keeps the call from being dropped as dead code.
        benchmark::DoNotOptimize(sDecimal.constData());
        if (++k == numbers.size())
            k = 0;
    }
}
BENCHMARK(BM_PowersOfTen);

void BM_ConvertClick(benchmark::State &state)
{
    // The temporary folder lives until the benchmark returns, and the relative file names below
    // resolve inside it.
    QTemporaryDir dir;
    QDir::setCurrent(dir.path());
    // The meter has factor 1, so it is the base; each other factor is how many of that unit make
    // one meter.
    writeCatalogue(QStringLiteral("DISTANCE.txt"),
                   {{"meter", "meters", "m", "1"},
                    {"foot", "feet", "ft", "3.2808398950131234"},
                    {"furlong", "furlongs", "x", "0.0049709695378986715"},
                    {"light-year", "light-years", "ly", "1.0570008340246154E-16"}});
    // Each of the RowCount rows selects unit row % 4, so the rows cycle through meter, foot,
    // furlong and light-year.
    QStringList selections;
    for (int row = 0; row < RowCount; ++row)
        selections << QString::number(row % 4);
    WriteTextFile(QStringLiteral("view_DISTANCE.txt"), selections);
    TForm2 window;
    window.show();
    QApplication::processEvents();
    // The same value is typed before every click, so each iteration converts identical input.
    for (auto _ : state) {
        window.ed_value01->setText(QStringLiteral("1500"));
        window.SBn_Convert->click();
    }
    // The result is checked once, after the timing. The thirteenth row holds unit 12 % 4 = 0, the
    // meter, and must show km.
    if (window.ed_abbrev13->text() != QLatin1String("km"))
        state.SkipWithError("the click did not convert");
    window.hide();
}
BENCHMARK(BM_ConvertClick)->Unit(benchmark::kMicrosecond);

} // namespace

// The window is local to the benchmark, so it is gone before the application; no beforeExit is
// needed.
int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv);
}
