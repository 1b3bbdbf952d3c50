// A key press in the running program's main window to its visible result,
// against the 50 ms within which a user takes the answer to a key as
// immediate: F6 moving the focus to the next pane (the walk along the
// window's focus chain for the pane's first control, the focus change and
// the repaint it brings), Tab moving it to the next control of the window's
// reading order (the walk round every pane's controls, one press a round,
// each focus change drawn), and Insert opening the Add popover on its cards.
// Each round's press goes to the widget holding the focus, as the keyboard's
// would; Escape closing the popover again is not timed.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/walkthrough/walkthrough_executor.h"
#include "bench_running_program.h"
#include "pellin_widgets/popover/popover.h"
#include "widgets/painter_widget.h"
#include "widgets/vesko_plan_view.h"

#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr double TargetMilliseconds = 50;

VeskoApp* program = nullptr;

QWidget* focused()
{
    QWidget* focus = QApplication::focusWidget();
    return focus ? focus : program->engine()->gui().planView();
}

// Each round a press of the key where the focus is, timed to the focus moved
// and drawn, from the plan on.
void keyMovesTheFocus(benchmark::State& state, Qt::Key key, const char* stuck)
{
    // The first start's walkthrough takes Tab for its own next step: a user
    // who works the window from the keyboard has closed it.
    if (program->engine()->walkthroughExecutor().isRunning())
        program->engine()->walkthroughExecutor().stop();
    program->engine()->gui().planView()->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    for (auto _ : state) {
        QWidget* from = focused();
        QTest::keyClick(from, key);
        QCoreApplication::processEvents();
        if (QApplication::focusWidget() == from) {
            static std::string message;
            message = std::string(stuck) + " (" + from->metaObject()->className() + " " +
                      from->objectName().toStdString() + ")";
            state.SkipWithError(message.c_str());
            break;
        }
    }
    state.counters["target_ms"] = TargetMilliseconds;
}

void F6ToTheNextPane(benchmark::State& state)
{
    keyMovesTheFocus(state, Qt::Key_F6, "F6 left the focus where it was");
}
BENCHMARK(F6ToTheNextPane)->Unit(benchmark::kMillisecond)->Iterations(50);

void TabToTheNextControl(benchmark::State& state)
{
    keyMovesTheFocus(state, Qt::Key_Tab, "Tab left the focus where it was");
}
BENCHMARK(TabToTheNextControl)->Unit(benchmark::kMillisecond)->Iterations(200);

void InsertOpensAdd(benchmark::State& state)
{
    QWidget* plan = program->engine()->gui().planView();
    const PainterWidget* painter = program->engine()->gui().painterPanel();
    for (auto _ : state) {
        plan->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(plan, Qt::Key_Insert);
        QCoreApplication::processEvents();
        if (Popover::openCount() != 1 || !painter->isVisible()) {
            state.SkipWithError("Insert did not open Add");
            break;
        }
        state.PauseTiming();
        QTest::keyClick(focused(), Qt::Key_Escape);
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["target_ms"] = TargetMilliseconds;
}
BENCHMARK(InsertOpensAdd)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    VeskoApp& application = running.application();
    if (!running.openDefaultNewProject())
        return 1;
    program = &application;
    application.engine()->gui().activateWindow();
    // Offscreen no window manager makes it the active window, and without
    // one no widget holds the focus: the keys' moves would be measured on
    // nothing.
    QApplication::setActiveWindow(&application.engine()->gui());
    QCoreApplication::processEvents();
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
