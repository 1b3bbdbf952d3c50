// Start-up of the program to its shown main window (application object,
// settings, command line, edition, the engine with every service and the
// main window), against a bare QApplication showing an empty window of the
// same size in the same run: what the program adds to Qt's own start.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "bench_temporary_home.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

char programName[] = "kivorra";
char* arguments[] = {programName, nullptr};

void BareApplicationWindow(benchmark::State& state)
{
    for (auto _ : state) {
        int argc = 1;
        QApplication application(argc, arguments);
        QWidget window;
        window.resize(1024, 768);
        window.show();
        QCoreApplication::processEvents();
        benchmark::DoNotOptimize(window.isVisible());
    }
}
BENCHMARK(BareApplicationWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

void ProgramStartToShownMainWindow(benchmark::State& state)
{
    for (auto _ : state) {
        const KeepCurrentFolder folder;
        int argc = 1;
        VeskoApp application(argc, arguments);
        while (!application.engine() || !application.engine()->gui().isVisible())
            QCoreApplication::processEvents();
        benchmark::DoNotOptimize(application.engine());
    }
}
BENCHMARK(ProgramStartToShownMainWindow)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useTemporaryHome(home);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
