// The DALI discovery helper's engine in the running program: finding 64
// ballasts on the tests' simulated bus (every frame answered, so no time-out
// is waited for) through the device interface's blocking discover, then
// giving them all one DALI type and committing them as 64 fixtures patched to
// the DALI universe in one undo step, which is undone again.
//
// Target: the commit of 64 fixtures under 100 ms (it runs on the GUI thread
// when the user presses Commit); the discovery is reported beside it.
//
// Then the discovery alone, to the result the list and its words show: 64
// ballasts on one bus (the find, the count of ballasts without a short
// address, the rows and the result text), and two buses of 64 each (the
// controller's own and a DALI unit's first port, chosen in turn as the
// helper's bus chooser does). Target: each under 10 s of program time; the
// bus's own waits (the ballasts' settling times after RANDOMISE and after
// programming) pass at once and are not counted.

#include "appengine/app/vesko_app.h"
#include "appengine/engine/vesko_app_engine.h"
#include "appengine/gui/vesko_gui.h"
#include "appengine/services/undo_framework.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "application/fake_dali_transport.h"
#include "application/manual_dali_timing.h"
#include "archive/access.h"
#include "archive/typed_access.h"
#include "bench_dali_site.h"
#include "bench_program_project.h"
#include "bench_running_program.h"
#include "commands/create_remote_device_command.h"
#include "commands/place_fixtures_command.h"
#include "common/appengine/dali_ballast_model.h"
#include "common/appengine/dali_controller.h"
#include "helpers/dali_discovery/dali_bus_list.h"
#include "helpers/dali_discovery/dali_discovery_device_interface.h"
#include "helpers/dali_discovery/dali_discovery_helper_engine.h"
#include "model/core/space.h"
#include "model/output/controller.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fixture_model_element.h"
#include "model/programming/function.h"
#include "operations/space_operations.h"
#include "pellin_core/progress_handler.h"
#include "programming/timeline_builder.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QUndoStack>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

// The controller's time with the ballasts' settling waits passing at once.
std::unique_ptr<ManualDaliTiming> settlingTiming()
{
    auto timing = std::make_unique<ManualDaliTiming>();
    timing->passByItselfUpTo = std::max(DaliController::RandomiseSettleMs, DaliController::ProgrammeSettleMs);
    return timing;
}

constexpr int Ballasts = 64;
const FixtureModelKey DriverKey(201, 1, 0);

VeskoApp* program = nullptr;
QTemporaryDir* files = nullptr;
QString projectPath;

// A DALI ballast type of one channel, kept in the project.
std::shared_ptr<FixtureModel> driverModel()
{
    auto model = std::make_shared<FixtureModel>();
    model->getSpec().key = DriverKey;
    model->getSpec().name = QStringLiteral("Lumo Driver");
    model->getSpec().modelClass = FixtureModelSpec::ClassDali;
    FixtureModelElement element;
    element.elementIndex = 0;
    element.patchPoints = {{0, 1}};
    Parameter intensity;
    intensity.type = Parameter::Ltp8Bit;
    intensity.patchOffset = 0;
    intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
    element.parameters[FunctionIntensity] = intensity;
    model->addElement(element);
    return model;
}

void fillProject(Archive::DatabaseId db)
{
    Archive::EditContext edit(db);
    Archive::ObjectId modelId = 1;
    Archive::addObject(FixtureModel::_getArrayId(), modelId, Archive::PointerBase(driverModel()), db);
    if (auto controller = Archive::editObject<Controller>(0, db)) {
        controller->setModelType(7);
        controller->setSerialNumber(0, QStringLiteral("D1"));
    }
    edit.commit();
}

