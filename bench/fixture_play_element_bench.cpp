// The fixture-element part of one engine tick: 2,000 fixture elements with
// intensity, cyan, magenta and yellow, white, colour temperature and warm and
// cool white, two group masters each, the white and colour-temperature
// mixes on. Reports the share of the 60 ms period one tick takes.

#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "playback/group_fader.h"
#include "playback/intensity_play_param.h"
#include "playback/other_colour_play_param.h"
#include "playback/play_el.h"
#include "playback/play_el_pool.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

// Holds a value that moves a little every tick, so every mix does real work.
class DriftEl : public PlayEl, public PooledPlayEl<DriftEl>
{
public:
    DriftEl(PlaybackBase& playback, std::uint16_t value) : PlayEl(playback, 1), m_value(value) {}

    bool refreshNormal(PlayParamBase& base) override
    {
        // The downcast needs a PlayParam behind the base reference; that holds here because the
        // benchmark adds each DriftEl to a PlayParam or to one of its subclasses.
        auto& param = static_cast<PlayParam&>(base);
        // Starting values may exceed 255 and are folded into 0 to 255 by the first refresh: 6021
        // becomes 6028 % 256 = 140. Since 7 and 256 share no factor, a value passes through all
        // 256 steps before repeating, and no two ticks in a row see the same one.
        m_value = static_cast<std::uint16_t>((m_value + 7) % 256);
        param.setValue(m_value);
        param.setFadeBase(m_value);
        param.setOwner(m_playback);
        param.setSetter(this);
        return false;
    }
    bool refreshReleasing(PlayParamBase&) override { return true; }
    bool isTransparent() const override { return false; }

private:
    std::uint16_t m_value;
};

Parameter definition()
{
    Parameter p;
    p.type = Parameter::Ltp8Bit;
    p.crossfade = 1;
    p.ranges = {{0, 255, "", ParamRange::Proportional}};
    return p;
}

void BM_FixtureElementTick(benchmark::State& state)
{
    constexpr int Elements = 2000;
    // Eight parameters per element, so one tick refreshes 16,000 of them.
    const std::uint32_t functions[] = {0, 1, 2, 3, 4, 6, 23, 24};
    PlaybackEngine engine;
    PlaybackBase& playback = engine.getLayer(2);
    // Every parameter gets a pointer to this one definition, so it is declared before the elements
    // and outlives them.
    const Parameter def = definition();
    GroupFader group, space;
    group.current = 0xC000;
    space.current = 0xE000;

    std::vector<std::unique_ptr<PlayFixElement>> elements;
    for (int e = 0; e < Elements; ++e) {
        auto element = std::make_unique<PlayFixElement>(engine, e);
        for (std::uint32_t f : functions) {
            std::unique_ptr<PlayParam> param;
            // Function 0 gets the intensity class, 6, 23 and 24 the other-colour class, and 1 to 4
            // the plain one.
            if (f == 0)
                param = std::make_unique<IntensityPlayParam>(f, *element, &def, 0);
            else if (f == 6 || f >= 23)
                param = std::make_unique<OtherColourPlayParam>(f, *element, &def, 0, 0);
            else
                param = std::make_unique<PlayParam>(f, *element, &def, 0, 0);
            // The seed spreads the elements over different values: element 10, function 4 starts
            // at 34.
            std::unique_ptr<PlayEl> el = std::make_unique<DriftEl>(playback, static_cast<std::uint16_t>(e * 3 + f));
            param->addPlayEl(el, false);
            element->addParam(std::move(param));
        }
        element->addMaster(&group);
        element->addMaster(&space);
        element->setFlags(PlayFixElement::WhiteMix | PlayFixElement::ColourTemperatureMix);
        elements.push_back(std::move(element));
    }

    // Started after the setup, so building the elements is not counted.
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        for (const auto& element : elements)
            element->refresh();
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    // Seconds per tick over the 0.060 s period, as a percentage: 0.6 s for 100 iterations is 6 ms
    // a tick, or 10. The max keeps the divisor from being zero.
    state.counters["pct_of_period"] =
        elapsed.count() / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1)) / 0.060 * 100;
    // The masters are locals of this function, so the elements let go of them while both still
    // exist.
    for (auto& element : elements)
        element->clearMasters();
}
BENCHMARK(BM_FixtureElementTick)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
