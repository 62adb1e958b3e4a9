// The main of a benchmark on the real window: an offscreen application, set up as the
// program sets up its own, around Google Benchmark's run. `beforeExit` drops what must go
// before the application does (windows).
#pragma once

#include "window/Zorvik.h"

#include <QApplication>
#include <benchmark/benchmark.h>

#include <functional>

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
