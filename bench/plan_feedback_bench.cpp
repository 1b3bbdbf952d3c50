// One refresh of the plan's live feedback with 2,000 active fixture elements
// (intensity, cyan, magenta and yellow each) that all changed since the last
// one: the refresh and every element's record read from the engine, as the
// plan's renderers do, reported against the 60 ms playback period; and one
// read of a value, which holds the engine's lock, in microseconds.

#include "bench_fixture_model.h"
#include "bench_main.h"
#include "bench_project_database.h"
#include "io_modules/io_modules_api.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_model.h"
#include "plan/plan_feedback.h"
#include "plan/plan_feedback_image_set.h"
#include "plan/plan_feedback_record.h"
#include "playback/parameter_info.h"
#include "playback/playback_api.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace {

constexpr std::uint32_t Fixtures = 2000;
constexpr std::uint32_t Functions = 4;

// 2,000 one-element fixtures of a model of four 8-bit functions.
class BenchProject
{
public:
    BenchProject()
    {
        Archive::EditContext edit;
        addEightBitModel(1, Functions, FixtureModelSpec::ClassLed, FixtureModelElement::CmyMixing);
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
        IoM::initialise({m_database.folder() + "/io_modules", {}, {}});
    }
    ~BenchProject() { IoM::shutdown(); }

    QString folder() const { return m_database.folder(); }
    const std::vector<std::uint32_t>& elementIds() const { return m_elementIds; }

private:
    BenchProjectDatabase m_database;
    std::vector<std::uint32_t> m_elementIds;
};

void BM_FeedbackRefreshOf2000ChangedElements(benchmark::State& state)
{
    BenchProject project;
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    engine.setPaused(false);
    engine.step(0);
    PlanFeedbackImageSet images;
    PlanFeedback feedback(images, engine);
    feedback.activate();
    if (feedback.elementCount() != Fixtures) {
        state.SkipWithError("the feedback has no element per fixture element");
        return;
    }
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
    feedback.deactivate();
    engine.unload();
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

} // namespace

// The IO-module runtime the engine refreshes runs Qt event loops.
int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
