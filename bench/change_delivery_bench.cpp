// One edit of 2,000 fixtures and their 2,000 instances in the running program:
// the commit with its delivery to every change handler the two arrays have
// and every real recipient behind them (item models, painters, the plan
// scene, property models, the running playback engine), against the
// database's warning for a delivery longer than 5 ms.
//
// A second figure times the same edit through to its end: the commit and its
// delivery as above, then the deferred half that follows it, where the
// recipients that only recorded the changes take them (the patch cache, the
// station simulations, the group membership model, the IO-module objects on
// the runtime's thread, and the playback engine on its own thread, waited for
// until it has applied the edit), and the events the edit posted handled.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_running_program.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr Archive::ObjectId Fixtures = 2000;

VeskoApp* program = nullptr;
// The ids the database gave, fixture and instance alike.
std::vector<std::pair<Archive::ObjectId, Archive::ObjectId>> made;

void addFixtures()
{
    Archive::EditContext edit;
    for (Archive::ObjectId i = 0; i < Fixtures; ++i) {
        Archive::ObjectId fixtureId = Archive::INVALID_OBJECT;
        auto fixture = std::make_shared<Fixture>();
        fixture->setUserName(QStringLiteral("Fixture %1").arg(i + 1));
        Archive::addObject(Fixture::_getArrayId(), fixtureId, Archive::PointerBase(fixture));
        Archive::ObjectId instanceId = Archive::INVALID_OBJECT;
        auto instance = std::make_shared<FixtureInstance>();
        instance->setFixtureId(fixtureId);
        Archive::addObject(FixtureInstance::_getArrayId(), instanceId, Archive::PointerBase(instance));
        made.emplace_back(fixtureId, instanceId);
    }
    edit.commit();
}

// Each round's edit: every fixture renamed, every instance touched, committed.
void commitOneEdit(int round)
{
    Archive::EditContext edit;
    int n = 0;
    for (const auto& [fixture, instance] : made) {
        Archive::editObject<Fixture>(fixture)->setUserName(QStringLiteral("Fixture %1.%2").arg(++n).arg(round));
        Archive::editObject<FixtureInstance>(instance);
    }
    edit.commit();
}

// The deferred half of an edit's delivery: the recipients that recorded the
// changes take them, the events they posted are handled, and the threads that
// take their share (the IO-module runtime, the playback engine) are waited
// for until they have.
bool deliverDeferred()
{
    program->engine()->onArchiveEdit();
    QCoreApplication::processEvents();
    if (IoM::isReady())
        IoM::heartbeat();
    // Returns once the engine has applied what the edit recorded.
    return PlaybackAPI::waitForRefresh(PlaybackEngine::get());
}

void OneEditOfTwoThousandFixturesThroughEveryRow(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        commitOneEdit(++round);
        state.PauseTiming();
        deliverDeferred();
        state.ResumeTiming();
    }
    state.counters["warning_ns"] = 5000999;
}
BENCHMARK(OneEditOfTwoThousandFixturesThroughEveryRow)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same edit through every recipient, its deferred half included; that
// half alone as deferred_ms.
void OneEditOfTwoThousandFixturesThroughEveryRecipient(benchmark::State& state)
{
    if (!PlaybackEngine::get().isRunning()) {
        state.SkipWithError("the playback engine does not run: its share of the edit would not be timed");
        return;
    }
    int round = 1000;
    double deferredMs = 0;
    for (auto _ : state) {
        commitOneEdit(++round);
        QElapsedTimer deferred;
        deferred.start();
        if (!deliverDeferred()) {
            state.SkipWithError("the playback engine did not take the edit within its wait bound");
            break;
        }
        deferredMs += double(deferred.nsecsElapsed()) / 1e6;
    }
    state.counters["deferred_ms"] = benchmark::Counter(deferredMs, benchmark::Counter::kAvgIterations);
}
BENCHMARK(OneEditOfTwoThousandFixturesThroughEveryRecipient)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same edit built and cancelled: what the commit and its delivery add is
// the difference.
void TheSameEditCancelled(benchmark::State& state)
{
    int round = 0;
    for (auto _ : state) {
        ++round;
        Archive::EditContext edit;
        int n = 0;
        for (const auto& [fixture, instance] : made) {
            Archive::editObject<Fixture>(fixture)->setUserName(QStringLiteral("Fixture %1.%2").arg(++n).arg(round));
            Archive::editObject<FixtureInstance>(instance);
        }
        edit.cancel();
    }
}
BENCHMARK(TheSameEditCancelled)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    VeskoApp& application = running.application();
    if (!running.openDefaultNewProject())
        return 1;
    program = &application;
    addFixtures();
    application.engine()->onArchiveEdit();
    QCoreApplication::processEvents();
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
