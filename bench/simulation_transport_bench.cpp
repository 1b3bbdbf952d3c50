// The desktop simulation against the running engine thread with a project of
// 2,000 fixtures whose timeline's first cue fades every element in:
//
// - Play to the first engine tick: the project strategy's start (engine
//   clock on, queued commands waited for, simulation reset, calendar told)
//   until the engine has run one ticking pass after it returned;
// - one 100 ms scrubber step: the scrubber's poll while the user drags the
//   time cursor, through the state machine to the timeline strategy's seek
//   of the playing timeline (its position set, the engine's refresh between
//   passes waited for).
//
// Both are what the GUI thread spends; the engine's period is 60 ms, so a
// step that waits for the engine's passes costs about two periods.

#include "appengine/simulation/playback_simulator_engine.h"
#include "appengine/simulation/project_simulator_strategy.h"
#include "appengine/simulation/simulated_absolute_time.h"
#include "appengine/simulation/simulator_actions.h"
#include "appengine/simulation/simulator_state_machine.h"
#include "appengine/simulation/time_scrubber.h"
#include "appengine/simulation/timeline_simulator_strategy.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/look.h"
#include "plan/time_cursor.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QApplication>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr std::uint32_t Functions = 4;
constexpr Archive::ObjectId CuelistId = 1;

// One model of four 8-bit functions, the fixtures, and a cuelist whose
// first cue fades all of them in over ten minutes.
class BenchProject
{
public:
    BenchProject()
    {
        Archive::EditContext edit;
        auto model = std::make_shared<FixtureModel>();
        FixtureModelElement element;
        element.patchPoints = {{0, Functions}};
        for (std::uint32_t func = 0; func < Functions; ++func) {
            Parameter p;
            p.type = Parameter::Ltp8Bit;
            p.patchOffset = static_cast<std::uint16_t>(func);
            p.ranges = {{0, 255, "", ParamRange::Proportional}};
            element.parameters[func] = p;
        }
        model->addElement(element);
        Archive::ObjectId modelId = 1;
        Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(model));
        edit.commit();
        std::vector<std::uint32_t> elementIds;
        for (Archive::ObjectId id = 0; id < Fixtures; ++id) {
            Archive::EditContext fixtureEdit;
            auto fixture = std::make_shared<Fixture>();
            fixture->setObjectId(id);
            fixture->initialiseFromModel(1);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
            for (std::uint32_t elementId : fixture->getElementIds())
                elementIds.push_back(elementId);
            fixtureEdit.commit();
        }
        Look first;
        for (std::uint32_t fixel : elementIds) {
            for (std::uint32_t func = 0; func < Functions; ++func) {
                Lkel e;
                e.setElementId(static_cast<std::uint16_t>(fixel));
                e.setParameterId(static_cast<std::uint8_t>(func));
                e.setType(LKEL_VALUE);
                e.setValue(static_cast<std::uint16_t>(200 - 40 * func));
                e.setFadeTime(60000);
                first.addElement(e);
            }
        }
        Archive::EditContext cues;
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->cues[0].look = first;
        cuelist->insertCueAt(1, 10000000);
        Archive::ObjectId cuelistId = CuelistId;
        Archive::addObject(Cuelist::_getArrayId(), cuelistId, Archive::PointerBase(cuelist));
        cues.commit();
        IoM::initialise({m_database.folder() + "/io_modules", {}, {}});
    }
    ~BenchProject() { IoM::shutdown(); }

    QString folder() const { return m_database.folder(); }

private:
    BenchProjectDatabase m_database;
};

// The engine thread on the project, its ticks suspended as after activation.
struct RunningEngine
{
    explicit RunningEngine(const BenchProject& project)
    {
        engine.activateProject(-1, project.folder(), false);
        engine.startThread();
        PlaybackAPI::suspendTicks(engine);
    }
    ~RunningEngine()
    {
        engine.stop();
        engine.unload();
    }
    PlaybackEngine engine;
};

void BM_PlayToTheFirstEngineTick(benchmark::State& state)
{
    BenchProject project;
    RunningEngine running(project);
    PlaybackSimulatorEngine calls(running.engine);
    SimulatedAbsoluteTime clock;
    ProjectSimulatorStrategy strategy(calls, clock, nullptr);
    for (auto _ : state) {
        strategy.start(false);
        // The first pass that ticks after the start returned.
        const std::uint32_t passes = running.engine.getUpdateCounter();
        while (running.engine.getUpdateCounter() == passes)
            std::this_thread::yield();
        state.PauseTiming();
        strategy.stop(true);
        state.ResumeTiming();
    }
    state.counters["fixtures"] = Fixtures;
    state.counters["wait_timeouts"] = calls.timeouts();
}
BENCHMARK(BM_PlayToTheFirstEngineTick)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_OneScrubberStep(benchmark::State& state)
{
    BenchProject project;
    RunningEngine running(project);
    PlaybackSimulatorEngine calls(running.engine);
    TimeCursor cursor;
    TimelineSimulatorStrategy strategy(calls, cursor, CuelistId, 0);
    SimulatorActions actions;
    SimulatorStateMachine machine(actions);
    TimeScrubber scrubber(cursor);
    machine.setStrategy(&strategy);
    machine.setScrubber(&scrubber);
    machine.play();
    cursor.setTime(std::chrono::milliseconds(1000), TimeCursor::Pointer);
    QTimer* poll = scrubber.findChild<QTimer*>(QLatin1String(TimeScrubber::PollName));
    std::int64_t at = 1000;
    for (auto _ : state) {
        state.PauseTiming();
        // The user's pointer moved on a little since the last step.
        at = at >= 60000 ? 1000 : at + 250;
        cursor.setTime(std::chrono::milliseconds(at), TimeCursor::Pointer);
        state.ResumeTiming();
        QMetaObject::invokeMethod(poll, "timeout");
    }
    cursor.clearTime(TimeCursor::Pointer);
    machine.stopAndReset();
    state.counters["fixtures"] = Fixtures;
    state.counters["wait_timeouts"] = calls.timeouts();
}
BENCHMARK(BM_OneScrubberStep)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

// The time cursor and the scrubber are GUI-thread objects.
int main(int argc, char** argv)
{
    return runBenchmarks<QApplication>(argc, argv);
}
