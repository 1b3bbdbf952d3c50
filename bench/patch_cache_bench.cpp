// The application's patch cache at full size: one controller with 80 Art-Net
// universes, each filled to its 512 channels by 25 one-element fixtures (24 of
// 21 channels and one of 8): as many fixtures and elements as a project holds
// (2,000 each), 2,000 patch records. A full rebuild from the archive; one
// universe re-patched (all its 25 records moved) through the archive's change
// delivery, as a command's edit reaches the cache; and the same update
// while another thread keeps reading the cache under its lock, as the engine
// does. An update must stay well inside one 60 ms engine tick.

#include "bench_project_database.h"

#include "appengine/usage_tracker/patch_cache.h"
#include "appengine/usage_tracker/usage_tracker.h"
#include "archive/access.h"
#include "archive/change_signals.h"
#include "archive/transponders.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_element.h"
#include "model/programming/fixture_model.h"
#include "model/programming/patch_map_entry.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t Universes = 80;
constexpr std::uint32_t FixturesPerUniverse = 25;
constexpr std::uint32_t Fixtures = Universes * FixturesPerUniverse;
constexpr std::uint16_t WideChannels = 21;   // fixture model 1
constexpr std::uint16_t NarrowChannels = 8;  // fixture model 2: each universe's last fixture
static_assert((FixturesPerUniverse - 1) * WideChannels + NarrowChannels == 512);
constexpr Archive::ObjectId UpdatedUniverse = 40;

using Clock = std::chrono::steady_clock;

template <class T>
void add(Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
}

bool isNarrow(std::uint32_t fixture)
{
    return fixture % FixturesPerUniverse == FixturesPerUniverse - 1;
}

// The records of one universe's fixtures side by side from channel 0 (each
// fixture's one element has the fixture's id), in fixture order or reversed.
std::set<PatchRecord> universePatch(std::uint32_t universe, bool reversed)
{
    std::set<PatchRecord> records;
    std::uint16_t address = 0;
    for (std::uint32_t slot = 0; slot < FixturesPerUniverse; ++slot) {
        const std::uint32_t fixture = universe * FixturesPerUniverse + (reversed ? FixturesPerUniverse - 1 - slot : slot);
        PatchRecord record;
        record.objectId = fixture;
        record.value = 0;
        record.startChannel = address;
        record.channelCount = isNarrow(fixture) ? NarrowChannels : WideChannels;
        address = static_cast<std::uint16_t>(address + record.channelCount);
        records.insert(record);
    }
    return records;
}

void repatch(Universe& universe, std::uint32_t id, bool reversed)
{
    for (const PatchRecord& record : universePatch(id, !reversed))
        universe.removePatchRecord(record);
    for (const PatchRecord& record : universePatch(id, reversed))
        universe.addPatchRecord(record);
}

class FullPatchProject
{
public:
    FullPatchProject()
    {
        Archive::EditContext edit;
        for (std::uint16_t channels : {WideChannels, NarrowChannels}) {
            auto model = std::make_shared<FixtureModel>();
            FixtureModelElement element;
            element.elementIndex = 0;
            element.patchPoints = {{0, channels}};
            model->addElement(element);
            PatchMapEntry entry;
            entry.patchPoint = 0;
            entry.order = 0;
            model->setPatchMapEntries({entry});
            add<FixtureModel>(channels == WideChannels ? 1 : 2, model);
        }
        for (std::uint32_t f = 0; f < Fixtures; ++f) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setModelId(isNarrow(f) ? 2 : 1);
            fixture->setElementIds({f});
            add<Fixture>(f, fixture);
            auto element = std::make_shared<FixtureElement>();
            element->setFixture(f, 0);
            add<FixtureElement>(f, element);
        }
        auto controller = std::make_shared<Controller>();
        controller->setModelType(2);
        add<Controller>(0, controller);
        for (std::uint32_t u = 0; u < Universes; ++u) {
            auto universe = std::make_shared<Universe>(0, Universe::Address(OutputProtocol::ArtNet, u + 1));
            for (const PatchRecord& record : universePatch(u, false))
                universe->addPatchRecord(record);
            add<Universe>(u, universe);
        }
        UsageTracker::activateProject();
        edit.commit();
    }

    Archive::DatabaseId id() const { return m_db.id(); }

