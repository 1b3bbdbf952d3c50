// The tag engine at full capacity: 40 tag sets of 20 tags (800 tags) and 500
// scenes over 30 spaces, each scene tagged with one to three tags of
// different sets. Activating a tag (the log line, the active tags, the
// evaluation of every space its set names), evaluating the spaces of one set
// against unchanged tags, and loading the tables. An activation must stay
// well below 1 ms, inside the engine tick's budget.

#include "bench_project_database.h"
#include "counting_space_engine.h"

#include "interactions/interaction_binding_runtime.h"
#include "io/tag_engine.h"
#include "model/core/custom_tag_set.h"
#include "model/core/space.h"
#include "model/core/tag.h"
#include "model/programming/scene.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr std::uint32_t Sets = 40;
constexpr std::uint32_t TagsPerSet = 20;
constexpr std::uint32_t Spaces = 30;
constexpr std::uint32_t Scenes = 500;

class FullProject
{
public:
    FullProject()
    {
        Archive::EditContext edit;
        for (std::uint32_t s = 0; s < Spaces; ++s) {
            auto space = std::make_shared<Space>();
            space->setLocation(SpaceLocation{s == 0 ? 0xFFFFFFFFu : (s - 1) / 4, {}});
            space->setUserNumber(s + 1);
            Archive::addObject(Space::_getArrayId(), s, Archive::PointerBase(space));
        }
        for (std::uint32_t set = 0; set < Sets; ++set) {
            auto tagSet = std::make_shared<CustomTagSet>();
            tagSet->setUserNumber(set + 1);
            for (std::uint32_t i = 0; i < TagsPerSet; ++i) {
                Archive::ObjectId id = set * TagsPerSet + i; // addObject takes the id by reference
                auto tag = std::make_shared<Tag>();
                tag->setUserNumber(i + 1);
                Archive::addObject(Tag::_getArrayId(), id, Archive::PointerBase(tag));
                tagSet->insertTag(id);
            }
            Archive::addObject(TagSet::_getArrayId(), set, Archive::PointerBase(tagSet));
        }
        for (std::uint32_t c = 0; c < Scenes; ++c) {
            auto scene = std::make_shared<Scene>();
            scene->setUserNumber(c + 1);
            scene->setType(Scene::Static);
            scene->setLocation(SpaceLocation{c % Spaces, {}});
            for (std::uint32_t k = 0; k <= c % 3; ++k) {
                const std::uint32_t set = (c * 7 + k * 13) % Sets;
                scene->setTagged(set * TagsPerSet + (c + k) % TagsPerSet, true);
            }
            Archive::addObject(Scene::_getArrayId(), c, Archive::PointerBase(scene));
        }
        edit.commit();
    }

private:
    BenchProjectDatabase m_db;
};

void BM_ActivateTag(benchmark::State& state)
{
    FullProject project;
    CountingSpaces spaces;
    InteractionBindingRuntime runtime;
    TagEngine engine(spaces, runtime);
    engine.load();
    engine.start({});
    std::uint32_t tag = 0;
    for (auto _ : state) {
        engine.activateTag(tag, TagEngine::DefaultFade, 0);
        tag = (tag + 37) % (Sets * TagsPerSet);
    }
    state.counters["starts/activation"] =
        benchmark::Counter(static_cast<double>(spaces.starts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_ActivateTag)->Unit(benchmark::kMicrosecond);

void BM_EvaluateSpacesOfOneSet(benchmark::State& state)
{
    FullProject project;
    CountingSpaces spaces;
    InteractionBindingRuntime runtime;
    TagEngine engine(spaces, runtime);
    engine.load();
    engine.start({});
    const std::vector<std::uint32_t> listed = engine.getSpacesOfTagSet(0);
    for (auto _ : state)
        for (std::uint32_t space : listed)
            engine.evaluateSpace(space, 0, 0);
    state.counters["spaces"] = static_cast<double>(listed.size());
}
BENCHMARK(BM_EvaluateSpacesOfOneSet)->Unit(benchmark::kMicrosecond);

void BM_LoadAndClearTables(benchmark::State& state)
{
    FullProject project;
    CountingSpaces spaces;
    InteractionBindingRuntime runtime;
    TagEngine engine(spaces, runtime);
    for (auto _ : state) {
        engine.load();
        engine.clearTables();
    }
}
BENCHMARK(BM_LoadAndClearTables)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
