// A theme's lists at the station's capacities (30 spaces, 1,867 groups, 500
// scenes), rebuilt after one change: the space and group list behind the
// override pages, the space filter under it, and a space's scene list. A
// rebuild must fit well inside one 16 ms frame of the panel (target: under
// 16 ms at capacity, a label and counter of every run). Each is measured at
// an eighth, a quarter, half and all of the capacities (the argument, in
// eighths), so that a growth faster than n log n shows.

#include "touch/group_object_model.h"
#include "touch/scene_object_model.h"
#include "touch/space_object_model.h"
#include "touch/v1/qml_group_object_model.h"
#include "touch/v1/qml_scene_filter_model.h"
#include "touch/v1/qml_scene_object_model.h"
#include "touch/v1/qml_space_group_model.h"
#include "touch/v1/qml_space_object_model.h"
#include "touch/v1/qml_space_sort_filter_model.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>

namespace {

using namespace Touch;

constexpr int SpaceCount = 30;
constexpr int GroupCount = 1867;
constexpr int SceneCount = 500;
constexpr int Eighths = 8;

void reportTarget(benchmark::State& state, int rows)
{
    state.counters["rows"] = rows;
    state.counters["target_ms"] = 16;
    state.SetLabel("target under 16 ms");
}

// Space 1 holds spaces 2..6, each of which holds five more: three levels,
// every space with a page template, groups and scenes spread over all.
struct Site
{
    explicit Site(int eighths)
        : spaceCount(std::max(1, SpaceCount * eighths / Eighths))
        , groupCount(GroupCount * eighths / Eighths)
        , sceneCount(SceneCount * eighths / Eighths)
    {
        const std::vector<PageTemplateEntry> pages = {{PageTemplateType::SceneRecall, 0},
                                                      {PageTemplateType::IntensityOverride, 0}};
        for (SpaceId id = 1; id <= SpaceId(spaceCount); ++id) {
            ProjectData::Space record;
            record.userNumber = id;
            record.sortPosition = (id * 7) % spaceCount;
            record.name = QStringLiteral("Space %1").arg(id);
            for (SpaceId child = id * 5 - 3; child <= id * 5 + 1 && child <= SpaceId(spaceCount); ++child)
                if (child > id)
                    record.childSpaceIds.insert(child);
            const SpaceId parent = id == 1 ? NoId : (id + 3) / 5;
            spaces.addSpace(id, record, parent, pages);
        }
        for (GroupId id = 1; id <= GroupId(groupCount); ++id)
            groups.addGroup(1000 + id, {id, QStringLiteral("Group %1").arg(id), 0}, 1 + id % spaceCount, pages);
        for (SceneId id = 1; id <= SceneId(sceneCount); ++id)
            scenes.addScene(id, {id % 17, QStringLiteral("Scene %1").arg(id)}, 1 + id % spaceCount);
        themeSpaces = std::make_unique<V1::QmlSpaceObjectModel>(&spaces);
        themeGroups = std::make_unique<V1::QmlGroupObjectModel>(&groups);
        themeScenes = std::make_unique<V1::QmlSceneObjectModel>(&scenes);
        spaceFilter.setSourceModel(themeSpaces.get());
        spaceFilter.setIncludeParent(true);
        spaceFilter.setParentSpaceId(1);
        list.setSpaceSortFilterModel(&spaceFilter);
        list.setGroupProxyModel(themeGroups.get());
        sceneFilter.setSourceModel(themeScenes.get());
        sceneFilter.setSpaceId(1);
    }

    int spaceCount;
    int groupCount;
    int sceneCount;
    SpaceObjectModel spaces;
    GroupObjectModel groups;
    SceneObjectModel scenes;
    std::unique_ptr<V1::QmlSpaceObjectModel> themeSpaces;
    std::unique_ptr<V1::QmlGroupObjectModel> themeGroups;
    std::unique_ptr<V1::QmlSceneObjectModel> themeScenes;
    V1::QmlSpaceSortFilterModel spaceFilter;
    V1::QmlSpaceGroupModel list;
    V1::QmlSceneFilterModel sceneFilter;
};

// One setting of the list changes: the whole list is built again.
void BM_SpaceGroupListRebuild(benchmark::State& state)
{
    Site site(int(state.range(0)));
    bool visible = false;
    for (auto _ : state) {
        visible = !visible;
        site.list.setTemplatelessPagesVisible(visible);
        benchmark::DoNotOptimize(site.list.count());
    }
    reportTarget(state, site.list.count());
}
BENCHMARK(BM_SpaceGroupListRebuild)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The theme moves to another parent space: the space filter re-filters and
// re-sorts, and the list follows it.
void BM_SpaceFilterAndListAfterParentChange(benchmark::State& state)
{
    Site site(int(state.range(0)));
    SpaceId parent = 1;
    for (auto _ : state) {
        parent = parent == 1 ? 2 : 1;
        site.spaceFilter.setParentSpaceId(parent);
        benchmark::DoNotOptimize(site.list.count());
    }
    // The rows of the larger list, space 1's, whichever parent the last
    // iteration chose.
    site.spaceFilter.setParentSpaceId(1);
    reportTarget(state, site.list.count());
}
BENCHMARK(BM_SpaceFilterAndListAfterParentChange)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The scene list of another space: 500 scenes filtered and sorted.
void BM_SceneFilterAfterSpaceChange(benchmark::State& state)
{
    Site site(int(state.range(0)));
    int space = 1;
    for (auto _ : state) {
        space = space == 1 ? 2 : 1;
        site.sceneFilter.setSpaceId(space);
        benchmark::DoNotOptimize(site.sceneFilter.count());
    }
    site.sceneFilter.setSpaceId(1);
    reportTarget(state, site.sceneFilter.count());
}
BENCHMARK(BM_SceneFilterAfterSpaceChange)->Arg(1)->Arg(2)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// A scene added to the project: the scene list model resets and the filter
// over it is rebuilt from all 500.
void BM_SceneFilterAfterSceneAdded(benchmark::State& state)
{
    Site site(int(state.range(0)));
    SceneId next = SceneId(site.sceneCount) + 1;
    for (auto _ : state) {
        site.scenes.addScene(next, {next % 17, QStringLiteral("Scene %1").arg(next)}, 1);
        ++next;
        benchmark::DoNotOptimize(site.sceneFilter.count());
    }
    reportTarget(state, site.sceneFilter.count());
}
BENCHMARK(BM_SceneFilterAfterSceneAdded)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(200);

} // namespace

BENCHMARK_MAIN();