private:
    BenchProjectDatabase m_db;
};

void BM_RebuildFullPatch(benchmark::State& state)
{
    FullPatchProject project;
    PatchCache cache;
    for (auto _ : state) {
        state.PauseTiming();
        cache.clear();
        state.ResumeTiming();
        cache.rebuild();
        benchmark::DoNotOptimize(cache.entries().size());
    }
    if (cache.entries().size() != Fixtures || cache.usedChannels(0) != 512)
        state.SkipWithError("the rebuilt cache does not hold the whole patch");
    state.counters["entries"] = double(cache.entries().size());
}
BENCHMARK(BM_RebuildFullPatch)->Unit(benchmark::kMillisecond);

// Re-patches one universe in a committed edit per iteration. The iteration's
// time is the cache's own work (the change handed over and announced); the
// whole edit with the archive's commit is the "edit_us" counter.
void runUniverseUpdates(benchmark::State& state, PatchCache& cache)
{
    Clock::duration cacheTime{};
    Archive::ArrayTransponder relay(Universe::_getArrayId(), Archive::getCurrentDatabase());
    relay.callback = [&](const Archive::ArrayChangeSignal& signal) {
        const auto start = Clock::now();
        cache.onUniverseArrayChanged(signal);
        cache.flushChanges();
        cacheTime += Clock::now() - start;
    };
    bool reversed = false;
    double editSeconds = 0;
    for (auto _ : state) {
        cacheTime = {};
        reversed = !reversed;
        const auto start = Clock::now();
        {
            Archive::EditContext edit;
            repatch(*Archive::ObjectPtr<Universe>(Archive::getMod(Universe::_getArrayId(), UpdatedUniverse)),
                    UpdatedUniverse, reversed);
            edit.commit();
        }
        editSeconds += std::chrono::duration<double>(Clock::now() - start).count();
        state.SetIterationTime(std::chrono::duration<double>(cacheTime).count());
    }
    if (cache.entries().entriesOfUniverse(std::int32_t(UpdatedUniverse)).size() != FixturesPerUniverse ||
        cache.usedChannels(std::int32_t(UpdatedUniverse)) != 512)
        state.SkipWithError("the updated universe lost entries");
    state.counters["edit_us"] =
        benchmark::Counter(editSeconds * 1e6 / double(state.iterations()), benchmark::Counter::kDefaults);
}

void BM_UpdateOneUniverse(benchmark::State& state)
{
    FullPatchProject project;
    PatchCache cache;
    cache.rebuild();
    runUniverseUpdates(state, cache);
}
BENCHMARK(BM_UpdateOneUniverse)->UseManualTime()->Unit(benchmark::kMicrosecond);

// A reader thread keeps taking the controller's element set (rebuilt after
// each update) and counting a universe's channels under the read lock.
void BM_UpdateOneUniverseWhileReading(benchmark::State& state)
{
    FullPatchProject project;
    PatchCache cache;
    cache.rebuild();
    std::atomic<bool> stop{false};
    std::atomic<std::uint64_t> reads{0};
    std::atomic<int> wrongCounts{0};
    const Archive::DatabaseId db = project.id();
    std::thread reader([&] {
        Archive::setCurrentDatabase(db);
        std::uint32_t universe = 0;
        while (!stop.load(std::memory_order_relaxed)) {
            {
                const auto set = cache.lockControllerElements(0);
                benchmark::DoNotOptimize(set.contains(UpdatedUniverse * FixturesPerUniverse));
            }
            {
                const auto hold = cache.readLock();
                if (cache.usedChannels(std::int32_t(universe)) != 512)
                    ++wrongCounts;
            }
            universe = (universe + 1) % Universes;
            reads.fetch_add(1, std::memory_order_relaxed);
        }
    });
    while (reads.load() == 0)
        std::this_thread::yield();
    const std::uint64_t readsBefore = reads.load();
    runUniverseUpdates(state, cache);
    stop = true;
    reader.join();
    if (wrongCounts.load() != 0)
        state.SkipWithError("a reader saw a universe half updated");
    state.counters["reads_per_update"] = double(reads.load() - readsBefore) / double(state.iterations());
}
BENCHMARK(BM_UpdateOneUniverseWhileReading)->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