// One iteration: discover 64 ballasts, give them the type, commit, undo.
void DiscoverAndCommit64Ballasts(benchmark::State& state)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    VeskoAppEngine& engine = *program->engine();
    const std::int32_t universe = BenchDaliSite::daliUniverse();
    const auto record = Archive::findCommittedObject<Universe>(std::uint32_t(std::max(universe, 0)));
    auto transportObject = std::make_unique<FakeDaliTransport>();
    FakeDaliTransport& transport = *transportObject;
    transport.attachedDevices.insert({100, 1});
    for (int address = 0; address < Ballasts; ++address) {
        FakeDaliBus::Gear unit;
        unit.shortAddress = address;
        unit.random = 0x100000u + std::uint32_t(address);
        transport.bus.gear.push_back(unit);
    }
    DaliController controller(std::move(transportObject), settlingTiming(), engine.patchCache());
    auto device = std::make_unique<DaliDiscoveryDeviceInterface>(controller, engine.services().nodeController());
    DaliDiscoveryDeviceInterface& bus = *device;
    // Time passes a millisecond per look: the stall limits are never waited
    // for.
    std::int64_t now = 0;
    bus.setClock([&now] { return ++now; });
    if (record)
        bus.setInterface(std::int64_t(record->getAddress().getNumber()));
    VeskoServices& services = engine.services();
    DaliDiscoveryHelperEngine helperEngine({services.undoFramework(), services.commandServices(),
                                            services.selectionManager(), services.fixtureLibrary()},
                                           engine.patchCache(), std::uint32_t(std::max(universe, 0)), std::move(device));
    DaliDiscoveryHelperEngine::AddressSet all;
    all.set();
    QUndoStack& stack = *engine.services().undoFramework().baseStack();
    double commitSeconds = 0;
    bool committed = true;
    for (auto _ : state) {
        ProgressHandler handler(nullptr, nullptr, nullptr);
        bus.discover(handler);
        helperEngine.updateSelection(all, {});
        helperEngine.assignTypeToSelection(DriverKey);
        const auto start = std::chrono::steady_clock::now();
        committed = helperEngine.commit() && committed;
        commitSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        stack.undo();
        TimelineBuilder::waitUntilIdle(nullptr);
        state.ResumeTiming();
    }
    if (!committed || helperEngine.ballastModel() == nullptr || helperEngine.ballastModel()->rowCount() != Ballasts)
        state.SkipWithError("the 64 ballasts were not found and committed");
    state.counters["commit_ms"] = 1000.0 * commitSeconds / double(std::max<std::int64_t>(state.iterations(), 1));
    state.counters["target_commit_ms"] = 100;
    stack.clear();
    program->setProjectModified(false);
    program->closeProject();
}
BENCHMARK(DiscoverAndCommit64Ballasts)->Unit(benchmark::kMillisecond)->Iterations(20)->UseRealTime();

FakeDaliBus commissionedBus(std::uint32_t randomBase)
{
    FakeDaliBus bus;
    for (int address = 0; address < Ballasts; ++address) {
        FakeDaliBus::Gear unit;
        unit.shortAddress = address;
        unit.random = randomBase + std::uint32_t(address);
        unit.randomise = unit.random;
        bus.gear.push_back(unit);
    }
    return bus;
}

// Discovers `buses` buses of 64 ballasts each, one after the other, to the
// rows of the list and the result text under it.
void discoverBuses(benchmark::State& state, int buses)
{
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    VeskoAppEngine& engine = *program->engine();
    QUndoStack& stack = *engine.services().undoFramework().baseStack();
    if (buses > 1 && !engine.services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine.services().commandServices()))) {
        state.SkipWithError("the DALI unit was not created");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    const std::vector<DaliBus> list =
        DaliBusList::ofUniverse(std::uint32_t(std::max(BenchDaliSite::daliUniverse(), 0)));
    if (int(list.size()) < buses) {
        state.SkipWithError("the buses are not offered");
        return;
    }
    auto transportObject = std::make_unique<FakeDaliTransport>();
    FakeDaliTransport& transport = *transportObject;
    transport.attachedDevices.insert({100, 1});
    std::vector<FakeDaliBus> played;
    for (int bus = 0; bus < buses; ++bus)
        played.push_back(commissionedBus(0x100000u + std::uint32_t(bus) * 0x1000u));
    DaliController controller(std::move(transportObject), settlingTiming(), engine.patchCache());
    DaliDiscoveryDeviceInterface device(controller, engine.services().nodeController());
    std::int64_t now = 0;
    device.setClock([&now] { return ++now; });
    int rows = 0;
    QString text;
    for (auto _ : state) {
        rows = 0;
        for (int bus = 0; bus < buses; ++bus) {
            device.setInterface(std::int64_t(list[std::size_t(bus)].interfaceId));
            // The transport reaches whichever bus the controller works on.
            std::swap(transport.bus, played[std::size_t(bus)]);
            ProgressHandler handler(nullptr, nullptr, nullptr);
            device.discover(handler);
            std::swap(transport.bus, played[std::size_t(bus)]);
            rows += device.ballastModel() ? device.ballastModel()->rowCount() : 0;
            text = device.resultText();
            benchmark::DoNotOptimize(text);
        }
    }
    if (rows != buses * Ballasts || !text.contains(QStringLiteral("No ballast answers without a short address")))
        state.SkipWithError("the ballasts of every bus were not found and counted");
    state.counters["ballasts"] = rows;
    state.counters["target_ms"] = 10000;
    controller.setInterface(-1);
    stack.clear();
    program->setProjectModified(false);
    program->closeProject();
}

