// One full refresh of the lunar event cache at a mid latitude: three phase
// sets and three minute-by-minute moonrise and moonset searches, the work a
// refresh job does on its thread.

#include "pellin_core/geo_coord.h"
#include "scheduling/astro/lunar_event_cache.h"

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

void BM_LunarFullRefresh(benchmark::State& state)
{
    const auto now = std::chrono::system_clock::time_point(std::chrono::seconds(1700000000));
    Lunar::EventCache cache([now] { return now; });
    cache.setObserver(Lunar::Observer{51.5, 0.13});
    for (auto _ : state) {
        cache.refreshPhases();
        cache.refreshRiseSet();
        benchmark::DoNotOptimize(cache.cachedEvent(Lunar::Moonrise));
    }
}
BENCHMARK(BM_LunarFullRefresh)->Unit(benchmark::kMillisecond);

void BM_LunarAltitude(benchmark::State& state)
{
    std::int64_t t = 1700000000000LL;
    const Lunar::Observer observer{51.5, 0.13};
    for (auto _ : state) {
        benchmark::DoNotOptimize(Lunar::moonAltitude(t, observer, true));
        t += 60000;
    }
}
BENCHMARK(BM_LunarAltitude);

} // namespace

BENCHMARK_MAIN();
