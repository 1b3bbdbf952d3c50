// The universe lists and the patch list under load: the patch view's chain
// (universe model, name proxy, grouping sort, patch proxy) over 80 universes
// with 2,000 patched fixtures, re-sorted after one commit that renames every
// remote device; and the patch list of a DMX universe patched full (512
// channels) built again from the patch cache.

#include "appengine/services/universe_name_cache.h"
#include "appengine/services/vesko_context_manager.h"
#include "appengine/services/vesko_selection_manager.h"
#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/array_change.h"
#include "archive/transponders.h"
#include "archive/typed_access.h"
#include "bench_main.h"
#include "bench_patch_project.h"
#include "bench_project_database.h"
#include "model/core/remote_device.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "models/patch_model.h"
#include "models/patchable_output_types.h"
#include "models/universe_model.h"
#include "models/vesko_universe_patch_model.h"
#include "models/vesko_universe_proxy_model.h"
#include "models/vesko_universe_sort_filter_model.h"

#include <QApplication>
#include <QStateMachine>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

// Patches to every output type.
class AnyOutput : public PatchableOutputTypes
{
public:
    // The three answers are constant. As the policy cannot change, there is no signal to connect
    // to, and an empty connection is returned.
    bool hasPlacementPolicy() const override { return true; }
    bool acceptsOutputType(std::uint16_t) const override { return true; }
    QMetaObject::Connection onPolicyChanged(QObject*, std::function<void()>) override { return {}; }
};

// Builds the project, then the caches, then the models from the source upwards, since each stage
// reads the one before it. A timed round covers the edit with its commit, the event processing
// that carries the new names through the chain, and one read at its end.
void BM_UniverseChainResortAfterDeviceRenames(benchmark::State& state)
{
    BenchProjectDatabase database;
    std::vector<std::uint32_t> universes;
    {
        // The usage tracker is activated in an edit of its own, committed before any device or
        // universe is added. Objects added later are reported to it one by one.
        Archive::EditContext edit(database.id());
        UsageTracker::activateProject();
        edit.commit();
    }
    {
        // 20 nodes with 2 ports each, 10 QVN units, and 30 controller DMX
        // ports: 80 universes, 2,000 fixtures of 8 channels over them.
        Archive::EditContext edit(database.id());
        // The first 20 devices give two universes each and the other 10 give one each, 50 in all.
        // The 30 controller ports below bring the total to 80.
        for (std::uint8_t n = 0; n < 30; ++n) {
            const auto type = std::uint8_t(n < 20 ? 108 : 101);
            // The number n + 1 runs from 1 to 30 across both types, so no two devices share a key.
            auto device = std::make_shared<RemoteDevice>(RDKey(type, std::uint8_t(n + 1)));
            device->setName(QStringLiteral("Device %1").arg(n));
            Archive::ObjectId id = Archive::INVALID_OBJECT;
            Archive::addObject(RemoteDevice::_getArrayId(), id, Archive::PointerBase(device));
            UsageTracker::addRemoteDevice(*Archive::findCommittedObject<RemoteDevice>(id));
            const int ports = n < 20 ? 2 : 1;
            for (int port = 0; port < ports; ++port) {
                // The address holds the id of the device, not its name. That is why renaming a
                // device changes what these universes are called without touching the universe
                // objects. Only the first protocol also needs a port, to tell the two universes of
                // one device apart.
                const Universe::Address address = n < 20
                    ? Universe::Address(OutputProtocol::JdzDmx, std::uint32_t(id), std::uint16_t(port))
                    : Universe::Address(OutputProtocol::QvnDmx, std::uint32_t(id));
                auto universe = std::make_shared<Universe>(0, address);
                Archive::ObjectId universeId = Archive::INVALID_OBJECT;
                Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
                UsageTracker::addUniverse(*universe);
                universes.push_back(std::uint32_t(universeId));
            }
        }
        // These addresses hold a port number and no device id, so the renames of the timed loop
        // concern the other 50 universes.
        for (std::uint32_t port = 0; port < 30; ++port) {
            auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, port));
            Archive::ObjectId universeId = Archive::INVALID_OBJECT;
            Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
            UsageTracker::addUniverse(*universe);
            universes.push_back(std::uint32_t(universeId));
        }
        // 2,000 fixtures of 8 channels need 16,000 channels. Spread evenly over 80 universes that
        // is 25 fixtures or 200 channels each, well within the 512 of a DMX universe.
        patchFixtures(addModel(8), 2000, universes, 8);
        edit.commit();
    }
    // Rebuilt after the commit, when the fixtures are in the database, and before the universe
    // model is loaded from it.
    PatchCache::instance().rebuild();
    UniverseNameCache names;
    names.rebuild();
    UniverseModel model(PatchCache::instance());
    model.reload();
    VeskoUniverseProxyModel proxy(names);
    proxy.setSourceModel(&model);
    VeskoUniverseSortFilterModel sorted;
    sorted.setSourceModel(&proxy);
    AnyOutput painter;
    VeskoUniversePatchModel patch(painter);
    patch.setSourceModel(&sorted);
    // Checks both ends of the chain and the cache before timing, so that a project of the wrong
    // size gives an error and not a misleadingly short time.
    if (model.rowCount() != 80 || patch.rowCount() != 80 || PatchCache::instance().entries().size() != 2000) {
        state.SkipWithError("the project is not the one wanted");
        return;
    }
    // Carries committed changes of the remote device array to the name cache, which the benchmark
    // wires up by hand. The callback holds a reference to names, declared earlier and so destroyed
    // later than the relay.
    Archive::ArrayTransponder relay(RemoteDevice::_getArrayId(), database.id());
    relay.callback = [&names](const Archive::ArrayChangeSignal& signal) {
        names.onRemoteDeviceArrayChanged(Archive::ArrayChange<RemoteDevice>(signal));
    };
    // Every round must reach the end of the chain: one refresh of the names.
    int refreshes = 0;
    // Counts at the last model of the chain, so a refresh is seen only if every model below has
    // passed it on.
    QObject::connect(&patch, &QAbstractItemModel::dataChanged, [&refreshes] { ++refreshes; });
    int round = 0;
    for (auto _ : state) {
        {
            Archive::EditContext edit(database.id());
            // The round number is part of the name, so every device gets a name it did not have in
            // the round before, and each commit carries real changes.
            for (auto it = Archive::ObjectIterator<RemoteDevice>::begin(database.id()); it.next();)
                Archive::editObject<RemoteDevice>(it.getObjectId())->setName(QStringLiteral("Device %1 %2").arg(it.getObjectId()).arg(round));
            edit.commit();
        }
        // The names' one refresh, and the re-sort it sets off.
        QCoreApplication::processEvents();
        // Reads one cell through all the models, so that the round includes a lookup by way of the
        // new order.
        benchmark::DoNotOptimize(patch.index(0, 0).data());
        ++round;
    }
    state.counters["universes"] = double(patch.rowCount());
    // The test for zero rounds avoids a division by zero.
    state.counters["refreshes_per_round"] = round > 0 ? double(refreshes) / round : 0.0;
    if (refreshes < round)
        state.SkipWithError("a rename did not reach the patch list");
    // The patch cache is one instance shared by both benchmarks of the process, so its entries are
    // dropped before the next one sets up its own project.
    PatchCache::instance().clear();
}
BENCHMARK(BM_UniverseChainResortAfterDeviceRenames)->Unit(benchmark::kMillisecond);

