// The space engine on a project of 30 spaces (the root and three chains of
// 10 dependent spaces under it) and 2,000 fixture elements (500 fixtures of
// four elements, every tenth a DALI fixture) spread over them: recomputing
// every space's element sets, as each change of spaces or instances does,
// and starting the root's Off scene, which switches every dependant off.
// Both reported as their share of one core's 60 ms engine period.

#include "bench_main.h"
#include "bench_project_database.h"
#include "io/space_engine.h"
#include "model/core/space.h"
#include "model/programming/fixture.h"
#include "model/programming/fixture_instance.h"
#include "model/programming/fixture_model.h"
#include "model/programming/scene.h"
#include "model/programming/static_scene.h"
#include "playback/playback_base.h"
#include "playback/playback_engine.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

constexpr std::uint32_t Spaces = 30;
constexpr std::uint32_t Fixtures = 500;
constexpr std::uint32_t ElementsPerFixture = 4;
constexpr Archive::ObjectId OffContent = 1;
constexpr Archive::ObjectId SceneContent = 2;
constexpr Archive::ObjectId RootOffScene = 0;
// Scene ids: the Off scene of space s is s, its static scene 100 + s.
constexpr Archive::ObjectId FirstStaticScene = 100;

template <class T>
void add(Archive::ObjectId id, std::shared_ptr<T> object)
{
    Archive::addObject(T::_getArrayId(), id, Archive::PointerBase(std::move(object)));
}

class BenchProject
{
public:
    BenchProject()
    {
        Archive::EditContext edit;
        // Elements of four kinds: intensity only, colour temperature, CMY colour, intensity.
        auto model = std::make_shared<FixtureModel>();
        for (std::uint32_t e = 0; e < ElementsPerFixture; ++e) {
            FixtureModelElement element;
            element.elementIndex = static_cast<std::uint16_t>(e);
            element.patchPoints = {{0, 1}};
            Parameter intensity;
            intensity.type = Parameter::Ltp8Bit;
            intensity.ranges = {{0, 255, "", ParamRange::Proportional}};
            element.parameters[0] = intensity;
            if (e == 1)
                element.parameters[4] = intensity;
            if (e == 2)
                element.flags = FixtureModelElement::CmyMixing;
            model->addElement(element);
        }
        add(1, model);
        for (Archive::ObjectId s = 0; s < Spaces; ++s) {
            auto space = std::make_shared<Space>();
            space->setUserNumber(s + 1);
            // Chains 1-10, 11-20 and 21-29, each link one level deeper.
            const std::uint32_t parent = s == 0 ? 0xFFFFFFFFu : ((s - 1) % 10 == 0 ? 0 : s - 1);
            space->setLocation(SpaceLocation{parent, {}});
            add(s, space);
        }
        add(OffContent, std::make_shared<StaticScene>());
        add(SceneContent, std::make_shared<StaticScene>());
        for (Archive::ObjectId s = 0; s < Spaces; ++s) {
            auto off = std::make_shared<Scene>();
            off->setUserNumber(s + 1);
            off->setType(Scene::Off);
            off->setLocation(SpaceLocation{s, {}});
            off->setContentId(OffContent);
            add(s, off);
            auto scene = std::make_shared<Scene>();
            scene->setUserNumber(1000 + s);
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation{s, {}});
            scene->setContentId(SceneContent);
            add(FirstStaticScene + s, scene);
        }
        edit.commit();

        Archive::EditContext fixtures;
        for (Archive::ObjectId id = 0; id < Fixtures; ++id) {
            auto fixture = std::make_shared<Fixture>();
            fixture->setObjectId(id);
            fixture->initialiseFromModel(1);
            if (id % 10 == 9)
                fixture->setDaliColourKind(0);
            add(id, fixture);
            auto instance = std::make_shared<FixtureInstance>();
            instance->setFixtureId(id);
            instance->setLocation(SpaceLocation{id % Spaces, {}});
            add(id, instance);
        }
        fixtures.commit();
    }
    QString folder() const { return m_database.folder(); }

private:
    BenchProjectDatabase m_database;
};

void report(benchmark::State& state, std::chrono::steady_clock::duration elapsed)
{
    const double perCall = std::chrono::duration<double>(elapsed).count() / static_cast<double>(state.iterations());
    state.counters["period_share_pct"] = perCall / 0.060 * 100.0;
}

void BM_ComputeElementSets(benchmark::State& state)
{
    BenchProject project;
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    SpaceEngine& spaces = engine.getSpaceEngine();
    const SpaceEngine::SpaceRuntime* root = spaces.getRuntime(0);
    if (!root || root->elements->count() + root->daliElements.count() != Fixtures * ElementsPerFixture) {
        state.SkipWithError("the root space does not hold every element");
        engine.unload();
        return;
    }
    const auto begin = std::chrono::steady_clock::now();
    for (auto _ : state)
        spaces.computeElementSets();
    report(state, std::chrono::steady_clock::now() - begin);
    state.counters["elements"] = static_cast<double>(root->elements->count() + root->daliElements.count());
    engine.unload();
}
BENCHMARK(BM_ComputeElementSets)->Unit(benchmark::kMillisecond);

// Every space plays its static scene; the root's Off scene then releases all
// 29 dependants and returns every element to its default. Each round starts
// the scenes again outside the measurement.
void BM_StartOffSceneWithCascade(benchmark::State& state)
{
    BenchProject project;
    PlaybackEngine engine;
    engine.activateProject(-1, project.folder(), false);
    SpaceEngine& spaces = engine.getSpaceEngine();
    std::chrono::steady_clock::duration measured{};
    for (auto _ : state) {
        state.PauseTiming();
        for (Archive::ObjectId s = 0; s < Spaces; ++s)
            spaces.startScene(FirstStaticScene + s, 0, engine.getEngineTime());
        spaces.servicePlaybacks();
        state.ResumeTiming();
        const auto begin = std::chrono::steady_clock::now();
        spaces.startScene(RootOffScene, 0, engine.getEngineTime());
        measured += std::chrono::steady_clock::now() - begin;
        state.PauseTiming();
        spaces.servicePlaybacks();
        state.ResumeTiming();
    }
    if (spaces.getSpaceSceneState(29).sceneId != 29)
        state.SkipWithError("the Off scene did not reach the deepest space");
    report(state, measured);
    engine.unload();
}
BENCHMARK(BM_StartOffSceneWithCascade)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return runBenchmarks<QCoreApplication>(argc, argv);
}
