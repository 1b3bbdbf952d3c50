// One full engine tick of a project of 2,000 fixture elements (intensity,
// cyan, magenta and yellow each) under a running timeline whose first cue
// fades every parameter in over a long fade with a waveform effect on top,
// reported as its share of one core's 60 ms period; and adding a look of
// 2,000 elements to a playback.

#include "bench_fixture_model.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/cuelist.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "model/programming/fx_table.h"
#include "model/programming/look.h"
#include "playback/play_fix_element.h"
#include "playback/play_param.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"
#include "playback/timeline_playback.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr std::uint32_t Functions = 4;
constexpr Archive::ObjectId CuelistId = 1;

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
// fixtures, a sine-like effect table and a cuelist of two cues.
class BenchProject
{
public:
    BenchProject()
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
        IoM::initialise({m_database.folder() + "/io_modules", {}, {}});
    }
    ~BenchProject() { IoM::shutdown(); }

    QString folder() const { return m_database.folder(); }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }

private:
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
