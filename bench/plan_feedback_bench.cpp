// One refresh of the plan's live feedback with 2,000 active fixture elements
// (intensity, cyan, magenta and yellow each) that all changed since the last
// one: the refresh and every element's record read from the engine, as the
// plan's renderers do, reported against the 60 ms playback period; and one
// read of a value, which holds the engine's lock, in microseconds.
//
// The colour of 2,000 tunable whites recomputed for a change of their colour
// temperature, as the plan recomputes it (every element's temperature
// reported changed, the feedback refreshed and each record filled: its
// kelvin across its fixture's own range and the black-body colour of that
// kelvin), against a budget of 5 ms; and the conversion alone, 2,000 colours
// at a temperature that moves on each round.

#include "bench_fixture_model.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "pellin_core/gui/black_body_colour.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/plan_feedback_record.h"
#include "playback/parameter_info.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr std::uint32_t Functions = 4;
// With the colour temperature (function 4) after intensity, cyan, magenta
// and yellow.
constexpr std::uint32_t TunableFunctions = 5;
constexpr std::uint32_t TemperatureFunction = 4;

// A fixture's own colour-temperature range, a little different for each.
Pellin::ColourTemperatureRange rangeOf(std::uint32_t fixture)
{
    return {2700 + fixture % 100, 6500 - fixture % 100};
}

// 2,000 one-element fixtures of a model of four 8-bit functions, or of five
// for tunable whites, each of its own colour-temperature range.
class BenchProject
{
public:
    explicit BenchProject(std::uint32_t functions = Functions)
    {
        Archive::EditContext edit;
        addEightBitModel(1, functions, FixtureModelSpec::ClassLed,
                         functions == Functions ? FixtureModelElement::CmyMixing : 0);
        edit.commit();
        for (Archive::ObjectId id = 0; id < Fixtures; ++id) {
            Archive::EditContext fixtureEdit;
            auto fixture = std::make_shared<Fixture>();
            fixture->setObjectId(id);
            fixture->initialiseFromModel(1);
            DaliFixtureProperties properties = fixture->getDaliProperties();
            properties.minimumColourTemperature = rangeOf(id).warmest;
            properties.maximumColourTemperature = rangeOf(id).coolest;
            fixture->setDaliProperties(properties);
            Archive::addObject(Fixture::_getArrayId(), id, Archive::PointerBase(fixture));
            for (std::uint32_t elementId : fixture->getElementIds())
                m_elementIds.push_back(elementId);
            fixtureEdit.commit();
        }
        IoM::initialise({m_database.folder() + "/io_modules", {}, {}});
    }
    ~BenchProject() { IoM::shutdown(); }

    QString folder() const { return m_database.folder(); }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }

private:
    BenchProjectDatabase m_database;
    std::vector<std::uint32_t> m_elementIds;
};

// The engine playing the project and the plan's feedback over it, made as
// the plan makes it once the engine runs, and taken down in that order.
class PlayedFeedback
{
public:
    explicit PlayedFeedback(const BenchProject& project)
    {
        m_engine.activateProject(-1, project.folder(), false);
        m_engine.setPaused(false);
        m_engine.step(0);
        m_feedback.emplace(m_images, m_engine);
        m_feedback->activate();
    }
    ~PlayedFeedback()
    {
        m_feedback->deactivate();
        m_engine.unload();
    }
    PlanFeedback& feedback() { return *m_feedback; }
    // Skips the benchmark, saying why, unless every fixture element has its
    // feedback.
    bool ready(benchmark::State& state)
    {
        if (m_feedback->elementCount() == Fixtures)
            return true;
        state.SkipWithError("the feedback has no element per fixture element");
        return false;
    }

private:
    PlaybackEngine m_engine;
    PlanFeedbackImageSet m_images;
    std::optional<PlanFeedback> m_feedback;
};

void BM_FeedbackRefreshOf2000ChangedElements(benchmark::State& state)
{
    BenchProject project;
    PlayedFeedback played(project);
    if (!played.ready(state))
        return;
    PlanFeedback& feedback = played.feedback();
    std::vector<PlanFeedbackRecord> records(PlanFeedback::Capacity);
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state) {
        state.PauseTiming();
        // What the engine's hook reports in a pass that changed everything.
        for (std::uint32_t id : project.elementIds())
            for (std::uint32_t func = 0; func < Functions; ++func)
                PlanFeedback::onOutputChanged(std::int32_t(id), func, &feedback);
        state.ResumeTiming();
        feedback.refresh();
        for (std::uint32_t id : project.elementIds())
            feedback.fillRecord(id, records[id]);
    }
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - begin;
    state.counters["period_share_pct"] = elapsed.count() / static_cast<double>(state.iterations()) / 0.060 * 100.0;
}
BENCHMARK(BM_FeedbackRefreshOf2000ChangedElements)->Unit(benchmark::kMillisecond);

// One value read: the whole of it runs under the engine's lock.
void BM_FeedbackValueReadUnderTheEngineLock(benchmark::State& state)
{
    BenchProject project;
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    engine.step(0);
    PlaybackAPI::ParameterInfo value;
    std::size_t i = 0;
    for (auto _ : state) {
        PlaybackAPI::getParameterInfo(engine, project.elementIds()[i % Fixtures], std::uint32_t(i % Functions), value);
        benchmark::DoNotOptimize(value.percentage);
        ++i;
    }
    engine.unload();
}
BENCHMARK(BM_FeedbackValueReadUnderTheEngineLock)->Unit(benchmark::kMicrosecond);

void BM_PlanColourOf2000TunableWhitesAfterATemperatureChange(benchmark::State& state)
{
    BenchProject project(TunableFunctions);
    PlayedFeedback played(project);
    if (!played.ready(state))
        return;
    PlanFeedback& feedback = played.feedback();
    std::vector<PlanFeedbackRecord> records(PlanFeedback::Capacity);
    for (auto _ : state) {
        state.PauseTiming();
        // What the engine's hook reports in a pass that moved every temperature.
        for (std::uint32_t id : project.elementIds())
            PlanFeedback::onOutputChanged(std::int32_t(id), TemperatureFunction, &feedback);
        state.ResumeTiming();
        feedback.refresh();
        for (std::uint32_t id : project.elementIds())
            feedback.fillRecord(id, records[id]);
        benchmark::DoNotOptimize(records[project.elementIds().back()].displayColour);
    }
    if (!records[project.elementIds().front()].colourTemperatureValid)
        state.SkipWithError("the records hold no colour temperature");
}
BENCHMARK(BM_PlanColourOf2000TunableWhitesAfterATemperatureChange)->Unit(benchmark::kMillisecond);

void BM_BlackBodyColoursOf2000FixturesAtANewTemperature(benchmark::State& state)
{
    std::vector<QColor> colours(Fixtures);
    std::uint32_t round = 0;
    for (auto _ : state) {
        const double fraction = double(round++ % 256) / 255.0;
        for (std::uint32_t i = 0; i < Fixtures; ++i)
            colours[i] = rangeOf(i).colourAt(fraction);
        benchmark::DoNotOptimize(colours.data());
    }
}
BENCHMARK(BM_BlackBodyColoursOf2000FixturesAtANewTemperature)->Unit(benchmark::kMillisecond);

} // namespace

// The IO-module runtime the engine refreshes runs Qt event loops.
int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
