// Times one category switch in the real window drawn offscreen: a click on the other
// category's button runs both change handlers, so two saves and two loads of a catalogue
// of 101 units with 13 saved selections. Each repetition is one switch, so the aggregates
// are the distribution of single switches: median, 90th percentile, maximum.
//
// The files live in a new temporary folder of the system's (memoryfs:0) or, where there is
// one, of /dev/shm (memoryfs:1), which shows the program's own work without the disk.
// With changed:1 the user picks another unit in row 01 before each switch (outside the
// timing), so the first save has new content to write; with changed:0 both saves find
// their file already holding what they would write.
#include "WindowBenchmarkMain.h"
#include "window/Zorvik.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int UnitCount = 101;

// A catalogue of UnitCount units with distinct names, plural names, abbreviations and
// factors, as the program's catalogue files are laid out.
QByteArray catalogue(const char *sWord)
{
    QByteArray bytes("\xEF\xBB\xBF");
    bytes += QByteArray(sWord) + " units for the benchmark\r\n\r\n\r\n\r\n\r\n\r\n";
    const auto labelled = [](const char *sLabel, const QByteArray &value) {
        return QByteArray(sLabel).leftJustified(29, '.') + value + "\r\n";
    };
    for (int k = 0; k < UnitCount; ++k) {
        const QByteArray number = QByteArray::number(k);
        bytes += labelled("Name", QByteArray(sWord) + " unit " + number);
        bytes += labelled("Plural", QByteArray(sWord) + " units " + number);
        bytes += labelled("Abbreviation", k % 3 == 0 ? QByteArray("x") : "u" + number);
        bytes += labelled("Units per base", QByteArray::number(1.0 + k * 0.37, 'g', 17));
        bytes += "definition\r\n";
        bytes += k + 1 == UnitCount ? "$\r\n" : "---\r\n";
    }
    return bytes;
}

QByteArray selections(int iFirst)
{
    QByteArray bytes("\xEF\xBB\xBF");
    for (int row = 0; row < 13; ++row)
        bytes += QByteArray::number((iFirst + row * 7) % UnitCount) + "\r\n";
    return bytes;
}

bool write(const QString &sName, const QByteArray &bytes)
{
    QFile file(sName);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A working folder with Distance and Time and the window showing Distance.
struct Fixture
{
    std::unique_ptr<QTemporaryDir> dir;
    std::unique_ptr<TForm2> window;
    QString sError;

    explicit Fixture(bool bMemory)
    {
        const QString sBase = bMemory ? QStringLiteral("/dev/shm") : QDir::tempPath();
        dir = std::make_unique<QTemporaryDir>(sBase + QStringLiteral("/zorvik-bench-XXXXXX"));
        if (!dir->isValid() || !QDir::setCurrent(dir->path()) ||
            !write(QStringLiteral("DISTANCE.txt"), catalogue("distance")) ||
            !write(QStringLiteral("TIME.txt"), catalogue("time")) ||
            !write(QStringLiteral("view_DISTANCE.txt"), selections(3)) ||
            !write(QStringLiteral("view_TIME.txt"), selections(50))) {
            sError = QStringLiteral("cannot prepare ") + sBase;
            return;
        }
        ErrorReport = [this](const QString &sMessage) { sError = sMessage; };
        window = std::make_unique<TForm2>();
        window->show();
        QApplication::processEvents();
    }
};

// One window per folder kind for all repetitions; ended before the application.
std::unique_ptr<Fixture> fixtures[2];

void BM_CategorySwitch(benchmark::State &state)
{
    const bool bMemory = state.range(0) == 1;
    if (bMemory && !QDir(QStringLiteral("/dev/shm")).exists()) {
        state.SkipWithError("no /dev/shm");
        return;
    }
    std::unique_ptr<Fixture> &fixture = fixtures[bMemory ? 1 : 0];
    if (!fixture)
        fixture = std::make_unique<Fixture>(bMemory);
    QDir::setCurrent(fixture->dir->path());
    TForm2 &w = *fixture->window;

    const bool bChanged = state.range(1) == 1;
    for (auto _ : state) {
        if (bChanged) {
            w.cbx_unit01->setCurrentIndex((w.cbx_unit01->currentIndex() + 1) % UnitCount);
            QApplication::processEvents();
        }
        QRadioButton *target = w.rb_Distance->isChecked() ? w.rb_Time : w.rb_Distance;
        const auto start = std::chrono::steady_clock::now();
        target->click();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        // The repaint the switch asked for, outside the timing.
        QApplication::processEvents();
    }
    if (!fixture->sError.isEmpty())
        state.SkipWithError(qPrintable(fixture->sError));
    else if (w.cbx_unit01->count() != UnitCount || w.cbx_unit13->currentIndex() < 0)
        state.SkipWithError("the switch did not load the catalogue");
}

BENCHMARK(BM_CategorySwitch)
    ->ArgNames({"memoryfs", "changed"})
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1)
    ->Repetitions(201)
    ->ComputeStatistics("p90", [](const std::vector<double> &v) { return percentile(v, 0.9); })
    ->ComputeStatistics("max", [](const std::vector<double> &v) { return percentile(v, 1.0); })
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv, [] {
        for (auto &fixture : fixtures)
            fixture.reset();
    });
}
