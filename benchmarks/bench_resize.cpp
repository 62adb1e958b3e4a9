// Times one step of a live resize of the real window drawn offscreen: the window grows by
// 8 units and the whole window is drawn, as a window manager's drag asks for. The window
// shows the results of a Convert in all thirteen rows of the shipped Distance catalogue.
//
// Each repetition is one step at a new width: a sweep from 160 units below the named outer
// width to 160 above, so that every step draws the content at a scale it was not drawn
// at before in that sweep, as a drag does. The aggregates are the distribution of single
// steps: median, 90th percentile, maximum. A 60-frames-a-second resize needs a step of at
// most 16 ms.
#include "WindowBenchmarkMain.h"
#include "window/Zorvik.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QGraphicsView>
#include <QLineEdit>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int StepWidth = 8;
constexpr int SweepSteps = 41; // from 160 below the width to 160 above

// Counts the paint events of one widget.
class PaintCounter : public QObject
{
public:
    int iPaints = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++iPaints;
        return QObject::eventFilter(watched, event);
    }
};

struct Fixture
{
    QTemporaryDir dir;
    std::unique_ptr<TForm2> window;
    QWidget *viewport = nullptr;
    PaintCounter counter;
    QString sError;

    Fixture()
    {
        const QDir data(QStringLiteral(DATA_DIR));
        if (!dir.isValid() || !QDir::setCurrent(dir.path())) {
            sError = QStringLiteral("no working folder");
            return;
        }
        for (const QString &sFile : data.entryList({QStringLiteral("*.txt")}, QDir::Files))
            QFile::copy(data.filePath(sFile), sFile);
        ErrorReport = [this](const QString &sMessage) { sError = sMessage; };
        window = std::make_unique<TForm2>();
        window->show();
        QApplication::processEvents();
        window->ed_value01->setText(QStringLiteral("1500"));
        window->SBn_Convert->click();
        if (window->ed_descripB13->text().isEmpty())
            sError = QStringLiteral("the Convert showed no results");
        viewport = window->findChild<QGraphicsView *>()->viewport();
        viewport->installEventFilter(&counter);
    }

    // Resizes the window to an outer width (and the height of the same scale) and returns
    // once the resized window has been drawn.
    bool resizeAndDraw(int iOuterWidth)
    {
        const int iFrame = window->frameGeometry().width() - window->width();
        const int iClientWidth = iOuterWidth - iFrame;
        window->resize(iClientWidth, iOuterWidth * 830 / 1320);
        return drawn();
    }

    // Asks for the whole view, which covers the window, to be drawn and returns once it has been.
    bool draw()
    {
        viewport->update();
        return drawn();
    }

    bool drawn()
    {
        const int iBefore = counter.iPaints;
        for (int k = 0; k < 100 && counter.iPaints == iBefore; ++k)
            QApplication::processEvents();
        return counter.iPaints != iBefore;
    }
};

std::unique_ptr<Fixture> fixture;

void BM_ResizeStep(benchmark::State &state)
{
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    if (!fixture->sError.isEmpty()) {
        state.SkipWithError(qPrintable(fixture->sError));
        return;
    }
    const int iWidth = int(state.range(0));
    static int iStep = 0;
    static int iSweepOf = 0;
    if (iSweepOf != iWidth) {
        // A new sweep starts from its first width, drawn outside the timing.
        iSweepOf = iWidth;
        iStep = 0;
        fixture->resizeAndDraw(iWidth - StepWidth * (SweepSteps / 2 + 1));
    }
    for (auto _ : state) {
        const int iTo = iWidth + StepWidth * (iStep % SweepSteps - SweepSteps / 2);
        const auto start = std::chrono::steady_clock::now();
        const bool bDrawn = fixture->resizeAndDraw(iTo);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!bDrawn)
            state.SkipWithError("the resize drew nothing");
        ++iStep;
    }
}

// One full frame at a width without a resize: the drawing alone.
void BM_FullFrame(benchmark::State &state)
{
    if (!fixture)
        fixture = std::make_unique<Fixture>();
    if (!fixture->sError.isEmpty()) {
        state.SkipWithError(qPrintable(fixture->sError));
        return;
    }
    fixture->resizeAndDraw(int(state.range(0)));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool bDrawn = fixture->draw();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        if (!bDrawn)
            state.SkipWithError("nothing was drawn");
    }
}

// Both benchmarks: the three widths, one timed step a repetition, median and p90 of the sweep.
void atThreeWidths(benchmark::internal::Benchmark *b)
{
    b->ArgName("width")
        ->Arg(1320)
        ->Arg(1980)
        ->Arg(2640)
        ->Unit(benchmark::kMillisecond)
        ->UseManualTime()
        ->Iterations(1)
        ->Repetitions(SweepSteps)
        ->ComputeStatistics("p90", [](const std::vector<double> &v) { return percentile(v, 0.9); })
        ->ReportAggregatesOnly(true);
}

BENCHMARK(BM_ResizeStep)
    ->Apply(atThreeWidths)
    ->ComputeStatistics("max", [](const std::vector<double> &v) { return percentile(v, 1.0); });

BENCHMARK(BM_FullFrame)->Apply(atThreeWidths);

} // namespace

int main(int argc, char **argv)
{
    return runWindowBenchmarks(argc, argv, [] { fixture.reset(); });
}
