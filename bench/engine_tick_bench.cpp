// One full engine tick of a project of 2,000 fixture elements (intensity,
// cyan, magenta and yellow each) under a running timeline whose first cue
// fades every parameter in over a long fade with a waveform effect on top,
// reported as its share of one core's 60 ms period; the same tick on the
// engine's own thread with the fixtures patched to 16 Art-Net universes,
// without and with another thread reading channel values all the while (as
// an IO-module script polling channels does: a universe's 512 channels each
// tick, and a reader that never rests), target: the pass with the polling
// reader within 5 % of the pass without readers; ten thousand commands
// posted and executed under the running timeline (compared before and
// after a change of the commands' code, alternated: within noise); and
// adding a look of 2,000 elements to a playback.

#include "bench_fixture_model.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "io_modules/io_modules_api.h"
#include "model/output/controller.h"
#include "model/output/patch_record.h"
#include "model/output/universe.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fx_table.h"
#include "model/programming/look.h"
#include "playback/engine_clock.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/playback_command.h"
#include "playback/playback_engine.h"
#include "playback/timeline_playback.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr std::uint32_t Functions = 4;
constexpr Archive::ObjectId CuelistId = 1;
constexpr std::uint32_t Universes = 16;
constexpr std::uint32_t FixturesPerUniverse = Fixtures / Universes;
constexpr Archive::ObjectId ControllerId = 1;

Lkel levelWithEffect(std::uint16_t fixel, std::uint8_t func, std::uint16_t value)
{
    Lkel e;
    e.setElementId(fixel);
    e.setParameterId(func);
    e.setType(LKEL_VALUE);
    e.setValue(value);
    e.setFadeTime(60000); // ten minutes: every tick measured still fades
    e.setFxTable(1);
    e.setFxAmplitude(100);
    e.setFxTiming(200, 0, 0);
    return e;
}

// A project in a temporary folder: one model of four 8-bit functions, the
// fixtures, a sine-like effect table and a cuelist of two cues; patched,
// also a controller whose Art-Net universes 0 to 15 carry the fixtures.
class BenchProject
{
public:
    explicit BenchProject(bool patched = false)
    {
        Archive::EditContext edit;
        FxTable::Wave wave;
        for (int i = 0; i < FxTable::PointCount; ++i)
            wave[static_cast<std::size_t>(i)] = (i * 0x10000) / (FxTable::PointCount - 1);
        Archive::ObjectId tableId = 1;
        Archive::addObject(FxTable::_getArrayId(), tableId,
                           Archive::PointerBase(std::make_shared<FxTable>("Ramp", wave)));
        addEightBitModel(1, Functions);
        edit.commit();
        for (Archive::ObjectId id = 0; id < Fixtures; ++id) {
            Archive::EditContext fixtureEdit;
            auto fixture = std::make_shared<Fixture>();
            fixture->setObjectId(id);
            fixture->initialiseFromModel(1);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
            for (std::uint32_t elementId : fixture->getElementIds())
                m_elementIds.push_back(elementId);
            fixtureEdit.commit();
        }
        Look first;
        for (std::uint32_t fixel : m_elementIds)
            for (std::uint32_t func = 0; func < Functions; ++func)
                first.addElement(levelWithEffect(static_cast<std::uint16_t>(fixel), static_cast<std::uint8_t>(func),
                                                 static_cast<std::uint16_t>(200 - 40 * func)));
        Archive::EditContext cues;
        auto cuelist = std::make_shared<Cuelist>();
        cuelist->insertCueAt(0, 0);
        cuelist->cues[0].look = first;
        cuelist->insertCueAt(1, 10000000);
        Archive::ObjectId cuelistId = CuelistId;
        Archive::addObject(Cuelist::_getArrayId(), cuelistId, Archive::PointerBase(cuelist));
        cues.commit();
        if (patched)
            patch();
        IoM::initialise({m_database.folder() + "/io_modules", {}, {}});
    }
    ~BenchProject() { IoM::shutdown(); }

    QString folder() const { return m_database.folder(); }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }

