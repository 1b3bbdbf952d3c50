// Switching user-interface modes with the real program's main window shown:
// entering and leaving the fixture painter, each through posted events
// handled at once, with the state tool bar following and the window's
// events processed after each switch, on the workspace page (target under
// 1 ms a switch).

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/activate_fixture_painter_event.h"
#include "appengine/services/deactivate_fixture_painter_event.h"
#include "appengine/services/modes/fixture_painter_state.h"
#include "appengine/services/vesko_state_machine.h"
#include "bench_temporary_home.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

char programName[] = "kivorra";
char* arguments[] = {programName, nullptr};

VeskoApp* application = nullptr;

VeskoAppEngine& shownEngine()
{
    while (!application->engine() || !application->engine()->gui().isVisible())
        QCoreApplication::processEvents();
    return *application->engine();
}

// One iteration is two switches: into the fixture painter and back.
void EnterAndLeaveTheFixturePainter(benchmark::State& state)
{
    VeskoAppEngine& engine = shownEngine();
    VeskoStateMachine& modes = engine.services().stateMachine();
    // The machine's project state is opened without a project database: the
    // workspace page with its state tool bar is what is shown while painting.
    modes.openProject();
    flushStateMachineEvents(&modes);
    engine.gui().showWorkspace();
    QCoreApplication::processEvents();
    for (auto _ : state) {
        modes.postEvent(new ActivateFixturePainterEvent);
        flushStateMachineEvents(&modes);
        QCoreApplication::processEvents();
        modes.postEvent(new DeactivateFixturePainterEvent);
        flushStateMachineEvents(&modes);
        QCoreApplication::processEvents();
    }
    if (!modes.selectState()->active())
        state.SkipWithError("the machine did not return to Select");
    state.counters["seconds_per_switch"] =
        benchmark::Counter(2.0 * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    modes.closeProject();
}
BENCHMARK(EnterAndLeaveTheFixturePainter)->Unit(benchmark::kMicrosecond)->Iterations(5000);

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useTemporaryHome(home);
    int programArgc = 1;
    VeskoApp program(programArgc, arguments);
    application = &program;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
