// A timeline's fade on DALI ballasts against the same fade on DMX fixtures,
// through the engine's own fixture elements: 32 DALI ballasts (one short
// address each) and 32 DMX dimmers, every one held by a look element whose
// level falls a step each 60 ms tick, as a timeline's "White" element
// fading from 230 to 40 holds them. Per tick the DMX level is what the
// drivers send at the start of the next tick (one output period later); the
// DALI level leaves as a command in the tick itself. Reported: the ticks
// whose DALI level differs from the DMX level of the same tick (target 0),
// the time from the tick's start to the last DALI command of the tick
// reaching the live-output receiver (p50 and max, microseconds; target well
// under the 60 ms period), and the engine's cost of the DALI elements per
// tick as a share of the period.
//
// Behind the receiver the controller's paced DALI queue sends one level per
// 30 ms of bus time, so 32 ballasts on one bus take about 1 s for a round:
// a fade reaches each ballast as steps at that rate, the newest level
// replacing a waiting one.

#include "bench_main.h"

#include "model/programming/fixture_model_element.h"
#include "model/programming/param_range.h"
#include "model/programming/parameter.h"
#include "model/programming/patch_point_data.h"
#include "output/dali_output_event.h"
#include "output/live_output.h"
#include "playback/dali_play_fix_element.h"
#include "playback/dali_play_param.h"
#include "playback/intensity_play_param.h"
#include "playback/play_el.h"
#include "playback/play_el_pool.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>
#include <QObject>

#include <algorithm>
#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace {

constexpr int Ballasts = 32;
constexpr double PeriodSeconds = 0.060;

// A look element's level, one step lower each tick from 230 down to 40,
// then from 230 again.
class FallingEl : public PlayEl, public PooledPlayEl<FallingEl>
{
public:
    FallingEl(PlaybackBase& playback, const int& tick)
        : PlayEl(playback, 1)
        , m_tick(tick)
    {
    }

    static std::uint16_t levelAt(int tick) { return static_cast<std::uint16_t>(230 - (tick * 10) % 191); }

    bool refreshNormal(PlayParamBase& base) override
    {
        auto& param = static_cast<PlayParam&>(base);
        const std::uint16_t level = levelAt(m_tick);
        param.setValue(level);
        param.setFadeBase(level);
        param.setOwner(m_playback);
        param.setSetter(this);
        return false;
    }
    bool refreshReleasing(PlayParamBase&) override { return true; }
    bool isTransparent() const override { return false; }

private:
    const int& m_tick;
};

// Takes the DALI commands as the program's live output does.
class Receiver : public QObject
{
public:
    bool event(QEvent* event) override
    {
        if (event->type() != OutputLive::DaliOutputEvent::type())
            return QObject::event(event);
        const Dali::Command& command = static_cast<OutputLive::DaliOutputEvent*>(event)->getCommand();
        levels[command.addressByte() & 0x3F] = command.value();
        last = std::chrono::steady_clock::now();
        return true;
    }
    std::map<int, int> levels;
    std::chrono::steady_clock::time_point last;
};

Parameter definition()
{
    Parameter p;
    p.type = Parameter::Ltp8Bit;
    p.crossfade = 1;
    p.ranges = {{0, 255, "", ParamRange::Proportional}};
    p.patchOffset = 0; // the element's one channel: its intensity
    return p;
}

double percentile(std::vector<double> values, double share)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<std::size_t>(share * double(values.size())))];
}

void BM_DaliTimelineLevelAgainstDmx(benchmark::State& state)
{
    PlaybackEngine engine;
    PlaybackBase& playback = engine.getLayer(2);
    const Parameter def = definition();
    FixtureModelElement model;
    model.patchPoints = {{0, 1}};
    model.parameters[0] = def;
    int tick = 0;

    std::vector<std::unique_ptr<PlayFixElement>> dmx;
    std::vector<std::unique_ptr<DaliPlayFixElement>> dali;
    for (int b = 0; b < Ballasts; ++b) {
        auto plain = std::make_unique<PlayFixElement>(engine, b);
        auto intensity = std::make_unique<IntensityPlayParam>(0, *plain, &def, 0);
        std::unique_ptr<PlayEl> el = std::make_unique<FallingEl>(playback, tick);
        intensity->addPlayEl(el, false);
        plain->addParam(std::move(intensity));
        dmx.push_back(std::move(plain));

        auto ballast = std::make_unique<DaliPlayFixElement>(engine, Ballasts + b, model, Archive::INVALID_OBJECT);
        auto level = std::make_unique<DaliPlayParam>(0, *ballast, &def, 0);
        std::unique_ptr<PlayEl> falling = std::make_unique<FallingEl>(playback, tick);
        level->addPlayEl(falling, false);
        ballast->addParam(std::move(level));
        ballast->addDaliDevice(1, static_cast<std::uint8_t>(b), 0);
        dali.push_back(std::move(ballast));
    }

    Receiver receiver;
    OutputLive::setLiveOutputReceiver(&receiver);
    std::int64_t mismatched = 0;
    std::int64_t ticks = 0;
    std::vector<double> arrival;
    double daliSeconds = 0;
    for (auto _ : state) {
        ++tick;
        ++ticks;
        const auto start = std::chrono::steady_clock::now();
        for (const auto& element : dmx)
            element->refresh();
        const auto daliStart = std::chrono::steady_clock::now();
        for (const auto& element : dali)
            element->refresh();
        daliSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - daliStart).count();
        QCoreApplication::sendPostedEvents(&receiver);
        arrival.push_back(std::chrono::duration<double, std::micro>(receiver.last - start).count());
        // The DMX frame of this tick, as the drivers send it next tick.
        for (int b = 0; b < Ballasts; ++b) {
            const auto found = receiver.levels.find(b);
            if (found == receiver.levels.end() || found->second != int(dmx[std::size_t(b)]->getParam(0)->getOutput()))
                ++mismatched;
        }
    }
    OutputLive::setLiveOutputReceiver(nullptr);
    state.counters["ticks"] = double(ticks);
    state.counters["levels_unlike_dmx"] = double(mismatched);
    state.counters["dali_p50_us"] = percentile(arrival, 0.5);
    state.counters["dali_max_us"] = percentile(arrival, 1.0);
    state.counters["dmx_after_tick_us"] = PeriodSeconds * 1e6;
    state.counters["dali_pct_of_period"] = daliSeconds / double(std::max<std::int64_t>(ticks, 1)) / PeriodSeconds * 100;
}
BENCHMARK(BM_DaliTimelineLevelAgainstDmx)->Unit(benchmark::kMicrosecond)->Iterations(2000);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
