#pragma once

// A benchmark program's main: the Qt application object its code needs (a
// core one for events and timers, a widget one for views, on the offscreen
// platform unless another is asked for), then the benchmarks the command
// line selects.

#include <QApplication>
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <type_traits>

template <class Application>
int runBenchmarks(int argc, char** argv)
{
    if constexpr (std::is_same_v<Application, QApplication>) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    Application app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
