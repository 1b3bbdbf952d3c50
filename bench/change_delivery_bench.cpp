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
#include "appengine/simulation/station_simulation_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_running_program.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "models/group_membership_model.h"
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

// The deferred half taken recipient by recipient, in the order the engine's
// onArchiveEdit takes them, each one's share timed on its own: the patch
// cache, the station simulations, the group membership model, the IO-module
// runtime (its queue applied, waited for), the events the edit posted, and
// the playback engine (its pass over the edit, waited for). The engine's own
// onArchiveEdit runs last and finds nothing left: its figure ("rest") shows
// that the split misses no recipient.
struct DeferredShares
{
    double patchCache = 0;
    double stations = 0;
    double groupMembership = 0;
    double ioModules = 0;
    double postedEvents = 0;
    double playback = 0;
    double rest = 0;
};

bool deliverDeferredByRecipient(DeferredShares& shares)
{
    VeskoAppEngine& engine = *program->engine();
    QElapsedTimer timer;
    const auto lap = [&timer](double& share) {
        share += double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
    };
    timer.start();
    engine.patchCache().flushChanges();
    lap(shares.patchCache);
    engine.stationSimulationManager().applyPendingChanges();
    lap(shares.stations);
    engine.groupMembershipModel().applyPendingChanges();
    lap(shares.groupMembership);
    IoM::applyObjectChanges();
    if (IoM::isReady())
        IoM::heartbeat();
    lap(shares.ioModules);
    QCoreApplication::processEvents();
    lap(shares.postedEvents);
    PlaybackAPI::applyArchiveChanges(PlaybackEngine::get());
    const bool applied = PlaybackAPI::waitForRefresh(PlaybackEngine::get());
    lap(shares.playback);
    engine.onArchiveEdit();
    QCoreApplication::processEvents();
    lap(shares.rest);
    return applied;
}

// The same edit through every recipient, its deferred half included; that
// half alone as deferred_ms, and each recipient's share of it.
void OneEditOfTwoThousandFixturesThroughEveryRecipient(benchmark::State& state)
{
    if (!PlaybackEngine::get().isRunning()) {
        state.SkipWithError("the playback engine does not run: its share of the edit would not be timed");
        return;
    }
    int round = 1000;
    DeferredShares shares;
    for (auto _ : state) {
        commitOneEdit(++round);
        if (!deliverDeferredByRecipient(shares)) {
            state.SkipWithError("the playback engine did not take the edit within its wait bound");
            break;
        }
    }
    const auto average = [&state](const char* name, double ms) {
        state.counters[name] = benchmark::Counter(ms, benchmark::Counter::kAvgIterations);
    };
    average("deferred_ms", shares.patchCache + shares.stations + shares.groupMembership + shares.ioModules
                               + shares.postedEvents + shares.playback + shares.rest);
    average("patch_cache_ms", shares.patchCache);
    average("stations_ms", shares.stations);
    average("group_membership_ms", shares.groupMembership);
    average("io_modules_ms", shares.ioModules);
    average("posted_events_ms", shares.postedEvents);
    average("playback_ms", shares.playback);
    average("rest_ms", shares.rest);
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