void Discover64BallastsToTheList(benchmark::State& state)
{
    discoverBuses(state, 1);
}
BENCHMARK(Discover64BallastsToTheList)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

void DiscoverTwoBusesOf64Ballasts(benchmark::State& state)
{
    discoverBuses(state, 2);
}
BENCHMARK(DiscoverTwoBusesOf64Ballasts)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

// The second pass over a commissioned site: two buses of 64 ballasts each,
// patched as 128 fixtures and placed in a room by a first pass, discovered
// again, each bus by the helper opened anew on it (its summary page only
// finishes); then each ballast matched to its fixture (by its random address
// as the first pass read it) and patched keeping the patch. Every ballast
// answers where its fixture is patched, so the commit changes nothing: no
// undo step, every fixture kept. Target: matching and committing all 128
// under 100 ms of program time (it runs on the GUI thread once the user
// presses Patch); the rediscovery on the simulated bus is reported beside it.
void Rediscover128PlacedBallastsMatchedToTheirFixtures(benchmark::State& state)
{
    constexpr int Buses = 2;
    ProgressHandler progress(nullptr, nullptr, nullptr);
    if (!program->openProject(projectPath, nullptr, progress)) {
        state.SkipWithError("the project did not open");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    VeskoAppEngine& engine = *program->engine();
    QUndoStack& stack = *engine.services().undoFramework().baseStack();
    if (!engine.services().undoFramework().push(new CreateRemoteDeviceCommand(115, engine.services().commandServices()))) {
        state.SkipWithError("the DALI unit was not created");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    const std::vector<DaliBus> list =
        DaliBusList::ofUniverse(std::uint32_t(std::max(BenchDaliSite::daliUniverse(), 0)));
    if (int(list.size()) < Buses) {
        state.SkipWithError("the buses are not offered");
        return;
    }
    auto transportObject = std::make_unique<FakeDaliTransport>();
    FakeDaliTransport& transport = *transportObject;
    transport.attachedDevices.insert({100, 1});
    transport.attachedDevices.insert({115, 1});
    std::vector<FakeDaliBus> played;
    for (int bus = 0; bus < Buses; ++bus)
        played.push_back(commissionedBus(0x100000u + std::uint32_t(bus) * 0x1000u));
    DaliController controller(std::move(transportObject), settlingTiming(), engine.patchCache());
    std::unique_ptr<DaliDiscoveryHelperEngine> helperEngine;
    DaliDiscoveryDeviceInterface* device = nullptr;
    std::int64_t now = 0;
    // The helper opened anew on a bus, as for each pass over it: it learns
    // the ballasts the controller read before and the fixtures patched at
    // their addresses.
    const auto openHelper = [&](int bus) {
        helperEngine.reset();
        auto made = std::make_unique<DaliDiscoveryDeviceInterface>(controller, engine.services().nodeController());
        device = made.get();
        device->setClock([&now] { return ++now; });
        device->setInterface(std::int64_t(list[std::size_t(bus)].interfaceId));
        helperEngine = std::make_unique<DaliDiscoveryHelperEngine>(
            DaliDiscoveryHelperEngine::Services{engine.services().undoFramework(), engine.services().commandServices(),
                                                engine.services().selectionManager(),
                                                engine.services().fixtureLibrary()},
            engine.patchCache(), list[std::size_t(bus)].universeId, std::move(made));
    };
    DaliDiscoveryHelperEngine::AddressSet all;
    all.set();
    const auto discover = [&](int bus) {
        std::swap(transport.bus, played[std::size_t(bus)]);
        ProgressHandler handler(nullptr, nullptr, nullptr);
        device->discover(handler);
        std::swap(transport.bus, played[std::size_t(bus)]);
    };
    // The first pass: every ballast a fixture, all of them placed.
    std::vector<PlaceFixturesCommand::Placement> placements;
    for (int bus = 0; bus < Buses; ++bus) {
        openHelper(bus);
        discover(bus);
        helperEngine->updateSelection(all, {});
        helperEngine->assignTypeToSelection(DriverKey);
        if (!helperEngine->commit()) {
            state.SkipWithError("the first pass was not committed");
            return;
        }
        TimelineBuilder::waitUntilIdle(nullptr);
    }
    std::uint32_t room = 0;
    {
        Archive::EditContext edit;
        if (!Archive::findCommittedObject<Space>(0))
            TarnelOperations::createSpace(QPointF(0, 0), QPolygonF(QRectF(0, 0, 20000, 20000)), 0xFFFFFFFFu);
        room = TarnelOperations::createSpace(QPointF(100, 100), QPolygonF(QRectF(0, 0, 16000, 16000)), 0);
        edit.commit();
    }
    QCoreApplication::processEvents();
    int placed = 0;
    auto fixture = Archive::ObjectIterator<Fixture>::begin();
    while (fixture.next()) {
        placements.push_back(
            {std::uint32_t(fixture.getObjectId()), QPoint(100 + (placed % 16) * 900, 100 + (placed / 16) * 900)});
        ++placed;
    }
    if (placed != Buses * Ballasts) {
        state.SkipWithError("the first pass did not make 128 fixtures");
        return;
    }
    if (!engine.services().undoFramework().push(new PlaceFixturesCommand(engine.services().commandServices(), room, placements))) {
        state.SkipWithError("the 128 fixtures were not placed");
        return;
    }
    TimelineBuilder::waitUntilIdle(nullptr);
    const int fixturesBefore = int(engine.patchCache().entries().size());
    const int commissioned = stack.index();
    double matchSeconds = 0;
    double discoverSeconds = 0;
    int matched = 0;
    bool committed = true;
    bool kept = true;
    for (auto _ : state) {
        matched = 0;
        for (int bus = 0; bus < Buses; ++bus) {
            state.PauseTiming();
            openHelper(bus);
            state.ResumeTiming();
            const auto found = std::chrono::steady_clock::now();
            discover(bus);
            const auto start = std::chrono::steady_clock::now();
            discoverSeconds += std::chrono::duration<double>(start - found).count();
            const DaliBallastLedger::Matches matches = helperEngine->matches();
            for (const DaliBallastLedger::Match& match : matches)
                matched += match.fixture >= 0 ? 1 : 0;
            helperEngine->setDiscardExistingPatch(false);
            helperEngine->updateSelection(all, {});
            helperEngine->assignTypeToSelection(DriverKey);
            committed = helperEngine->commit() && committed;
            matchSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            const DaliDiscoveryHelperEngine::PatchSummary& summary = helperEngine->lastSummary();
            kept = kept && !summary.changed && int(summary.kept.size()) == Ballasts && summary.added.empty();
        }
        state.PauseTiming();
        // Each ballast its own fixture still, none made anew, and no undo
        // step: the pass changed nothing. A step pushed all the same is
        // undone, so that the next round starts from the commissioned site.
        int fixtures = 0;
        auto each = Archive::ObjectIterator<Fixture>::begin();
        while (each.next())
            ++fixtures;
        kept = kept && fixtures == Buses * Ballasts && int(engine.patchCache().entries().size()) == Buses * Ballasts
               && stack.index() == commissioned;
        while (stack.index() > commissioned)
            stack.undo();
        TimelineBuilder::waitUntilIdle(nullptr);
        state.ResumeTiming();
    }
    const double iterations = double(std::max<std::int64_t>(state.iterations(), 1));
    if (!committed || !kept || matched != Buses * Ballasts || fixturesBefore != Buses * Ballasts
        || int(engine.patchCache().entries().size()) != fixturesBefore)
        state.SkipWithError("the 128 ballasts were not matched to their fixtures");
    state.counters["matched"] = matched;
    state.counters["match_and_commit_ms"] = 1000.0 * matchSeconds / iterations;
    state.counters["rediscovery_ms"] = 1000.0 * discoverSeconds / iterations;
    state.counters["target_match_and_commit_ms"] = 100;
    helperEngine.reset();
    controller.setInterface(-1);
    stack.clear();
    program->setProjectModified(false);
    program->closeProject();
}
BENCHMARK(Rediscover128PlacedBallastsMatchedToTheirFixtures)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5)
    ->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    BenchRunningProgram running;
    files = &running.files();
    program = &running.application();
    projectPath = files->filePath(QStringLiteral("dali.kvproj"));
    if (!BenchSupport::writeProgramProject(*program->engine(), projectPath, fillProject))
        return 1;
    return BenchRunningProgram::runBenchmarks(argc, argv);
}