private:
    void patch()
    {
        Archive::EditContext edit;
        Archive::ObjectId controllerId = ControllerId;
        Archive::addObject(Controller::_getArrayId(), controllerId,
                           Archive::PointerBase(std::make_shared<Controller>()));
        for (std::uint32_t u = 0; u < Universes; ++u) {
            auto universe = std::make_shared<Universe>(ControllerId, Universe::Address(OutputProtocol::ArtNet, u));
            for (std::uint32_t i = 0; i < FixturesPerUniverse; ++i) {
                PatchRecord record;
                record.objectId = m_elementIds[u * FixturesPerUniverse + i];
                record.value = 0;
                record.startChannel = static_cast<std::uint16_t>(i * Functions);
                record.channelCount = Functions;
                universe->addPatchRecord(record);
            }
            Archive::ObjectId universeId = u;
            Archive::addObject(Universe::_getArrayId(), universeId, Archive::PointerBase(universe));
        }
        edit.commit();
    }

    BenchProjectDatabase m_database;
    std::vector<std::uint32_t> m_elementIds;
};

void BM_EngineTickUnderARunningTimeline(benchmark::State& state)
{
    BenchProject project;
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    engine.setPaused(false);
    engine.step(0);
    engine.getTimelinePlayback(CuelistId)->start(engine.getEngineTime(), 0x7fffffff);
    std::int64_t raw = 0;
    engine.step(raw += 6);
    const PlayFixElement* first = engine.getPlayFixElement(project.elementIds().front());
    if (!first || first->getParams().size() != Functions || first->getParams().front()->getStack().empty()) {
        state.SkipWithError("the timeline's first cue is not on the fixture elements");
        engine.unload();
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        engine.step(raw += 6);
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    const double perTick = elapsed.count() / static_cast<double>(state.iterations());
    state.counters["period_share_pct"] = perTick / 0.060 * 100.0;
    state.counters["elements"] = static_cast<double>(project.elementIds().size() * Functions);
    engine.unload();
}
BENCHMARK(BM_EngineTickUnderARunningTimeline)->Unit(benchmark::kMillisecond);

// A clock that never lets the loop sleep and times each pass on the engine
// thread, from the end of one pass to the end of the next.
class PassTimingClock : public EngineClock
{
public:
    std::uint32_t milliseconds() override { return m_now += 60; }
    void sleep(std::uint32_t) override { endPass(); }
    void yield() override { endPass(); }

    std::uint64_t passes() const { return m_passes.load(); }
    // Total seconds of the passes so far.
    double seconds() const { return static_cast<double>(m_nanoseconds.load()) * 1e-9; }

private:
    void endPass()
    {
        const auto now = std::chrono::steady_clock::now();
        if (m_last != std::chrono::steady_clock::time_point())
            m_nanoseconds +=
                static_cast<std::uint64_t>(std::chrono::duration_cast<std::chrono::nanoseconds>(now - m_last).count());
        m_last = now;
        ++m_passes;
    }

    std::uint32_t m_now = 0;
    std::chrono::steady_clock::time_point m_last;
    std::atomic<std::uint64_t> m_nanoseconds{0};
    std::atomic<std::uint64_t> m_passes{0};
};

// The engine of a patched project on a clock that never lets its loop sleep,
// its timeline running: where the benchmarks on the engine's thread start.
struct RunningTimelineEngine
{
    explicit RunningTimelineEngine(const QString& folder) : engine(contextOf(clock))
    {
        engine.activateProject(-1, folder, false);
        engine.setPaused(false);
        engine.step(0);
        engine.getTimelinePlayback(CuelistId)->start(engine.getEngineTime(), 0x7fffffff);
    }
    static PlaybackEngine::Context contextOf(PassTimingClock& clock)
    {
        PlaybackEngine::Context context;
        context.clock = &clock;
        return context;
    }

    PassTimingClock clock;
    PlaybackEngine engine;
};

// Passes of the engine thread, in seconds each, while `during` runs on this
// thread until they are done.
template <class During>
double timePasses(const PassTimingClock& clock, std::uint64_t count, During during)
{
    const std::uint64_t first = clock.passes() + 1; // the pass under way is not measured whole
    while (clock.passes() < first)
        std::this_thread::yield();
    const double before = clock.seconds();
    const std::uint64_t end = first + count;
    during([&] { return clock.passes() >= end; });
    return (clock.seconds() - before) / static_cast<double>(clock.passes() - first);
}

void BM_EngineTickOnItsThreadWithAChannelReader(benchmark::State& state)
{
    constexpr std::uint64_t PassesEach = 50;
    const bool polling = state.range(0) == 0;
    BenchProject project(true);
    RunningTimelineEngine running(project.folder());
    PassTimingClock& clock = running.clock;
    PlaybackEngine& engine = running.engine;
    std::uint8_t probe = 0;
    if (!PlaybackAPI::getUniverseChannelValue(engine, Universes - 1, FixturesPerUniverse * Functions - 1, probe)) {
        state.SkipWithError("the last universe's last patched channel is missing");
        engine.unload();
        return;
    }
    engine.startThread();
    double without = 0;
    double with = 0;
    std::uint64_t reads = 0;
    for (auto _ : state) {
        const double idle = timePasses(clock, PassesEach, [](const auto& done) {
            while (!done())
                std::this_thread::sleep_for(std::chrono::microseconds(200));
        });
        const double reading = timePasses(clock, PassesEach, [&](const auto& done) {
            unsigned sum = 0;
            for (std::uint32_t universe = 0; !done(); ++universe) {
                const std::uint64_t pass = clock.passes();
                for (std::uint32_t channel = 0; channel < 512; ++channel) {
                    std::uint8_t value = 0;
                    PlaybackAPI::getUniverseChannelValue(engine, universe % Universes, channel, value);
                    sum += value;
                }
                reads += 512;
                // A polling script reads once a tick; a reader that never rests reads on.
                while (polling && clock.passes() == pass && !done())
                    std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
            benchmark::DoNotOptimize(sum);
        });
        without += idle;
        with += reading;
        state.SetIterationTime(idle + reading);
    }
    engine.stop();
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["pass_ms_without_readers"] = without / iterations * 1000.0;
    state.counters["pass_ms_with_a_reader"] = with / iterations * 1000.0;
    state.counters["reader_cost_pct"] = (with / without - 1.0) * 100.0; // target: at most 5
    state.counters["reads_per_pass"] = static_cast<double>(reads) / (iterations * PassesEach);
    engine.unload();
}
// 0: a script reading one universe's 512 channels each tick; 1: a thread
// reading channels without rest, the worst a reader can do.
BENCHMARK(BM_EngineTickOnItsThreadWithAChannelReader)
    ->ArgName("unresting")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// Ten thousand commands of four families (a group fader, a hold and a
// continue of the running timeline, its rate, a fixture's override
// released) posted from this thread and executed by the engine's, under the
// running timeline: from the first post to the pass that executed the last.
void BM_TenThousandCommandsPostedAndExecuted(benchmark::State& state)
{
    constexpr int Commands = 10000;
    BenchProject project(true);
    RunningTimelineEngine running(project.folder());
    PassTimingClock& clock = running.clock;
    PlaybackEngine& engine = running.engine;
    engine.startThread();
    const auto commandOf = [](int index) {
        switch (index % 4) {
        case 0: {
            PlaybackAPI::Command command(PlaybackAPI::SetMasterLevel);
            command.set<std::uint32_t>(8, 1).set<std::int32_t>(12, (index * 7) % 0x10000);
            return command;
        }
        case 1: {
            PlaybackAPI::Command command(index % 8 == 1 ? PlaybackAPI::HoldTimeline : PlaybackAPI::ContinueTimeline);
            command.set<std::uint32_t>(8, CuelistId);
            return command;
        }
        case 2: {
            PlaybackAPI::Command command(PlaybackAPI::SetTimelineRate);
            command.set<std::uint32_t>(8, CuelistId).set<std::int32_t>(12, 0x10000);
            return command;
        }
        default: {
            PlaybackAPI::Command command(PlaybackAPI::ReleaseFixtureOverride);
            command.set<std::uint32_t>(8, std::uint32_t(index % Fixtures));
            return command;
        }
        }
    };
    bool refused = false;
    for (auto _ : state) {
        for (int index = 0; index < Commands; ++index) {
            PlaybackAPI::Command command = commandOf(index);
            refused = !engine.postCommand(command, false) || refused;
        }
        PlaybackAPI::Command sync(PlaybackAPI::Synchronise);
        refused = !engine.postCommand(sync, true) || refused;
    }
    if (refused)
        state.SkipWithError("the engine refused a command");
    state.counters["commands"] = Commands;
    engine.stop();
    engine.unload();
}
BENCHMARK(BM_TenThousandCommandsPostedAndExecuted)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_AddLookOf2000Elements(benchmark::State& state)
{
    BenchProject project;
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    Look look;
    for (std::uint32_t fixel : project.elementIds())
        look.addElement(levelWithEffect(static_cast<std::uint16_t>(fixel), 0, 180));
    PlaybackBase& layer = engine.getLayer(2);
    for (auto _ : state)
        layer.addLook(look, layer.getPosition(), 0, 0x7fffffff, true, false);
    state.counters["elements"] = static_cast<double>(look.elements.size());
    engine.unload();
}
BENCHMARK(BM_AddLookOf2000Elements)->Unit(benchmark::kMicrosecond);

} // namespace

// The IO-module runtime the tick refreshes runs Qt event loops.
int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
