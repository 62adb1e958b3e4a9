// The main of a benchmark on the real window: an offscreen application, set up as the
// program sets up its own, around Google Benchmark's run. `beforeExit` drops what must go
// before the application does (windows). Also the percentile that the benchmarks report
// beside the median.
#pragma once

#include "window/Zorvik.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <functional>
#include <vector>

// The value at rFraction (0 to 1) of the way through the sorted values; 0 for none.
inline double percentile(const std::vector<double> &values, double rFraction)
{
    if (values.empty())
        return 0.0;
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    return sorted[std::size_t(rFraction * double(sorted.size() - 1) + 0.5)];
}

inline int runWindowBenchmarks(int argc, char **argv, const std::function<void()> &beforeExit = {})
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    KeepWindowImages();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (beforeExit)
        beforeExit();
    return 0;
}
