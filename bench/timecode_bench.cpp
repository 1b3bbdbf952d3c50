// The timecode buses' cost per frame: a clean 30 fps stream into all 12
// timecode buses for a simulated hour (108,000 frames per bus), each frame
// followed by the tick the engine runs. The table allocates nothing after
// construction, so the figure is integer work only.

#include "io/timecode_bus_table.h"

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

constexpr unsigned Fps = 30;
constexpr std::uint32_t FramesPerHour = 3600 * Fps;

void BM_TimecodeHourOnAllBuses(benchmark::State& state)
{
    TimecodeBusTable table;
    for (unsigned bus = 0; bus < TimecodeBusTable::TimecodeBusCount; ++bus)
        table.setSettings(bus, 15, 15);
    for (auto _ : state) {
        std::uint64_t now = 0;
        for (std::uint32_t frame = 0; frame < FramesPerHour; ++frame) {
            const std::uint32_t seconds = frame / Fps;
            const auto h = static_cast<std::uint8_t>(seconds / 3600);
            const auto m = static_cast<std::uint8_t>(seconds / 60 % 60);
            const auto s = static_cast<std::uint8_t>(seconds % 60);
            const auto f = static_cast<std::uint8_t>(frame % Fps);
            for (unsigned bus = 0; bus < TimecodeBusTable::TimecodeBusCount; ++bus)
                table.receiveFrame(bus, h, m, s, f, now);
            table.tick(now);
            now += 33;
        }
        benchmark::DoNotOptimize(table.getFrames(11));
    }
    state.SetItemsProcessed(state.iterations() * FramesPerHour * TimecodeBusTable::TimecodeBusCount);
}
BENCHMARK(BM_TimecodeHourOnAllBuses)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