void BM_PatchListOfAFullDmxUniverse(benchmark::State& state)
{
    BenchProjectDatabase database;
    std::uint32_t universeId = 0;
    {
        Archive::EditContext edit(database.id());
        UsageTracker::activateProject();
        edit.commit();
    }
    {
        // 128 fixtures of 4 channels: every channel of the universe.
        Archive::EditContext edit(database.id());
        auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::Dmx, 0));
        Archive::ObjectId id = Archive::INVALID_OBJECT;
        Archive::addObject(Universe::_getArrayId(), id, Archive::PointerBase(universe));
        UsageTracker::addUniverse(*universe);
        universeId = std::uint32_t(id);
        // 128 fixtures of 4 channels make 512, the whole universe, so there is no room for one
        // more.
        patchFixtures(addModel(4), 128, {universeId}, 4);
        edit.commit();
    }
    PatchCache::instance().rebuild();
    // The context manager takes the state machine, and the selection manager takes the context.
    // Declared in this order, each is destroyed before the one it was given.
    QStateMachine machine;
    VeskoContextManager context(machine);
    VeskoSelectionManager selection(context);
    PatchModel patch(selection, PatchCache::instance());
    for (auto _ : state) {
        patch.showUniverse(std::int32_t(universeId));
        benchmark::DoNotOptimize(patch.entries().size());
        state.PauseTiming();
        // Empties the list outside the timed part, so that each timed call starts with no universe
        // shown and has to build all entries.
        patch.clearUniverse();
        state.ResumeTiming();
    }
    // The last iteration left the list empty, so the universe is shown once more to count its
    // entries.
    patch.showUniverse(std::int32_t(universeId));
    state.counters["entries"] = double(patch.entries().size());
    // One entry is expected per fixture, 128 and not 512, although every channel is taken.
    if (patch.entries().size() != 128)
        state.SkipWithError("the universe is not patched full");
    // The model lets go of its universe before the cache it was built on is emptied.
    patch.clearUniverse();
    PatchCache::instance().clear();
}
BENCHMARK(BM_PatchListOfAFullDmxUniverse)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The first benchmark processes events by hand, which needs an application object. The
    // template argument selects the class used for it.
    return runBenchmarks<QApplication>(argc, argv);
}
