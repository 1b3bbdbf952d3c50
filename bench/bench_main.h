#pragma once

// A benchmark program's main: the Qt application object its code needs (a
// core one for events and timers, a widget one for views, on the offscreen
// platform unless another is asked for), then the benchmarks the command
// line selects.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>

#include <benchmark/benchmark.h>

#include <type_traits>

// The built-in light theme's icons under both prefixes the widgets address
// them by, as the program finds them once its theme is applied: without it a
// view paints without the icons it would show.
inline void findBuiltInLightThemeIcons()
{
    const QStringList paths{QStringLiteral(":/light"), QStringLiteral(":/")};
    QDir::setSearchPaths(QStringLiteral("lmri"), paths);
    QDir::setSearchPaths(QStringLiteral("pellin"), paths);
}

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
