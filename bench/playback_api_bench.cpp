// The function interface from other threads: 10,000 always-queued calls
// posted by a worker thread followed by one waitForCommands, and 100,000
// state queries (a locked timeline query and an unlocked master level read)
// while the engine thread ticks.

#include "bench_main.h"
#include "io_modules/io_modules_api.h"
#include "playback/engine_clock.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <thread>

namespace {

// A clock whose loop never sleeps, so the queue and the locks are measured.
class BusyClock : public EngineClock
{
public:
    std::uint32_t milliseconds() override { return m_now += 60; }
    void sleep(std::uint32_t) override { std::this_thread::yield(); }
    void yield() override { std::this_thread::yield(); }

private:
    std::uint32_t m_now = 0;
};

void BM_QueuedCallsFromAWorker(benchmark::State& state)
{
    BusyClock clock;
    PlaybackEngine::Context context;
    context.clock = &clock;
    PlaybackEngine engine(context);
    PlaybackAPI::suspendTicks(engine);
    engine.startThread();
    for (auto _ : state) {
        std::thread worker([&] {
            for (int i = 0; i < 10000; ++i)
                PlaybackAPI::setTimeSourceMode(engine, i & 1);
            PlaybackAPI::waitForCommands(engine);
        });
        worker.join();
    }
    engine.stop();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_QueuedCallsFromAWorker)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_QueriesWhileTicking(benchmark::State& state)
{
    BusyClock clock;
    PlaybackEngine::Context context;
    context.clock = &clock;
    PlaybackEngine engine(context);
    // Every tick refreshes the IO-module runtime, as the program's activation starts it.
    QTemporaryDir folder;
    IoM::initialise({folder.filePath("io_modules"), {}, {}});
    PlaybackAPI::resumeTicks(engine);
    engine.startThread();
    for (auto _ : state) {
        int hits = 0;
        for (int i = 0; i < 50000; ++i) {
            hits += PlaybackAPI::isTimelineActive(engine, static_cast<std::uint32_t>(i & 255)) ? 1 : 0;
            hits += PlaybackAPI::getMasterLevel(engine, (static_cast<std::uint32_t>(i & 255) << 16) | 1u);
        }
        benchmark::DoNotOptimize(hits);
    }
    engine.stop();
    IoM::shutdown();
    state.SetItemsProcessed(state.iterations() * 100000);
}
BENCHMARK(BM_QueriesWhileTicking)->Unit(benchmark::kMillisecond);

} // namespace

// The IO-module runtime the tick refreshes runs Qt event loops.
int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
