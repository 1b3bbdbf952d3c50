// The engine's hot paths: one parameter merging stacks of 1, 4 and 16 play
// elements, a full tick's worth of parameters (2,000 fixture elements of four
// functions, four elements deep), and posting 10,000 commands that the engine
// thread executes. The tick benchmark reports its share of the 60 ms period.

#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/engine_clock.h"
#include "playback/play_el_kdr.h"
#include "playback/play_el_pool.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_api.h"
#include "playback/playback_base.h"
#include "playback/playback_command.h"
#include "playback/playback_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Fades in over 100 cs from the value below, so every refresh does real work.
class FadingEl : public PlayElKdr, public PooledPlayEl<FadingEl>
{
public:
    // The value must fit 16 bits. With transparent set, m_value is never read, because
    // refreshNormal then only adds an offset.
    FadingEl(PlaybackBase& playback, std::uint32_t key, std::uint16_t value, bool transparent)
        : PlayElKdr(playback, key)
        , m_value(value)
        , m_transparent(transparent)
    {
        m_fade = 100;
        setPath(1);
    }
    // Returns the same answer as isTransparent(). A transparent element adds an offset and leaves
    // value, owner and setter alone, while an opaque one writes all three.
    bool refreshNormal(PlayParamBase& base) override
    {
        // The cast is unchecked. It holds because fill() adds these elements to PlayParam objects
        // only.
        auto& param = static_cast<PlayParam&>(base);
        if (m_transparent) {
            bool transparent = false;
            // The shift divides the fraction by 1024, so a fraction of 32768 adds an offset of 32.
            param.addFxOffset(modifyFraction(transparent) >> 10);
            return true;
        }
        std::uint16_t out = 0;
        std::int32_t fraction = 0;
        // The fade runs from the parameter's last fade base to m_value. Only out is used
        // afterwards; fraction is there to satisfy the call.
        modify(out, fraction, param.getLastFadeBase(), m_value, 0);
        param.setValue(out);
        param.setOwner(m_playback);
        param.setSetter(this);
        return false;
    }
    bool refreshReleasing(PlayParamBase&) override { return true; }
    bool isTransparent() const override { return m_transparent; }

private:
    std::uint16_t m_value;
    bool m_transparent;
};

class Playback : public PlaybackBase
{
public:
    Playback(PlaybackEngine& engine, std::int16_t priority, std::int32_t now) : PlaybackBase(engine)
    {
        // makePlaybacks() passes 50 as the position, half of the 100 that FadingEl sets as its
        // fade, and no benchmark here moves it on.
        m_settings.priority = priority;
        m_position = now;
    }
};

Parameter definition()
{
    Parameter p;
    p.type = Parameter::Ltp16Bit;
    p.crossfade = 1;
    p.followsVirtualIntensity = true;
    // One range spans all 16-bit values, so whatever value an element is given falls inside it.
    p.ranges = {{0, 65535, "", ParamRange::Proportional}};
    return p;
}

// Every element transparent but the lowest, so the walk visits the whole stack.
void fill(PlayParam& param, std::vector<std::unique_ptr<Playback>>& playbacks, int depth)
{
    // The index is not checked: playbacks must hold at least depth entries, so callers pass the
    // same depth to makePlaybacks().
    for (int i = 0; i < depth; ++i) {
        // At depth 4 the values are 0, 1000, 2000 and 3000, and only the first element is opaque.
        // The cast to 16 bits would wrap from i = 66.
        std::unique_ptr<PlayEl> el = std::make_unique<FadingEl>(*playbacks[static_cast<std::size_t>(i)], 1,
                                                                static_cast<std::uint16_t>(1000 * i), i != 0);
        param.addPlayEl(el, false);
    }
}

std::vector<std::unique_ptr<Playback>> makePlaybacks(PlaybackEngine& engine, int count)
{
    // Elements hold on to their playback, so each one is allocated separately and keeps its
    // address when the vector grows or is returned.
    std::vector<std::unique_ptr<Playback>> playbacks;
    // Priorities rise with the index, which puts the opaque element from fill() on the lowest one.
    for (int i = 0; i < count; ++i)
        playbacks.push_back(std::make_unique<Playback>(engine, static_cast<std::int16_t>(i), 50));
    return playbacks;
}

void BM_PlayParamRefresh(benchmark::State& state)
{
    const int depth = static_cast<int>(state.range(0));
    PlaybackEngine engine;
    const Parameter def = definition();
    PlayFixElement element(engine, 1);
    auto playbacks = makePlaybacks(engine, depth);
    // Declared last so that it is destroyed first, before the playbacks, fixture element,
    // definition and engine it was built from.
    PlayParam param(1, element, &def, 0, 0);
    fill(param, playbacks, depth);
    for (auto _ : state) {
        param.refresh(element);
        benchmark::DoNotOptimize(param.getOutput());
    }
}
BENCHMARK(BM_PlayParamRefresh)->Arg(1)->Arg(4)->Arg(16);

void BM_TickOfFixElements(benchmark::State& state)
{
    constexpr int Elements = 2000;
    constexpr int Functions = 4;
    constexpr int Depth = 4;
    PlaybackEngine engine;
    const Parameter def = definition();
    // All 8,000 parameters share these four playbacks; only the 32,000 play elements are separate
    // objects.
    auto playbacks = makePlaybacks(engine, Depth);
    std::vector<std::unique_ptr<PlayFixElement>> elements;
    for (int e = 0; e < Elements; ++e) {
        auto element = std::make_unique<PlayFixElement>(engine, e);
        for (int f = 0; f < Functions; ++f) {
            auto param = std::make_unique<PlayParam>(static_cast<std::uint32_t>(f + 1), *element, &def, 0, 0);
            // The stack is filled before the parameter is moved into its fixture element, as param
            // is null after the move.
            fill(*param, playbacks, Depth);
            element->addParam(std::move(param));
        }
        elements.push_back(std::move(element));
    }
    // Taken after the setup, so only the refresh loop counts. An average of 3 ms per iteration
    // gives 0.003 / 0.060 * 100 = 5 per cent.
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const auto& element : elements)
            element->refresh();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    // Per cent of the 60 ms period one tick of these elements takes.
    state.counters["pct_of_period"] =
        elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) / 0.060 * 100;
}
BENCHMARK(BM_TickOfFixElements)->Unit(benchmark::kMillisecond);

// A clock whose loop never sleeps, so the benchmark measures the queue.
class BusyClock : public EngineClock
{
public:
    std::uint32_t milliseconds() override { return 0; }
    void sleep(std::uint32_t) override { std::this_thread::yield(); }
    void yield() override { std::this_thread::yield(); }
};

void BM_PostAndExecute10000Commands(benchmark::State& state)
{
    // Declared before the engine, which keeps using it through a pointer, so it is destroyed after
    // the engine.
    BusyClock clock;
    PlaybackEngine engine({&clock, nullptr});
    // Paused, the loop executes commands without ticking.
    engine.setPaused(true);
    // Started only after the pause is set, so the thread cannot tick before the first command
    // arrives.
    engine.startThread();
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            PlaybackAPI::Command command(PlaybackAPI::SetTimingMode);
            command.set<std::int32_t>(0, i);
            engine.postCommand(command, false);
        }
        // Ends the iteration only when the queue has been worked off, so the time covers execution
        // as well as posting, and no backlog reaches the next iteration.
        PlaybackAPI::waitForCommands(engine);
    }
    // Stops the thread while the engine and its clock still exist.
    engine.stop();
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_PostAndExecute10000Commands)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
